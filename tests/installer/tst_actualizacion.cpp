// The data upgrade: RUC states and check numbers of earlier data, and the header version stamp.
#include "Actualizacion.h"
#include "BaseTemporal.h"
#include "MsgBox.h"
#include "Ruc.h"
#include "cNumero.h"

#include <QtTest>

using namespace installer;

namespace {

const std::string Sello = "XXXXXX";   // a check number no computation gives

bool esDirectorio(const QString &tabla) { return tabla == "declarados"; }

// One counterpart row of `tabla` for the declarant 20100070970, 2004.
void insertaContraparte(db::Database &base, const QString &tabla, const std::string &tipo,
                        const std::string &numero, int estado)
{
    if (esDirectorio(tabla)) {
        base.execute("INSERT INTO declarados (Doc_id_d, tip_doc_d, doc_id_c, tip_doc_c, Razon, tip_per, indicador, "
                     "estado) VALUES ('20100070970', 6, ?, ?, 'EMPRESA SAC', 2, '0100000000', ?)",
                     {numero, std::stoi(tipo), estado});
        return;
    }
    std::string columnas = "tip_doc_d, Doc_id_d, Periodo, Formulario, tipo_persona, tipo_doc_ident, "
                           "num_doc_ident, razon_social, ruc_estado, cNumero";
    std::string valores = "6, '20100070970', '2004', '9572', '02', ?, ?, 'EMPRESA SAC', ?, ?";
    // The further key column some of the tables have.
    for (const char *extra : {"cod_inm", "nro_contrato", "tipo_tarjeta"}) {
        for (const std::string &c : base.columnNames(tabla.toStdString())) {
            if (db::textEquals(c, extra)) {
                columnas += std::string(", ") + extra;
                valores += ", '1'";
            }
        }
    }
    base.execute("INSERT INTO " + tabla.toStdString() + " (" + columnas + ") VALUES (" + valores + ")",
                 {tipo, numero, estado, Sello});
}

// The whole row of the counterpart, in column order.
std::vector<db::Value> filaDe(db::Database &base, const QString &tabla, const std::string &numero)
{
    const std::string columna = esDirectorio(tabla) ? "doc_id_c" : "num_doc_ident";
    db::Recordset rs = base.openRecordset("SELECT * FROM " + tabla.toStdString() + " WHERE " + columna + " = ?",
                                          db::RecordsetType::Snapshot, {numero});
    std::vector<db::Value> fila;
    if (rs.eof())
        return fila;
    for (int i = 0; i < rs.fieldCount(); ++i)
        fila.push_back(rs.field(i));
    return fila;
}

void insertaCabecera(db::Database &base, const std::string &docId, int tipDoc, const db::Value &nrocheque,
                     const std::string &formulario = "9572")
{
    base.execute("INSERT INTO CAB VALUES (?, ?, '2004', ?, ?, 0, ?)", {docId, tipDoc, formulario, nrocheque, Sello});
}

struct Cabecera {
    db::Value nrocheque;
    std::string cNumero;
    std::string esperado;   // the check number the row's current values give
};

Cabecera cabecera(db::Database &base, const std::string &docId)
{
    db::Recordset rs =
        base.openRecordset("SELECT * FROM CAB WHERE Doc_id_d = ?", db::RecordsetType::Snapshot, {docId});
    std::vector<db::Value> fila;
    for (int i = 0; i < rs.fieldCount(); ++i)
        fila.push_back(rs.field(i));
    return {rs.field("nrocheque"), rs.field("cNumero").toString(), Calcula_cNumero(fila, 5)};
}


// Counterparts of every RUC status and one of another document type, as (type, number, state).
struct Caso {
    std::string tipo;
    std::string numero;
    int estado;
};
const std::vector<Caso> Casos = {
    {"6", "20100070970", 1},   {"6", "20100070971", 0},  // the second is deleted: a gap in the row ids
    {"6", "16000000004", 0},   {"1", "16000000005", 0},   {"6", "123456789", 1},
    {"6", "12345675", 0},      {"6", "12345674", 1},      {"6", " 20100070972 ", 0},
    {"6", "2010007097A", 0},   {"6", "17100000008", 1},
};

// A blank-stamped header and the cases in every table of the pass.
void llenaTablas(db::Database &base)
{
    insertaCabecera(base, "20100070970", 6, "");
    for (const TablaRuc &t : Tablas_EstadoRuc()) {
        for (const Caso &c : Casos)
            insertaContraparte(base, t.tabla, c.tipo, c.numero, c.estado);
        base.execute(std::string("DELETE FROM ") + t.tabla + " WHERE rowid = 2");
    }
}

// Every row of a table, in row order.
QStringList filasDeTabla(BaseTemporal &t, const std::string &tabla)
{
    return t.filas("SELECT * FROM " + tabla + " ORDER BY rowid");
}

// Every row of the pass's tables and of the headers.
QStringList contenido(BaseTemporal &t)
{
    QStringList todo;
    for (const TablaRuc &tabla : Tablas_EstadoRuc())
        for (const QString &fila : filasDeTabla(t, tabla.tabla))
            todo << QString(tabla.tabla) + ": " + fila;
    return todo + filasDeTabla(t, "CAB");
}

std::string recortaBlancos(const std::string &s)
{
    const auto inicio = s.find_first_not_of(' ');
    return inicio == std::string::npos ? std::string() : s.substr(inicio, s.find_last_not_of(' ') - inicio + 1);
}

// The upgrade as it was first written, the reference for its results: each row read, edited
// and saved on its own, then the stamp.
void actualizaFilaPorFila(db::Database &base)
{
    for (const TablaRuc &t : Tablas_EstadoRuc()) {
        const bool directorio = esDirectorio(t.tabla);
        db::Recordset rs = base.openRecordset(std::string("SELECT * FROM ") + t.tabla, db::RecordsetType::Dynaset);
        for (; !rs.eof(); rs.moveNext()) {
            if (rs.field(directorio ? "tip_doc_c" : "tipo_doc_ident").toString() != "6")
                continue;
            rs.edit();
            const std::string numero = recortaBlancos(rs.field(directorio ? "doc_id_c" : "num_doc_ident").toString());
            rs.setField(directorio ? "estado" : "ruc_estado", Estado_Ruc(Valida_Ruc(numero)));
            if (!directorio)
                rs.setField("cNumero", Calcula_cNumero(rs, t.n));
            rs.update();
        }
    }
    Marca_Version_CAB(base);
}

// What keeps the pass from saving, and when.
enum class Fallo {
    FilaRechazada,   // the second row of compras' second batch is refused
    EscrituraAjena,  // another program holds the write lock before the first batch
    CommitRechazado, // the commit of the first batch is refused (a deferred check of the table)
};

} // namespace

Q_DECLARE_METATYPE(db::Value)
Q_DECLARE_METATYPE(Fallo)

class tst_Actualizacion : public QObject {
    Q_OBJECT

private slots:
    void tablasDeLaPasada();
    void estadoRuc_data();
    void estadoRuc();
    void pendientesYSello_data();
    void pendientesYSello();
    void selloFallidoSeDeshace();
    void errorEnLaPasadaLlegaAlLlamador();
    void porLotesComoFilaPorFila_data();
    void porLotesComoFilaPorFila();
    void falloDejaFilasEnterasYOtraCorridaTermina_data();
    void falloDejaFilasEnterasYOtraCorridaTermina();
    void lecturaAjenaNoDetieneLaPasada();
};

void tst_Actualizacion::tablasDeLaPasada()
{
    QStringList tablas;
    QList<int> tamanos;
    for (const TablaRuc &t : Tablas_EstadoRuc()) {
        tablas << t.tabla;
        tamanos << t.n;
    }
    QCOMPARE(tablas, QStringList({"compras", "ventas", "seguros", "tarjetas", "arrendatarios", "t782arta",
                                  "t784ding", "declarados"}));
    QCOMPARE(tamanos, QList<int>({6, 6, 6, 7, 7, 6, 7, 4}));
}

void tst_Actualizacion::estadoRuc_data()
{
    QTest::addColumn<QString>("tabla");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("numero");
    QTest::addColumn<int>("estadoInicial");
    QTest::addColumn<int>("estadoFinal");

    QTest::newRow("11 digits, prefix 20, right digit") << "compras" << 6 << "6" << "20100070970" << 1 << 0;
    QTest::newRow("11 digits, prefix 16") << "ventas" << 6 << "6" << "16000000004" << 0 << 1;
    QTest::newRow("9 characters") << "seguros" << 6 << "6" << "123456789" << 1 << 0;
    QTest::newRow("8 digits, wrong digit") << "tarjetas" << 7 << "6" << "12345675" << 0 << 1;
    QTest::newRow("8 digits, right digit") << "arrendatarios" << 7 << "6" << "12345674" << 1 << 0;
    QTest::newRow("blanks around, wrong digit") << "t782arta" << 6 << "6" << " 20100070971 " << 0 << 1;
    // Checked trimmed: untrimmed, the wrong length would count as a valid state.
    QTest::newRow("blanks before, wrong digit") << "arrendatarios" << 7 << "6" << "   20100070971" << 0 << 1;
    QTest::newRow("11 characters, not a number") << "t784ding" << 7 << "6" << "2010007097A" << 0 << 1;
    QTest::newRow("prefix 17, right digit") << "compras" << 6 << "6" << "17100000008" << 1 << 0;
    QTest::newRow("state rewritten unchanged") << "ventas" << 6 << "6" << "20100070970" << 0 << 0;
    QTest::newRow("directory, valid") << "declarados" << 4 << "6" << "20100070970" << 1 << 0;
    QTest::newRow("directory, invalid") << "declarados" << 4 << "6" << "16000000004" << 0 << 1;
    QTest::newRow("directory, blanks around, wrong digit") << "declarados" << 4 << "6" << " 20100070971  " << 0 << 1;
    // Other document types are left as they are, check number included.
    QTest::newRow("register, type 1") << "compras" << 6 << "1" << "16000000004" << 0 << -1;
    QTest::newRow("directory, type 1") << "declarados" << 4 << "1" << "16000000004" << 0 << -1;
}

// With a blank-stamped header pending, every RUC counterpart gets its state from the RUC check,
// and a register row a check number computed with that state.
void tst_Actualizacion::estadoRuc()
{
    QFETCH(QString, tabla);
    QFETCH(int, n);
    QFETCH(QString, tipo);
    QFETCH(QString, numero);
    QFETCH(int, estadoInicial);
    QFETCH(int, estadoFinal);

    BaseTemporal t;
    insertaCabecera(t.base(), "20100070970", 6, "");
    insertaContraparte(t.base(), tabla, tipo.toStdString(), numero.toStdString(), estadoInicial);
    const std::vector<db::Value> antes = filaDe(t.base(), tabla, numero.toStdString());

    msgbox::Script script;
    Actualiza_Datos(t.base());
    QCOMPARE(script.shown().size(), size_t(0));

    const std::vector<db::Value> despues = filaDe(t.base(), tabla, numero.toStdString());
    QCOMPARE(despues.size(), antes.size());
    if (estadoFinal < 0) {
        QVERIFY(despues == antes);
        return;
    }
    const std::string columnaEstado = esDirectorio(tabla) ? "estado" : "ruc_estado";
    QCOMPARE(t.texto("SELECT " + columnaEstado + " FROM " + tabla.toStdString()), std::to_string(estadoFinal));
    if (esDirectorio(tabla)) {
        QCOMPARE(despues.back(), db::Value(estadoFinal));
        QVERIFY(std::equal(antes.begin(), antes.end() - 1, despues.begin()));
    } else {
        QCOMPARE(despues.back().toString(), Calcula_cNumero(despues, n));
    }
}

void tst_Actualizacion::pendientesYSello_data()
{
    QTest::addColumn<db::Value>("nrocheque");
    QTest::addColumn<int>("tipDoc");
    QTest::addColumn<QString>("formulario");
    QTest::addColumn<bool>("pasada");
    QTest::addColumn<bool>("sellada");

    QTest::newRow("empty stamp") << db::Value("") << 6 << "9572" << true << true;
    QTest::newRow("blank stamp") << db::Value("   ") << 6 << "9572" << true << true;
    QTest::newRow("Null stamp") << db::Value() << 6 << "9572" << false << true;
    QTest::newRow("older version") << db::Value("3.2") << 6 << "9572" << false << true;
    QTest::newRow("current version") << db::Value("3.3") << 6 << "9572" << false << false;
    QTest::newRow("not a RUC declarant, stays pending") << db::Value("") << 1 << "9572" << true << false;
    QTest::newRow("another form") << db::Value("") << 6 << "9999" << false << false;
}

// The pass runs only while a header of the form has a blank stamp; the stamp "3.3" goes into every
// RUC declarant's header of the form that lacks it, with its check number.
void tst_Actualizacion::pendientesYSello()
{
    QFETCH(db::Value, nrocheque);
    QFETCH(int, tipDoc);
    QFETCH(QString, formulario);
    QFETCH(bool, pasada);
    QFETCH(bool, sellada);

    BaseTemporal t;
    insertaCabecera(t.base(), "20100070970", tipDoc, nrocheque, formulario.toStdString());
    insertaContraparte(t.base(), "compras", "6", "20100070970", 1);

    QCOMPARE(Existen_Pendientes(t.base()), pasada);
    msgbox::Script script;
    Actualiza_Datos(t.base());
    QCOMPARE(script.shown().size(), size_t(0));

    QCOMPARE(t.texto("SELECT ruc_estado FROM compras"), std::string(pasada ? "0" : "1"));
    QCOMPARE(t.texto("SELECT cNumero FROM compras") != Sello, pasada);

    const Cabecera c = cabecera(t.base(), "20100070970");
    if (sellada) {
        QCOMPARE(c.nrocheque, db::Value("3.3"));
        QCOMPARE(c.cNumero, c.esperado);
    } else {
        QCOMPARE(c.nrocheque, nrocheque);
        QCOMPARE(c.cNumero, Sello);
    }
    QCOMPARE(Existen_Pendientes(t.base()), tipDoc != 6 && formulario == "9572");
}

// A header that cannot be saved undoes the whole stamp and tells the user; the run goes on.
void tst_Actualizacion::selloFallidoSeDeshace()
{
    BaseTemporal t;
    insertaCabecera(t.base(), "10000000001", 6, db::Value());
    insertaCabecera(t.base(), "10000000002", 6, db::Value());
    t.base().executeScript("CREATE TRIGGER rechaza BEFORE UPDATE ON CAB WHEN NEW.Doc_id_d = '10000000002' "
                           "BEGIN SELECT RAISE(ABORT, 'rechazada'); END;");

    msgbox::Script script;
    Marca_Version_CAB(t.base());

    QCOMPARE(script.shown().size(), size_t(1));
    const msgbox::Shown &m = script.shown().front();
    QCOMPARE(m.text, std::string("Error en la actualizaci\u00ef\u00bf\u00bdn del Korvan Vekt\n           Intente nuevamente"));
    QCOMPARE(m.title, std::string("ERROR:"));
    QCOMPARE(m.icon(), int(msgbox::Critical));
    QCOMPARE(m.buttons(), int(msgbox::OkOnly));
    QCOMPARE(t.base().transactionDepth(), 0);
    QVERIFY(cabecera(t.base(), "10000000001").nrocheque.isNull());
    QVERIFY(cabecera(t.base(), "10000000002").nrocheque.isNull());
}

// The pass has no handler: an engine error stops it, the rows already saved keep their state and
// no header is stamped.
void tst_Actualizacion::errorEnLaPasadaLlegaAlLlamador()
{
    BaseTemporal t;
    insertaCabecera(t.base(), "20100070970", 6, "");
    insertaContraparte(t.base(), "compras", "6", "20100070970", 1);
    t.base().executeScript("DROP TABLE t784ding;");

    QVERIFY_THROWS_EXCEPTION(db::DbError, Actualiza_Datos(t.base()));
    QCOMPARE(t.texto("SELECT ruc_estado FROM compras"), std::string("0"));
    QCOMPARE(cabecera(t.base(), "20100070970").nrocheque, db::Value(""));
}

void tst_Actualizacion::porLotesComoFilaPorFila_data()
{
    QTest::addColumn<int>("lote");
    QTest::newRow("one row a batch") << 1;
    QTest::newRow("three rows a batch") << 3;
    QTest::newRow("a table in one batch, none left") << int(Casos.size() - 1);
    QTest::newRow("default batch") << Filas_Por_Lote;
}

// Saved in batches, the upgrade leaves every row of every table of the pass, and the headers,
// exactly as the row-by-row upgrade does.
void tst_Actualizacion::porLotesComoFilaPorFila()
{
    QFETCH(int, lote);
    BaseTemporal referencia, t;
    llenaTablas(referencia.base());
    llenaTablas(t.base());
    const QStringList antes = contenido(t);
    actualizaFilaPorFila(referencia.base());

    msgbox::Script script;
    Actualiza_Datos(t.base(), lote);
    QCOMPARE(script.shown().size(), size_t(0));
    QCOMPARE(t.base().transactionDepth(), 0);
    QVERIFY(contenido(t) != antes);
    QCOMPARE(contenido(t), contenido(referencia));
}

void tst_Actualizacion::falloDejaFilasEnterasYOtraCorridaTermina_data()
{
    QTest::addColumn<Fallo>("fallo");
    QTest::addColumn<int>("numero");
    QTest::addColumn<int>("hechas");   // rows of compras saved before the failure

    QTest::newRow("row refused in the second batch") << Fallo::FilaRechazada << int(db::err::ValidationRule) << 3;
    QTest::newRow("write lock held by another program") << Fallo::EscrituraAjena << int(db::err::UpdateLocked) << 0;
    QTest::newRow("commit refused") << Fallo::CommitRechazado << int(db::err::ValidationRule) << 0;
}

// A failure inside the pass stops it with the engine's error: the batches before it stay saved,
// every other row is untouched (none half upgraded) and no header is stamped; the next run
// finishes the rest with the row-by-row results.
void tst_Actualizacion::falloDejaFilasEnterasYOtraCorridaTermina()
{
    QFETCH(Fallo, fallo);
    QFETCH(int, numero);
    QFETCH(int, hechas);
    constexpr int Lote = 3;

    BaseTemporal referencia, t;
    llenaTablas(referencia.base());
    llenaTablas(t.base());
    const QStringList antes = contenido(t);
    actualizaFilaPorFila(referencia.base());

    std::unique_ptr<db::Database> otro = t.env().open();
    t.base().setBusyTimeout(100);
    switch (fallo) {
    case Fallo::FilaRechazada:
        // Row ids 1, 3 and 4 make the first batch; 6 is the second row of the second.
        t.base().executeScript("CREATE TRIGGER rechaza BEFORE UPDATE ON compras WHEN OLD.rowid = 6 "
                               "BEGIN SELECT RAISE(ABORT, 'rechazada'); END;");
        break;
    case Fallo::EscrituraAjena:
        otro->beginTrans();
        break;
    case Fallo::CommitRechazado:
        // Every change of compras adds a row that refers to nothing, which the engine refuses
        // only when the transaction commits.
        t.base().executeScript("PRAGMA foreign_keys = ON;"
                               "CREATE TABLE vigia (n INTEGER REFERENCES nada (n) DEFERRABLE INITIALLY DEFERRED);"
                               "CREATE TABLE nada (n INTEGER PRIMARY KEY);"
                               "CREATE TRIGGER vigila AFTER UPDATE ON compras BEGIN INSERT INTO vigia VALUES (1); END;");
        break;
    }

    msgbox::Script script;
    try {
        Actualiza_Datos(t.base(), Lote);
        QFAIL("the pass did not fail");
    } catch (const db::DbError &e) {
        QCOMPARE(e.number(), numero);
    }
    QCOMPARE(script.shown().size(), size_t(0));
    QCOMPARE(t.base().transactionDepth(), 0);

    switch (fallo) {
    case Fallo::FilaRechazada: t.base().executeScript("DROP TRIGGER rechaza;"); break;
    case Fallo::EscrituraAjena: otro->rollback(); break;
    case Fallo::CommitRechazado: t.base().executeScript("DROP TRIGGER vigila;"); break;
    }
    // compras comes first in the pass and in the listing: its first rows as upgraded, the rest as before.
    const QStringList hechasCompras = filasDeTabla(referencia, "compras").mid(0, hechas);
    QStringList esperado = antes;
    for (int i = 0; i < hechas; ++i)
        esperado[i] = "compras: " + hechasCompras[i];
    QCOMPARE(contenido(t), esperado);

    Actualiza_Datos(t.base(), Lote);
    QCOMPARE(script.shown().size(), size_t(0));
    QCOMPARE(contenido(t), contenido(referencia));
}

// Another program that reads the database while the pass runs (a read transaction kept open)
// neither stops the pass nor sees half of it: it keeps reading what was there when it began,
// and reads the upgraded rows once it begins anew.
void tst_Actualizacion::lecturaAjenaNoDetieneLaPasada()
{
    BaseTemporal referencia, t;
    llenaTablas(referencia.base());
    llenaTablas(t.base());
    actualizaFilaPorFila(referencia.base());
    const std::string antes = t.texto("SELECT group_concat(cNumero, ',') FROM compras");

    std::unique_ptr<db::Database> otro = t.env().open();
    otro->executeScript("BEGIN;");
    QCOMPARE(otro->scalar("SELECT group_concat(cNumero, ',') FROM compras").toString(), antes);
    t.base().setBusyTimeout(100);
    msgbox::Script script;
    Actualiza_Datos(t.base(), 3);
    QCOMPARE(script.shown().size(), size_t(0));
    QCOMPARE(contenido(t), contenido(referencia));
    QCOMPARE(otro->scalar("SELECT group_concat(cNumero, ',') FROM compras").toString(), antes);
    otro->executeScript("COMMIT;");
    QCOMPARE(otro->scalar("SELECT group_concat(cNumero, ',') FROM compras").toString(),
             t.texto("SELECT group_concat(cNumero, ',') FROM compras"));
}

QTEST_GUILESS_MAIN(tst_Actualizacion)
#include "tst_actualizacion.moc"
