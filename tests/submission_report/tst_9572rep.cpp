// The program 9572Rep run as the host runs it: one command-line argument, settings in $WINDIR,
// failures on standard error. Both files are compared line by line with the proof's layout.
#include "BaseAjena.h"
#include "Database.h"
#include "Recordset.h"
#include "TestEnv.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString Linea = "0620456789014    9572202500001234567";   // what the host passes
const QString Id = "9572202500001234567";

struct Corrida {
    int salida = -1;
    QString error;   // standard error
};

// Windows-1252 agrees with Latin-1 on every letter the proof prints (Ñ, ó ...).
QStringList lineas(const QString &archivo)
{
    QFile f(archivo);
    if (!f.open(QIODevice::ReadOnly)) return {"<no se pudo leer " + archivo + ">"};
    const QByteArray bytes = f.readAll();
    if (!bytes.endsWith("\r\n")) return {"<sin CR LF al final>"};
    QStringList out = QString::fromLatin1(bytes.chopped(2)).split("\r\n");
    for (const QString &l : out)
        if (l.contains('\n') || l.contains('\r')) return {"<fin de línea suelto>"};
    return out;
}

QByteArray bytes(const QString &archivo)
{
    QFile f(archivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString rellena(const QString &monto) { return " " + monto.rightJustified(23); }

// The 23 lines of the summary; `acentos` for the markup body, blanks as the plain writer writes them.
QStringList resumen(const QStringList &montos, bool acentos, const QString &vacia)
{
    const QString a = acentos ? "Atribución" : "Atribucion";
    const QString raya = " " + QString(78, '-') + " ";
    QStringList l{QString(37, ' ') + "RESUMEN",
                  raya,
                  "Operaciones que generan ingresos            S/." + rellena(montos[1]),
                  "Operaciones que generan costo y/o gasto     S/." + rellena(montos[0]),
                  "Operaciones de Arrendamiento                   ",
                  "Indemnizaciones pagadas                     S/." + rellena(montos[2]),
                  "Ventas de afiliadas con tarjetas de Cr./Db. S/." + rellena(montos[3]),
                  a + " de rentas                        S/." + rellena(montos[4]),
                  a + " de ingresos                      S/." + rellena(montos[5]),
                  a + " de costos y/o gastos             S/." + rellena(montos[6]),
                  raya,
                  "DECLARO BAJO JURAMENTO QUE LOS DATOS CONSIGNADOS EN EL SOPORTE MAGNETICO QUE",
                  "ACOMPAÑA A LA PRESENTE CONSTANCIA CORRESPONDE FIELMENTE A MIS REGISTROS"};
    for (int i = 0; i < 6; ++i) l << vacia;
    l << QString(19, ' ') + "    RECEPCION Quelt: ________________________ " << vacia << vacia
      << "  " + QString(77, '-') + " ";
    return l;
}

// Compras, Ventas, Seguros, Tarjetas, rentas, contract income, contract cost of the fixture.
const QStringList MontosDemo = {"12,345,678,902", "1,235,567", "4,500", "500", "-2,200", "1,000", "650"};
const QStringList MontosCero = {"0", "0", "0", "0", "0", "0", "0"};

struct Esperado {
    QString documento = "DOCUMENTO        : RUC         20456789014    ";
    QString nombre = "COMERCIAL ANDINA DEMO S.A.C.";
    QStringList montos = MontosDemo;
};

QStringList textoEsperado(const Esperado &e)
{
    QStringList l{" ", e.documento, "RAZON SOCIAL     : " + e.nombre, "FORMULARIO       : 9572",
                  "EJERCICIO        : 2025", " ", " ", " "};
    return l + resumen(e.montos, false, " ");
}

} // namespace

class tst_9572Rep : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void textoPlano();
    void marcado();
    void sieteArchivos();
    void filaSpool();
    void dosCorridas();
    void documentoSin044();
    void nombreVacio_data();
    void nombreVacio();
    void letrasEnElTipo();
    void lineaInvalida_data();
    void lineaInvalida();
    void sinConfiguracion_data();
    void sinConfiguracion();
    void sinCarpeta_data();
    void sinCarpeta();
    void cajaEnPantalla_data();
    void cajaEnPantalla();
    void lineaConControles();
    void lecturaDuranteEscrituraLarga();
    void baseVaciaOAjena_data();
    void baseVaciaOAjena();
    void temporalesAbandonados();
    void archivosLegibles();

private:
    Corrida corre(const QString &linea = Linea);
    QString tmp(const QString &archivo) const { return QString::fromStdString(env_->path()) + "TMP/" + archivo; }
    QString rpt(const QString &archivo) const { return QString::fromStdString(env_->path()) + "RPT/" + archivo; }
    QStringList spool();
    void nadaEscrito();
    void cargaDemo();

    std::unique_ptr<TestEnv> env_;
};

void tst_9572Rep::init()
{
    env_ = std::make_unique<TestEnv>();
    QVERIFY(env_->isValid());
    cargaDemo();
}

void tst_9572Rep::cleanup() { env_.reset(); }

// Rows in all six tables for the declarant's year, for another declarant and for another year.
void tst_9572Rep::cargaDemo()
{
    auto base = env_->open();
    db::Transaction tx(*base);
    const std::string decl = "20456789014", otro = "20601112222";
    auto registro = [&](const std::string &tabla, const std::string &doc, const std::string &anio,
                        const std::string &contraparte, double monto) {
        base->execute("INSERT INTO " + tabla +
                          " (tip_doc_d, Doc_id_d, Periodo, Formulario, tipo_doc_ident, num_doc_ident, "
                          "IMPORTE_TOTAL) VALUES (6, ?, ?, '9572', '6', ?, ?)",
                      {doc, anio, contraparte, monto});
    };
    auto tarjeta = [&](const std::string &doc, const std::string &anio, const std::string &tipo, double monto) {
        base->execute("INSERT INTO Tarjetas (tip_doc_d, Doc_id_d, Periodo, Formulario, tipo_doc_ident, "
                      "num_doc_ident, num_transacc, tipo_tarjeta, IMPORTE_TOTAL) "
                      "VALUES (6, ?, ?, '9572', '6', '20100000001', 3, ?, ?)",
                      {doc, anio, tipo, monto});
    };
    auto contrato = [&](const std::string &doc, const std::string &anio, const std::string &nro, double ing,
                        double egr) {
        base->execute("INSERT INTO t783cing (tip_doc_d, Doc_id_d, Periodo, Formulario, nro_contrato, mto_con_ing, "
                      "mto_con_egr, can_partic) VALUES (6, ?, ?, '9572', ?, ?, ?, 2)",
                      {doc, anio, nro, ing, egr});
    };
    registro("Compras", decl, "2025", "20100000001", 12345678901.0);
    registro("Compras", decl, "2025", "20100000002", 1);
    registro("Ventas", decl, "2025", "20100000001", 1234567);
    registro("Ventas", decl, "2025", "20100000002", 1000);
    registro("Seguros", decl, "2025", "20100000001", 4500);
    tarjeta(decl, "2025", "1", 300);
    tarjeta(decl, "2025", "2", 200);
    registro("t782arta", decl, "2025", "20100000001", -2500);
    registro("t782arta", decl, "2025", "20100000002", 300);
    contrato(decl, "2025", "001", 800, 650);
    contrato(decl, "2025", "002", 200, 0);
    for (const auto &[doc, anio] : {std::pair{otro, std::string("2025")}, std::pair{decl, std::string("2024")}}) {
        for (const char *tabla : {"Compras", "Ventas", "Seguros", "t782arta"})
            registro(tabla, doc, anio, "20100000001", 77777);
        tarjeta(doc, anio, "1", 77777);
        contrato(doc, anio, "001", 77777, 77777);
    }
    tx.commit();
}

Corrida tst_9572Rep::corre(const QString &linea)
{
    QProcess p;   // finds the settings file through the WINDIR it inherits
    p.setWorkingDirectory(QString::fromStdString(env_->path()));
    p.start(qEnvironmentVariable("VEKT_BIN_DIR") + "/9572Rep", {linea});
    Corrida c;
    if (!p.waitForStarted() || !p.waitForFinished(60000)) {
        qWarning() << "9572Rep did not run:" << p.errorString();
        return c;
    }
    c.salida = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    c.error = QString::fromUtf8(p.readAllStandardError());
    return c;
}

QStringList tst_9572Rep::spool()
{
    auto base = env_->open();
    QStringList out;
    db::Recordset rs = base->openRecordset(
        "SELECT CodRep, Secuencia, Archivo, Usuario, tip_doc_d, Doc_id_d FROM SPOOL ORDER BY Archivo",
        db::RecordsetType::Snapshot);
    for (; !rs.eof(); rs.moveNext()) {
        QStringList campos;
        for (int i = 0; i < rs.fieldCount(); ++i) campos << QString::fromStdString(rs.field(i).toString());
        out << campos.join('|');
    }
    return out;
}

// No spool row and nothing in TMP or RPT.
void tst_9572Rep::nadaEscrito()
{
    QCOMPARE(spool(), QStringList());
    const QString raiz = QString::fromStdString(env_->path());
    for (const char *carpeta : {"TMP", "RPT"})
        if (QDir(raiz + carpeta).exists())
            QCOMPARE(QDir(raiz + carpeta).entryList(QDir::Files | QDir::Hidden), QStringList());
    QVERIFY(!QFile::exists(raiz + Id + ".PRN"));
}

void tst_9572Rep::textoPlano()
{
    const Corrida c = corre();
    QCOMPARE(c.error, QString());
    QCOMPARE(c.salida, 0);
    QCOMPARE(lineas(tmp("Envio")), textoEsperado({}));
    // Ñ is one byte of Windows-1252 in the file.
    QVERIFY(bytes(tmp("Envio")).contains("\r\nACOMPA\xD1" "A A LA PRESENTE"));
}

void tst_9572Rep::marcado()
{
    const Corrida c = corre();
    QCOMPARE(c.salida, 0);
    const QStringList l = lineas(tmp("00000001.PRN"));
    QCOMPARE(l.size(), 43);
    QCOMPARE(l.mid(0, 4), (QStringList{"<!font!>Courier New<!/font!>", "<!nHojas!>1<!/nHojas!>",
                                       "<!Orientacion!>V<!/Orientacion!>", "<!Color!>&H80000005&<!/Color!>"}));
    QStringList textos;
    for (int k = 1; k <= 39; ++k) {
        const QRegularExpressionMatch m =
            QRegularExpression("^pPos\\|10\\|(\\d+)\\|(.*)\\|False\\|8\\|0\\|$").match(l[3 + k]);
        QVERIFY2(m.hasMatch(), qPrintable(l[3 + k]));
        QCOMPARE(m.captured(1).toInt(), 175 * k);
        textos << m.captured(2);
    }
    QVERIFY2(QRegularExpression("^\\d\\d/\\d\\d/\\d{4} {65}Pag:1$").match(textos[4]).hasMatch(), qPrintable(textos[4]));
    QVERIFY2(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d$").match(textos[5]).hasMatch(), qPrintable(textos[5]));
    textos[4] = textos[5] = "-";
    const QStringList cabecera{"", "", "", "", "-", "-", QString(85, ' '),
                               "     CONSTANCIA DE PRESENTACION DE LA INFORMACION DE OPERACIONES CON TERCEROS", "",
                               "DOCUMENTO        : RUC         20456789014    ",
                               "RAZON SOCIAL     : COMERCIAL ANDINA DEMO S.A.C.", "FORMULARIO       : 9572",
                               "EJERCICIO        : 2025", "", "", ""};
    QCOMPARE(textos, cabecera + resumen(MontosDemo, true, ""));
    QVERIFY(bytes(tmp("00000001.PRN")).contains("|Atribuci\xF3n de rentas "));
}

void tst_9572Rep::sieteArchivos()
{
    QCOMPARE(corre().salida, 0);
    QCOMPARE(QDir(tmp("")).entryList(QDir::Files, QDir::Name),
             (QStringList{"00000001.PRN", "00000001.TXT", Id + ".TXT", "Envio"}));
    QCOMPARE(QDir(rpt("")).entryList(QDir::Files, QDir::Name),
             (QStringList{"00000001.PRN", Id + ".PRN", Id + ".TXT"}));
    const QByteArray marcado = bytes(tmp("00000001.PRN")), texto = bytes(tmp("Envio"));
    QVERIFY(marcado.startsWith("<!font!>") && texto.startsWith(" \r\nDOCUMENTO"));
    for (const QString &copia : {tmp("00000001.TXT"), rpt("00000001.PRN"), rpt(Id + ".PRN")})
        QCOMPARE(bytes(copia), marcado);
    for (const QString &copia : {tmp(Id + ".TXT"), rpt(Id + ".TXT")}) QCOMPARE(bytes(copia), texto);
}

// The row of the whole table's next file number, the code's own next sequence, the user and the
// trimmed number; Fecha carries the time of day.
void tst_9572Rep::filaSpool()
{
    env_->exec("INSERT INTO SPOOL (CodRep, Secuencia, Archivo, Usuario, tip_doc_d, Doc_id_d) VALUES "
               "('Vekt07', '000003', '00000041.PRN', 'DEMO', 6, '20456789014')");
    const Corrida c = corre();
    QCOMPARE(c.salida, 0);
    QCOMPARE(spool(), (QStringList{"Vekt07|000003|00000041.PRN|DEMO|6|20456789014",
                                   "Vekt04|000001|00000042.PRN|DEMO|6|20456789014"}));
    const QString fecha = QString::fromStdString(
        env_->scalar("SELECT Fecha FROM SPOOL WHERE Archivo = '00000042.PRN'").toString());
    QVERIFY2(QRegularExpression("\\d\\d:\\d\\d:\\d\\d").match(fecha).hasMatch(), qPrintable(fecha));
    QVERIFY(QFile::exists(rpt("00000042.PRN")));
}

void tst_9572Rep::dosCorridas()
{
    env_->setUser("");
    QCOMPARE(corre().salida, 0);
    QCOMPARE(corre().salida, 0);
    QCOMPARE(spool(), (QStringList{"Vekt04|000001|00000001.PRN| |6|20456789014",
                                   "Vekt04|000002|00000002.PRN| |6|20456789014"}));
    for (const QString &f : {tmp("00000001.PRN"), tmp("00000002.PRN"), rpt("00000001.PRN"), rpt("00000002.PRN")})
        QVERIFY2(QFile::exists(f), qPrintable(f));
}

void tst_9572Rep::documentoSin044()
{
    env_->exec("DELETE FROM param WHERE numero = '044' AND argumento = '6'");
    QCOMPARE(corre().salida, 0);
    Esperado e;
    e.documento = "DOCUMENTO        : 20456789014    ";
    QCOMPARE(lineas(tmp("Envio")), textoEsperado(e));
    QVERIFY(lineas(tmp("00000001.PRN")).contains("pPos|10|1750|DOCUMENTO        : 20456789014    |False|8|0|"));
}

void tst_9572Rep::nombreVacio_data()
{
    QTest::addColumn<QString>("sql");
    QTest::newRow("no Cont row") << "DELETE FROM Cont WHERE Doc_id_d = '20456789014'";
    QTest::newRow("Null name") << "UPDATE Cont SET Nombre = NULL WHERE Doc_id_d = '20456789014'";
}

// Without a name the run completes: the RAZON SOCIAL line is its label alone, the totals stand.
void tst_9572Rep::nombreVacio()
{
    QFETCH(QString, sql);
    env_->exec(sql.toStdString());
    const Corrida c = corre();
    QCOMPARE(c.error, QString());
    QCOMPARE(c.salida, 0);
    Esperado e;
    e.nombre = "";
    QCOMPARE(lineas(tmp("Envio")), textoEsperado(e));
    QVERIFY(lineas(tmp("00000001.PRN")).contains("pPos|10|1925|RAZON SOCIAL     : |False|8|0|"));
}

// Letters in the type read as type 0: no declarant of that type, so no name and all totals 0.
void tst_9572Rep::letrasEnElTipo()
{
    const Corrida c = corre("AB20456789014    9572202500001234567");
    QCOMPARE(c.salida, 0);
    Esperado e;
    e.documento = "DOCUMENTO        : OTROS       20456789014    ";   // the "044" row of type 0
    e.nombre = "";
    e.montos = MontosCero;
    QCOMPARE(lineas(tmp("Envio")), textoEsperado(e));
    QCOMPARE(spool(), QStringList{"Vekt04|000001|00000001.PRN|DEMO|0|20456789014"});
}

void tst_9572Rep::lineaInvalida_data()
{
    QTest::addColumn<QString>("linea");
    QTest::newRow("empty") << "";
    QTest::newRow("number only") << "0620456789014";
    QTest::newRow("parent folder") << "0620456789014    9572/../../../x";
    QTest::newRow("absolute path") << "0620456789014    /tmp/x";
    QTest::newRow("blanks in the identifier") << "0620456789014    9572 2025";
    QTest::newRow("hidden name") << "0620456789014    .9572";
}

// The identifier names files: anything but letters and digits stops the run before it writes.
void tst_9572Rep::lineaInvalida()
{
    QFETCH(QString, linea);
    const Corrida c = corre(linea);
    QCOMPARE(c.salida, 1);
    QVERIFY2(c.error.startsWith("9572Rep\n----\nLa línea de comando no es válida: el identificador de archivo"),
             qPrintable(c.error));
    nadaEscrito();
}

void tst_9572Rep::sinConfiguracion_data()
{
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("mensaje");
    QTest::newRow("no settings file") << "" << "" << "No se encuentra el archivo de configuración";
    QTest::newRow("no database") << "DBName" << "OTRA.MDB" << "Se ha producido el error '3024'";
    QTest::newRow("empty DBName") << "DBName" << "" << "Se ha producido el error";
    QTest::newRow("wrong DBPath") << "DBPath" << "/no/existe/" << "Se ha producido el error '3024'";
}

void tst_9572Rep::sinConfiguracion()
{
    QFETCH(QString, clave);
    QFETCH(QString, valor);
    QFETCH(QString, mensaje);
    if (clave.isEmpty())
        QVERIFY(QFile::remove(QString::fromStdString(env_->iniPath())));
    else
        env_->setSetting(clave.toStdString(), valor.toStdString());
    const Corrida c = corre();
    QVERIFY(c.salida != 0);
    QVERIFY2(c.error.startsWith("9572Rep\n----\n" + mensaje), qPrintable(c.error));
    nadaEscrito();
}

void tst_9572Rep::sinCarpeta_data()
{
    QTest::addColumn<QString>("carpeta");
    QTest::newRow("no TMP") << "TMP";
    QTest::newRow("no RPT") << "RPT";
}

// A run that cannot write its files ends with the failure named, and leaves no spool row.
void tst_9572Rep::sinCarpeta()
{
    QFETCH(QString, carpeta);
    QVERIFY(QDir(QString::fromStdString(env_->path()) + carpeta).removeRecursively());
    const Corrida c = corre();
    QCOMPARE(c.salida, 1);
    QVERIFY2(c.error.startsWith("9572Rep\n----\n") && c.error.contains(carpeta), qPrintable(c.error));
    nadaEscrito();
}

// Only the host makes a database: an empty file, or a valid database of another program, is
// refused in one message naming it and saying what to do, and left byte for byte as it was,
// without the log's companion files; nothing else is written.
void tst_9572Rep::baseVaciaOAjena_data()
{
    QTest::addColumn<QString>("diario");   // empty: an empty file
    QTest::newRow("empty") << QString();
    QTest::newRow("another program's, rollback journal") << "delete";
    QTest::newRow("another program's, write-ahead log") << "wal";
}

void tst_9572Rep::baseVaciaOAjena()
{
    QFETCH(QString, diario);
    const QString archivo = QString::fromStdString(env_->dbPath());
    if (diario.isEmpty()) {
        QFile f(archivo);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    } else {
        QVERIFY(Escribe_Base_Ajena(archivo, diario));
    }
    const QByteArray antes = Contenido_Archivo(archivo);
    const Corrida c = corre();
    QCOMPARE(c.salida, 1);
    QCOMPARE(c.error, "9572Rep\n----\nFormato de base de datos no reconocido: el archivo '" + archivo +
                          "' está vacío o no es una base de datos.\nRestaure la base de datos del Malvorin y vuelva a "
                          "pedir la constancia.\n\n");
    QVERIFY(Contenido_Archivo(archivo) == antes);
    QVERIFY(!QFile::exists(archivo + "-wal"));
    QVERIFY(!QFile::exists(archivo + "-shm"));
    QVERIFY(!QFile::exists(archivo + "-journal"));
    for (const char *carpeta : {"TMP", "RPT"})
        QCOMPARE(QDir(QString::fromStdString(env_->path()) + carpeta).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// Runs killed while writing left temporary files of the generator's naming in TMP and RPT: the
// next run removes them. A temporary file that a live writer holds (a report Vekt is writing into
// the same folder) stays, and so does any other file.
void tst_9572Rep::temporalesAbandonados()
{
    auto crea = [](const QString &ruta) {
        QFile f(ruta);
        return f.open(QIODevice::WriteOnly) && f.write("a medias") > 0;
    };
    const QStringList abandonados{tmp("00000054.PRN.6sa2b9"), tmp("Envio.Ab12Cd"), tmp(Id + ".TXT.zzzzzz"),
                                  rpt("00000054.PRN.Q1w2E3"), rpt(Id + ".PRN.a1b2c3")};
    const QStringList ajenos{rpt("00000054.PRN"), rpt("notas.doc.abcdef"), tmp("Envio.txt"), rpt("00000007.PRN.abc")};
    for (const QString &f : abandonados + ajenos) QVERIFY(crea(f));
    const QString vivo = rpt("00000055.PRN.Vivo01");
    QVERIFY(crea(vivo));
    const int fd = ::open(QFile::encodeName(vivo).constData(), O_RDONLY);
    QVERIFY(fd >= 0);
    QCOMPARE(::flock(fd, LOCK_EX), 0);

    const Corrida c = corre();
    ::close(fd);
    QCOMPARE(c.error, QString());
    QCOMPARE(c.salida, 0);
    for (const QString &f : abandonados) QVERIFY2(!QFile::exists(f), qPrintable(f));
    for (const QString &f : ajenos + QStringList{vivo}) QVERIFY2(QFile::exists(f), qPrintable(f));
}

// The report files and their copies are readable by the host's report manager, which may run as
// another user: they are made with the process's usual mode, not the private one of a temporary.
void tst_9572Rep::archivosLegibles()
{
    const mode_t antes = ::umask(022);
    const Corrida c = corre();
    ::umask(antes);
    QCOMPARE(c.salida, 0);
    for (const QString &f : {tmp("00000001.PRN"), tmp("00000001.TXT"), tmp("Envio"), tmp(Id + ".TXT"),
                             rpt("00000001.PRN"), rpt(Id + ".PRN"), rpt(Id + ".TXT")}) {
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(f).constData(), &st), 0);
        QVERIFY2((st.st_mode & 0777) == 0644, qPrintable(f + " " + QString::number(st.st_mode & 0777, 8)));
    }
}

void tst_9572Rep::cajaEnPantalla_data()
{
    QTest::addColumn<QString>("pantalla");
    QTest::addColumn<int>("respuesta");   // the box program's exit status: the pressed button, 0 when not shown
    QTest::addColumn<bool>("enCaja");
    QTest::newRow("display") << ":97" << 1 << true;
    QTest::newRow("box program cannot show it") << ":97" << 0 << false;
    QTest::newRow("no display") << "" << 1 << false;
}

// Started by the host without a terminal, on a desktop 9572Rep shows its failure through the box
// program installed beside it (here one that writes down what it was asked to show); where there is
// no display, or the box could not be shown, the failure goes to standard error. The exit status
// is 1 in every case.
void tst_9572Rep::cajaEnPantalla()
{
    QFETCH(QString, pantalla);
    QFETCH(int, respuesta);
    QFETCH(bool, enCaja);
    QTemporaryDir programas;
    QVERIFY(QFile::copy(qEnvironmentVariable("VEKT_BIN_DIR") + "/9572Rep", programas.filePath("9572Rep")));
    {
        QFile caja(programas.filePath("vekt_caja"));
        QVERIFY(caja.open(QIODevice::WriteOnly));
        caja.write(QString("#!/bin/sh\nprintf '%s\\n----\\n%s\\n----\\n%s' \"$1\" \"$2\" \"$3\" > \"$(dirname \"$0\")/caja.txt\"\n"
                           "exit %1\n").arg(respuesta).toUtf8());
        caja.close();
        QVERIFY(caja.setPermissions(caja.permissions() | QFile::ExeOwner));
    }
    QProcess p;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.remove("QT_QPA_PLATFORM");
    entorno.remove("WAYLAND_DISPLAY");
    if (pantalla.isEmpty()) entorno.remove("DISPLAY");
    else entorno.insert("DISPLAY", pantalla);
    p.setProcessEnvironment(entorno);
    p.setWorkingDirectory(QString::fromStdString(env_->path()));
    p.start(programas.filePath("9572Rep"), {"0620456789014    9572/../x"});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 1);
    const QString error = QString::fromUtf8(p.readAllStandardError());
    const QString texto = "La línea de comando no es válida: el identificador de archivo \"9572/../x\" (posiciones 18 a "
                          "36) debe tener solo letras y dígitos.";
    QFile caja(programas.filePath("caja.txt"));
    if (enCaja) {
        QCOMPARE(error, QString());
        QVERIFY(caja.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(caja.readAll()), "16\n----\n9572Rep\n----\n" + texto);   // OK button, critical icon
    } else {
        QCOMPARE(error, "9572Rep\n----\n" + texto + "\n\n");
        QCOMPARE(caja.exists(), !pantalla.isEmpty());
    }
    nadaEscrito();
}

// A command line with an escape sequence and a byte that is no UTF-8: the error text shows them
// escaped, so that nothing reaches the terminal raw.
void tst_9572Rep::lineaConControles()
{
    QProcess p;
    p.setWorkingDirectory(QString::fromStdString(env_->path()));
    p.start("bash", {"-c", "exec \"$0\" \"$(printf '0620456789014    9572\\033[2J\\377x')\"",
                     qEnvironmentVariable("VEKT_BIN_DIR") + "/9572Rep"});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 1);
    const QByteArray error = p.readAllStandardError();
    QVERIFY2(error.contains("el identificador de archivo \"9572\\x1B[2J\\xFFx\" (posiciones"), error.constData());
    QVERIFY(!error.contains('\x1B'));
    QVERIFY(QString::fromUtf8(error).toUtf8() == error);   // valid UTF-8 throughout
    nadaEscrito();
}

// Another program holds a long write (an import whose changes no longer fit the engine's cache):
// 9572Rep still opens the database and reads the declarant's name and totals; only its spool row
// waits for the writer, and after the busy timeout the run ends with the lock's number, leaving
// nothing. Once the writer is done the same request succeeds.
void tst_9572Rep::lecturaDuranteEscrituraLarga()
{
    auto otro = env_->open();
    otro->executeScript("PRAGMA cache_size = 10");
    otro->beginTrans();
    otro->execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000)"
                  " INSERT INTO Compras (tip_doc_d, Doc_id_d, Periodo, Formulario, tipo_doc_ident, num_doc_ident,"
                  " IMPORTE_TOTAL) SELECT 6, '20999999999', '2025', '9572', '6', printf('%011d', i), i FROM n");
    const Corrida c = corre();
    QCOMPARE(c.salida, 1);
    QCOMPARE(c.error, "9572Rep\n----\nLa base de datos '" + QString::fromStdString(env_->dbPath()) +
                          "' está en uso: otro programa la está modificando (una importación, por ejemplo).\n"
                          "Vuelva a pedir la constancia cuando ese programa haya terminado.\n\n");
    otro->rollback();
    nadaEscrito();
    QCOMPARE(corre().salida, 0);
    QCOMPARE(lineas(tmp("Envio")), textoEsperado({}));
}

QTEST_GUILESS_MAIN(tst_9572Rep)
#include "tst_9572rep.moc"
