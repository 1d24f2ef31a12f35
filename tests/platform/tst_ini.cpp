// Settings files read and written with the private-profile rules.
#include "PrivateProfile.h"

#include <QTemporaryDir>
#include <QtTest>

class TstIni : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    std::string file;

    void writeFile(const QByteArray &text)
    {
        QFile f(QString::fromStdString(file));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }
    std::string get(const std::string &section, const std::string &key, int size = 255)
    {
        std::string out;
        int n = ini::getPrivateProfileString(section, key, "", out, size, file);
        if (n != static_cast<int>(out.size())) return "count mismatch";
        return out;
    }

private slots:
    void init() { file = dir.filePath("ZQ000.INI").toStdString(); }

    void reading_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << QByteArray("[Options]\nSysUser=DEMO\n") << "Options" << "SysUser" << "DEMO";
        QTest::newRow("blanks around the value") << QByteArray("[Options]\nSysUser =   DEMO  \r\n") << "Options" << "SysUser" << "DEMO";
        QTest::newRow("section and key without case") << QByteArray("[OPTIONS]\nsysuser=DEMO\n") << "options" << "SYSUSER" << "DEMO";
        QTest::newRow("missing key") << QByteArray("[Options]\nSysUser=DEMO\n") << "Options" << "DBPath" << "";
        QTest::newRow("key of another section") << QByteArray("[Other]\nDBPath=/x/\n[Options]\n") << "Options" << "DBPath" << "";
        QTest::newRow("first of two") << QByteArray("[Options]\nK=1\nK=2\n") << "Options" << "K" << "1";
        QTest::newRow("empty value") << QByteArray("[Options]\nK=\n") << "Options" << "K" << "";
        QTest::newRow("accents kept") << QByteArray("[Options]\nSysUser=MUÑOZ\n") << "Options" << "SysUser" << "MUÑOZ";
        QTest::newRow("comment line") << QByteArray("[Options]\n;K=1\nK=2\n") << "Options" << "K" << "2";
    }
    void reading()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        writeFile(content);
        QCOMPARE(QString::fromStdString(get(section.toStdString(), key.toStdString())), expected);
    }

    void longValueIsCutToTheBuffer()
    {
        writeFile("[Options]\nSysPath=" + QByteArray(300, 'a') + "\n");
        QCOMPARE(get("Options", "SysPath").size(), size_t(254));
        QCOMPARE(get("Options", "SysPath", 10).size(), size_t(9));
    }

    void missingFileReadsAsEmpty()
    {
        std::string out = "junk";
        QCOMPARE(ini::getPrivateProfileString("Options", "SysPath", "", out, 255, dir.filePath("none.ini").toStdString()), 0);
        QCOMPARE(out, std::string());
    }

    void writingKeepsTheRest()
    {
        writeFile("[Options]\nSysPath=/p/\nSystemDB=old\n\n[Other]\nA=1\n");
        QVERIFY(ini::writePrivateProfileString("Options", "systemdb", "/p/ZQ000.MDW", file));
        QVERIFY(ini::writePrivateProfileString("Options", "New", "x", file));
        QVERIFY(ini::writePrivateProfileString("Third", "B", "2", file));
        QCOMPARE(get("Options", "SystemDB"), std::string("/p/ZQ000.MDW"));
        QCOMPARE(get("Options", "SysPath"), std::string("/p/"));
        QCOMPARE(get("Options", "New"), std::string("x"));
        QCOMPARE(get("Other", "A"), std::string("1"));
        QCOMPARE(get("Third", "B"), std::string("2"));
    }

    void writingCreatesTheFile()
    {
        std::string fresh = dir.filePath("fresh.ini").toStdString();
        QVERIFY(ini::writePrivateProfileString("Options", "SystemDB", "v", fresh));
        std::string out;
        ini::getPrivateProfileString("options", "systemdb", "", out, 255, fresh);
        QCOMPARE(out, std::string("v"));
    }

    void bareNamesAreLookedForInWindir()
    {
        qputenv("WINDIR", dir.path().toUtf8());
        QCOMPARE(QString::fromStdString(ini::resolve("ZQ000.INI")), dir.filePath("ZQ000.INI"));
        qunsetenv("WINDIR");
        QCOMPARE(QString::fromStdString(ini::resolve("ZQ000.INI")), QDir::current().filePath("ZQ000.INI"));
    }
};

QTEST_GUILESS_MAIN(TstIni)
#include "tst_ini.moc"
