// An open shared database with the default workspace's transactions and action statements.
#pragma once

#include "DbError.h"
#include "Value.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

struct sqlite3;

namespace db {

class Recordset;
namespace detail { class FileInUse; }
using Params = std::vector<Value>;

enum class OpenMode { Shared, Exclusive };

enum class ExecMode {
    FailOnError,   // any refused row raises DbError and the statement writes nothing
    SkipRefused,   // rows refused by a key or lock are skipped silently, the rest is written
};

enum class RecordsetType { Table, Dynaset, Snapshot };

// What a connection has seen written to the database file: two stamps are equal only when no row
// was written in between, by that connection (committed or not) or by another one (committed).
struct WriteStamp {
    long long others = 0;   // the file's version as others' commits move it
    long long own = 0;      // rows this connection has changed
    bool operator==(const WriteStamp &o) const { return others == o.others && own == o.own; }
    bool operator!=(const WriteStamp &o) const { return !(*this == o); }
};

class Database {
public:
    // Opens an existing database file read-write. Only this layer opens the database's files, and
    // only through the engine (Database.cpp says why): no other code opens the file, its -wal or
    // its -shm. The file is never created: a missing
    // file raises 3024, a file held exclusively by another connection 3051. A file that lacks any
    // of `requiredTables` (another program's database) is refused with 3343 after reading alone,
    // so that nothing is written into it. A database whose text indexes an earlier version built
    // in another order is rebuilt first, under the write lock, however long another program's
    // rebuild keeps it.
    static std::unique_ptr<Database> open(const std::string &path, OpenMode mode = OpenMode::Shared,
                                          int busyTimeoutMs = defaultBusyTimeoutMs,
                                          const std::vector<std::string> &requiredTables = {});
    // Creates a new empty database file (the host stand-in only; the programs never do).
    static std::unique_ptr<Database> create(const std::string &path);

    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    void close();
    // Closes as a program that ends: the write-ahead log is first copied into the database file,
    // so that the last connection to leave it leaves no -wal and -shm beside it. When the copy
    // fails (a full disk) the connection is closed all the same, its changes stay safe in the log
    // for the next connection to copy, and the error is raised.
    void closeCleanly();
    bool isOpen() const { return handle_ != nullptr; }
    const std::string &path() const { return path_; }

    // Action statement with every value bound to a "?" in order. Returns the rows affected.
    int execute(const std::string &sql, const Params &params = {}, ExecMode mode = ExecMode::FailOnError);
    // Several statements without values (schema scripts).
    void executeScript(const std::string &sql);
    int recordsAffected() const { return recordsAffected_; }

    // Opens a recordset.
    //  Table:    `source` is a table name; all its rows, ordered by the current index.
    //  Dynaset:  `source` is a SELECT over one table; rows can be edited, added and deleted.
    //  Snapshot: `source` is any SELECT; read-only.
    Recordset openRecordset(const std::string &source, RecordsetType type = RecordsetType::Dynaset,
                            const Params &params = {});

    // First column of the first row of a query, Null when it returns no row.
    Value scalar(const std::string &sql, const Params &params = {});

    // The default workspace's transactions. A begin inside an open transaction nests
    // (a savepoint): its commit folds into the outer one, its rollback undoes only itself.
    // The outermost begin takes the database's write lock at once; when another program holds
    // it, the error carries `lockedNumber`: 3260 (update refused) for a transaction that
    // changes rows, 3186 (save refused) for one that adds them.
    void beginTrans(int lockedNumber = err::UpdateLocked);
    void commitTrans();
    void rollback();
    int transactionDepth() const { return depth_; }
    // The engine ends a transaction by itself on some failures (a full disk, a failed write, no
    // memory left): everything done in it is undone, and a later statement would run on its own
    // and be kept at once. From then until the callers have rolled back every level they began,
    // no statement runs on this connection and the commit fails: each raises the error that
    // ended the transaction, with the number its callers know (3035 for a full disk).
    bool transactionEndedByEngine() const;
    // Runs `f` once the outermost transaction has ended (committed or rolled back), or at once
    // when none is open: what must not wait while this connection holds the write lock.
    void whenTransactionEnds(std::function<void()> f);

    // Makes `f` the SQL function `name` of this connection, taking any number of arguments and
    // giving the same value for the same arguments; a statement that calls it fails with the
    // message of what `f` throws. A name already defined on this connection keeps its function.
    // Throws DbError.
    void defineFunction(const std::string &name, std::function<Value(const std::vector<Value> &)> f);

    bool tableExists(const std::string &name);
    std::vector<std::string> columnNames(const std::string &table);

    static constexpr int defaultBusyTimeoutMs = 5000;
    void setBusyTimeout(int ms);
    int busyTimeout() const { return busyTimeoutMs_; }

    // Hands back the memory the connection's page caches hold beyond what is in use, and the
    // heap the program has freed, to the system: after a window that read many rows closes.
    void releaseMemory();

    // The file's journal: "wal" once it is in write-ahead-log mode, where readers never wait
    // for a writer (the -wal and -shm files stand beside the database while it is open).
    std::string journalMode();
    // Puts the file in write-ahead-log mode, which it keeps for every later connection. Needs
    // no other connection to hold the file in its old mode; false when the engine says the file
    // stays in that mode, or the switch fails. `failure`, when given, receives the engine's error
    // of a failed switch (a folder where the log cannot be made, a full disk, a lock held past
    // the wait); it stays empty when the engine left the file in its old mode without one.
    bool useWriteAheadLog(std::optional<DbError> *failure = nullptr);
    // The old rollback journal, for a database made before the file kept its log beside it.
    void useRollbackJournal();

    // Where the file stands as this connection sees it: a read made on another connection after
    // this stamp holds for this connection while its stamp stays the same. Throws DbError.
    WriteStamp writeStamp();

    // Every statement of this connection stops with an error (isInterrupted) while *flag is true,
    // checked every few hundred steps of the engine: a read that is no longer wanted is given up
    // by another thread setting the flag. Null stops watching.
    void interruptWhen(const std::atomic<bool> *flag);
    // Keeps up to `kibibytes` of the file's pages in this connection's own cache (2 MiB by
    // default): a read that walks an index over hundreds of thousands of rows then reads each
    // page of the table once instead of again and again. Given back when the connection closes.
    void keepPagesInCache(int kibibytes);
    // The error was raised by a statement given up through interruptWhen.
    static bool isInterrupted(const DbError &e);

    sqlite3 *handle() const { return handle_; }   // for the layer's own classes only
    // For the layer's own statements: before one runs, raises the error that ended the
    // transaction when the engine has ended it while the callers believe it open; after one
    // failed, records the failure when it ended the transaction.
    void checkTransaction(const std::string &sql);
    void noteFailure(const DbError &e);

private:
    Database(sqlite3 *h, std::string path, std::shared_ptr<detail::FileInUse> inUse);
    sqlite3 *handle_ = nullptr;
    std::string path_;
    std::shared_ptr<detail::FileInUse> inUse_;   // held until the engine has closed the file
    void transactionEnded();
    void run(const std::string &sql);
    void rollbackOpenTransaction();   // whatever the connection still holds open, undone
    int depth_ = 0;
    std::optional<DbError> endedBy_;     // the failure with which the engine ended the transaction
    int recordsAffected_ = 0;
    int busyTimeoutMs_ = defaultBusyTimeoutMs;
    std::vector<std::function<void()>> afterTransaction_;
    std::set<std::string> functions_;   // defined through defineFunction
};

// Rolls the default workspace's transaction back unless commit() was called.
class Transaction {
public:
    explicit Transaction(Database &db, int lockedNumber = err::UpdateLocked) : db_(db) { db_.beginTrans(lockedNumber); }
    ~Transaction() {
        if (!done_) {
            try { db_.rollback(); } catch (...) {}
        }
    }
    void commit() { db_.commitTrans(); done_ = true; }
    void rollback() { db_.rollback(); done_ = true; }
    bool active() const { return !done_; }
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

private:
    Database &db_;
    bool done_ = false;
};

} // namespace db
