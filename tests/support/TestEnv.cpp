// A fresh shared database and settings file per test, copied from a template built once per program.
#include "TestEnv.h"

#include "Host.h"
#include "PrivateProfile.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <cstdlib>
#include <map>

namespace {

// One template database per kind of rows, built on first use and removed when the program ends.
QString templateFor(TestEnv::Rows rows)
{
    static QTemporaryDir dir;
    static std::map<TestEnv::Rows, QString> built;
    auto it = built.find(rows);
    if (it != built.end()) return it->second;

    const QString file = dir.filePath(QString("template%1.mdb").arg(static_cast<int>(rows)));
    auto db = db::Database::create(file.toStdString());
    host::createSchema(*db);
    if (rows == TestEnv::Rows::Host) host::seedHostRows(*db);
    if (rows == TestEnv::Rows::Reference) host::seedReferenceRows(*db);
    db->close();
    built[rows] = file;
    return file;
}

// The programs look for the settings file in $WINDIR; ctest gives each test program its own.
// Run by hand without it, the program gets one folder that lives as long as the program, not
// the first test's folder, which is removed when that test ends.
void ensureWindowsDirectory()
{
    const char *w = std::getenv("WINDIR");
    if (w && *w) return;
    static QTemporaryDir windowsDir;
    setenv("WINDIR", windowsDir.path().toLocal8Bit().constData(), 1);
}

} // namespace

TestEnv::TestEnv(const std::string &user, Rows rows) : user_(user)
{
    if (!dir_.isValid()) return;
    ensureWindowsDirectory();
    QDir root(dir_.path());
    for (const char *sub : {"RPT", "TMP", "9572"})
        if (!root.mkpath(sub)) return;
    if (!QFile::copy(templateFor(rows), QString::fromStdString(dbPath()))) return;
    QFile::setPermissions(QString::fromStdString(dbPath()), QFile::ReadOwner | QFile::WriteOwner);

    QFile::remove(QString::fromStdString(iniPath()));   // settings left by an earlier environment
    valid_ = host::installHelp(path()) && host::writeSettings(iniPath(), path(), user_);
}

TestEnv::~TestEnv() = default;

std::string TestEnv::path() const { return dir_.path().toStdString() + "/"; }

std::string TestEnv::dbPath() const { return path() + host::DatabaseFileName; }

std::string TestEnv::iniPath() const { return host::settingsFilePath(path()); }

void TestEnv::setUser(const std::string &user)
{
    user_ = user;
    setSetting("SysUser", user);
}

void TestEnv::setSetting(const std::string &key, const std::string &value)
{
    QVERIFY(ini::writePrivateProfileString("Options", key, value, iniPath()));
}

std::unique_ptr<db::Database> TestEnv::open() const { return db::Database::open(dbPath()); }

int TestEnv::exec(const std::string &sql, const db::Params &params) const { return open()->execute(sql, params); }

db::Value TestEnv::scalar(const std::string &sql, const db::Params &params) const
{
    return open()->scalar(sql, params);
}

std::function<void(db::Database &)> &TestEnv::paramInstaller()
{
    static std::function<void(db::Database &)> installer;
    return installer;
}

bool TestEnv::installParams() const
{
    if (!paramInstaller()) return false;
    auto db = open();
    paramInstaller()(*db);
    return true;
}
