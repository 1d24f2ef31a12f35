// Shared pieces of the database layer's implementation; not for callers.
#pragma once

#include "DbError.h"
#include "Value.h"

#include <sqlite3.h>
#include <string>
#include <vector>

namespace db {
class Database;
}

namespace db::detail {

// What a failing call was doing, which decides the lock number it maps to.
enum class Op { Open, Read, Insert, Update, Delete, Transaction, Other };

Op opOf(const std::string &sql);

// The engine number and text for a SQLite failure.
DbError fromSqlite(sqlite3 *h, int rc, const std::string &sql, Op op);

// Finalizes itself; binds values in order. A statement of an open Database steps only while the
// transaction its callers believe open is still open in the engine (Database::checkTransaction).
class Stmt {
public:
    Stmt(Database &db, const std::string &sql);
    // On a bare connection, before it belongs to a Database (the open's own steps).
    Stmt(sqlite3 *h, const std::string &sql);
    ~Stmt();
    Stmt(const Stmt &) = delete;
    Stmt &operator=(const Stmt &) = delete;

    void bindAll(const std::vector<Value> &values);
    void bind(int index, const Value &v);
    // SQLITE_ROW -> true, SQLITE_DONE -> false, anything else throws.
    bool step(Op op);
    Value column(int i) const;
    int columnCount() const;
    std::string columnName(int i) const;
    const char *originName(int i) const;
    const char *tableName(int i) const;
    sqlite3_stmt *get() const { return s_; }
    const std::string &sql() const { return sql_; }

private:
    sqlite3 *h_;
    Database *db_ = nullptr;
    sqlite3_stmt *s_ = nullptr;
    std::string sql_;
};

void registerCollation(sqlite3 *h);
// row_digest(value, ...), RowDigest.cpp.
void registerRowDigest(sqlite3 *h);

// The order the collation registered above sorts text in, as a database records it (PRAGMA
// user_version) once its indexes are built in that order. A database made before holds 0.
inline constexpr int kTextOrder = 1;
std::string quoteIdentifier(const std::string &name);

} // namespace db::detail
