// The single-instance check: a lock held for the life of the process.
#include "SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QLockFile>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A directory only this user can write in: a real directory (not a link), owned by the user,
// writable by nobody else. A lock file there cannot be made or held by another user.
bool privateDirectory(const QString &path)
{
    struct stat st{};
    if (path.isEmpty() || ::lstat(QFile::encodeName(path).constData(), &st) != 0) return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 022) == 0;
}

// Makes `path` (mode 0700) when missing; true when it is then a private directory.
bool makePrivateDirectory(const QString &path)
{
    ::mkdir(QFile::encodeName(path).constData(), 0700);
    return privateDirectory(path);
}

} // namespace

QString SingleInstance::defaultLockFilePath(const QString &program)
{
    const QString file = program + QStringLiteral(".lock");
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (privateDirectory(runtime)) return QDir(runtime).filePath(file);
    // No runtime folder of the user's own: a folder of the user's own in the home folder's cache,
    // else one in the temporary folder named after the user id.
    const QString home = QDir::homePath();
    const QString cache = home + QStringLiteral("/.cache");
    if (privateDirectory(home) && (privateDirectory(cache) || makePrivateDirectory(cache))) {
        const QString own = cache + QStringLiteral("/vekt");
        if (makePrivateDirectory(own)) return QDir(own).filePath(file);
    }
    const QString temp = QDir(QDir::tempPath()).filePath(QStringLiteral("vekt-") + QString::number(::getuid()));
    if (makePrivateDirectory(temp)) return QDir(temp).filePath(file);
    return {};
}

SingleInstance::SingleInstance(const QString &program, const QString &directory)
    : path_(directory.isEmpty() ? defaultLockFilePath(program)
                                : QDir(directory).filePath(program + QStringLiteral(".lock")))
{
    if (path_.isEmpty()) return;   // no private place for the lock: nothing is known of other instances
    lock_ = std::make_unique<QLockFile>(path_);
    // No age limit: the lock is held for the whole run, and a lock whose process has
    // ended is still recognised as stale by its process id.
    lock_->setStaleLockTime(0);
    held_ = lock_->tryLock(0);
    // Only a lock held by a live process means another instance; a lock that cannot be made
    // (a folder without room or rights) says nothing about one.
    otherRunning_ = !held_ && lock_->error() == QLockFile::LockFailedError;
}

SingleInstance::~SingleInstance()
{
    if (held_) lock_->unlock();
}
