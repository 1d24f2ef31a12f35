// A pass-through file system under the engine (a VFS shim over the system's own) that fails the
// writes a test asks it to fail.
#include "FailingDisk.h"

#include <sqlite3.h>

#include <cstring>
#include <mutex>

namespace db::testing {

namespace {

// One failure plan shared by every connection in the process, read and changed only under its
// mutex.
struct Plan {
    std::mutex mutex;
    std::string prefix;
    // The write number, counted from 1 among the writes to matching files, that fails.
    int nth = 0;             // 0: nothing planned
    int code = SQLITE_FULL;
    bool persistent = false;
    // Writes counted against the plan since failWrite, whether they failed or not.
    int writes = 0;
    int failures = 0;
};
Plan &plan()
{
    static Plan p;
    return p;
}

sqlite3_vfs *base = nullptr;   // the system's own file system
sqlite3_vfs shim;

// Our file, followed in the same allocation by the system's.
struct File {
    sqlite3_file file;
    const char *name;   // the database, its log or its journal; null for any other file
    // The engine allocates szOsFile bytes per file, which install() sets to this struct plus the
    // system's file, so the system's file lies just past this struct.
    sqlite3_file *real() { return reinterpret_cast<sqlite3_file *>(this + 1); }
};
File *of(sqlite3_file *f) { return reinterpret_cast<File *>(f); }

// The planned result of one write to the file `name`: SQLITE_OK or the fault.
int planned(const char *name)
{
    Plan &p = plan();
    std::lock_guard<std::mutex> lock(p.mutex);
    // Nothing is counted while no plan is set, for files not marked in xOpen, or for files whose
    // name does not start with the prefix.
    if (p.nth <= 0 || !name || std::strncmp(name, p.prefix.c_str(), p.prefix.size()) != 0) return SQLITE_OK;
    ++p.writes;
    // With nth = 3, writes 1 and 2 pass and write 3 fails; writes 4 and later pass again unless
    // the plan is persistent, in which case each of them fails too.
    if (p.writes < p.nth || (p.writes > p.nth && !p.persistent)) return SQLITE_OK;
    ++p.failures;
    return p.code;
}

int xClose(sqlite3_file *f)
{
    sqlite3_file *r = of(f)->real();
    // The system's own open may have failed and left no methods, and then there is nothing to
    // close.
    return r->pMethods ? r->pMethods->xClose(r) : SQLITE_OK;
}
int xRead(sqlite3_file *f, void *buf, int n, sqlite3_int64 off)
{
    sqlite3_file *r = of(f)->real();
    return r->pMethods->xRead(r, buf, n, off);
}
int xWrite(sqlite3_file *f, const void *buf, int n, sqlite3_int64 off)
{
    sqlite3_file *r = of(f)->real();
    // A failed write never reaches the disk: the fault is returned in place of the system's
    // result.
    if (const int rc = planned(of(f)->name); rc != SQLITE_OK) return rc;
    return r->pMethods->xWrite(r, buf, n, off);
}
int xTruncate(sqlite3_file *f, sqlite3_int64 size)
{
    sqlite3_file *r = of(f)->real();
    return r->pMethods->xTruncate(r, size);
}
int xSync(sqlite3_file *f, int flags)
{
    sqlite3_file *r = of(f)->real();
    return r->pMethods->xSync(r, flags);
}
int xFileSize(sqlite3_file *f, sqlite3_int64 *size)
{
    sqlite3_file *r = of(f)->real();
    return r->pMethods->xFileSize(r, size);
}
int xLock(sqlite3_file *f, int level)
{
    sqlite3_file *r = of(f)->real();
    return r->pMethods->xLock(r, level);
}
int xUnlock(sqlite3_file *f, int level)
{
    sqlite3_file *r = of(f)->real();
    return r->pMethods->xUnlock(r, level);
}
int xCheckReservedLock(sqlite3_file *f, int *out)
{
    sqlite3_file *r = of(f)->real();
    return r->pMethods->xCheckReservedLock(r, out);
}
int xFileControl(sqlite3_file *f, int op, void *arg)
{
    sqlite3_file *r = of(f)->real();
    return r->pMethods->xFileControl(r, op, arg);
}
int xSectorSize(sqlite3_file *f)
{
    sqlite3_file *r = of(f)->real();
    return r->pMethods->xSectorSize(r);
}
int xDeviceCharacteristics(sqlite3_file *f)
{
    sqlite3_file *r = of(f)->real();
    return r->pMethods->xDeviceCharacteristics(r);
}
int xShmMap(sqlite3_file *f, int page, int size, int extend, void volatile **p)
{
    sqlite3_file *r = of(f)->real();
    return r->pMethods->xShmMap(r, page, size, extend, p);
}
int xShmLock(sqlite3_file *f, int offset, int n, int flags)
{
    sqlite3_file *r = of(f)->real();
    return r->pMethods->xShmLock(r, offset, n, flags);
}
void xShmBarrier(sqlite3_file *f)
{
    sqlite3_file *r = of(f)->real();
    r->pMethods->xShmBarrier(r);
}
int xShmUnmap(sqlite3_file *f, int deleteFlag)
{
    sqlite3_file *r = of(f)->real();
    return r->pMethods->xShmUnmap(r, deleteFlag);
}
int xFetch(sqlite3_file *f, sqlite3_int64 off, int n, void **p)
{
    sqlite3_file *r = of(f)->real();
    return r->pMethods->xFetch(r, off, n, p);
}
int xUnfetch(sqlite3_file *f, sqlite3_int64 off, void *p)
{
    sqlite3_file *r = of(f)->real();
    return r->pMethods->xUnfetch(r, off, p);
}

// Memory-mapped reads and writes would pass the shim by: the methods stop at version 2.
const sqlite3_io_methods methods = {
    2,
    xClose, xRead, xWrite, xTruncate, xSync, xFileSize, xLock, xUnlock, xCheckReservedLock, xFileControl,
    xSectorSize, xDeviceCharacteristics, xShmMap, xShmLock, xShmBarrier, xShmUnmap, xFetch, xUnfetch,
};

int xOpen(sqlite3_vfs *, sqlite3_filename name, sqlite3_file *f, int flags, int *outFlags)
{
    File *file = of(f);
    // Cleared first so that the engine finds no methods on this file when the system's open fails,
    // and installed only when the system's open produced a file.
    file->file.pMethods = nullptr;
    // The engine keeps the name unchanged until the file is closed.
    file->name = flags & (SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_WAL | SQLITE_OPEN_MAIN_JOURNAL) ? name : nullptr;
    const int rc = base->xOpen(base, name, file->real(), flags, outFlags);
    if (file->real()->pMethods) file->file.pMethods = &methods;
    return rc;
}

int xDelete(sqlite3_vfs *, const char *name, int syncDir) { return base->xDelete(base, name, syncDir); }
int xAccess(sqlite3_vfs *, const char *name, int flags, int *out) { return base->xAccess(base, name, flags, out); }
int xFullPathname(sqlite3_vfs *, const char *name, int n, char *out) { return base->xFullPathname(base, name, n, out); }
void *xDlOpen(sqlite3_vfs *, const char *name) { return base->xDlOpen(base, name); }
void xDlError(sqlite3_vfs *, int n, char *msg) { base->xDlError(base, n, msg); }
void (*xDlSym(sqlite3_vfs *, void *h, const char *sym))(void) { return base->xDlSym(base, h, sym); }
void xDlClose(sqlite3_vfs *, void *h) { base->xDlClose(base, h); }
int xRandomness(sqlite3_vfs *, int n, char *out) { return base->xRandomness(base, n, out); }
int xSleep(sqlite3_vfs *, int us) { return base->xSleep(base, us); }
int xCurrentTime(sqlite3_vfs *, double *t) { return base->xCurrentTime(base, t); }
int xGetLastError(sqlite3_vfs *, int n, char *out) { return base->xGetLastError(base, n, out); }
int xCurrentTimeInt64(sqlite3_vfs *, sqlite3_int64 *t) { return base->xCurrentTimeInt64(base, t); }

} // namespace

void FailingDisk::install()
{
    static std::once_flag once;
    std::call_once(once, [] {
        sqlite3_initialize();
        // The default file system found before the shim is registered; every call the shim does
        // not change is passed to it.
        base = sqlite3_vfs_find(nullptr);
        shim = sqlite3_vfs{};
        shim.iVersion = 2;
        shim.szOsFile = static_cast<int>(sizeof(File)) + base->szOsFile;
        shim.mxPathname = base->mxPathname;
        shim.zName = "vekt_failing_disk";
        shim.xOpen = xOpen;
        shim.xDelete = xDelete;
        shim.xAccess = xAccess;
        shim.xFullPathname = xFullPathname;
        shim.xDlOpen = xDlOpen;
        shim.xDlError = xDlError;
        shim.xDlSym = xDlSym;
        shim.xDlClose = xDlClose;
        shim.xRandomness = xRandomness;
        shim.xSleep = xSleep;
        shim.xCurrentTime = xCurrentTime;
        shim.xGetLastError = xGetLastError;
        shim.xCurrentTimeInt64 = xCurrentTimeInt64;
        // Registered as the default, so every connection opened afterwards without naming a file
        // system goes through the shim. The shim's version 2 fields stop at xCurrentTimeInt64.
        sqlite3_vfs_register(&shim, 1);
    });
}

void FailingDisk::failWrite(const std::string &prefix, int nth, DiskFault fault, bool persistent)
{
    install();
    Plan &p = plan();
    std::lock_guard<std::mutex> lock(p.mutex);
    p.prefix = prefix;
    p.nth = nth;
    // Full gives SQLITE_FULL and IoError gives SQLITE_IOERR_WRITE; any other fault gives
    // SQLITE_NOMEM.
    p.code = fault == DiskFault::Full ? SQLITE_FULL : fault == DiskFault::IoError ? SQLITE_IOERR_WRITE : SQLITE_NOMEM;
    p.persistent = persistent;
    // The count starts again, so `nth` counts from the next matching write after this call.
    p.writes = 0;
    p.failures = 0;
}

void FailingDisk::heal()
{
    Plan &p = plan();
    std::lock_guard<std::mutex> lock(p.mutex);
    // Stops new failures but keeps the counts, so a test can still read writes() and failures()
    // afterwards.
    p.nth = 0;
}

int FailingDisk::writes()
{
    Plan &p = plan();
    std::lock_guard<std::mutex> lock(p.mutex);
    return p.writes;
}

int FailingDisk::failures()
{
    Plan &p = plan();
    std::lock_guard<std::mutex> lock(p.mutex);
    return p.failures;
}

} // namespace db::testing
