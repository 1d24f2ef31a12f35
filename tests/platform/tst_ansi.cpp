// Windows-1252 text: the letters of Spanish names, the 0x80-0x9F table and what the code page lacks.
#include "Ansi.h"

#include <QtTest>

class TstAnsi : public QObject {
    Q_OBJECT
private slots:
    void roundTrip_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("ascii") << QByteArray("ABC|123|") << QString("ABC|123|");
        QTest::newRow("enye and accents") << QByteArray("PE\xD1" "A \xC1NGEL \xFC\xF1") << QString::fromUtf8("PEÑA ÁNGEL üñ");
        QTest::newRow("euro, quotes, dash") << QByteArray("\x80\x93\x94\x96\x9F") << QString::fromUtf8("€“”–Ÿ");
        QTest::newRow("broken bar") << QByteArray("\xA6") << QString::fromUtf8("¦");
        QTest::newRow("empty") << QByteArray() << QString();
    }
    void roundTrip()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        const std::string utf8 = ansi::decode(bytes.toStdString());
        QCOMPARE(QString::fromStdString(utf8), text);
        QCOMPARE(QByteArray::fromStdString(ansi::encode(utf8)), bytes);
        QVERIFY(ansi::representable(utf8));
    }

    void undefinedBytesSurviveBothWays()
    {
        const std::string bytes("\x81\x8D\x8F\x90\x9D", 5);
        QCOMPARE(ansi::encode(ansi::decode(bytes)), bytes);
    }

    void charactersOutsideTheCodePageAreSubstituted()
    {
        QCOMPARE(ansi::encode("Ω x \xE4\xB8\xAD"), std::string("? x ?"));
        QCOMPARE(ansi::encode("\xC3", '#'), std::string("#"));   // cut-short sequence
        QCOMPARE(ansi::encode("a\xFF" "b"), std::string("a?b"));
        QVERIFY(!ansi::representable("Ω"));
    }
};

QTEST_GUILESS_MAIN(TstAnsi)
#include "tst_ansi.moc"
