// The single-instance check: a lock held for the life of the process.
#pragma once

#include <QString>

#include <memory>

class QLockFile;

// Takes the program's lock at construction and keeps it until destroyed. The lock file lives
// in a folder only the user can write in: $XDG_RUNTIME_DIR when it is such a folder, else
// ~/.cache/vekt, else a folder of the temporary folder named after the user id. A lock left
// by a process that no longer runs is taken over; a live holder keeps it however old the
// lock is. Only a live holder counts as another instance.
class SingleInstance {
public:
    // `directory` empty: the default place above.
    explicit SingleInstance(const QString &program, const QString &directory = {});
    ~SingleInstance();
    SingleInstance(const SingleInstance &) = delete;
    SingleInstance &operator=(const SingleInstance &) = delete;

    // True when another instance holds the lock (this one then holds nothing).
    bool otherInstanceRunning() const { return otherRunning_; }
    QString lockFilePath() const { return path_; }

    // Empty when the user has no private folder for it.
    static QString defaultLockFilePath(const QString &program);

private:
    QString path_;
    std::unique_ptr<QLockFile> lock_;
    bool held_ = false;
    bool otherRunning_ = false;
};
