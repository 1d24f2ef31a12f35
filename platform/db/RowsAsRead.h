// The rows a window read when it loaded them, kept to tell at its save whether another
// program has changed them since.
#pragma once

#include "Database.h"
#include "Recordset.h"

#include <functional>
#include <string>
#include <vector>

namespace db {

class RowsAsRead {
public:
    RowsAsRead() = default;
    // Runs `select` now and keeps the rows it gives (their order does not matter). `each`, when
    // given, sees every row as it is read: what a window shows of them is then the very rows
    // that the check compares with, with no other program's write in between.
    static RowsAsRead read(Database &database, std::string select, Params params,
                           const std::function<void(const Row &)> &each = {});
    // The rows of `table` that `where` (" col = ? AND ...") chooses with `params`, each kept as a
    // short digest of all its values (row_digest) instead of the values themselves: tens of
    // thousands of rows are read and kept in a fraction of the time and memory, and a row
    // changed since is told as surely.
    // `begun`, when given, is called once the engine holds the read's view of the database (its
    // first row stepped to), before the rest is read.
    static RowsAsRead readDigests(Database &database, const std::string &table, const std::string &where,
                                  Params params, const std::function<void()> &begun = {});

    bool isRead() const { return read_; }
    int count() const { return static_cast<int>(rows_.size()); }

    // Runs the query again: when it gives other rows or other values than when it was read (a
    // row changed, added or deleted by another program), raises 3197, the data changed by
    // another user. Meant inside the write transaction of the save, so that no other program
    // writes between the check and the save. Nothing happens when nothing was read.
    void requireUnchanged(Database &database) const;
    // As requireUnchanged, for a delete: rows another program has deleted since are no change,
    // as the delete has nothing left to do; a row that still stands must be as it was read.
    void requireUnchangedUnlessGone(Database &database) const;

private:
    [[noreturn]] static void throwChanged();
    static std::vector<std::string> rowsOf(Database &database, const std::string &select, const Params &params,
                                           const std::function<void()> &begun = {},
                                           const std::function<void(const Row &)> &each = {});

    bool read_ = false;
    std::string select_;
    Params params_;
    std::vector<std::string> rows_;   // each row's values in one text, sorted
};

} // namespace db
