// The run-time number conversions: Val, IsNumeric, rounding and Format.
#include "VbRuntime.h"

#include <QtTest>

#include <stdexcept>

// Each *_data slot feeds a table to its partner, which compares one vb:: routine's result row by
// row; the remaining slots check fixed cases directly.
class TestVbRuntime : public QObject {
    Q_OBJECT
private slots:
    void val_data();
    void val();
    void isNumeric_data();
    void isNumeric();
    void roundHalfEven_data();
    void roundHalfEven();
    void wholeConversionsOverflow();
    void format_data();
    void format();
    void trim();
};

void TestVbRuntime::val_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<double>("expected");
    // Val drops blanks, tabs and line feeds wherever they stand, then reads the longest number at
    // the front: an optional sign, digits with one point, and an exponent after E or D only when
    // digits follow it. Anything else ends the number, and no number at all gives 0.
    QTest::newRow("blank inside a number") << QByteArray("1 0") << 10.0;
    QTest::newRow("tabs and line feeds inside") << QByteArray("\t4\n2") << 42.0;
    QTest::newRow("stops at a letter") << QByteArray("12ab") << 12.0;
    QTest::newRow("stops at a comma") << QByteArray("1,5") << 1.0;
    QTest::newRow("stops at a second point") << QByteArray("1.2.3") << 1.2;
    QTest::newRow("sign apart from digits") << QByteArray(" - 5") << -5.0;
    QTest::newRow("plus sign") << QByteArray("+7") << 7.0;
    QTest::newRow("decimal") << QByteArray("  -3.5") << -3.5;
    QTest::newRow("leading point") << QByteArray(".5") << 0.5;
    QTest::newRow("trailing point") << QByteArray("5.") << 5.0;
    QTest::newRow("exponent E") << QByteArray("1.5e2") << 150.0;
    QTest::newRow("exponent D") << QByteArray("2D3") << 2000.0;
    QTest::newRow("exponent without digits ignored") << QByteArray("1e") << 1.0;
    QTest::newRow("leading zeros") << QByteArray("000123") << 123.0;
    QTest::newRow("no number") << QByteArray("abc") << 0.0;
    QTest::newRow("empty") << QByteArray("") << 0.0;
    QTest::newRow("sign alone") << QByteArray("-") << 0.0;
    // Eleven digits stay exact in a double, so a RUC read through Val compares equal.
    QTest::newRow("eleven digits") << QByteArray("20131312955") << 20131312955.0;
}

void TestVbRuntime::val()
{
    QFETCH(QByteArray, text);
    QFETCH(double, expected);
    QCOMPARE(vb::Val(text.toStdString()), expected);
}

void TestVbRuntime::isNumeric_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("expected");
    // Unlike Val, IsNumeric judges the whole text: only outer blanks are allowed, an inner blank
    // or trailing letter fails, and commas pass as grouping but not alone or doubled.
    QTest::newRow("digits") << QByteArray("123") << true;
    QTest::newRow("blanks around") << QByteArray(" 123 ") << true;
    QTest::newRow("leading sign") << QByteArray("-1234567") << true;
    QTest::newRow("plus sign") << QByteArray("+12") << true;
    QTest::newRow("decimal point") << QByteArray("1234.567") << true;
    QTest::newRow("leading point") << QByteArray(".5") << true;
    QTest::newRow("trailing point") << QByteArray("5.") << true;
    QTest::newRow("grouping") << QByteArray("1,234") << true;
    QTest::newRow("exponent") << QByteArray("1e5") << true;
    QTest::newRow("exponent with sign") << QByteArray("1.5E-3") << true;
    QTest::newRow("exponent without digits") << QByteArray("1e") << false;
    QTest::newRow("empty") << QByteArray("") << false;
    QTest::newRow("blanks only") << QByteArray("   ") << false;
    QTest::newRow("sign only") << QByteArray("-") << false;
    QTest::newRow("blank inside") << QByteArray("1 0") << false;
    QTest::newRow("letter at the end") << QByteArray("12a") << false;
    QTest::newRow("letters") << QByteArray("ABC") << false;
    QTest::newRow("two points") << QByteArray("1.2.3") << false;
    QTest::newRow("comma alone") << QByteArray(",") << false;
    QTest::newRow("two commas") << QByteArray("1,,2") << false;
    QTest::newRow("two signs") << QByteArray("--1") << false;
}

void TestVbRuntime::isNumeric()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, expected);
    QCOMPARE(vb::IsNumeric(text.toStdString()), expected);
}

void TestVbRuntime::roundHalfEven_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("expected");
    // Halves go to the even neighbour on both sides of zero, so 0.5 and -0.5 give 0 and 2.5 gives
    // 2; any value off the half rounds to the nearer whole.
    QTest::newRow("0.5") << 0.5 << 0.0;
    QTest::newRow("1.5") << 1.5 << 2.0;
    QTest::newRow("2.5") << 2.5 << 2.0;
    QTest::newRow("3.5") << 3.5 << 4.0;
    QTest::newRow("-0.5") << -0.5 << 0.0;
    QTest::newRow("-1.5") << -1.5 << -2.0;
    QTest::newRow("-2.5") << -2.5 << -2.0;
    QTest::newRow("below half") << 2.4999 << 2.0;
    QTest::newRow("above half") << 2.5001 << 3.0;
    QTest::newRow("negative above half") << -2.6 << -3.0;
    QTest::newRow("whole") << 7.0 << 7.0;
}

void TestVbRuntime::roundHalfEven()
{
    QFETCH(double, value);
    QFETCH(double, expected);
    QCOMPARE(vb::RoundHalfEven(value), expected);
}

void TestVbRuntime::wholeConversionsOverflow()
{
    // CInt rounds half to even before checking the range -32768..32767: 32767.4 stays in, while
    // 32767.5 rounds to 32768 and throws std::overflow_error.
    QCOMPARE(vb::CInt(32767.4), 32767);
    QCOMPARE(vb::CInt(-32768.5), -32768);   // half goes to the even -32768
    QCOMPARE(vb::CInt(6.5), 6);
    QVERIFY_THROWS_EXCEPTION(std::overflow_error, vb::CInt(32767.5));
    QVERIFY_THROWS_EXCEPTION(std::overflow_error, vb::CInt(-40000));
    // CLng keeps the same order over the 32-bit range: 2147483647.6 rounds to 2147483648, one past
    // the top.
    QCOMPARE(vb::CLng(2147483647.4), 2147483647L);
    QVERIFY_THROWS_EXCEPTION(std::overflow_error, vb::CLng(2147483647.6));
}

void TestVbRuntime::format_data()
{
    // Fifteen digit places with a comma every three and one required digit at the end; larger
    // values keep grouping past the pattern.
    const QByteArray amount = "###,###,###,###,##0";
    QTest::addColumn<double>("value");
    QTest::addColumn<QByteArray>("pattern");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("zero") << 0.0 << amount << QByteArray("0");
    QTest::newRow("three digits") << 999.0 << amount << QByteArray("999");
    QTest::newRow("thousand") << 1000.0 << amount << QByteArray("1,000");
    QTest::newRow("millions") << 1234567.0 << amount << QByteArray("1,234,567");
    QTest::newRow("fifteen digits") << 123456789012345.0 << amount << QByteArray("123,456,789,012,345");
    QTest::newRow("beyond the pattern") << 1e15 << amount << QByteArray("1,000,000,000,000,000");
    QTest::newRow("negative") << -1234.0 << amount << QByteArray("-1,234");
    // Format rounds halves away from zero, unlike RoundHalfEven: 2.5 gives 3 here but 2 there.
    QTest::newRow("half away from zero") << 2.5 << amount << QByteArray("3");
    QTest::newRow("negative half") << -1234.5 << amount << QByteArray("-1,235");
    QTest::newRow("rounds to zero") << 0.4 << amount << QByteArray("0");
    // A negative value that rounds to zero loses its sign.
    QTest::newRow("negative rounds to zero") << -0.4 << amount << QByteArray("0");
    QTest::newRow("fixed decimals") << 1234.5 << QByteArray("#,##0.00") << QByteArray("1,234.50");
    // The double nearest 2.675 lies just below it, so the expected 2.68 shows rounding follows the
    // decimal digits as written, not the stored binary value.
    QTest::newRow("decimal rounding as read") << 2.675 << QByteArray("0.00") << QByteArray("2.68");
    QTest::newRow("carry into the whole part") << 9.996 << QByteArray("0.00") << QByteArray("10.00");
    QTest::newRow("optional decimals") << 0.5 << QByteArray("#.##") << QByteArray(".5");
    // With only # places a zero prints nothing at all.
    QTest::newRow("no required digit") << 0.0 << QByteArray("###") << QByteArray("");
    QTest::newRow("no grouping") << 1234567.0 << QByteArray("0") << QByteArray("1234567");
    // A 0 makes every place from it to the right required: 0# prints 6 as 06, while #0 requires
    // only the last place.
    QTest::newRow("digit place after a zero") << 6.0 << QByteArray("0#") << QByteArray("06");
    QTest::newRow("digit place before a zero") << 6.0 << QByteArray("#0") << QByteArray("6");
    QTest::newRow("two places, two digits") << 12.0 << QByteArray("0#") << QByteArray("12");
}

void TestVbRuntime::format()
{
    QFETCH(double, value);
    QFETCH(QByteArray, pattern);
    QFETCH(QByteArray, expected);
    QCOMPARE(QByteArray::fromStdString(vb::Format(value, pattern.toStdString())), expected);
}

void TestVbRuntime::trim()
{
    // Inner blanks are kept; a text of blanks only becomes empty.
    QCOMPARE(vb::Trim("  a b  "), std::string("a b"));
    QCOMPARE(vb::Trim("   "), std::string());
    QCOMPARE(vb::Trim("\tx "), std::string("\tx"));   // only blanks are removed
}

QTEST_APPLESS_MAIN(TestVbRuntime)
#include "tst_vbruntime.moc"
