// The shared database's schema: column order, keys, text widths and the comparison of text keys.
#include "TestEnv.h"

#include "Database.h"
#include "Recordset.h"
#include "DbError.h"
#include "Host.h"

#include <QTest>

namespace {

// Copies a Qt list into the std::vector form that columnNames returns, keeping the order so that
// the comparison checks order too.
std::vector<std::string> toStd(const QStringList &l)
{
    std::vector<std::string> v;
    for (const QString &s : l) v.push_back(s.toStdString());
    return v;
}

// Builds one placeholder per column: table "error" with {"CodError", "DescError"} gives "INSERT
// INTO error (CodError, DescError) VALUES (?, ?)".
std::string insertSql(const QString &table, const QStringList &columns)
{
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i) marks << "?";
    // Table and column names are spliced into the text as they are; only the values go through
    // placeholders.
    return QString("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns.join(", "), marks.join(", ")).toStdString();
}

// Every value is bound as a std::string, so a number such as "6" for tip_doc_d goes in as text and
// is left to the column's conversion.
db::Params params(const QStringList &values)
{
    db::Params p;
    for (const QString &v : values) p.push_back(v.toStdString());
    return p;
}

// Runs `f` and gives the engine number it raised, 0 when it raised none.
template <class F> int engineError(F f)
{
    // Only db::DbError is caught; any other exception leaves engineError and ends the calling
    // test.
    try {
        f();
    } catch (const db::DbError &e) {
        // The engine's error number, such as db::err::DuplicateKey, is returned for the caller to
        // compare.
        return e.number();
    }
    // Reached only when f returned without raising.
    return 0;
}

// Fifteen columns in table order, shared by Compras, Ventas and Seguros; Tarjetas has the same
// columns with num_transacc and tipo_tarjeta inserted before IMPORTE_TOTAL.
const QStringList registerColumns = {"tip_doc_d", "Doc_id_d", "Periodo", "Formulario", "tipo_persona",
                                     "tipo_doc_ident", "num_doc_ident", "IMPORTE_TOTAL", "ap_paterno",
                                     "ap_materno", "nombre1", "nombre2", "razon_social", "ruc_estado", "cNumero"};

} // namespace

// Each test builds its own TestEnv, so inserts made for one row never reach another.
class TestHostSchema : public QObject {
    Q_OBJECT
private slots:
    void columnOrder_data();
    void columnOrder();
    void workCopiesMatchTheirTables_data();
    void workCopiesMatchTheirTables();
    void uniqueKey_data();
    void uniqueKey();
    void textWidth_data();
    void textWidth();
    void byteRange_data();
    void byteRange();
    void messageIndexSeek();
    void createDatabaseRefusesExistingFile();
};

void TestHostSchema::columnOrder_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("columns");

    // The import writes these registers by position and the installer inserts param rows by position.
    QTest::newRow("Compras") << "Compras" << registerColumns;
    QTest::newRow("Ventas") << "Ventas" << registerColumns;
    QTest::newRow("Seguros") << "Seguros" << registerColumns;
    QTest::newRow("Tarjetas") << "Tarjetas"
                              << QStringList{"tip_doc_d", "Doc_id_d", "Periodo", "Formulario", "tipo_persona",
                                             "tipo_doc_ident", "num_doc_ident", "num_transacc", "tipo_tarjeta",
                                             "IMPORTE_TOTAL", "ap_paterno", "ap_materno", "nombre1", "nombre2",
                                             "razon_social", "ruc_estado", "cNumero"};
    QTest::newRow("param") << "param" << QStringList{"numero", "argumento", "funcion", "Correl_param"};
    // The leading columns form the record check number's first group.
    QTest::newRow("CAB") << "CAB"
                         << QStringList{"Doc_id_d", "tip_doc_d", "Periodo", "Formulario", "nrocheque", "estado",
                                        "cNumero"};
    QTest::newRow("RegDeclarante") << "RegDeclarante"
                                   << QStringList{"tip_doc_d", "Doc_id_d", "Periodo", "Formulario", "Usuario",
                                                  "razon_social", "ap_paterno", "ap_materno", "nombre1", "nombre2",
                                                  "cNumero"};
    QTest::newRow("Arrendatarios") << "Arrendatarios"
                                   << QStringList{"tip_doc_d", "Doc_id_d", "Periodo", "Formulario", "cod_inm",
                                                  "tipo_persona", "tipo_doc_ident", "num_doc_ident", "ap_paterno",
                                                  "ap_materno", "nombre1", "nombre2", "razon_social", "ruc_estado",
                                                  "cNumero"};
    // The two amount columns of t784ding sit apart: mto_ingreso after num_doc_ident, and
    // mto_egreso after razon_social.
    QTest::newRow("t784ding") << "t784ding"
                              << QStringList{"tip_doc_d", "Doc_id_d", "Periodo", "Formulario", "nro_contrato",
                                             "tipo_persona", "tipo_doc_ident", "num_doc_ident", "mto_ingreso",
                                             "ap_paterno", "ap_materno", "nombre1", "nombre2", "razon_social",
                                             "mto_egreso", "ruc_estado", "cNumero"};
}

void TestHostSchema::columnOrder()
{
    QFETCH(QString, table);
    QFETCH(QStringList, columns);
    TestEnv env("DEMO", TestEnv::Rows::None);
    // Validity is checked first, so a failed setup shows as such rather than as a column mismatch.
    QVERIFY(env.isValid());
    // Equal only when names, case and order all match; an extra or a missing column fails too.
    QCOMPARE(env.open()->columnNames(table.toStdString()), toStd(columns));
}

void TestHostSchema::workCopiesMatchTheirTables_data()
{
    QTest::addColumn<QString>("work");
    QTest::addColumn<QString>("permanent");
    QTest::newRow("t784") << "t784" << "t784ding";
    QTest::newRow("t782") << "t782" << "t782arta";
}

// The work tables are filled with INSERT ... SELECT * of their permanent table.
void TestHostSchema::workCopiesMatchTheirTables()
{
    QFETCH(QString, work);
    QFETCH(QString, permanent);
    TestEnv env("DEMO", TestEnv::Rows::None);
    auto db = env.open();
    // Same names in the same order, so INSERT ... SELECT * puts each value into its own column.
    QCOMPARE(db->columnNames(work.toStdString()), db->columnNames(permanent.toStdString()));
    // Two absent tables would both give empty lists and compare equal; this rules that out.
    QVERIFY(!db->columnNames(work.toStdString()).empty());
}

void TestHostSchema::uniqueKey_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QStringList>("second");
    QTest::addColumn<bool>("duplicate");

    // The key columns shared by the registers; tipo_persona is filled in, but the rows below show
    // it is not part of the key.
    const QStringList reg = {"tip_doc_d", "Doc_id_d", "Periodo", "tipo_doc_ident", "num_doc_ident", "tipo_persona"};
    // One base row; each pair below changes at most one column from it.
    const QStringList a = {"6", "20456789014", "2023", "6", "20601112222", "02"};
    // Each of the four tables gets a same-key pair, refused, and a pair differing only in Periodo,
    // accepted.
    for (const char *t : {"Compras", "Ventas", "Seguros", "t782arta"}) {
        // newRow takes a C string, here fed from a temporary UTF-8 byte array that lasts for the
        // call.
        QTest::newRow(QString("%1 same key").arg(t).toUtf8()) << t << reg << a << a << true;
        QTest::newRow(QString("%1 other period").arg(t).toUtf8())
            << t << reg << a << QStringList{"6", "20456789014", "2024", "6", "20601112222", "02"} << false;
    }
    // Person type is not part of the key: the same document under another type is a duplicate.
    QTest::newRow("Ventas other person type") << "Ventas" << reg << a
                                              << QStringList{"6", "20456789014", "2023", "6", "20601112222", "01"}
                                              << true;
    // Key columns compare without regard to case, Ñ and accented letters included.
    QTest::newRow("Compras key differs in case")
        << "Compras" << reg << QStringList{"6", "20456789014", "2023", "4", "cañón77", "01"}
        << QStringList{"6", "20456789014", "2023", "4", "CAÑÓN77", "01"} << true;
    // ñ and n are different letters, so "cañon77" and "canon77" are two keys even though case is
    // ignored.
    QTest::newRow("Compras key differs in a letter")
        << "Compras" << reg << QStringList{"6", "20456789014", "2023", "4", "cañon77", "01"}
        << QStringList{"6", "20456789014", "2023", "4", "canon77", "01"} << false;

    // Tarjetas adds tipo_tarjeta to the key, so card types 1 and 2 make two rows.
    const QStringList card = reg + QStringList{"tipo_tarjeta"};
    QTest::newRow("Tarjetas same card type") << "Tarjetas" << card << (a + QStringList{"1"}) << (a + QStringList{"1"})
                                             << true;
    QTest::newRow("Tarjetas other card type") << "Tarjetas" << card << (a + QStringList{"1"})
                                              << (a + QStringList{"2"}) << false;

    const QStringList lease = reg + QStringList{"cod_inm"};
    QTest::newRow("Arrendatarios same property") << "Arrendatarios" << lease << (a + QStringList{"001"})
                                                 << (a + QStringList{"001"}) << true;
    QTest::newRow("Arrendatarios other property") << "Arrendatarios" << lease << (a + QStringList{"001"})
                                                  << (a + QStringList{"002"}) << false;

    const QStringList part = reg + QStringList{"nro_contrato"};
    QTest::newRow("t784ding same contract") << "t784ding" << part << (a + QStringList{"001"})
                                            << (a + QStringList{"001"}) << true;
    QTest::newRow("t784ding other contract") << "t784ding" << part << (a + QStringList{"001"})
                                             << (a + QStringList{"002"}) << false;
    // The work table t784 has t784ding's columns but takes the same row twice.
    QTest::newRow("t784 work copy keeps repeats") << "t784" << part << (a + QStringList{"001"})
                                                  << (a + QStringList{"001"}) << false;

    const QStringList cab = {"tip_doc_d", "Doc_id_d", "Periodo", "Formulario"};
    QTest::newRow("CAB") << "CAB" << cab << QStringList{"6", "20456789014", "2023", "9572"}
                         << QStringList{"6", "20456789014", "2023", "9572"} << true;
    const QStringList regDecl = cab + QStringList{"Usuario"};
    // Usuario is part of the key and is compared without case, so "DEMO" and "demo" clash.
    QTest::newRow("RegDeclarante same user") << "RegDeclarante" << regDecl
                                             << QStringList{"6", "20456789014", "2023", "9572", "DEMO"}
                                             << QStringList{"6", "20456789014", "2023", "9572", "demo"} << true;
    QTest::newRow("RegDeclarante other user") << "RegDeclarante" << regDecl
                                              << QStringList{"6", "20456789014", "2023", "9572", "DEMO"}
                                              << QStringList{"6", "20456789014", "2023", "9572", "ADMIN"} << false;

    const QStringList decl = {"tip_doc_d", "Doc_id_d", "tip_doc_c", "doc_id_c", "tip_per"};
    // Declarados is keyed by both documents and tip_per, with no period; "ñu12" and "ÑU12" clash.
    QTest::newRow("Declarados") << "Declarados" << decl << QStringList{"6", "20456789014", "4", "ñu12", "1"}
                                << QStringList{"6", "20456789014", "4", "ÑU12", "1"} << true;
    const QStringList sinRuc = {"tip_doc_d", "Doc_id_d", "correlativo"};
    // correlativo is text, so "00000001" is compared with its leading zeros.
    QTest::newRow("EnSinRuc") << "EnSinRuc" << sinRuc << QStringList{"6", "20456789014", "00000001"}
                              << QStringList{"6", "20456789014", "00000001"} << true;
    const QStringList inm = {"tip_doc_d", "Doc_id_d", "Periodo", "cod_inm"};
    QTest::newRow("Inmuebles") << "Inmuebles" << inm << QStringList{"6", "20456789014", "2023", "001"}
                               << QStringList{"6", "20456789014", "2023", "001"} << true;
    const QStringList con = {"tip_doc_d", "Doc_id_d", "Periodo", "nro_contrato"};
    QTest::newRow("t783cing") << "t783cing" << con << QStringList{"6", "20456789014", "2023", "001"}
                              << QStringList{"6", "20456789014", "2023", "001"} << true;

    // The installer's repeated inserts of a parameter row are refused by its key.
    const QStringList par = {"numero", "argumento", "funcion"};
    // funcion lies outside the key: the same numero and argumento with another funcion is refused.
    QTest::newRow("param") << "param" << par << QStringList{"899", "20010001", "X"}
                           << QStringList{"899", "20010001", "Y"} << true;
    QTest::newRow("param other kind") << "param" << par << QStringList{"899", "20010001", "X"}
                                      << QStringList{"404", "20010001", "X"} << false;
    // The error table's key is CodError alone.
    QTest::newRow("error") << "error" << QStringList{"CodError", "DescError"} << QStringList{"9001", "a"}
                           << QStringList{"9001", "b"} << true;
    // "Vekt06" and "VEKT06" count as one report code.
    QTest::newRow("reportes") << "reportes" << QStringList{"CodRep", "Titulo"} << QStringList{"Vekt06", "a"}
                              << QStringList{"VEKT06", "b"} << true;
    QTest::newRow("CLAVES") << "CLAVES" << QStringList{"Usuario", "Tipo"} << QStringList{"ÑAÑEZ", "1"}
                            << QStringList{"ñañez", "0"} << true;
}

void TestHostSchema::uniqueKey()
{
    QFETCH(QString, table);
    QFETCH(QStringList, columns);
    QFETCH(QStringList, first);
    QFETCH(QStringList, second);
    QFETCH(bool, duplicate);

    // A fresh environment for each row, so the first insert never meets a row left by earlier
    // data.
    TestEnv env("DEMO", TestEnv::Rows::None);
    auto db = env.open();
    const std::string sql = insertSql(table, columns);
    // The first insert is outside engineError, so any error it raises is not compared but ends the
    // test.
    db->execute(sql, params(first));
    // A duplicate must raise exactly DuplicateKey; any other number, or an error where none is
    // expected, fails.
    QCOMPARE(engineError([&] { db->execute(sql, params(second)); }), duplicate ? db::err::DuplicateKey : 0);
    // A refused insert leaves nothing behind: one row after a duplicate, two otherwise.
    QCOMPARE(db->scalar("SELECT count(*) FROM " + table.toStdString()).toInt(), duplicate ? 1 : 2);
}

void TestHostSchema::textWidth_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<int>("width");

    // Each width is a character count: Doc_id_d takes 15 characters and refuses 16.
    QTest::newRow("Compras.Doc_id_d") << "Compras" << "Doc_id_d" << 15;
    QTest::newRow("Ventas.Periodo") << "Ventas" << "Periodo" << 4;
    QTest::newRow("Seguros.tipo_doc_ident") << "Seguros" << "tipo_doc_ident" << 1;
    QTest::newRow("Compras.razon_social") << "Compras" << "razon_social" << 40;
    QTest::newRow("Ventas.ap_paterno") << "Ventas" << "ap_paterno" << 20;
    QTest::newRow("Tarjetas.tipo_tarjeta") << "Tarjetas" << "tipo_tarjeta" << 1;
    QTest::newRow("Tarjetas.cNumero") << "Tarjetas" << "cNumero" << 6;
    QTest::newRow("Inmuebles.nombre_via") << "Inmuebles" << "nombre_via" << 25;
    QTest::newRow("Inmuebles.int_dpto_lote") << "Inmuebles" << "int_dpto_lote" << 5;
    QTest::newRow("Declarados.indicador") << "Declarados" << "indicador" << 10;
    QTest::newRow("EnSinRuc.correlativo") << "EnSinRuc" << "correlativo" << 8;
    QTest::newRow("param.argumento") << "param" << "argumento" << 8;
    QTest::newRow("param.funcion") << "param" << "funcion" << 255;
    QTest::newRow("error.CodError") << "error" << "CodError" << 4;
    QTest::newRow("SPOOL.Archivo") << "SPOOL" << "Archivo" << 12;
}

// Widths count characters, so a name full of Ñ fits as well as one of plain letters.
void TestHostSchema::textWidth()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(int, width);

    TestEnv env("DEMO", TestEnv::Rows::None);
    auto db = env.open();
    // Each insert names only the column under test.
    const std::string sql = insertSql(table, {column});
    // Exactly width one-byte digits must fit.
    QCOMPARE(engineError([&] { db->execute(sql, {std::string(width, '7')}); }), 0);
    std::string enes;
    // "Ñ" takes two bytes in UTF-8, so for width 4 enes holds 8 bytes but 4 characters; it fits
    // only if the width counts characters.
    for (int i = 0; i < width; ++i) enes += "Ñ";
    QCOMPARE(engineError([&] { db->execute(sql, {enes}); }), 0);
    // One digit over the width raises FieldTooSmall rather than being cut.
    QCOMPARE(engineError([&] { db->execute(sql, {std::string(width + 1, '7')}); }), db::err::FieldTooSmall);
    // width Ñs plus one "a" make width + 1 characters and are refused like the digits.
    QCOMPARE(engineError([&] { db->execute(sql, {enes + "a"}); }), db::err::FieldTooSmall);
    // Only the two inserts of exactly width characters remain; the refused ones write nothing.
    QCOMPARE(db->scalar("SELECT count(*) FROM " + table.toStdString()).toInt(), 2);
}

void TestHostSchema::byteRange_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("accepted");
    // The rows spread the 0 to 255 range over four tables: both bounds are accepted and one step
    // past either bound is refused.
    QTest::newRow("0") << "Compras" << "ruc_estado" << 0 << true;
    QTest::newRow("255") << "Tarjetas" << "ruc_estado" << 255 << true;
    QTest::newRow("256") << "Ventas" << "ruc_estado" << 256 << false;
    QTest::newRow("-1") << "Declarados" << "estado" << -1 << false;
}

void TestHostSchema::byteRange()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(int, value);
    QFETCH(bool, accepted);
    TestEnv env("DEMO", TestEnv::Rows::None);
    auto db = env.open();
    // The value is bound as an int rather than text, so the column's own rule decides.
    const int error = engineError([&] { db->execute(insertSql(table, {column}), {value}); });
    // Out-of-range numbers must raise ValidationRule, not some other error.
    QCOMPARE(error, accepted ? 0 : db::err::ValidationRule);
}

// The message table is read by one seek on its index PK_ERROR.
void TestHostSchema::messageIndexSeek()
{
    TestEnv env;
    auto db = env.open();
    // A table-type recordset, the kind seek works on, unlike the SQL recordsets used elsewhere.
    db::Recordset rs = db->openRecordset("error", db::RecordsetType::Table);
    // The index is set before seek; "=" then matches the key values given, here CodError alone.
    rs.setIndex("PK_ERROR");
    rs.seek("=", {"0232"});
    // noMatch false means the cursor rests on the row with that key.
    QVERIFY(!rs.noMatch());
    QCOMPARE(QString::fromStdString(rs["CodError"].toString()), QString("0232"));
    // A code with no row sets noMatch.
    rs.seek("=", {"9999"});
    QVERIFY(rs.noMatch());
}

// A second creation on an existing file fails and leaves that file as it was.
void TestHostSchema::createDatabaseRefusesExistingFile()
{
    TestEnv env;
    // A marker row that a freshly created database would not have.
    env.exec("INSERT INTO Cont (tip_doc_d, Doc_id_d, Usuario) VALUES (6, '20000000001', 'MARCA')");
    // Any DbError number counts as a refusal; a return without error yields 0 and fails.
    QVERIFY(engineError([&] { host::createDatabase(env.dbPath()); }) != 0);
    // The marker row survives, so the failed creation neither replaced nor emptied the file.
    QCOMPARE(env.scalar("SELECT count(*) FROM Cont WHERE Usuario = 'MARCA'").toInt(), 1);
}

// A QCoreApplication is enough, since these tests open no windows.
QTEST_GUILESS_MAIN(TestHostSchema)
#include "tst_host_schema.moc"
