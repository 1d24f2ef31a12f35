// For tests only: a disk under the database engine whose writes fail when a test says so, as a
// disk that fills up or goes bad in the middle of a write.
#pragma once

#include <string>

namespace db::testing {

enum class DiskFault {
    Full,      // no room left (what the engine reports as a full disk)
    IoError,   // the write failed
    NoMemory,  // the engine ran out of memory while it wrote
};

class FailingDisk {
public:
    // Puts the failing disk under every database file opened from now on (the database, its
    // write-ahead log, its journal); files opened before keep the plain disk. Idempotent.
    static void install();
    // From now on, the `nth` write (1 = the next one) to a file whose path begins with `prefix`
    // fails with `fault`; with `persistent` every later write fails too (a disk that stays
    // full). Writes are counted from this call.
    static void failWrite(const std::string &prefix, int nth, DiskFault fault, bool persistent = false);
    // Every write succeeds again.
    static void heal();
    // Writes to matching files since the last failWrite, the failed ones included.
    static int writes();
    // Writes that were made to fail.
    static int failures();
};

} // namespace db::testing
