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
    void defaultPlace();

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

void TestSingleInstance::defaultPlace()
{
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    const QString inRuntime = SingleInstance::defaultLockFilePath("Vekt");
    qunsetenv("XDG_RUNTIME_DIR");
    const QString inTemp = SingleInstance::defaultLockFilePath("Vekt");
    qputenv("XDG_RUNTIME_DIR", saved);

    QCOMPARE(inRuntime, QDir(runtime.path()).filePath("Vekt.lock"));
    QCOMPARE(QFileInfo(inTemp).absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
    QVERIFY2(inTemp.endsWith("Vekt-" + QString::number(getuid()) + ".lock"), qPrintable(inTemp));
}

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
