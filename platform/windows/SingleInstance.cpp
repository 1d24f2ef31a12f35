// The single-instance check: a lock held for the life of the process.
#include "SingleInstance.h"

#include <QDir>
#include <QLockFile>

#include <unistd.h>

QString SingleInstance::defaultLockFilePath(const QString &program)
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir(runtime).exists())
        return QDir(runtime).filePath(program + QStringLiteral(".lock"));
    // The temporary folder is shared by every user: each user has a lock of their own.
    return QDir(QDir::tempPath()).filePath(program + QLatin1Char('-') + QString::number(getuid()) + QStringLiteral(".lock"));
}

SingleInstance::SingleInstance(const QString &program, const QString &directory)
    : path_(directory.isEmpty() ? defaultLockFilePath(program)
                                : QDir(directory).filePath(program + QStringLiteral(".lock"))),
      lock_(std::make_unique<QLockFile>(path_))
{
    // No age limit: the lock is held for the whole run, and a lock whose process has
    // ended is still recognised as stale by its process id.
    lock_->setStaleLockTime(0);
    held_ = lock_->tryLock(0);
}

SingleInstance::~SingleInstance()
{
    if (held_) lock_->unlock();
}
