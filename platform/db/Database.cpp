// The shared database: opening, action statements and the default workspace's transactions.
#include "Database.h"
#include "Internal.h"
#include "Recordset.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>

#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

namespace db {

using detail::Op;
using detail::Stmt;

namespace detail {

// Only this file opens the database's files, and only through the engine. On Linux, closing any
// descriptor of a file drops every lock the process holds on that file, the engine's own included:
// a program that opened and closed the database file, its -wal or its -shm by its own means (a
// stream that reads the header, a copy, a size taken by opening it) while one of its connections
// is open would leave that connection unseen by the other programs. The next of them to close
// would then take itself for the last user, copy the log into the file and delete the -wal and
// -shm that this program still writes into: every later change of it would be lost. The engine's
// file layer never closes a descriptor of a file the process holds locks on until the last lock
// goes. So the header is read through the engine's own descriptor, sizes and presence are taken
// with stat (which opens nothing), and the one descriptor opened here by other means (the -shm,
// to remove the companion files a failed open left) is opened only while no other connection of
// the process uses the file or can begin to. No code outside this layer opens those files.
class FileInUse {
public:
    explicit FileInUse(const std::string &path)
    {
        struct stat st {};
        if (::stat(path.c_str(), &st) == 0) id_ = {st.st_dev, st.st_ino};
        std::lock_guard<std::mutex> guard(mutex());
        ++uses()[id_];
    }
    ~FileInUse()
    {
        std::lock_guard<std::mutex> guard(mutex());
        if (--uses()[id_] == 0) uses().erase(id_);
    }
    FileInUse(const FileInUse &) = delete;
    FileInUse &operator=(const FileInUse &) = delete;

    // Runs `f` when this is the process's only connection to the file, none other beginning
    // meanwhile.
    void whenAlone(const std::function<void()> &f) const
    {
        std::lock_guard<std::mutex> guard(mutex());
        if (uses()[id_] == 1) f();
    }

private:
    // The file, whatever path names it; a file that cannot be found shares one entry.
    std::pair<dev_t, ino_t> id_{0, 0};
    // Never destroyed: a connection held by a global closes after the program's statics are gone.
    static std::mutex &mutex()
    {
        static auto *m = new std::mutex;
        return *m;
    }
    static std::map<std::pair<dev_t, ino_t>, int> &uses()
    {
        static auto *u = new std::map<std::pair<dev_t, ino_t>, int>;
        return *u;
    }
};

} // namespace detail

namespace {
void execPlain(sqlite3 *h, const std::string &sql, Op op)
{
    char *msg = nullptr;
    int rc = sqlite3_exec(h, sql.c_str(), nullptr, nullptr, &msg);
    sqlite3_free(msg);
    if (rc != SQLITE_OK) throw detail::fromSqlite(h, rc, sql, op);
}

int recordedTextOrder(sqlite3 *h)
{
    Stmt recorded(h, "PRAGMA user_version");
    recorded.step(Op::Open);
    return static_cast<int>(recorded.column(0).toInt());
}

bool isLockedOut(int rc) { return (rc & 0xFF) == SQLITE_BUSY || (rc & 0xFF) == SQLITE_LOCKED; }

// The recorded order, or nothing while another program's write keeps this connection from reading
// it (a rebuild in the old journal mode holds the file whole when it writes).
std::optional<int> readTextOrder(sqlite3 *h)
{
    try {
        return recordedTextOrder(h);
    } catch (const DbError &e) {
        if (isLockedOut(e.sqliteCode())) return std::nullopt;
        throw;
    }
}

// Rebuilds every index in collation VEKT_NOCASE when the database records another order than the
// collation's, then records the collation's: no statement may read or write an index sorted
// otherwise than the collation sorts. The rebuild is a transaction of its own, under the write
// lock, with no statement of the caller open yet. It can take longer than the busy timeout on a
// large database: a program that opens the file meanwhile finds the write lock taken and waits,
// however long, until the record says the rebuild is done (readers never wait for the writer, so
// the record is read between tries), then goes on without rebuilding again.
void ensureTextOrder(sqlite3 *h, int busyTimeoutMs)
{
    constexpr int tryMs = 250;
    sqlite3_busy_timeout(h, std::min(busyTimeoutMs, tryMs));
    struct RestoreTimeout {
        sqlite3 *h;
        int ms;
        ~RestoreTimeout() { sqlite3_busy_timeout(h, ms); }
    } restore{h, busyTimeoutMs};
    for (;;) {
        const std::optional<int> recorded = readTextOrder(h);
        if (recorded == detail::kTextOrder) return;
        if (!recorded) continue;   // the read waited its busy timeout: read again
        const int rc = sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        if (isLockedOut(rc)) continue;   // another program rebuilds
        if (rc != SQLITE_OK) throw detail::fromSqlite(h, rc, "BEGIN IMMEDIATE", Op::Open);
        try {
            // Read again under the lock: the program this one waited for has usually finished
            // the rebuild meanwhile, and it is never done twice.
            if (recordedTextOrder(h) != detail::kTextOrder) {
                execPlain(h, "REINDEX VEKT_NOCASE", Op::Open);
                execPlain(h, "PRAGMA user_version = " + std::to_string(detail::kTextOrder), Op::Open);
            }
            execPlain(h, "COMMIT", Op::Open);
        } catch (...) {
            sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
        return;
    }
}

// Whether the file holds every one of `tables` (names without regard to case), read from its
// schema alone.
bool holdsTables(sqlite3 *h, const std::vector<std::string> &tables)
{
    for (const std::string &table : tables) {
        Stmt s(h, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE");
        s.bind(1, table);
        if (!s.step(Op::Open)) return false;
    }
    return true;
}

// The first bytes of every database file the engine writes, read through the engine's own
// descriptor of the file, which the open has just made and nothing has written through yet. A file
// without them (empty, or another program's) is refused before any statement runs, since the
// engine would take an empty file for a new database and write its own header into it. A file
// whose first bytes cannot be read is left to the engine's first statement, which reports it.
bool lacksDatabaseHeader(sqlite3 *h)
{
    static constexpr char header[] = "SQLite format 3";   // with its terminating zero: 16 bytes
    sqlite3_file *file = nullptr;
    if (sqlite3_file_control(h, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file || !file->pMethods)
        return false;
    char read[sizeof header] = {};
    // A file shorter than the header reads as zeros past its end.
    const int rc = file->pMethods->xRead(file, read, sizeof read, 0);
    if (rc != SQLITE_OK && rc != SQLITE_IOERR_SHORT_READ) return false;
    return std::memcmp(read, header, sizeof header) != 0;
}

// Rows refused by a key are skipped: the statement's own conflict clause says so.
std::string withSkipRefused(const std::string &sql)
{
    size_t i = 0;
    while (i < sql.size() && std::isspace(static_cast<unsigned char>(sql[i]))) ++i;
    size_t j = i;
    while (j < sql.size() && std::isalpha(static_cast<unsigned char>(sql[j]))) ++j;
    std::string word = sql.substr(i, j - i);
    for (auto &c : word) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (word == "INSERT" || word == "UPDATE") {
        size_t k = j;
        while (k < sql.size() && std::isspace(static_cast<unsigned char>(sql[k]))) ++k;
        if (sql.compare(k, 2, "OR") == 0 || sql.compare(k, 2, "or") == 0) return sql;   // already has one
        return sql.substr(0, j) + " OR IGNORE" + sql.substr(j);
    }
    return sql;
}

// The write-ahead log's companion files that a failed open made beside a database that had none
// (a full disk lets the engine create them but not fill them). They are removed only while no
// connection of any program uses them: every connection holds a shared lock on the shared-memory
// file's byte 128 for as long as it is open, so an exclusive lock there (an open-file-description
// lock, which also meets the locks of this process's own connections) says that nobody does. The
// descriptor this opens is closed again, which would drop the locks of a connection of this
// process on the file: it is opened only while the failed connection is the process's only one.
void removeUnusedLogFiles(const std::string &path, const detail::FileInUse &inUse)
{
    inUse.whenAlone([&] {
        const std::string shm = path + "-shm", wal = path + "-wal";
        const int fd = ::open(shm.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) return;
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        lock.l_start = 128;
        lock.l_len = 1;
        std::error_code ec;
        const auto walSize = std::filesystem::file_size(wal, ec);
        if (::fcntl(fd, F_OFD_SETLK, &lock) == 0 && (ec || walSize == 0)) {
            ::unlink(wal.c_str());
            ::unlink(shm.c_str());
        }
        ::close(fd);
    });
}

} // namespace

// The engine keeps its own size for a statement's journal in memory (the journal that lets one
// statement inside a transaction, or beside an open query, be undone alone) and moves the rest to
// a temporary file. A larger size must not be set: the file layer writes at most 128 KB at a
// time, so a journal held in memory past that fails to move to its file, and the statement that
// changes many rows fails with "database or disk is full" although the disk has room.
Database::Database(sqlite3 *h, std::string path, std::shared_ptr<detail::FileInUse> inUse)
    : handle_(h), path_(std::move(path)), inUse_(std::move(inUse))
{
}

Database::~Database() { close(); }

std::unique_ptr<Database> Database::open(const std::string &path, OpenMode mode, int busyTimeoutMs,
                                         const std::vector<std::string> &requiredTables)
{
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec))
        throw DbError(err::FileNotFound, "No se encuentra el archivo '" + path + "'", SQLITE_CANTOPEN);

    const bool logFilesBefore =
        std::filesystem::exists(path + "-wal", ec) || std::filesystem::exists(path + "-shm", ec);
    const auto inUse = std::make_shared<detail::FileInUse>(path);
    sqlite3 *h = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &h, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        DbError e = detail::fromSqlite(h, rc, {}, Op::Open);
        sqlite3_close_v2(h);
        if (!logFilesBefore) removeUnusedLogFiles(path, *inUse);
        throw e;
    }
    std::unique_ptr<Database> db(new Database(h, path, inUse));
    if (lacksDatabaseHeader(h)) {
        db->close();
        throw DbError(err::NotADatabase, describeCausa(Causa::NoEsBase, path), SQLITE_NOTADB);
    }
    // Every program writes: a file it may only read is refused before anything is read from it.
    if (sqlite3_db_readonly(h, "main") == 1) {
        db->close();
        throw DbError(err::ReadOnly, describeCausa(Causa::SoloLectura, path), SQLITE_READONLY);
    }
    // The file is shared with other programs: wait for their short writes instead of failing.
    db->setBusyTimeout(busyTimeoutMs);
    sqlite3_extended_result_codes(h, 1);
    detail::registerCollation(h);
    detail::registerRowDigest(h);
    try {
        // Another program's database is refused before anything is written into it (the switch
        // to the log below and the record of the text order would both write). Its connection
        // closes without copying a log it found into the file, and the companion files that the
        // read made are removed: the file and its folder stay as they were.
        if (!holdsTables(h, requiredTables)) {
            sqlite3_db_config(h, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, static_cast<int *>(nullptr));
            db->close();
            if (!logFilesBefore) removeUnusedLogFiles(path, *inUse);
            throw DbError(err::NotADatabase, describeCausa(Causa::NoEsBase, path), SQLITE_NOTADB);
        }
        // Every connection makes sure that the file is in write-ahead-log mode, so that a long
        // write of another program (an import) never locks it out of reading. A file that
        // another connection still holds in the old mode stays in it until a later open.
        db->useWriteAheadLog();
        if (mode == OpenMode::Exclusive) {
            execPlain(h, "PRAGMA locking_mode=EXCLUSIVE", Op::Open);
            execPlain(h, "BEGIN EXCLUSIVE", Op::Open);
            execPlain(h, "COMMIT", Op::Open);
        }
        // Touch the file now, so a lock or a foreign file is reported at open as the engine does.
        Stmt(h, "SELECT count(*) FROM sqlite_master").step(Op::Open);
        // A database whose indexes still hold the order of an earlier version is rebuilt before
        // any statement of the caller reads them.
        ensureTextOrder(h, busyTimeoutMs);
    } catch (const DbError &e) {
        if (e.number() == err::NotADatabase && !db->isOpen()) throw;
        db->close();
        if (!logFilesBefore) removeUnusedLogFiles(path, *inUse);
        int code = e.sqliteCode() & 0xFF;
        if (code == SQLITE_BUSY || code == SQLITE_LOCKED)
            throw DbError(err::CannotOpen, "La base de datos está bloqueada o no se puede abrir", e.sqliteCode());
        throw;
    }
    return db;
}

std::unique_ptr<Database> Database::create(const std::string &path)
{
    std::error_code ec;
    if (std::filesystem::exists(path, ec))
        throw DbError(3204, "La base de datos ya existe: '" + path + "'");
    sqlite3 *h = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &h, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        DbError e = detail::fromSqlite(h, rc, {}, Op::Open);
        sqlite3_close_v2(h);
        throw e;
    }
    // Counted once the open has made the file, by which it is known.
    std::unique_ptr<Database> db(new Database(h, path, std::make_shared<detail::FileInUse>(path)));
    sqlite3_busy_timeout(h, defaultBusyTimeoutMs);
    sqlite3_extended_result_codes(h, 1);
    detail::registerCollation(h);
    detail::registerRowDigest(h);
    if (!db->useWriteAheadLog())
        throw DbError(err::Generic, "No se pudo poner la base de datos en modo de registro previo (WAL): '" + path + "'");
    // Empty: every index it will hold is built in the collation's order.
    execPlain(h, "PRAGMA user_version = " + std::to_string(detail::kTextOrder), Op::Other);
    return db;
}

void Database::rollbackOpenTransaction()
{
    if (depth_ > 0) {
        sqlite3_exec(handle_, "ROLLBACK", nullptr, nullptr, nullptr);
        depth_ = 0;
        endedBy_.reset();
    }
}

void Database::close()
{
    if (!handle_) return;
    rollbackOpenTransaction();
    sqlite3_close_v2(handle_);
    handle_ = nullptr;
    inUse_.reset();
}

void Database::closeCleanly()
{
    if (!handle_) return;
    rollbackOpenTransaction();
    // The engine copies the log at the close of the last connection too, but says nothing when
    // that fails: the copy is made first here, where its failure can be told. Readers of other
    // programs keep what they still read in the log, and a database in the old journal mode has
    // no log to copy; neither is a failure.
    const int rc = sqlite3_wal_checkpoint_v2(handle_, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    std::optional<DbError> failure;
    if (rc != SQLITE_OK && !isLockedOut(rc)) failure = detail::fromSqlite(handle_, rc, "PRAGMA wal_checkpoint", Op::Other);
    close();
    if (failure) throw *failure;
}

void Database::setBusyTimeout(int ms)
{
    busyTimeoutMs_ = ms;
    if (handle_) sqlite3_busy_timeout(handle_, ms);
}

namespace {
// The engine's progress callback: a nonzero answer stops the running statement with SQLITE_INTERRUPT.
int stopWhenSet(void *flag) { return static_cast<const std::atomic<bool> *>(flag)->load(std::memory_order_relaxed) ? 1 : 0; }
} // namespace

void Database::interruptWhen(const std::atomic<bool> *flag)
{
    if (!handle_) return;
    if (flag) sqlite3_progress_handler(handle_, 200, stopWhenSet, const_cast<std::atomic<bool> *>(flag));
    else sqlite3_progress_handler(handle_, 0, nullptr, nullptr);
}

void Database::keepPagesInCache(int kibibytes)
{
    execute("PRAGMA cache_size = " + std::to_string(-std::max(kibibytes, 1)));
}

bool Database::isInterrupted(const DbError &e) { return (e.sqliteCode() & 0xFF) == SQLITE_INTERRUPT; }

void Database::releaseMemory()
{
    if (handle_) sqlite3_db_release_memory(handle_);
    // Freed blocks stay with the allocator until it is told to return what it can.
    malloc_trim(0);
}

static void requireOpen(sqlite3 *h)
{
    if (!h) throw DbError(3420, "El objeto ya no es válido: la base de datos está cerrada");
}

std::string Database::journalMode()
{
    std::string mode = scalar("PRAGMA journal_mode").toString();
    for (auto &c : mode) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return mode;
}

bool Database::useWriteAheadLog(std::optional<DbError> *failure)
{
    requireOpen(handle_);
    if (failure) failure->reset();
    // The switch returns the mode the file is in afterwards: the old one when another connection
    // holds the file in it. It is run to its end, where the engine commits the change of mode
    // into the file; a failure there leaves the file in its old mode too.
    std::string mode;
    try {
        Stmt s(handle_, "PRAGMA journal_mode=WAL");
        while (s.step(Op::Other)) mode = s.column(0).toString();
    } catch (const DbError &e) {
        // Another connection holds the file, or it cannot be written: it stays as it is, and
        // whatever keeps it from being used is reported by the statements that use it, or by
        // the caller that asked why.
        if (failure) *failure = e;
        return false;
    }
    for (auto &c : mode) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return mode == "wal";
}

void Database::useRollbackJournal()
{
    requireOpen(handle_);
    run("PRAGMA journal_mode=DELETE");
}

int Database::execute(const std::string &sql, const Params &params, ExecMode mode)
{
    requireOpen(handle_);
    const std::string text = mode == ExecMode::SkipRefused ? withSkipRefused(sql) : sql;
    Stmt s(*this, text);
    s.bindAll(params);
    while (s.step(detail::opOf(text))) {}
    recordsAffected_ = sqlite3_changes(handle_);
    return recordsAffected_;
}

void Database::executeScript(const std::string &sql)
{
    requireOpen(handle_);
    run(sql);
}

// Statements without values, run through the same check as every prepared one.
void Database::run(const std::string &sql)
{
    checkTransaction(sql);
    try {
        // A lock met here is an update refused (3260), whatever the statements do.
        execPlain(handle_, sql, detail::opOf(sql) == Op::Transaction ? Op::Transaction : Op::Other);
    } catch (const DbError &e) {
        noteFailure(e);
        throw;
    }
}

Value Database::scalar(const std::string &sql, const Params &params)
{
    requireOpen(handle_);
    Stmt s(*this, sql);
    s.bindAll(params);
    if (!s.step(Op::Read)) return {};
    return s.column(0);
}

WriteStamp Database::writeStamp()
{
    requireOpen(handle_);
    WriteStamp s;
    s.own = sqlite3_total_changes64(handle_);
    s.others = scalar("PRAGMA data_version").toInt();
    return s;
}

void Database::beginTrans(int lockedNumber)
{
    requireOpen(handle_);
    if (depth_ == 0) {
        try {
            execPlain(handle_, "BEGIN IMMEDIATE", Op::Transaction);
        } catch (const DbError &e) {
            if (e.number() != err::UpdateLocked || lockedNumber == err::UpdateLocked) throw;
            throw DbError(lockedNumber, "No se pudo guardar: bloqueado por otro usuario", e.sqliteCode(), e.statement());
        }
    } else {
        // A savepoint opened after the engine ended the transaction would begin a new one.
        run("SAVEPOINT vekt_" + std::to_string(depth_));
    }
    ++depth_;
}

void Database::commitTrans()
{
    requireOpen(handle_);
    if (depth_ == 0) throw DbError(3034, "Intentó confirmar o deshacer una transacción sin haberla iniciado");
    run(depth_ == 1 ? std::string("COMMIT") : "RELEASE vekt_" + std::to_string(depth_ - 1));
    if (--depth_ == 0) transactionEnded();
}

void Database::rollback()
{
    requireOpen(handle_);
    if (depth_ == 0) throw DbError(3034, "Intentó confirmar o deshacer una transacción sin haberla iniciado");
    --depth_;
    if (sqlite3_get_autocommit(handle_)) {
        // The engine already ended it (a failed commit, a full disk): nothing is left to undo.
        // The levels outside this one stay as their callers believe them, and refuse every
        // statement until they are rolled back too.
        if (depth_ == 0) {
            endedBy_.reset();
            transactionEnded();
        }
        return;
    }
    if (depth_ == 0) {
        execPlain(handle_, "ROLLBACK", Op::Transaction);
        transactionEnded();
    } else {
        std::string sp = "vekt_" + std::to_string(depth_);
        execPlain(handle_, "ROLLBACK TO " + sp, Op::Transaction);
        execPlain(handle_, "RELEASE " + sp, Op::Transaction);
    }
}

bool Database::transactionEndedByEngine() const
{
    return handle_ && depth_ > 0 && sqlite3_get_autocommit(handle_);
}

void Database::checkTransaction(const std::string &sql)
{
    if (!transactionEndedByEngine()) return;
    const std::string nada = " No se guardó nada de la operación en curso.";
    if (endedBy_) throw DbError(endedBy_->number(), endedBy_->description() + nada, endedBy_->sqliteCode(), sql);
    throw DbError(err::Generic, "La base de datos terminó por sí sola la operación en curso." + nada, SQLITE_ABORT, sql);
}

void Database::noteFailure(const DbError &e)
{
    if (!endedBy_ && transactionEndedByEngine()) endedBy_ = e;
}

void Database::whenTransactionEnds(std::function<void()> f)
{
    if (depth_ == 0) {
        f();
        return;
    }
    afterTransaction_.push_back(std::move(f));
}

void Database::transactionEnded()
{
    auto pending = std::move(afterTransaction_);
    afterTransaction_.clear();
    for (auto &f : pending) f();
}

bool Database::tableExists(const std::string &name)
{
    return !scalar("SELECT name FROM sqlite_master WHERE type='table' AND name=? COLLATE NOCASE", {name}).isNull();
}

std::vector<std::string> Database::columnNames(const std::string &table)
{
    requireOpen(handle_);
    Stmt s(*this, "SELECT name FROM pragma_table_info(?) ORDER BY cid");
    s.bind(1, table);
    std::vector<std::string> names;
    while (s.step(Op::Read)) names.push_back(s.column(0).toString());
    return names;
}

} // namespace db
