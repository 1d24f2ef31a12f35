// The single-instance check: a lock held for the life of the process.
#pragma once

#include <QString>

#include <memory>

class QLockFile;

// Takes the program's lock at construction and keeps it until destroyed. The lock file
// lives in $XDG_RUNTIME_DIR (the user's own), else in the temporary folder under a name
// that carries the user id. A lock left by a process that no longer runs is taken over;
// a live holder keeps it however old the lock is.
class SingleInstance {
public:
    // `directory` empty: the default place above.
    explicit SingleInstance(const QString &program, const QString &directory = {});
    ~SingleInstance();
    SingleInstance(const SingleInstance &) = delete;
    SingleInstance &operator=(const SingleInstance &) = delete;

    // True when another instance holds the lock (this one then holds nothing).
    bool otherInstanceRunning() const { return !held_; }
    QString lockFilePath() const { return path_; }

    static QString defaultLockFilePath(const QString &program);

private:
    QString path_;
    std::unique_ptr<QLockFile> lock_;
    bool held_ = false;
};
