// The RUC check: status codes, the modulo-11 check digit and the stored state.
#include "Ruc.h"

#include <QtTest>

class TestRuc : public QObject {
    Q_OBJECT
private slots:
    void validaRuc_data();
    void validaRuc();
    void digitoVerificador_data();
    void digitoVerificador();
    void estadoRuc_data();
    void estadoRuc();
};

void TestRuc::validaRuc_data()
{
    // Status codes as the rows show them: 3 is a valid 11-digit number with prefix 10, 15, 17 or
    // 20; 2 is a valid 8-character number; 1 is a wrong check digit; 4 is a character the number
    // may not hold; 5 is any length other than 8 or 11 once outer blanks are gone; 6 is a right
    // check digit under any other prefix.
    QTest::addColumn<QString>("numero");
    QTest::addColumn<int>("status");
    // 20131312955 and 20100070970 are published taxpayer numbers, checked by the official rule.
    QTest::newRow("11 digits, prefix 20") << "20131312955" << 3;
    QTest::newRow("11 digits, check digit 0") << "20100070970" << 3;
    QTest::newRow("prefix 10") << "10400000005" << 3;
    QTest::newRow("prefix 15") << "15000000008" << 3;
    QTest::newRow("prefix 17") << "17000000001" << 3;
    QTest::newRow("blanks around") << "  20131312955 " << 3;
    QTest::newRow("11 digits, wrong check digit") << "20131312956" << 1;
    QTest::newRow("prefix 16, right check digit") << "16000000004" << 6;
    QTest::newRow("prefix 00") << "00000000001" << 6;
    QTest::newRow("8 digits") << "12345674" << 2;
    QTest::newRow("8 digits, wrong check digit") << "12345675" << 1;
    // In 8-character numbers a sign or a point still passes and the check digit decides, while a
    // letter or an inner blank gives 4.
    QTest::newRow("8 with a sign, digit matches") << "-1234561" << 2;
    QTest::newRow("8 with a sign, digit differs") << "-1234567" << 1;
    QTest::newRow("8 with a point, digit matches") << "1234.567" << 2;
    QTest::newRow("9 characters") << "123456789" << 5;
    QTest::newRow("12 characters") << "201313129551" << 5;
    QTest::newRow("10 characters") << "2013131295" << 5;
    QTest::newRow("empty") << "" << 5;
    QTest::newRow("blanks only") << "        " << 5;
    QTest::newRow("11 with a letter") << "2013131295A" << 4;
    QTest::newRow("8 letters") << "ABCDEFGH" << 4;
    QTest::newRow("8 with a blank inside") << "1234 567" << 4;
    // toStdString encodes UTF-8, so this row hands nine bytes to Valida_Ruc and still expects 4,
    // not the length status 5.
    QTest::newRow("8 characters, one of them accented") << QString::fromUtf8("1234567ñ") << 4;
}

void TestRuc::validaRuc()
{
    QFETCH(QString, numero);
    QFETCH(int, status);
    QCOMPARE(Valida_Ruc(numero.toStdString()), status);
}

void TestRuc::digitoVerificador_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("expected");
    // Weights 5,4,3,2,7,6,5,4,3,2 over 2013131295 sum to 94; 94 mod 11 is 6 and 11 − 6 = 5, the
    // digit appended. A result of 11 becomes 1 and 10 becomes 0: 2010007097 sums to 89, remainder
    // 1, so 11 − 1 = 10 gives 0.
    QTest::newRow("published number") << "2013131295" << "20131312955";
    QTest::newRow("ten zeros: d = 11 gives 1") << "0000000000" << "00000000001";
    QTest::newRow("remainder 1 gives 0") << "2010007097" << "20100070970";
    QTest::newRow("seven digits") << "1234567" << "12345674";
    QTest::newRow("blanks around are removed") << " 1234567 " << "12345674";
    QTest::newRow("non-digit weighs 0") << "-123456" << "-1234561";
    QTest::newRow("only the first 17 characters") << "123456789012345678" << "123456789012345673";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("blanks") << "    " << "";
}

void TestRuc::digitoVerificador()
{
    QFETCH(QString, base);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(Digito_Verificador(base.toStdString())), expected);
}

void TestRuc::estadoRuc_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("estado");
    // Estado_Ruc folds the statuses into 0 or 1: wrong digit, not a number and wrong prefix give
    // 1; both valid statuses and a wrong length give 0.
    QTest::newRow("1 wrong digit") << 1 << 1;
    QTest::newRow("2 valid 8") << 2 << 0;
    QTest::newRow("3 valid 11") << 3 << 0;
    QTest::newRow("4 not a number") << 4 << 1;
    QTest::newRow("5 wrong length") << 5 << 0;
    QTest::newRow("6 wrong prefix") << 6 << 1;
}

void TestRuc::estadoRuc()
{
    QFETCH(int, status);
    QFETCH(int, estado);
    QCOMPARE(Estado_Ruc(status), estado);
}

QTEST_APPLESS_MAIN(TestRuc)
#include "tst_ruc.moc"
