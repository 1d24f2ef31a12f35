// Rows a window keeps as read, read on a connection and a thread of their own while the window
// goes on opening.
#pragma once

#include "RowsAsRead.h"

#include <atomic>
#include <future>
#include <optional>
#include <string>

namespace db {

class RowsReadAside {
public:
    // Opens the caller's database on a connection of its own and starts reading, in a thread,
    // the digests of the rows of `table` that `where` (" col = ? AND ...") chooses with `params`
    // (RowsAsRead::readDigests). Returns once the read has begun: it gives the rows as the
    // database held them then, so that every read the caller makes afterwards sees them as they
    // were or later, and a change made in between is told at the check as another program's.
    // When that connection cannot be opened or read, the rows are read on the caller's, before
    // returning. Throws DbError when that fails too.
    RowsReadAside(Database &caller, std::string table, std::string where, Params params);
    // Stops a read still under way and waits for its thread.
    ~RowsReadAside();
    RowsReadAside(const RowsReadAside &) = delete;
    RowsReadAside &operator=(const RowsReadAside &) = delete;

    // The rows as read, once the read has ended; throws the DbError that stopped it.
    const RowsAsRead &rows();

private:
    std::atomic<bool> stop_{false};
    std::future<RowsAsRead> read_;
    std::optional<RowsAsRead> rows_;
};

} // namespace db
