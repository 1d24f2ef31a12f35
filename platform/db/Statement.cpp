// Prepared statements reused with sqlite3_reset; errors carry the engine number and the SQL text.
#include "Statement.h"

#include "Database.h"
#include "Internal.h"

namespace db {

struct Statement::Impl {
    Impl(Database &db, const std::string &sql) : stmt(db, sql), op(detail::opOf(sql)) {}
    detail::Stmt stmt;
    detail::Op op;
    bool row = false;

    void start(const Params &params)
    {
        // The statement is reset before binding because values cannot be bound mid-run. Clearing
        // leaves any "?" that params does not reach as NULL.
        sqlite3_reset(stmt.get());
        sqlite3_clear_bindings(stmt.get());
        // row stays false until a step lands on a row, so column() throws before that.
        row = false;
        stmt.bindAll(params);
    }
};

Statement::Statement(Database &db, const std::string &sql)
{
    // A closed database has no handle to prepare on.
    if (!db.handle()) throw DbError(3420, "El objeto ya no es válido: la base de datos está cerrada");
    d = std::make_unique<Impl>(db, sql);
}

Statement::~Statement() = default;
Statement::Statement(Statement &&) noexcept = default;
Statement &Statement::operator=(Statement &&) noexcept = default;

int Statement::execute(const Params &params)
{
    d->start(params);
    sqlite3 *h = sqlite3_db_handle(d->stmt.get());
    try {
        while (d->stmt.step(d->op)) {}
    } catch (...) {
        // The reset on failure keeps the statement reusable, as execute promises.
        sqlite3_reset(d->stmt.get());
        throw;
    }
    // sqlite3_changes counts on the connection, not on this statement.
    const int changes = sqlite3_changes(h);
    sqlite3_reset(d->stmt.get());
    return changes;
}

bool Statement::query(const Params &params)
{
    d->start(params);
    d->row = d->stmt.step(d->op);
    return d->row;
}

bool Statement::next()
{
    // Once past the last row the statement is not stepped again, so it does not start over.
    if (!d->row) return false;
    d->row = d->stmt.step(d->op);
    return d->row;
}

Value Statement::column(int index) const
{
    if (!d->row) throw DbError(err::NoCurrentRecord, "No hay un registro activo");
    return d->stmt.column(index);
}

int Statement::columnCount() const { return d->stmt.columnCount(); }

std::string Statement::columnName(int index) const { return d->stmt.columnName(index); }

void Statement::reset()
{
    d->row = false;
    sqlite3_reset(d->stmt.get());
}

Value Statement::scalar(const Params &params)
{
    Value v = query(params) ? column(0) : Value();
    // The reset ends the query, so the statement is ready for its next run.
    reset();
    return v;
}

} // namespace db
