// The record check number: which columns each half depends on, the text form of the
// columns, six digits always, and the same stamp from a recordset row as from its values.
#include "cNumero.h"

#include "Database.h"
#include "Recordset.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

Q_DECLARE_METATYPE(db::Value)

namespace {

// A purchase row in its table's column order, cNumero last; the first six columns form the
// numeric half.
std::vector<db::Value> compra()
{
    return {6, "20131312955", "2005", "9572", "01", "6", "20100070970", 1500.0,
            "PÉREZ", "PEÑA", "JUAN", db::Value(), "", 0, "000000"};
}
constexpr int nCompras = 6;

QString stamp(const std::vector<db::Value> &row, int n = nCompras)
{
    return QString::fromStdString(Calcula_cNumero(row, n));
}

std::vector<db::Value> with(std::vector<db::Value> row, int column, const db::Value &v)
{
    row[static_cast<size_t>(column)] = v;
    return row;
}

bool sixDigits(const QString &s)
{
    static const QRegularExpression re(QStringLiteral("^[0-9]{6}$"));
    return re.match(s).hasMatch();
}

} // namespace

class TestCNumero : public QObject {
    Q_OBJECT
private slots:
    void halves_data();
    void halves();
    void alwaysSixDigits_data();
    void alwaysSixDigits();
    void leadingCountBeyondTheRow();
    void halvesSpreadOverTheirRange();
    void fixedRowKeepsItsStamp();
    void recordsetRowBeforeUpdate();
};

// Two variants of the base row differ in one column; `differs` says which half must
// change ("first", "second") or that the stamps must be equal ("none").
void TestCNumero::halves_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<db::Value>("a");
    QTest::addColumn<db::Value>("b");
    QTest::addColumn<QString>("differs");

    QTest::newRow("declarant type") << 0 << db::Value(6) << db::Value(1) << "first";
    QTest::newRow("declarant number") << 1 << db::Value("20131312955") << db::Value("20100070970") << "first";
    QTest::newRow("period") << 2 << db::Value("2005") << db::Value("2006") << "first";
    QTest::newRow("last leading column") << 5 << db::Value("6") << db::Value("1") << "first";
    QTest::newRow("first trailing column") << 6 << db::Value("20100070970") << db::Value("20100070971") << "second";
    QTest::newRow("amount") << 7 << db::Value(1500.0) << db::Value(1501.0) << "second";
    QTest::newRow("surname") << 8 << db::Value("PÉREZ") << db::Value("PERES") << "second";
    QTest::newRow("accent only") << 8 << db::Value("PÉREZ") << db::Value("PEREZ") << "second";
    QTest::newRow("RUC state") << 13 << db::Value(0) << db::Value(1) << "second";
    QTest::newRow("text before the last") << 12 << db::Value("") << db::Value("X") << "second";

    QTest::newRow("cNumero itself is never read") << 14 << db::Value("000000") << db::Value("987654") << "none";
    QTest::newRow("cNumero Null") << 14 << db::Value("000000") << db::Value() << "none";
    QTest::newRow("period with trailing blanks") << 2 << db::Value("2005") << db::Value("2005  ") << "none";
    QTest::newRow("leading zero in a numeric column") << 5 << db::Value("6") << db::Value("06") << "none";
    QTest::newRow("number as integer or text") << 0 << db::Value(6) << db::Value("6") << "none";
    QTest::newRow("number as double or integer") << 0 << db::Value(6) << db::Value(6.0) << "none";
    QTest::newRow("non-number counts as 0") << 3 << db::Value("ABC") << db::Value(0) << "none";
    QTest::newRow("Null counts as 0") << 3 << db::Value() << db::Value(0) << "none";
    QTest::newRow("Null leading text is empty") << 4 << db::Value() << db::Value("") << "none";
    QTest::newRow("Null trailing text is empty") << 11 << db::Value() << db::Value("") << "none";
    QTest::newRow("blanks around a name") << 8 << db::Value("PÉREZ") << db::Value("  PÉREZ ") << "none";
    QTest::newRow("whole double without point") << 7 << db::Value(1500.0) << db::Value("1500") << "none";
    QTest::newRow("whole double as integer") << 7 << db::Value(1500.0) << db::Value(1500) << "none";
    QTest::newRow("fraction in shortest form") << 7 << db::Value(1500.5) << db::Value("1500.5") << "none";
    QTest::newRow("small fraction") << 7 << db::Value(0.1) << db::Value("0.1") << "none";
}

void TestCNumero::halves()
{
    QFETCH(int, column);
    QFETCH(db::Value, a);
    QFETCH(db::Value, b);
    QFETCH(QString, differs);

    const QString sa = stamp(with(compra(), column, a));
    const QString sb = stamp(with(compra(), column, b));
    QVERIFY(sixDigits(sa));
    QVERIFY(sixDigits(sb));
    QCOMPARE(stamp(with(compra(), column, a)), sa);   // the same row always gives the same stamp
    if (differs == "none") {
        QCOMPARE(sb, sa);
    } else if (differs == "first") {
        QVERIFY2(sa.left(3) != sb.left(3), qPrintable(sa + " " + sb));
        QCOMPARE(sb.mid(3), sa.mid(3));
    } else {
        QCOMPARE(sb.left(3), sa.left(3));
        QVERIFY2(sa.mid(3) != sb.mid(3), qPrintable(sa + " " + sb));
    }
}

void TestCNumero::alwaysSixDigits_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("n");
    QTest::newRow("no column") << 0 << 6;
    QTest::newRow("cNumero alone") << 1 << 6;
    QTest::newRow("n zero") << 5 << 0;
    QTest::newRow("n negative") << 5 << -2;
    QTest::newRow("n beyond the row") << 4 << 9;
    QTest::newRow("all Null") << 15 << 6;
}

void TestCNumero::alwaysSixDigits()
{
    QFETCH(int, columns);
    QFETCH(int, n);
    const std::vector<db::Value> row(static_cast<size_t>(columns));
    QVERIFY(sixDigits(stamp(row, n)));
}

void TestCNumero::leadingCountBeyondTheRow()
{
    // Every column before cNumero is in the first half; the second half has nothing to read.
    const std::vector<db::Value> a{1, "2", 3, "x"}, b{1, "2", 4, "x"};
    QVERIFY(stamp(a, 7).left(3) != stamp(b, 7).left(3));
    QCOMPARE(stamp(a, 7).mid(3), stamp(b, 7).mid(3));
}

void TestCNumero::halvesSpreadOverTheirRange()
{
    // Different values give different digits far more often than not.
    QSet<QString> firsts, seconds;
    for (int i = 0; i < 200; ++i) {
        firsts.insert(stamp(with(compra(), 1, db::Value(std::to_string(20100000000LL + i)))).left(3));
        seconds.insert(stamp(with(compra(), 7, db::Value(1000.0 + i))).mid(3));
    }
    QVERIFY2(firsts.size() >= 150, qPrintable(QString::number(firsts.size())));
    QVERIFY2(seconds.size() >= 150, qPrintable(QString::number(seconds.size())));
}

void TestCNumero::fixedRowKeepsItsStamp()
{
    // Every program of the suite must stamp a row alike, in this version and the next.
    QCOMPARE(stamp(compra()), QStringLiteral("734935"));
}

void TestCNumero::recordsetRowBeforeUpdate()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    auto database = db::Database::create(dir.filePath("t.db").toStdString());
    database->executeScript("CREATE TABLE Compras (tip_doc_d INTEGER, Doc_id_d TEXT, Periodo TEXT, Formulario TEXT,"
                            " tipo_persona TEXT, tipo_doc_ident TEXT, num_doc_ident TEXT, IMPORTE_TOTAL REAL,"
                            " ap_paterno TEXT, ap_materno TEXT, nombre1 TEXT, nombre2 TEXT, razon_social TEXT,"
                            " ruc_estado INTEGER, cNumero TEXT)");

    const std::vector<db::Value> values = compra();
    std::string written;
    {
        db::Recordset rs = database->openRecordset("SELECT * FROM Compras", db::RecordsetType::Dynaset);
        rs.addNew();
        for (int i = 0; i < 14; ++i) rs.setField(i, values[static_cast<size_t>(i)]);
        rs.setField(14, "999999");
        // The pending row, not yet written, is what the stamp reads.
        written = Calcula_cNumero(rs, nCompras);
        QCOMPARE(QString::fromStdString(written), stamp(values));
        rs.setField("cNumero", written);
        rs.update();
    }
    QCOMPARE(QString::fromStdString(database->scalar("SELECT cNumero FROM Compras").toString()),
             QString::fromStdString(written));

    db::Recordset rs = database->openRecordset("SELECT * FROM Compras", db::RecordsetType::Dynaset);
    rs.moveFirst();
    rs.edit();
    // Re-stamping an unchanged row gives its stored stamp; an edited amount changes the
    // second half only.
    QCOMPARE(Calcula_cNumero(rs, nCompras), written);
    rs.setField("IMPORTE_TOTAL", 2500.0);
    const std::string edited = Calcula_cNumero(rs, nCompras);
    QCOMPARE(QString::fromStdString(edited.substr(0, 3)), QString::fromStdString(written.substr(0, 3)));
    QVERIFY(edited.substr(3) != written.substr(3));
    QCOMPARE(QString::fromStdString(edited), stamp(with(values, 7, 2500.0)));
    rs.cancelUpdate();
}

QTEST_GUILESS_MAIN(TestCNumero)
#include "tst_cnumero.moc"
