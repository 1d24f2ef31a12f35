// The single-instance lock: refused while another instance lives, granted once it is gone.
#include "SingleInstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <utime.h>

class TestSingleInstance : public QObject {
    Q_OBJECT
private slots:
    void secondInstanceRefusedUntilTheFirstEnds();
    void programsDoNotShareALock();
    void oldLockOfALiveInstanceStillHolds();
    void otherProcessHoldsUntilItDies();
    void defaultPlace_data();
    void defaultPlace();
    void unusableFolderIsNoOtherInstance();

private:
    std::unique_ptr<QProcess> startHolder(const QString &dir, QByteArray *answer);
};

void TestSingleInstance::secondInstanceRefusedUntilTheFirstEnds()
{
    QTemporaryDir dir;
    auto first = std::make_unique<SingleInstance>("Vekt", dir.path());
    QVERIFY(!first->otherInstanceRunning());
    {
        SingleInstance second("Vekt", dir.path());
        QVERIFY(second.otherInstanceRunning());
    }
    // A refused instance leaves the holder's lock alone.
    QVERIFY(SingleInstance("Vekt", dir.path()).otherInstanceRunning());
    first.reset();
    QVERIFY(!SingleInstance("Vekt", dir.path()).otherInstanceRunning());
}

void TestSingleInstance::programsDoNotShareALock()
{
    QTemporaryDir dir;
    SingleInstance vekt("Vekt", dir.path());
    SingleInstance other("vekt_par", dir.path());
    QVERIFY(!vekt.otherInstanceRunning());
    QVERIFY(!other.otherInstanceRunning());
}

void TestSingleInstance::oldLockOfALiveInstanceStillHolds()
{
    // The program may run for days: the age of the lock never makes it stale.
    QTemporaryDir dir;
    SingleInstance first("Vekt", dir.path());
    QVERIFY(!first.otherInstanceRunning());
    const QByteArray path = QFile::encodeName(first.lockFilePath());
    const time_t dayAgo = time(nullptr) - 24 * 3600;
    struct utimbuf times{dayAgo, dayAgo};
    QCOMPARE(utime(path.constData(), &times), 0);
    QVERIFY(SingleInstance("Vekt", dir.path()).otherInstanceRunning());
}

std::unique_ptr<QProcess> TestSingleInstance::startHolder(const QString &dir, QByteArray *answer)
{
    auto p = std::make_unique<QProcess>();
    p->start(QCoreApplication::applicationDirPath() + "/vekt_test_lockholder", {dir, "Vekt"});
    if (!p->waitForStarted(10000)) return nullptr;
    while (!p->canReadLine() && p->waitForReadyRead(10000)) {}
    *answer = p->readLine().trimmed();
    return p;
}

void TestSingleInstance::otherProcessHoldsUntilItDies()
{
    QTemporaryDir dir;
    QByteArray answer;
    auto holder = startHolder(dir.path(), &answer);
    QVERIFY(holder);
    QCOMPARE(answer, QByteArray("held"));
    QVERIFY(SingleInstance("Vekt", dir.path()).otherInstanceRunning());

    QByteArray second;
    auto refused = startHolder(dir.path(), &second);
    QVERIFY(refused);
    QCOMPARE(second, QByteArray("refused"));
    refused->closeWriteChannel();
    refused->waitForFinished(10000);

    // Killed without releasing: the lock file stays, and the next instance takes it over.
    holder->kill();
    QVERIFY(holder->waitForFinished(10000));
    QVERIFY(QFile::exists(dir.filePath("Vekt.lock")));
    QVERIFY(!SingleInstance("Vekt", dir.path()).otherInstanceRunning());
}

// The lock goes to the user's runtime folder only when it is the user's own; otherwise to a
// private folder of the user's (never to a folder others can write in).
void TestSingleInstance::defaultPlace_data()
{
    QTest::addColumn<QString>("runtime");   // "own", "shared" (others may write), "missing", "unset"
    QTest::addColumn<bool>("inRuntime");
    QTest::newRow("the user's own runtime folder") << "own" << true;
    QTest::newRow("a runtime folder others can write in") << "shared" << false;
    QTest::newRow("a runtime folder that does not exist") << "missing" << false;
    QTest::newRow("no runtime folder") << "unset" << false;
}

void TestSingleInstance::defaultPlace()
{
    QFETCH(QString, runtime);
    QFETCH(bool, inRuntime);
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    QTemporaryDir carpeta;
    QString ruta = carpeta.path();
    if (runtime == "shared") QVERIFY(QFile::setPermissions(ruta, QFile::Permissions(0x7777)));
    if (runtime == "missing") ruta += "/no-existe";
    if (runtime == "unset") qunsetenv("XDG_RUNTIME_DIR");
    else qputenv("XDG_RUNTIME_DIR", QFile::encodeName(ruta));
    const QString lugar = SingleInstance::defaultLockFilePath("Vekt");
    SingleInstance instancia("Vekt");
    qputenv("XDG_RUNTIME_DIR", saved);

    QVERIFY(!lugar.isEmpty());
    QCOMPARE(QFileInfo(lugar).fileName(), QString("Vekt.lock"));
    QCOMPARE(QFileInfo(lugar).absolutePath() == QFileInfo(carpeta.path()).absoluteFilePath(), inRuntime);
    QVERIFY(!lugar.startsWith(ruta + "/") || runtime == "own");
    // The folder holding it is the user's alone.
    QFileInfo dueno(QFileInfo(lugar).absolutePath());
    QCOMPARE(dueno.ownerId(), uint(getuid()));
    QVERIFY(!(dueno.permissions() & (QFile::WriteGroup | QFile::WriteOther)));
    // Nobody else runs: this instance takes the lock, and reports no other one.
    QVERIFY(!instancia.otherInstanceRunning());
    QCOMPARE(instancia.lockFilePath(), lugar);
}

// A lock that cannot be made (its folder is gone) is no other instance.
void TestSingleInstance::unusableFolderIsNoOtherInstance()
{
    QTemporaryDir carpeta;
    SingleInstance instancia("Vekt", carpeta.filePath("no-existe"));
    QVERIFY(!instancia.otherInstanceRunning());
}

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
