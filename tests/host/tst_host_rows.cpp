// The host's rows: parameter records at their fixed positions, message texts, demo users and taxpayers.
#include "TestEnv.h"

#include "Database.h"
#include "Recordset.h"
#include "Host.h"

#include <QRegularExpression>
#include <QTest>

namespace {

// The taxpayer-number check digit: weights 2..7 from the right, modulo 11.
std::string checkDigit(const std::string &base)
{
    // Weights repeat every six digits counted from the right: the rightmost digit and the seventh
    // from the right both get 2.
    static const int weights[] = {2, 3, 4, 5, 6, 7};
    int sum = 0;
    for (size_t i = 0; i < base.size(); ++i) {
        char c = base[base.size() - 1 - i];
        // A character that is not a decimal digit adds nothing instead of failing, so only the
        // digit positions count.
        sum += weights[i % 6] * ((c >= '0' && c <= '9') ? c - '0' : 0);
    }
    // sum % 11 lies in 0..10, so d lies in 1..11; for "4012345": 5·2+4·3+3·4+2·5+1·6+0·7+4·2 = 58,
    // 58 % 11 = 3, d = 8.
    int d = 11 - sum % 11;
    // Two-digit results fold to one digit: 11 (remainder 0, as for ten zeros) becomes 1, and 10
    // (remainder 1, as for "0000000006", where 6·2 = 12) becomes 0.
    return std::to_string(d == 11 ? 1 : d == 10 ? 0 : d);
}

// Reads the funcion text of the param row keyed by numero and argumento, converted with toString.
std::string funcion(db::Database &db, const std::string &numero, const std::string &argumento)
{
    return db.scalar("SELECT funcion FROM param WHERE numero = ? AND argumento = ?", {numero, argumento}).toString();
}

// 1-based positions, as the records are documented.
std::string at(const std::string &record, size_t position, size_t length = 1)
{
    // Position 0 makes position - 1 wrap around to the largest size_t, so it yields an empty
    // string, as does any position past the end; a length running past the end is cut by substr,
    // so at(f, 130, 5) gives one character.
    return position - 1 < record.size() ? record.substr(position - 1, length) : std::string();
}

} // namespace

// Each slot with a _data twin runs once per row the twin adds; the others run once.
class TestHostRows : public QObject {
    Q_OBJECT
private slots:
    void checkDigitRule_data();
    void checkDigitRule();
    void everyCodedMessageHasText_data();
    void everyCodedMessageHasText();
    void documentTypes_data();
    void documentTypes();
    void rucRecordIsTheBuiltInOneWithExactLength();
    void numberedLists_data();
    void numberedLists();
    void personTypesBeginWithTheirCode();
    void sendState();
    void demoRucDeclarantsHaveValidCheckDigits();
    void demoUsers();
    void referenceRowsLeaveOutTheDemo();
    void commandLineLayout_data();
    void commandLineLayout();
};

// The rule the demo numbers were made with, checked against its known cases first.
void TestHostRows::checkDigitRule_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("digit");
    QTest::newRow("ten zeros") << "0000000000" << "1";
    QTest::newRow("remainder 1") << "0000000006" << "0";
    QTest::newRow("seven digits") << "4012345" << "8";
}

void TestHostRows::checkDigitRule()
{
    QFETCH(QString, base);
    QFETCH(QString, digit);
    QCOMPARE(QString::fromStdString(checkDigit(base.toStdString())), digit);
}

void TestHostRows::everyCodedMessageHasText_data()
{
    QTest::addColumn<QString>("code");
    // Shown as coded messages by the dialogs, and written into the import's error listings.
    const char *codes[] = {"0003", "0008", "0009", "0010", "0014", "0015", "0019", "0200", "0201", "0202", "0210",
                           "0212", "0214", "0216", "0217", "0220", "0221", "0223", "0224", "0225", "0226", "0227",
                           "0228", "0229", "0230", "0231", "0232", "0233", "0236", "0238", "0239", "0534", "0548",
                           "0552", "0553", "0554", "0555", "0563", "0566", "0571", "0572", "0581"};
    // The code is both the row's name in the test log and its data.
    for (const char *c : codes) QTest::newRow(c) << c;
}

void TestHostRows::everyCodedMessageHasText()
{
    QFETCH(QString, code);
    TestEnv env;
    // The code is bound as text, so "0003" keeps its leading zeros.
    const db::Value text = env.scalar("SELECT DescError FROM error WHERE CodError = ?", {code.toStdString()});
    // A missing text fails with the code named in the message.
    QVERIFY2(!text.isNull(), qPrintable(code));
    // Each text between "|" is trimmed and shown on a line of its own: none may be empty.
    for (const QString &line : QString::fromStdString(text.toString()).split('|'))
        QVERIFY2(!line.trimmed().isEmpty(), qPrintable(code));
}

void TestHostRows::documentTypes_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("length");
    QTest::addColumn<QString>("exact");     // position 130
    QTest::addColumn<bool>("digitsOnly");   // position 128 other than "0"
    QTest::addColumn<QString>("query");     // position 76
    // Lengths are two-digit text, so the DNI length is "08", not "8".
    QTest::newRow("DNI") << "1" << "08" << "1" << true << "1";
    QTest::newRow("carné de extranjería") << "4" << "12" << "0" << false << "1";
    QTest::newRow("RUC") << "6" << "11" << "1" << true << "1";
    QTest::newRow("pasaporte") << "7" << "12" << "0" << false << "1";
    QTest::newRow("otros") << "0" << "15" << "0" << false << "0";
    QTest::newRow("sin documento") << "-" << "08" << "1" << true << "0";
}

void TestHostRows::documentTypes()
{
    QFETCH(QString, code);
    QFETCH(QString, length);
    QFETCH(QString, exact);
    QFETCH(bool, digitsOnly);
    QFETCH(QString, query);
    TestEnv env;
    auto db = env.open();
    // Kind "044" holds one record per document type, keyed by the type's code, "-" included.
    const std::string f = funcion(*db, "044", code.toStdString());
    // Every position below is read against this fixed 130-character layout; a shorter record fails
    // here before any at() could return an empty string.
    QCOMPARE(f.size(), size_t(130));
    // Positions 1-30 and 32-43 hold two texts that may be padded with blanks but may not be all
    // blanks.
    QVERIFY(!QString::fromStdString(at(f, 1, 30)).trimmed().isEmpty());
    QVERIFY(!QString::fromStdString(at(f, 32, 12)).trimmed().isEmpty());
    // Positions 31, 44-45, 48, 55 and 58 are blanks: 1 + 2 + 1 + 1 + 1 = 6 characters.
    QCOMPARE(at(f, 31) + at(f, 44, 2) + at(f, 48) + at(f, 55) + at(f, 58), std::string(6, ' '));   // separators
    QCOMPARE(QString::fromStdString(at(f, 46, 2)), length);
    // Any character at 128 other than "0" counts as digits-only; the RUC record has "5" there.
    QCOMPARE(at(f, 128) != "0", digitsOnly);
    QCOMPARE(QString::fromStdString(at(f, 130)), exact);
    QCOMPARE(QString::fromStdString(at(f, 76)), query);
}

// The RUC record that the programs fall back on, with the number's length made exact.
void TestHostRows::rucRecordIsTheBuiltInOneWithExactLength()
{
    // The two literals join into 130 characters: "RUC" at 32-34, "11" at 46-47, the display order
    // "01" at 56-57, "5" at 128 and "0" at 130.
    std::string builtIn = "REG. UNICO DE CONTRIBUYENTES   RUC           11 000110 01 000001000001100111011111"
                          "                                           0 5 0";
    // Index 129 is position 130, the exact-length flag, turned from "0" to "1" as documentTypes
    // expects for the RUC row.
    builtIn[129] = '1';
    TestEnv env;
    auto db = env.open();
    QCOMPARE(funcion(*db, "044", "6"), builtIn);
    // Display orders of the query screens' lists are distinct.
    QCOMPARE(db->scalar("SELECT count(DISTINCT substr(funcion, 56, 2)) = count(*) FROM param WHERE numero = '044'")
                 .toInt(),
             1);
}

void TestHostRows::numberedLists_data()
{
    QTest::addColumn<QString>("numero");
    QTest::addColumn<int>("minimum");
    QTest::newRow("street types") << "058" << 1;
    QTest::newRow("zone types") << "059" << 12;   // the twelfth is taken when no zone type is given
}

// A stored code is shown again by list position, so the n-th row in key order has the code n;
// the lists show 27 characters and look a chosen text up again by them.
void TestHostRows::numberedLists()
{
    QFETCH(QString, numero);
    QFETCH(int, minimum);
    TestEnv env;
    auto db = env.open();
    // argumento is text, so rows come in text order; with twelve or more zone types the codes must
    // sort as text the same way their numbers do for the n-th check to hold.
    db::Recordset rs = db->openRecordset("SELECT argumento, funcion FROM param WHERE numero = ? ORDER BY numero, argumento",
                                         db::RecordsetType::Snapshot, {numero.toStdString()});
    int n = 0;
    for (; !rs.eof(); rs.moveNext()) {
        ++n;
        // The first row must carry 1, the second 2, and so on: a gap or a repeated code fails at
        // its row.
        QCOMPARE(rs["argumento"].toInt(), n);
        const QString text = QString::fromStdString(rs["funcion"].toString());
        // Removing trailing blanks must leave the text unchanged, so a stored text never ends in a
        // blank and never exceeds 27 characters.
        QVERIFY2(text.size() <= 27 && text == QString(text).remove(QRegularExpression(" +$")), qPrintable(text));
    }
    // An empty list leaves n at 0 and fails here.
    QVERIFY(n >= minimum);
}

void TestHostRows::personTypesBeginWithTheirCode()
{
    TestEnv env;
    auto db = env.open();
    // Kind "896" holds the person types, ordered by their code text.
    db::Recordset rs = db->openRecordset("SELECT argumento, funcion FROM param WHERE numero = '896' ORDER BY argumento",
                                         db::RecordsetType::Snapshot);
    QStringList codes;
    for (; !rs.eof(); rs.moveNext()) {
        const QString code = QString::fromStdString(rs["argumento"].toString());
        const QString text = QString::fromStdString(rs["funcion"].toString());
        codes << code;
        // The text must open with its code and one blank, so code "01" needs a text beginning "01
        // ".
        QVERIFY2(text.startsWith(code + " ") && text.size() <= 27, qPrintable(text));
    }
    // Exactly these five codes in this order; "05" and "06" are absent, and any added or missing
    // code fails.
    QCOMPARE(codes, (QStringList{"01", "02", "03", "04", "07"}));
}

void TestHostRows::sendState()
{
    TestEnv env;
    // The state row for form 9572's CAB table must hold "1".
    QCOMPARE(QString::fromStdString(
                 env.scalar("SELECT c_estado FROM envio_t WHERE formulario = '9572' AND tabla_o = 'CAB'").toString()),
             QString("1"));
}

void TestHostRows::demoRucDeclarantsHaveValidCheckDigits()
{
    TestEnv env;
    auto db = env.open();
    // Declarants of every user are checked, as long as their document type is 6.
    db::Recordset rs = db->openRecordset("SELECT Doc_id_d, Usuario FROM Cont WHERE tip_doc_d = 6",
                                         db::RecordsetType::Snapshot);
    int demo = 0;
    for (; !rs.eof(); rs.moveNext()) {
        const std::string ruc = rs["Doc_id_d"].toString();
        QCOMPARE(ruc.size(), size_t(11));   // the RUC type requires exactly 11 digits
        QVERIFY2(ruc.find_first_not_of("0123456789") == std::string::npos, ruc.c_str());
        // The first two digits must be one of the four listed prefixes.
        QVERIFY2(QStringList({"10", "15", "17", "20"}).contains(QString::fromStdString(ruc.substr(0, 2))), ruc.c_str());
        // For "20456789014" the first ten digits give 1·2+0·3+9·4+8·5+7·6+6·7+5·2+4·3+0·4+2·5 =
        // 194, 194 % 11 = 7, 11 - 7 = 4, the eleventh digit.
        QCOMPARE(checkDigit(ruc.substr(0, 10)), ruc.substr(10));
        if (rs["Usuario"].toString() == "DEMO") ++demo;
    }
    // At least two of these RUC declarants belong to the user DEMO.
    QVERIFY(demo >= 2);
}

void TestHostRows::demoUsers()
{
    TestEnv env;
    auto db = env.open();
    // DEMO's Tipo is "1" and ADMIN's is "0", compared as text.
    QCOMPARE(QString::fromStdString(db->scalar("SELECT Tipo FROM CLAVES WHERE Usuario = 'DEMO'").toString()), QString("1"));
    QCOMPARE(QString::fromStdString(db->scalar("SELECT Tipo FROM CLAVES WHERE Usuario = 'ADMIN'").toString()), QString("0"));
    // DEMO also has declarants of other document types, and another user has RUC declarants.
    QVERIFY(db->scalar("SELECT count(*) FROM Cont WHERE Usuario = 'DEMO' AND tip_doc_d <> 6").toInt() >= 1);
    QVERIFY(db->scalar("SELECT count(*) FROM Cont WHERE Usuario <> 'DEMO' AND tip_doc_d = 6").toInt() >= 1);
    // No declarant row may lack its Nombre.
    QCOMPARE(db->scalar("SELECT count(*) FROM Cont WHERE Nombre IS NULL").toInt(), 0);
}

void TestHostRows::referenceRowsLeaveOutTheDemo()
{
    // Reference rows only, for user DEMO: parameters and messages without the demo's users and
    // declarants.
    TestEnv env("DEMO", TestEnv::Rows::Reference);
    auto db = env.open();
    QCOMPARE(db->scalar("SELECT count(*) FROM Cont").toInt(), 0);
    QCOMPARE(db->scalar("SELECT count(*) FROM CLAVES").toInt(), 0);
    // Messages and document-type records stay, so their texts and 044 records are still found.
    QVERIFY(db->scalar("SELECT count(*) FROM error").toInt() > 0);
    QVERIFY(db->scalar("SELECT count(*) FROM param WHERE numero = '044'").toInt() > 0);
    // The installer's kinds are left to the installer.
    QCOMPARE(db->scalar("SELECT count(*) FROM param WHERE numero IN ('899', '404')").toInt(), 0);
}

void TestHostRows::commandLineLayout_data()
{
    QTest::addColumn<int>("tipDoc");
    QTest::addColumn<QString>("docId");
    QTest::addColumn<QString>("ejercicio");
    QTest::addColumn<qlonglong>("solicitud");
    QTest::addColumn<QString>("expected");
    // The 2-digit type "06", the number left-aligned in 15 places and padded with blanks, the
    // form, the year, then the request zero-padded to 11 digits: 2 + 15 + 4 + 4 + 11 = 36.
    QTest::newRow("RUC") << 6 << "20456789014" << "2024" << 1700000000LL
                         << "0620456789014    9572202401700000000";
    // Type 1 becomes "01", the 8-digit number gets 7 trailing blanks, and request 7 becomes
    // "00000000007".
    QTest::newRow("short number") << 1 << "40123456" << "2023" << 7LL << "0140123456       9572202300000000007";
    // A 17-digit number keeps only its first 15 digits, so the line stays 36 long.
    QTest::newRow("number too long") << 6 << "12345678901234567" << "2025" << 1LL
                                     << "061234567890123459572202500000000001";
}

// Positions 1-2 type, 3-17 number, 18-21 form, 22-25 year, 26-36 the request number.
void TestHostRows::commandLineLayout()
{
    QFETCH(int, tipDoc);
    QFETCH(QString, docId);
    QFETCH(QString, ejercicio);
    QFETCH(qlonglong, solicitud);
    QFETCH(QString, expected);
    // The form is passed as the text "9572" for every row.
    const std::string line = host::lineaComandoConstancia(tipDoc, docId.toStdString(), "9572", ejercicio.toStdString(), solicitud);
    QCOMPARE(QString::fromStdString(line), expected);
    // The length is checked apart from the text, so a wrong length shows up as its own failure.
    QCOMPARE(line.size(), size_t(36));
}

QTEST_GUILESS_MAIN(TestHostRows)
#include "tst_host_rows.moc"
