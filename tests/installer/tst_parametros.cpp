// The parameter rows: what a run leaves in `param`, `reportes` and `envio_t`, and the statement executor.
#include "BaseTemporal.h"
#include "Ejecucion.h"
#include "FailingDisk.h"
#include "FilasParametro.h"
#include "Instalador.h"
#include "MsgBox.h"
#include "RegistroPrevio.h"
#include "SinPasarPermisos.h"

#include <QRegularExpression>
#include <QtTest>

#include <optional>

using namespace installer;

namespace {

const QString Adquisiciones03 =
    "ADQUISICIONES                                                0 1 03   01101201301401601702602-03-";
const QString Adquisiciones02 =
    "ADQUISICIONES                                                0 1 02   01101201301401601702602-03-";
const QString Ventas02 =
    "VENTAS                                                       0 1 02   01101201301401601702602-03-046";
const QString Arrendamientos =
    "ARRENDAMIENTO DE INMUEBLES                                   0 1 00   01101201301401601702602-03-";
const QString Tarjetas = "OPERACIONES CON TARJETAS CR./DB.                             0 0 00   016026";
const QString Atribuciones =
    "ATRIBUCIONES DE INGRESOS/EGRESOS                             0 0 00   01101201301401601702603-";

// What the table says of each kind: description, flag at 64, the groups from column 71.
struct Clase {
    QString descripcion;
    QChar marca;
    QStringList grupos;
};
const QStringList GruposComunes = {"011", "012", "013", "014", "016", "017", "026", "02-", "03-"};
const QMap<QString, Clase> Clases = {
    {"0001", {"ADQUISICIONES", '1', GruposComunes}},
    {"0002", {"VENTAS", '1', GruposComunes + QStringList{"046"}}},
    {"0003", {"OPERACIONES DE SEGURO", '0', GruposComunes}},
    {"0004", {"ARRENDAMIENTO DE INMUEBLES", '1', GruposComunes}},
    {"0005", {"OPERACIONES CON TARJETAS CR./DB.", '0', {"016", "026"}}},
    {"0007", {"ATRIBUCIONES DE INGRESOS/EGRESOS", '0', {"011", "012", "013", "014", "016", "017", "026", "03-"}}},
};

QString minimoEsperado(const QString &clase, int anio)
{
    if (clase > "0003")
        return "00";
    return anio < 2005 ? "03" : "02";
}

QString funcionDe(BaseTemporal &t, const char *numero, const QString &argumento)
{
    return QString::fromStdString(t.texto("SELECT funcion FROM param WHERE numero = ? AND argumento = ?",
                                          {numero, argumento.toStdString()}));
}

QStringList contenido(BaseTemporal &t)
{
    return t.filas("SELECT * FROM param ORDER BY numero, argumento") + t.filas("SELECT * FROM reportes") +
           t.filas("SELECT * FROM envio_t ORDER BY formulario, tabla_o");
}

} // namespace

class tst_Parametros : public QObject {
    Q_OBJECT

private slots:
    void ordenDeEscritura();
    void primeraCorrida();
    void filaLiteral_data();
    void filaLiteral();
    void posicionesQueLeeVekt();
    void segundaCorridaNoCambiaNada();
    void filaExistente_data();
    void filaExistente();
    void estadoDeEnvio();
    void sentenciaFallidaSeMuestraYSigue();
    void fallaDeLaBaseDetieneLaCorrida();
    void transaccionTerminadaPorElMotorDetieneLaCorrida();
    void registroPrevioRehusado();
    void registroPrevioSinCarpeta();
    void duplicadoSinMensaje();
    void grabaParamInsertaOReemplaza();
};

// Early years are inserted year by year with their six kinds; the rewritten rows follow,
// 2005-2012 with kinds 0001-0003 first, then 2013-2025 with all six.
void tst_Parametros::ordenDeEscritura()
{
    const QStringList seis = {"0001", "0002", "0003", "0004", "0005", "0007"};
    QStringList insercion, escritura;
    for (int anio = 2001; anio <= 2012; ++anio)
        for (const QString &c : seis)
            insercion << QString::number(anio) + c;
    for (int anio = 2005; anio <= 2012; ++anio)
        for (const QString &c : seis.mid(0, 3))
            escritura << QString::number(anio) + c;
    for (int anio = 2013; anio <= 2025; ++anio)
        for (const QString &c : seis)
            escritura << QString::number(anio) + c;

    // Every per-year row is "899" with an empty Correl_param.
    auto argumentos = [](std::span<const FilaParametro> filas) {
        QStringList out;
        for (const FilaParametro &f : filas) {
            const bool forma = f.numero == "899" && f.correl.empty();
            out << (forma ? "" : "?") + QString::fromUtf8(f.argumento.data(), f.argumento.size());
        }
        return out;
    };
    QCOMPARE(Filas_Insercion().size(), size_t(72));
    QCOMPARE(Filas_Escritura().size(), size_t(102));
    QCOMPARE(argumentos(Filas_Insercion()), insercion);
    QCOMPARE(argumentos(Filas_Escritura()), escritura);
}

void tst_Parametros::primeraCorrida()
{
    BaseTemporal t;
    msgbox::Script script;
    Ejecuta_Instalacion(t.base());

    QCOMPARE(script.shown().size(), size_t(0));
    QCOMPARE(t.texto("SELECT COUNT(*) FROM param WHERE numero = '899'"), std::string("150"));
    QCOMPARE(t.texto("SELECT COUNT(*) FROM param WHERE numero = '899' AND Correl_param = ''"), std::string("150"));
    QCOMPARE(t.filas("SELECT * FROM param WHERE numero = '404' ORDER BY argumento"),
             QStringList({"404|20020101|00003100.00|010", "404|20040101|00003200.00|011",
                          "404|20050101|00003300.00|012"}));
    QCOMPARE(t.filas("SELECT * FROM reportes"), QStringList{"Vekt06|Reporte consolidado - Vekt|1"});
}

void tst_Parametros::filaLiteral_data()
{
    QTest::addColumn<QString>("argumento");
    QTest::addColumn<QString>("funcion");
    QTest::newRow("first statement of the run") << "20010001" << Adquisiciones03;
    QTest::newRow("2004 keeps N 03") << "20040001" << Adquisiciones03;
    QTest::newRow("2005 rewritten with N 02") << "20050001" << Adquisiciones02;
    QTest::newRow("income ends with 046") << "20130002" << Ventas02;
    QTest::newRow("lease, early year") << "20010004" << Arrendamientos;
    QTest::newRow("card sales, last year") << "20250005" << Tarjetas;
    QTest::newRow("contract parties") << "20200007" << Atribuciones;
}

void tst_Parametros::filaLiteral()
{
    QFETCH(QString, argumento);
    QFETCH(QString, funcion);
    BaseTemporal t;
    Ejecuta_Instalacion(t.base());
    QCOMPARE(funcionDe(t, "899", argumento), funcion);
}

// The columns Vekt reads: year 1-4 and kind 7-8 of argumento, minimum mode at 62, N at 66-67,
// groups of three from 71; the layout blanks in between.
void tst_Parametros::posicionesQueLeeVekt()
{
    BaseTemporal t;
    Ejecuta_Instalacion(t.base());

    QSet<QString> vistos;
    db::Recordset rs = t.base().openRecordset("SELECT argumento, funcion FROM param WHERE numero = '899'",
                                              db::RecordsetType::Snapshot);
    for (; !rs.eof(); rs.moveNext()) {
        const QString argumento = QString::fromStdString(rs.field(0).toString());
        const QString funcion = QString::fromStdString(rs.field(1).toString());
        QVERIFY2(argumento.size() == 8, qPrintable(argumento));
        const int anio = argumento.left(4).toInt();
        const QString clase = argumento.mid(4, 4);
        QVERIFY2(anio >= 2001 && anio <= 2025 && Clases.contains(clase), qPrintable(argumento));
        QCOMPARE(argumento.mid(6, 2), clase.right(2));
        vistos.insert(argumento);

        const Clase &c = Clases[clase];
        QCOMPARE(funcion.size(), 70 + 3 * c.grupos.size());
        QCOMPARE(funcion.left(60), c.descripcion.leftJustified(60));
        QCOMPARE(funcion.mid(60, 10), QString(" 0 %1 %2   ").arg(c.marca).arg(minimoEsperado(clase, anio)));
        QStringList grupos;
        for (int i = 70; i < funcion.size(); i += 3)
            grupos << funcion.mid(i, 3);
        QCOMPARE(grupos, c.grupos);
    }
    QCOMPARE(vistos.size(), 25 * 6);
}

void tst_Parametros::segundaCorridaNoCambiaNada()
{
    BaseTemporal t;
    Ejecuta_Instalacion(t.base());
    const QStringList antes = contenido(t);

    msgbox::Script script;
    Ejecuta_Instalacion(t.base());
    QCOMPARE(script.shown().size(), size_t(0));
    QCOMPARE(contenido(t), antes);
}

void tst_Parametros::filaExistente_data()
{
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QString>("argumento");
    QTest::addColumn<QString>("funcion");
    QTest::addColumn<QString>("correl");
    QTest::addColumn<QString>("funcionFinal");
    QTest::addColumn<QString>("correlFinal");

    QString otraN = Adquisiciones03;
    otraN.replace(65, 2, "05");
    QTest::newRow("2003 keeps its own N") << "899" << "20030001" << otraN << "007" << otraN << "007";
    QTest::newRow("2006 gets N 02 back") << "899" << "20060001" << otraN << "008" << Adquisiciones02 << "";
    QTest::newRow("lease of 2010 is kept") << "899" << "20100004" << "OTRA" << "001" << "OTRA" << "001";
    QTest::newRow("lease of 2015 is rewritten") << "899" << "20150004" << "OTRA" << "001" << Arrendamientos << "";
    QTest::newRow("rentas kind is host data") << "899" << "20200006" << "RENTAS" << "" << "RENTAS" << "";
    QTest::newRow("year after 2025 is host data") << "899" << "20260001" << "OTRA" << "" << "OTRA" << "";
    QTest::newRow("UIT keeps its amount") << "404" << "20020101" << "00009999.00" << "099" << "00009999.00" << "099";
}

void tst_Parametros::filaExistente()
{
    QFETCH(QString, numero);
    QFETCH(QString, argumento);
    QFETCH(QString, funcion);
    QFETCH(QString, correl);
    QFETCH(QString, funcionFinal);
    QFETCH(QString, correlFinal);

    BaseTemporal t;
    t.base().execute("INSERT INTO param VALUES (?, ?, ?, ?)",
                     {numero.toStdString(), argumento.toStdString(), funcion.toStdString(), correl.toStdString()});
    msgbox::Script script;
    Ejecuta_Instalacion(t.base());

    QCOMPARE(script.shown().size(), size_t(0));
    QCOMPARE(t.filas("SELECT funcion, Correl_param FROM param WHERE numero = ? AND argumento = ?",
                     {numero.toStdString(), argumento.toStdString()}),
             QStringList{funcionFinal + "|" + correlFinal});
}

// Only the header row of the form gets the send state back; an existing catalogue row stays.
void tst_Parametros::estadoDeEnvio()
{
    BaseTemporal t;
    t.base().execute("DELETE FROM envio_t");
    t.base().execute("INSERT INTO envio_t VALUES ('9572', 'CAB', '1'), ('9572', 'Ventas', '1'), ('9999', 'CAB', '1')");
    t.base().execute("INSERT INTO reportes VALUES ('Vekt06', 'Titulo del host', 5)");
    Ejecuta_Instalacion(t.base());

    QCOMPARE(t.filas("SELECT * FROM envio_t ORDER BY formulario, tabla_o"),
             QStringList({"9572|CAB|0", "9572|Ventas|1", "9999|CAB|1"}));
    QCOMPARE(t.filas("SELECT * FROM reportes"), QStringList{"Vekt06|Titulo del host|5"});
}

// A statement that fails for a reason of its own is counted and the run goes on; the one box at
// the end shows it with its number, and with the count when more failed.
void tst_Parametros::sentenciaFallidaSeMuestraYSigue()
{
    BaseTemporal t;
    msgbox::Script script;
    Reinicia_Sentencias_Fallidas();
    Ejecuta_Sql(t.base(), "INSERT INTO tabla_que_no_existe VALUES (?)", {1});
    Ejecuta_Sql(t.base(), "INSERT INTO param VALUES (?, ?, ?, ?)", {"899", "20300001", "SIGUE", ""});
    QCOMPARE(script.shown().size(), size_t(0));
    QCOMPARE(Sentencias_Fallidas(), 1);
    Muestra_Fallidas();

    QCOMPARE(script.shown().size(), size_t(1));
    const msgbox::Shown &m = script.shown().front();
    QCOMPARE(m.title, std::string("Error al Ejecutar Sentencia SQL"));
    QCOMPARE(m.icon(), int(msgbox::Critical));
    QCOMPARE(m.buttons(), int(msgbox::OkOnly));
    const QRegularExpression forma("^Error Número : (\\d+)\\n(.+)$", QRegularExpression::DotMatchesEverythingOption);
    const auto hallado = forma.match(QString::fromStdString(m.text));
    QVERIFY2(hallado.hasMatch(), m.text.c_str());
    QCOMPARE(hallado.captured(1).toInt(), 3078);
    QVERIFY2(hallado.captured(2).contains("tabla_que_no_existe"), m.text.c_str());
    QCOMPARE(funcionDe(t, "899", "20300001"), QString("SIGUE"));

    Ejecuta_Sql(t.base(), "UPDATE otra_que_no_existe SET a = 1");
    Muestra_Fallidas();
    QCOMPARE(script.shown().size(), size_t(2));
    QVERIFY2(script.shown()[1].text.rfind("No se pudieron ejecutar 2 sentencias: sus filas no se escribieron. La "
                                          "primera falló así:\n\nError Número : 3078\n", 0) == 0,
             script.shown()[1].text.c_str());
    Reinicia_Sentencias_Fallidas();
}

// A failure of the database as a whole is not counted as one statement's: it stops the run.
void tst_Parametros::fallaDeLaBaseDetieneLaCorrida()
{
    BaseTemporal t;
    msgbox::Script script;
    Reinicia_Sentencias_Fallidas();
    auto otro = t.env().open();
    otro->beginTrans();
    otro->execute("UPDATE CLAVES SET Tipo = Tipo");
    t.base().setBusyTimeout(50);
    int causa = -1;
    try {
        Ejecuta_Sql(t.base(), "INSERT INTO param VALUES (?, ?, ?, ?)", {"899", "20300001", "X", ""});
    } catch (const db::DbError &e) {
        causa = static_cast<int>(db::causaGeneral(e));
    }
    otro->rollback();
    QCOMPARE(causa, static_cast<int>(db::Causa::EnUso));
    QCOMPARE(Sentencias_Fallidas(), 0);
    QVERIFY(script.shown().empty());
}

// A statement whose failure made the engine end the run's transaction (here it runs out of
// memory while writing, which names no cause of the database as a whole) stops the run too:
// nothing is counted, and no later statement is attempted.
void tst_Parametros::transaccionTerminadaPorElMotorDetieneLaCorrida()
{
    db::testing::FailingDisk::install();
    BaseTemporal t;
    msgbox::Script script;
    Reinicia_Sentencias_Fallidas();
    t.base().execute("PRAGMA cache_size = 8");
    int numero = -1;
    int intentadas = 0;
    try {
        db::Transaction filas(t.base());
        db::testing::FailingDisk::failWrite(t.env().dbPath(), 1, db::testing::DiskFault::NoMemory);
        for (intentadas = 0; intentadas < 2000; ++intentadas)
            Ejecuta_Sql(t.base(), "INSERT INTO param VALUES (?, ?, ?, ?)",
                        {"999", std::to_string(10000000 + intentadas), std::string(120, 'F'), ""});
        filas.commit();
    } catch (const db::DbError &e) {
        numero = e.number();
    }
    db::testing::FailingDisk::heal();
    QCOMPARE(db::testing::FailingDisk::failures(), 1);
    QCOMPARE(numero, int(db::err::Generic));
    QVERIFY(intentadas < 2000);
    QCOMPARE(Sentencias_Fallidas(), 0);
    QVERIFY(script.shown().empty());
    QCOMPARE(t.texto("SELECT count(*) FROM param WHERE numero = '999'"), std::string("0"));
}

// The switch to the write-ahead log fails while another connection holds the file in the old
// journal mode (here a read under way): the step reports it, the run counts it as failed, and
// its box is shown at the end.
void tst_Parametros::registroPrevioRehusado()
{
    BaseTemporal t;
    t.base().useRollbackJournal();
    t.base().beginTrans();
    t.base().execute("UPDATE CLAVES SET Tipo = Tipo");
    // The open tries the switch too, and leaves the file in its mode when it finds it held.
    auto base = db::Database::open(t.env().dbPath(), db::OpenMode::Shared, 50);

    msgbox::Script script;
    Reinicia_Sentencias_Fallidas();
    Activa_Registro_Previo(*base);
    QCOMPARE(base->journalMode(), std::string("delete"));
    QCOMPARE(Sentencias_Fallidas(), 1);
    Muestra_Fallidas();
    t.base().rollback();
    QCOMPARE(script.shown().size(), size_t(1));
    QCOMPARE(script.shown()[0].title, std::string("Error al Ejecutar Sentencia SQL"));
    QVERIFY2(script.shown()[0].text.find("modo de registro previo (WAL): otro programa la está usando") != std::string::npos,
             script.shown()[0].text.c_str());
    Reinicia_Sentencias_Fallidas();

    // Once nobody holds it, the switch is made and nothing is reported.
    Activa_Registro_Previo(*base);
    QCOMPARE(base->journalMode(), std::string("wal"));
    QCOMPARE(Sentencias_Fallidas(), 0);
}

// The switch is refused because the folder may only be read (the file may be written): the
// step throws the engine's cause, which names the folder, and counts no statement as failed, so
// the run stops with that cause's message instead of blaming another program. Run by the
// superuser, the test binds itself by the folder's permissions.
void tst_Parametros::registroPrevioSinCarpeta()
{
    BaseTemporal t;
    t.base().useRollbackJournal();
    const QString carpeta = QString::fromStdString(t.env().path());
    QVERIFY(QFile::setPermissions(carpeta, QFile::ReadOwner | QFile::ExeOwner));
    msgbox::Script script;
    Reinicia_Sentencias_Fallidas();
    std::optional<db::DbError> fallo;
    {
        SinPasarPermisos sinPasar;
        QVERIFY(sinPasar.activo());
        try {
            Activa_Registro_Previo(t.base());
        } catch (const db::DbError &e) {
            fallo = e;
        }
    }
    QVERIFY(QFile::setPermissions(carpeta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QVERIFY(fallo);
    QCOMPARE(db::causaGeneral(*fallo), db::Causa::CarpetaSoloLectura);
    QVERIFY2(fallo->description().find(t.env().path().substr(0, t.env().path().size() - 1) + "' es de sólo lectura") !=
                 std::string::npos,
             fallo->description().c_str());
    QCOMPARE(Sentencias_Fallidas(), 0);
    QVERIFY(script.shown().empty());
    QCOMPARE(t.base().journalMode(), std::string("delete"));

    // Once the folder may be written, the switch is made.
    Activa_Registro_Previo(t.base());
    QCOMPARE(t.base().journalMode(), std::string("wal"));
    QCOMPARE(Sentencias_Fallidas(), 0);
}

void tst_Parametros::duplicadoSinMensaje()
{
    BaseTemporal t;
    msgbox::Script script;
    const std::string inserta = "INSERT INTO param VALUES (?, ?, ?, ?)";
    Ejecuta_Sql(t.base(), inserta, {"899", "20300001", "PRIMERA", ""});
    Ejecuta_Sql(t.base(), inserta, {"899", "20300001", "SEGUNDA", "001"});

    QCOMPARE(script.shown().size(), size_t(0));
    QCOMPARE(t.filas("SELECT funcion, Correl_param FROM param WHERE argumento = '20300001'"),
             QStringList{"PRIMERA|"});
}

// Values are bound, so quotes and SQL text in them are stored as they are.
void tst_Parametros::grabaParamInsertaOReemplaza()
{
    BaseTemporal t;
    msgbox::Script script;
    QVERIFY(!Existe_Param(t.base(), "899", "20300001"));
    Graba_Param(t.base(), "899", "20300001", "D'ONOFRIO', '');--", "'1'");
    QVERIFY(Existe_Param(t.base(), "899", "20300001"));
    QCOMPARE(t.filas("SELECT funcion, Correl_param FROM param WHERE argumento = '20300001'"),
             QStringList{"D'ONOFRIO', '');--|'1'"});

    Graba_Param(t.base(), "899", "20300001", "NUEVA", "");
    QCOMPARE(t.filas("SELECT funcion, Correl_param FROM param WHERE argumento = '20300001'"),
             QStringList{"NUEVA|"});
    QCOMPARE(script.shown().size(), size_t(0));
}

QTEST_GUILESS_MAIN(tst_Parametros)
#include "tst_parametros.moc"
