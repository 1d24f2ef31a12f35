// The host check: a visible top-level window with exactly the caption asked for, over a
// given window list and over a real X display when Xvfb is installed.
#include "cWindows.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

#include <memory>

namespace {

// Stands in for a window list: topLevelWindows returns a copy of the vector given at construction,
// so CorreApp can be checked without any display.
class FixedList : public WindowList {
public:
    explicit FixedList(std::vector<TopLevelWindow> w) : windows_(std::move(w)) {}
    std::vector<TopLevelWindow> topLevelWindows() const override { return windows_; }

private:
    std::vector<TopLevelWindow> windows_;
};

// "+Caption" a visible window, "-Caption" a hidden one.
FixedList listOf(const QStringList &entries)
{
    // A leading '+' makes the window visible and any other first character makes it hidden; mid(1)
    // drops that character. For example, "+" gives a visible window with an empty caption, and
    // "-Brennix" gives a hidden "Brennix".
    std::vector<TopLevelWindow> w;
    for (const QString &e : entries) w.push_back({e.startsWith('+'), e.mid(1).toStdString()});
    return FixedList(std::move(w));
}

} // namespace

// Covers three cases: a fixed list, a display nobody serves, and a private Xvfb display. Windows
// the helper opens live in windows_ until cleanup, which runs after every test function.
class TestCWindows : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void correApp_data();
    void correApp();
    void withoutDisplayNoWindow();
    void realDisplay_data();
    void realDisplay();

private:
    QProcess *showWindow(const QStringList &args);

    // Null when Xvfb was not found.
    std::unique_ptr<QProcess> xvfb_;
    // Set to ":N" from the number Xvfb reports; it stays empty when Xvfb is absent or reported
    // nothing, and then realDisplay skips.
    QString display_;
    std::vector<std::unique_ptr<QProcess>> windows_;
};

void TestCWindows::correApp_data()
{
    QTest::addColumn<QStringList>("windows");
    QTest::addColumn<QString>("sApp");
    QTest::addColumn<bool>("expected");
    QTest::newRow("no window") << QStringList{} << "Brennix" << false;
    QTest::newRow("visible") << QStringList{"+Brennix"} << "Brennix" << true;
    QTest::newRow("hidden") << QStringList{"-Brennix"} << "Brennix" << false;
    // Matching is exact, so differences in case, blanks or extra text all fail.
    QTest::newRow("other letter case") << QStringList{"+brennix"} << "Brennix" << false;
    QTest::newRow("trailing blank") << QStringList{"+Brennix "} << "Brennix" << false;
    QTest::newRow("leading blank") << QStringList{"+ Brennix"} << "Brennix" << false;
    QTest::newRow("longer caption") << QStringList{"+Brennix - Vekt"} << "Brennix" << false;
    // A single visible exact match is enough, even after a hidden window of the same caption.
    QTest::newRow("among others") << QStringList{"+", "-Brennix", "+Otro", "+Brennix"} << "Brennix" << true;
    QTest::newRow("hidden one and another visible") << QStringList{"-Brennix", "+Otro"} << "Brennix" << false;
    // An empty name finds nothing, even next to a visible window whose caption is empty.
    QTest::newRow("empty caption never matches") << QStringList{"+"} << "" << false;
    QTest::newRow("accented caption") << QStringList{"+Año Fiscal"} << "Año Fiscal" << true;
}

void TestCWindows::correApp()
{
    QFETCH(QStringList, windows);
    QFETCH(QString, sApp);
    QFETCH(bool, expected);
    const FixedList list = listOf(windows);
    // The list is a local, so it outlives the cWindows that reads it.
    QCOMPARE(cWindows(list).CorreApp(sApp.toStdString()), expected);
}

void TestCWindows::withoutDisplayNoWindow()
{
    // An unserved display yields an empty list, not an error.
    QVERIFY(X11WindowList(":987").topLevelWindows().empty());

    // The default cWindows is reached through DISPLAY. Checking isNull tells an unset variable
    // from an empty one, so an unset variable is unset again afterwards rather than left empty.
    const QByteArray saved = qgetenv("DISPLAY");
    qputenv("DISPLAY", ":987");
    const bool found = cWindows().CorreApp("Brennix");
    if (saved.isNull()) qunsetenv("DISPLAY"); else qputenv("DISPLAY", saved);
    QVERIFY(!found);
}

void TestCWindows::initTestCase()
{
    const QString xvfb = QStandardPaths::findExecutable("Xvfb");
    if (xvfb.isEmpty()) return;
    // Xvfb picks a free display itself and writes its number on the descriptor given.
    xvfb_ = std::make_unique<QProcess>();
    xvfb_->start(xvfb, {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "640x480x24"});
    if (!xvfb_->waitForStarted(10000)) return;
    // Waits in slices of 10 s until a whole line is ready or a wait times out. In the timeout case
    // readLine gives nothing and display_ stays empty.
    while (!xvfb_->canReadLine() && xvfb_->waitForReadyRead(10000)) {}
    const QByteArray number = xvfb_->readLine().trimmed();
    // For example, the line "1\n" trims to "1", which gives ":1".
    if (!number.isEmpty()) display_ = ":" + QString::fromLatin1(number);
}

void TestCWindows::cleanupTestCase()
{
    if (xvfb_) {
        // Xvfb gets up to 10 s to end after terminate.
        xvfb_->terminate();
        xvfb_->waitForFinished(10000);
    }
}

void TestCWindows::cleanup()
{
    for (auto &p : windows_) {
        // Closing the helper's input is what the test waits on it to exit after; a helper still
        // running after 10 s is killed.
        p->closeWriteChannel();
        if (!p->waitForFinished(10000)) p->kill();
    }
    windows_.clear();
}

QProcess *TestCWindows::showWindow(const QStringList &args)
{
    auto p = std::make_unique<QProcess>();
    // The helper sits next to the test binary. Its first argument is the display, followed by the
    // caption and options of the entry.
    p->start(QCoreApplication::applicationDirPath() + "/vekt_test_xwindow", QStringList{display_} + args);
    if (!p->waitForStarted(10000)) return nullptr;
    while (!p->canReadLine() && p->waitForReadyRead(10000)) {}
    // Only a "ready" line shows that the window exists. If the helper fails to start or gives any
    // other answer, the result is nullptr and the process is not kept.
    if (p->readLine().trimmed() != "ready") return nullptr;
    // Kept until cleanup closes it.
    windows_.push_back(std::move(p));
    return windows_.back().get();
}

// Each row shows its windows (each entry: a caption, then the helper's options) on the
// test's own X server, which runs no window manager.
void TestCWindows::realDisplay_data()
{
    QTest::addColumn<QStringList>("windows");
    QTest::addColumn<QString>("sApp");
    QTest::addColumn<bool>("expected");
    QTest::newRow("no window") << QStringList{} << "Brennix" << false;
    QTest::newRow("visible") << QStringList{"Brennix"} << "Brennix" << true;
    QTest::newRow("hidden") << QStringList{"Brennix hidden"} << "Brennix" << false;
    QTest::newRow("other letter case") << QStringList{"brennix"} << "Brennix" << false;
    QTest::newRow("caption in WM_NAME only") << QStringList{"Brennix wm-name-only"} << "Brennix" << true;
    QTest::newRow("UTF-8 caption") << QStringList{"Año"} << "Año" << true;
    QTest::newRow("Latin-1 WM_NAME") << QStringList{"Año wm-name-only"} << "Año" << true;
    QTest::newRow("minimised") << QStringList{"Brennix iconic"} << "Brennix" << true;
    QTest::newRow("inside a window manager's frame") << QStringList{"Brennix framed"} << "Brennix" << true;
    QTest::newRow("among other windows") << QStringList{"Otro", "Brennix hidden", "Brennix"} << "Brennix" << true;
}

void TestCWindows::realDisplay()
{
    if (display_.isEmpty()) QSKIP("Xvfb is not installed or did not start");
    QFETCH(QStringList, windows);
    QFETCH(QString, sApp);
    QFETCH(bool, expected);
    // An entry is split on blanks, so "Brennix hidden" gives the caption "Brennix" and the option
    // "hidden"; a caption containing a blank cannot be expressed. A failed helper fails the row
    // and names the entry.
    for (const QString &w : windows) QVERIFY2(showWindow(w.split(' ')), qPrintable(w));

    // Opens the test's own display directly instead of going through DISPLAY.
    const X11WindowList list(display_.toStdString());
    QCOMPARE(cWindows(list).CorreApp(sApp.toStdString()), expected);
}

QTEST_GUILESS_MAIN(TestCWindows)
#include "tst_cwindows.moc"
