// A statement prepared once and run many times with new values: bulk work inside one
// transaction (an import writes thousands of rows through the same INSERT).
#pragma once

#include "DbError.h"
#include "Value.h"

#include <memory>
#include <string>
#include <vector>

namespace db {

class Database;
using Params = std::vector<Value>;

class Statement {
public:
    // Prepares `sql` on the open database; an SQL text the engine refuses raises DbError.
    Statement(Database &db, const std::string &sql);
    ~Statement();
    Statement(Statement &&) noexcept;
    Statement &operator=(Statement &&) noexcept;
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    // Runs the statement with every "?" bound in order and reads it to its end. Returns the
    // rows it changed. The statement is ready for the next run afterwards, also after an error.
    int execute(const Params &params = {});

    // A query: binds the values and moves to the first row; next() moves on. True while there
    // is a row; column() reads the current row. The query ends with reset() or a new query().
    bool query(const Params &params = {});
    bool next();
    Value column(int index) const;
    int columnCount() const;
    std::string columnName(int index) const;   // the name the query gives the column
    void reset();

    // The first column of the first row; Null when there is none.
    Value scalar(const Params &params = {});

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace db
