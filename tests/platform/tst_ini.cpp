// Settings files read and written with the private-profile rules.
#include "PrivateProfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <vector>

// Qt Test fixture whose tests share one temporary directory, kept for the object's lifetime, so
// every test uses the same settings-file path inside it.
class TstIni : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // Path of the settings file under test, reset by init before each test; a file left by an
    // earlier test is still there until writeFile truncates it.
    std::string file;

    void writeFile(const QByteArray &text)
    {
        QFile f(QString::fromStdString(file));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }
    // Reads a value with an empty default and a buffer of `size`, and returns the marker "count
    // mismatch" when the returned count differs from the string's length, so any row comparing
    // against real text fails.
    std::string get(const std::string &section, const std::string &key, int size = 255)
    {
        std::string out;
        int n = ini::getPrivateProfileString(section, key, "", out, size, file);
        if (n != static_cast<int>(out.size())) return "count mismatch";
        return out;
    }

private slots:
    // Qt Test calls init before every test function, so each test starts with the path pointing at
    // ZQ000.INI in the shared directory.
    void init() { file = dir.filePath("ZQ000.INI").toStdString(); }

    // Rows cover the reading rules: blanks and a trailing \r around key and value are dropped,
    // section and key names match without regard to case, the first of duplicate keys wins, and a
    // line starting with ';' is skipped.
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
    // Each row writes its own content first, so no row depends on what an earlier row or test left
    // in the file.
    void reading()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        writeFile(content);
        QCOMPARE(QString::fromStdString(get(section.toStdString(), key.toStdString())), expected);
    }

    // The buffer size counts a terminating NUL: a 300-character value read with size 255 comes
    // back as 254 characters, and with size 10 as 9.
    void longValueIsCutToTheBuffer()
    {
        writeFile("[Options]\nSysPath=" + QByteArray(300, 'a') + "\n");
        QCOMPARE(get("Options", "SysPath").size(), size_t(254));
        QCOMPARE(get("Options", "SysPath", 10).size(), size_t(9));
    }

    // The output starts as "junk" to show that a missing file still clears it and returns a count
    // of 0.
    void missingFileReadsAsEmpty()
    {
        std::string out = "junk";
        QCOMPARE(ini::getPrivateProfileString("Options", "SysPath", "", out, 255, dir.filePath("none.ini").toStdString()), 0);
        QCOMPARE(out, std::string());
    }

    // "systemdb" in lowercase must replace the existing SystemDB line rather than add a second
    // one; SysPath and [Other] must survive all three writes.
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

    // Where a new key goes: at the end of its section's keys, also in an empty section that
    // another section follows, and in a new section at the end of the file.
    void newKeyPlace_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        // The expected bytes show that writing rewrites the whole file with \r\n line ends, even
        // where the input used \n alone, and keeps the blank line between sections.
        QTest::newRow("after the section's last key")
            << QByteArray("[Options]\nA=1\n\n[Other]\nB=2\n")
            << QByteArray("[Options]\r\nA=1\r\nSystemDB=v\r\n\r\n[Other]\r\nB=2\r\n");
        QTest::newRow("empty section before another")
            << QByteArray("[Options]\n\n[Other]\nSystemDB=o\n")
            << QByteArray("[Options]\r\nSystemDB=v\r\n\r\n[Other]\r\nSystemDB=o\r\n");
        // No blank line is added before the key here, since none stood after [Options] in the
        // input.
        QTest::newRow("empty section at the end")
            << QByteArray("[Other]\nB=2\n[Options]\n") << QByteArray("[Other]\r\nB=2\r\n[Options]\r\nSystemDB=v\r\n");
        // A missing section is appended at the end, preceded by one blank line.
        QTest::newRow("no such section") << QByteArray("[Other]\nB=2\n")
                                         << QByteArray("[Other]\r\nB=2\r\n\r\n[Options]\r\nSystemDB=v\r\n");
    }
    // The whole file is compared byte for byte, so line ends and blank lines count as well as the
    // values.
    void newKeyPlace()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        writeFile(before);
        QVERIFY(ini::writePrivateProfileString("Options", "SystemDB", "v", file));
        QFile f(QString::fromStdString(file));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), after);
    }

    // Several programs writing the file at once (as Vekt writes SystemDB at every start while the
    // host writes too): every key of every writer is there afterwards, the file keeps its
    // permissions and stays behind its symbolic link, and no temporary file is left.
    void concurrentWritersInSeveralProcesses()
    {
        QDir carpeta(dir.path());
        QVERIFY(carpeta.mkpath("real"));
        const QString real = carpeta.filePath("real/ZQ000.INI");
        {
            QFile f(real);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("[Options]\r\nSysPath=/p/\r\nWorkgroupPassword=secreto\r\n");
        }
        QVERIFY(QFile::setPermissions(real, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        const QString enlace = carpeta.filePath("ZQ000.INI");
        QFile::remove(enlace);
        QVERIFY(QFile::link(real, enlace));

        // VEKT_BIN_DIR must name the directory holding the ini_escritor helper; when it is
        // missing, the failure message shows the path that was looked for.
        const QString escritor = qEnvironmentVariable("VEKT_BIN_DIR") + "/ini_escritor";
        QVERIFY2(QFile::exists(escritor), qPrintable(escritor));
        constexpr int programas = 4, claves = 40;
        std::vector<std::unique_ptr<QProcess>> corriendo;
        for (int p = 0; p < programas; ++p) {
            corriendo.push_back(std::make_unique<QProcess>());
            // Each process gets the link's path, a prefix P<p>_ and the count 40; going by the
            // checks below, process 2 writes P2_0 through P2_39, each key's value being its own
            // index.
            corriendo.back()->start(escritor, {enlace, QString("P%1_").arg(p), QString::number(claves)});
        }
        for (auto &proceso : corriendo) {
            // Two minutes per process; a process that hangs or exits nonzero fails the test before
            // any keys are checked.
            QVERIFY(proceso->waitForFinished(120000));
            QCOMPARE(proceso->exitCode(), 0);
        }

        const std::string ruta = enlace.toStdString();
        auto lee = [&](const std::string &clave) {
            std::string out;
            ini::getPrivateProfileString("Options", clave, "", out, 255, ruta);
            return out;
        };
        QCOMPARE(lee("SysPath"), std::string("/p/"));
        QCOMPARE(lee("WorkgroupPassword"), std::string("secreto"));
        for (int p = 0; p < programas; ++p)
            for (int k = 0; k < claves; ++k)
                QCOMPARE(lee("P" + std::to_string(p) + "_" + std::to_string(k)), std::to_string(k));
        QVERIFY(QFileInfo(enlace).isSymLink());
        // The test's user owns the file, so QFileInfo reports the owner bits also as user bits.
        QCOMPARE(QFileInfo(real).permissions(),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup);
        // Hidden entries are listed too, so a leftover temporary file of any name in the link
        // target's directory fails this comparison.
        QCOMPARE(QDir(carpeta.filePath("real")).entryList(QDir::Files | QDir::Hidden), QStringList{"ZQ000.INI"});
    }

    void writingCreatesTheFile()
    {
        std::string fresh = dir.filePath("fresh.ini").toStdString();
        QVERIFY(ini::writePrivateProfileString("Options", "SystemDB", "v", fresh));
        std::string out;
        // Section and key are read in lowercase to show that a file created by the write matches
        // them without regard to case.
        ini::getPrivateProfileString("options", "systemdb", "", out, 255, fresh);
        QCOMPARE(out, std::string("v"));
    }

    void bareNamesAreLookedForInWindir()
    {
        qputenv("WINDIR", dir.path().toUtf8());
        // With WINDIR set, a bare file name resolves inside that directory.
        QCOMPARE(QString::fromStdString(ini::resolve("ZQ000.INI")), dir.filePath("ZQ000.INI"));
        qunsetenv("WINDIR");
        const QString inicial = QDir::current().filePath("ZQ000.INI");
        // The test has not yet changed directory, so the current directory here is the one the
        // process started in.
        QCOMPARE(QString::fromStdString(ini::resolve("ZQ000.INI")), inicial);
        // A program that has moved to its own directory still finds the file where it started.
        const QString antes = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
        QCOMPARE(QString::fromStdString(ini::resolve("ZQ000.INI")), inicial);
        // Restores the working directory so later tests resolve relative paths as before.
        QVERIFY(QDir::setCurrent(antes));
    }
};

// Runs the tests under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TstIni)
#include "tst_ini.moc"
