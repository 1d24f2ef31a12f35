// Recordsets: the rows of a table or query held with a current position, edited in place.
#include "Recordset.h"
#include "Database.h"
#include "Internal.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace db {

using detail::Op;
using detail::Stmt;

namespace {
// Compares byte by byte, folding each byte with std::tolower on its unsigned char value. Strings
// of different length never match, and bytes that tolower leaves unchanged must be identical.
bool sameName(const std::string &a, const std::string &b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Linear scan in which the first match wins, so with duplicate column names a lookup finds the
// earliest one. Returns -1 when no name matches.
int indexOf(const std::vector<std::string> &names, const std::string &name)
{
    for (size_t i = 0; i < names.size(); ++i)
        if (sameName(names[i], name)) return static_cast<int>(i);
    return -1;
}

// Alias of the extra first column that load puts before the visible columns of table and dynaset
// queries. load reads the row id from it and keeps it out of names.
const char *rowidAlias = "vekt_rowid__";

// A write transaction of its own for a step that must not be split, when the caller has none
// open; inside the caller's transaction it does nothing. Rolled back unless committed.
class ImplicitWrite {
public:
    // sqlite3_get_autocommit is nonzero only when no transaction is open, and only then does this
    // begin one. BEGIN IMMEDIATE takes the write lock at once, so a row read after it cannot
    // change before the write. own_ is set only after BEGIN succeeds, so a failed BEGIN leaves
    // nothing to roll back.
    explicit ImplicitWrite(Database &db) : db_(db), h_(db.handle())
    {
        if (!sqlite3_get_autocommit(h_)) return;
        Stmt begin(db_, "BEGIN IMMEDIATE");
        begin.step(Op::Update);
        own_ = true;
    }
    // Rolls back only a transaction this object began that the engine still reports open. Any
    // throw between the constructor and commit, such as a changed or deleted row, undoes the work.
    // The ROLLBACK result is not checked.
    ~ImplicitWrite()
    {
        if (own_ && !sqlite3_get_autocommit(h_)) sqlite3_exec(h_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    // own_ is cleared before COMMIT runs, so the destructor never issues a ROLLBACK once commit
    // has been called.
    void commit()
    {
        if (!own_) return;
        own_ = false;
        Stmt end(db_, "COMMIT");
        end.step(Op::Update);
    }
    ImplicitWrite(const ImplicitWrite &) = delete;
    ImplicitWrite &operator=(const ImplicitWrite &) = delete;

private:
    Database &db_;
    sqlite3 *h_;
    bool own_ = false;
};

// Stored values compare equal when the engine would store them alike.
bool sameStored(const Value &a, const Value &b)
{
    // NULL equals only NULL.
    if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
    // When either side is text, both are compared in their string form.
    if (a.isText() || b.isText()) return a.toString() == b.toString();
    // Numbers compare as doubles, so integer 5 and real 5.0 are equal.
    return a.toDouble() == b.toDouble();
}
} // namespace

// Finds the column without regard to case through indexOf, and throws ItemNotFound naming the
// column when it is absent.
const Value &Row::operator[](const std::string &name) const
{
    int i = indexOf(names_, name);
    if (i < 0) throw DbError(err::ItemNotFound, "Elemento no encontrado en esta colección: " + name);
    return values_[static_cast<size_t>(i)];
}

// All of a recordset's state. rows and rowids run in parallel: rowids[i] is the base row id of
// rows[i], or 0 when the set was loaded without ids. pos runs from -1, with bofFlag set, to
// count(), with eofFlag set.
struct Recordset::Impl {
    Database *db = nullptr;
    RecordsetType type = RecordsetType::Snapshot;
    std::string source;       // table name (Table) or SELECT text
    Params params;
    std::string table;        // base table of an updatable recordset, empty when read-only
    std::vector<std::string> names;     // visible columns
    std::vector<std::string> origins;   // base column of each visible column, empty when computed
    std::vector<std::vector<Value>> rows;
    std::vector<long long> rowids;
    // Index into rows. It is -1 before the first row and count() after the last.
    int pos = 0;
    bool bofFlag = false, eofFlag = false;
    // Set by deleteCurrent. pos then indexes the row that moved up into the deleted one's place.
    bool currentDeleted = false;
    enum class Edit { None, Adding, Editing } editMode = Edit::None;
    // buffer holds the values being added or edited. original holds the row as edit() read it, and
    // update compares it with the stored row.
    std::vector<Value> buffer, original;
    // Only columns marked here are written by update.
    std::vector<bool> dirty;
    std::string indexName;
    std::vector<std::string> indexColumns;
    // The result of the last seek or find.
    bool noMatch = false;

    int count() const { return static_cast<int>(rows.size()); }
    // Also false while either boundary flag is set.
    bool hasCurrent() const { return !rows.empty() && pos >= 0 && pos < count() && !bofFlag && !eofFlag; }

    // Deletion is checked first, so a deleted row reports RecordDeleted rather than
    // NoCurrentRecord.
    void requireCurrent() const
    {
        if (currentDeleted) throw DbError(err::RecordDeleted, "El registro fue eliminado");
        if (!hasCurrent()) throw DbError(err::NoCurrentRecord, "No hay un registro activo");
    }
    void requireUpdatable() const
    {
        // A snapshot is always read-only. A dynaset is read-only when load found no base table
        // (table empty).
        if (type == RecordsetType::Snapshot || table.empty())
            throw DbError(3027, "No se puede actualizar: el conjunto de registros es de sólo lectura");
    }

    std::string selectText() const
    {
        // The row-id alias comes first, then every column. When an index is set, the rows are
        // ordered by its columns in key order.
        if (type == RecordsetType::Table) {
            std::string sql = std::string("SELECT rowid AS ") + rowidAlias + ", * FROM " + detail::quoteIdentifier(source);
            if (!indexColumns.empty()) {
                sql += " ORDER BY ";
                for (size_t i = 0; i < indexColumns.size(); ++i)
                    sql += (i ? ", " : "") + detail::quoteIdentifier(indexColumns[i]);
            }
            return sql;
        }
        return source;
    }

    // Runs the query and loads its rows. A dynaset gets the base row id of each row when
    // its query reads one table; otherwise it is read-only.
    void load()
    {
        rows.clear();
        rowids.clear();
        names.clear();
        origins.clear();
        table.clear();
        std::optional<Stmt> s;
        bool withRowid = false;
        if (type == RecordsetType::Table) {
            s.emplace(*db, selectText());
            withRowid = true;
        } else if (type == RecordsetType::Dynaset) {
            // Finds a leading SELECT, in any case, after optional whitespace and followed by
            // whitespace. The row-id column is inserted right after the keyword: "  select a, b
            // from T" becomes "  select rowid AS vekt_rowid__, a, b from T". The size test
            // guarantees that text[i + 6] exists.
            std::string text = source;
            size_t i = 0;
            while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
            if (text.size() - i > 6 && sameName(text.substr(i, 6), "SELECT") &&
                std::isspace(static_cast<unsigned char>(text[i + 6]))) {
                std::string withId = text.substr(0, i + 6) + " rowid AS " + rowidAlias + "," + text.substr(i + 6);
                // If the altered text fails to prepare, or the engine reports no base table for
                // the row-id column, the original text runs instead and the dynaset stays
                // read-only.
                try {
                    s.emplace(*db, withId);
                    withRowid = s->tableName(0) != nullptr;
                    if (!withRowid) s.reset();
                } catch (const DbError &) {
                    s.reset();
                }
            }
            if (!s) s.emplace(*db, text);
        } else {
            // A snapshot runs the source as given, with no row ids.
            s.emplace(*db, source);
        }
        s->bindAll(params);
        // Skips the row-id column when present.
        int first = withRowid ? 1 : 0;
        int n = s->columnCount();
        if (withRowid) table = s->tableName(0);
        for (int c = first; c < n; ++c) {
            names.push_back(s->columnName(c));
            const char *t = s->tableName(c);
            const char *o = s->originName(c);
            // A column is editable only when it comes from the base table, compared without case.
            // Computed columns and those of other tables get an empty origin, so setField refuses
            // them and readRow reads NULL for them.
            origins.push_back(o && t && sameName(t, table) ? o : "");
        }
        // Every row is read into memory now. Later writes by others show up only through requery,
        // seek's reload or update's re-read.
        while (s->step(Op::Read)) {
            std::vector<Value> row;
            row.reserve(static_cast<size_t>(n - first));
            for (int c = first; c < n; ++c) row.push_back(s->column(c));
            rows.push_back(std::move(row));
            rowids.push_back(withRowid ? static_cast<long long>(s->column(0).toInt()) : 0);
        }
        // Any pending edit is dropped, and the position goes to the first row.
        editMode = Edit::None;
        currentDeleted = false;
        toFirst();
    }

    // Both flags are true when the set is empty.
    void toFirst()
    {
        pos = 0;
        bofFlag = eofFlag = rows.empty();
        currentDeleted = false;
    }

    // Re-reads one base row by id with the same visible columns, giving NULL for the computed
    // ones, so the result lines up with names. found is false when the row no longer exists.
    std::vector<Value> readRow(long long rowid, bool &found) const
    {
        std::string sql = "SELECT ";
        for (size_t i = 0; i < names.size(); ++i) {
            sql += (i ? ", " : "");
            sql += origins[i].empty() ? "NULL" : detail::quoteIdentifier(origins[i]);
        }
        sql += " FROM " + detail::quoteIdentifier(table) + " WHERE rowid = ?";
        Stmt s(*db, sql);
        s.bind(1, Value(rowid));
        std::vector<Value> row;
        found = s.step(Op::Read);
        if (found)
            for (int c = 0; c < s.columnCount(); ++c) row.push_back(s.column(c));
        return row;
    }

    // Linear search. Returns -1 when the id is not among the loaded rows.
    int positionOf(long long rowid) const
    {
        auto it = std::find(rowids.begin(), rowids.end(), rowid);
        return it == rowids.end() ? -1 : static_cast<int>(it - rowids.begin());
    }

    // Callers check that p is in range.
    void goTo(int p)
    {
        pos = p;
        bofFlag = eofFlag = false;
        currentDeleted = false;
    }
};

Recordset::Recordset() = default;
Recordset::Recordset(std::unique_ptr<Impl> impl) : d(std::move(impl)) {}
Recordset::Recordset(Recordset &&) noexcept = default;
Recordset &Recordset::operator=(Recordset &&) noexcept = default;
Recordset::~Recordset() = default;

Recordset Database::openRecordset(const std::string &source, RecordsetType type, const Params &params)
{
    // Refuses a closed database with 3420.
    if (!handle_) throw DbError(3420, "El objeto ya no es válido: la base de datos está cerrada");
    auto impl = std::make_unique<Recordset::Impl>();
    impl->db = this;
    impl->type = type;
    impl->source = source;
    impl->params = params;
    // Checked up front, so a missing table yields 3078 rather than a prepare failure.
    if (type == RecordsetType::Table && !tableExists(source))
        throw DbError(3078, "No se encuentra la tabla o consulta de entrada: " + source);
    impl->load();
    return Recordset(std::move(impl));
}

// Every member goes through this check, so a closed or moved-from recordset throws 3420.
static Recordset::Impl &check(const std::unique_ptr<Recordset::Impl> &d)
{
    if (!d) throw DbError(3420, "El objeto ya no es válido: el conjunto de registros está cerrado");
    return *d;
}

RecordsetType Recordset::type() const { return check(d).type; }
bool Recordset::isOpen() const { return d != nullptr; }
void Recordset::close() { d.reset(); }

bool Recordset::eof() const
{
    auto &r = check(d);
    if (r.currentDeleted) return false;   // a deleted row stays current until the next move
    // After moveNext past the last of 3 rows, pos is 3 and eofFlag is set.
    return r.rows.empty() || r.eofFlag || (!r.bofFlag && r.pos >= r.count());
}

bool Recordset::bof() const
{
    auto &r = check(d);
    if (r.currentDeleted) return false;
    return r.rows.empty() || r.bofFlag;
}

// Throws on an empty set. A pending edit is dropped without being written.
void Recordset::moveFirst()
{
    auto &r = check(d);
    if (r.rows.empty()) throw DbError(err::NoCurrentRecord, "No hay un registro activo");
    r.editMode = Impl::Edit::None;
    r.goTo(0);
}

void Recordset::moveLast()
{
    auto &r = check(d);
    if (r.rows.empty()) throw DbError(err::NoCurrentRecord, "No hay un registro activo");
    r.editMode = Impl::Edit::None;
    r.goTo(r.count() - 1);
}

// Example for a 3-row set at pos 2: the move sets pos 3 and eofFlag. After deleting the row at pos
// 1, pos 1 already names the former third row, so the move only clears the deleted state. From
// before the first row, the move goes to pos 0.
void Recordset::moveNext()
{
    auto &r = check(d);
    if (eof()) throw DbError(err::NoCurrentRecord, "No hay un registro activo");
    r.editMode = Impl::Edit::None;
    if (r.currentDeleted) {          // the rows after a deleted one moved up into its place
        r.currentDeleted = false;
        r.bofFlag = false;
    } else if (r.bofFlag) {
        r.bofFlag = false;
        r.pos = 0;
        return;
    } else {
        ++r.pos;
    }
    if (r.pos >= r.count()) {
        r.pos = r.count();
        r.eofFlag = true;
    }
}

// After a deletion, pos names the row that followed the deleted one, so decrementing lands on the
// row before it. From EOF the move goes to the last row. Moving back from row 0 gives pos -1 and
// bofFlag.
void Recordset::movePrevious()
{
    auto &r = check(d);
    if (bof()) throw DbError(err::NoCurrentRecord, "No hay un registro activo");
    r.editMode = Impl::Edit::None;
    r.currentDeleted = false;
    if (r.eofFlag) {
        r.eofFlag = false;
        r.pos = r.count() - 1;
        return;
    }
    --r.pos;
    if (r.pos < 0) {
        r.pos = -1;
        r.bofFlag = true;
    }
}

int Recordset::recordCount() const { return check(d).count(); }

// Also -1 on a deleted row.
int Recordset::absolutePosition() const
{
    auto &r = check(d);
    return r.hasCurrent() && !r.currentDeleted ? r.pos : -1;
}

// Valid positions run from 0 to count() - 1.
void Recordset::setAbsolutePosition(int pos)
{
    auto &r = check(d);
    if (pos < 0 || pos >= r.count()) throw DbError(err::NoCurrentRecord, "No hay un registro activo");
    r.editMode = Impl::Edit::None;
    r.goTo(pos);
}

int Recordset::fieldCount() const { return static_cast<int>(check(d).names.size()); }

std::string Recordset::fieldName(int index) const
{
    auto &r = check(d);
    if (index < 0 || index >= static_cast<int>(r.names.size()))
        throw DbError(err::ItemNotFound, "Elemento no encontrado en esta colección");
    return r.names[static_cast<size_t>(index)];
}

int Recordset::fieldIndex(const std::string &name) const { return indexOf(check(d).names, name); }

// The reference points into the recordset's own storage and stays valid only until that storage
// changes.
const Value &Recordset::field(int index) const
{
    auto &r = check(d);
    if (index < 0 || index >= static_cast<int>(r.names.size()))
        throw DbError(err::ItemNotFound, "Elemento no encontrado en esta colección");
    // While adding or editing, reads come from the buffer, even when no row is current.
    if (r.editMode != Impl::Edit::None) return r.buffer[static_cast<size_t>(index)];
    r.requireCurrent();
    return r.rows[static_cast<size_t>(r.pos)][static_cast<size_t>(index)];
}

const Value &Recordset::field(const std::string &name) const
{
    int i = fieldIndex(name);
    if (i < 0) throw DbError(err::ItemNotFound, "Elemento no encontrado en esta colección: " + name);
    return field(i);
}

void Recordset::setField(int index, const Value &v)
{
    auto &r = check(d);
    // Requires addNew or edit first.
    if (r.editMode == Impl::Edit::None)
        throw DbError(err::UpdateWithoutEdit, "Actualizar o CancelarActualización sin AgregarNuevo o Modificar");
    if (index < 0 || index >= static_cast<int>(r.names.size()))
        throw DbError(err::ItemNotFound, "Elemento no encontrado en esta colección");
    // Computed columns and those of other tables are refused with 3164.
    if (r.origins[static_cast<size_t>(index)].empty())
        throw DbError(3164, "No se puede actualizar el campo: " + r.names[static_cast<size_t>(index)]);
    r.buffer[static_cast<size_t>(index)] = v;
    // Marks the column for update to write.
    r.dirty[static_cast<size_t>(index)] = true;
}

void Recordset::setField(const std::string &name, const Value &v)
{
    int i = fieldIndex(name);
    if (i < 0) throw DbError(err::ItemNotFound, "Elemento no encontrado en esta colección: " + name);
    setField(i, v);
}

// The returned Row refers to the recordset's vectors rather than copying them, so it is valid only
// until the recordset changes or closes.
Row Recordset::currentRow() const
{
    auto &r = check(d);
    if (r.editMode != Impl::Edit::None) return Row(r.names, r.buffer);
    r.requireCurrent();
    return Row(r.names, r.rows[static_cast<size_t>(r.pos)]);
}

// Needs no current row. The buffer starts all NULL with nothing dirty, and an edit in progress is
// discarded.
void Recordset::addNew()
{
    auto &r = check(d);
    r.requireUpdatable();
    r.editMode = Impl::Edit::Adding;
    r.buffer.assign(r.names.size(), Value());
    r.dirty.assign(r.names.size(), false);
}

// original keeps the values as read, so update can tell whether another writer changed the row.
void Recordset::edit()
{
    auto &r = check(d);
    r.requireUpdatable();
    r.requireCurrent();
    r.buffer = r.rows[static_cast<size_t>(r.pos)];
    r.original = r.buffer;
    r.dirty.assign(r.names.size(), false);
    r.editMode = Impl::Edit::Editing;
}

bool Recordset::editing() const { return check(d).editMode != Impl::Edit::None; }

// Only the mode is reset. The buffer stays until the next addNew or edit.
void Recordset::cancelUpdate()
{
    auto &r = check(d);
    if (r.editMode == Impl::Edit::None)
        throw DbError(err::UpdateWithoutEdit, "Actualizar o CancelarActualización sin AgregarNuevo o Modificar");
    r.editMode = Impl::Edit::None;
}

void Recordset::update()
{
    auto &r = check(d);
    if (r.editMode == Impl::Edit::None)
        throw DbError(err::UpdateWithoutEdit, "Actualizar o CancelarActualización sin AgregarNuevo o Modificar");
    sqlite3 *h = r.db->handle();
    if (!h) throw DbError(3420, "El objeto ya no es válido: la base de datos está cerrada");

    // Only dirty columns are listed, so unset columns take the table's defaults. Setting only
    // nombre gives INSERT INTO t (nombre) VALUES (?), and with no dirty columns the statement uses
    // DEFAULT VALUES.
    if (r.editMode == Impl::Edit::Adding) {
        std::string cols, marks;
        Params values;
        for (size_t i = 0; i < r.names.size(); ++i) {
            if (!r.dirty[i]) continue;
            cols += (cols.empty() ? "" : ", ") + detail::quoteIdentifier(r.origins[i]);
            marks += marks.empty() ? "?" : ", ?";
            values.push_back(r.buffer[i]);
        }
        std::string sql = "INSERT INTO " + detail::quoteIdentifier(r.table) +
                          (cols.empty() ? " DEFAULT VALUES" : " (" + cols + ") VALUES (" + marks + ")");
        Stmt s(*r.db, sql);
        s.bindAll(values);
        s.step(Op::Insert);
        // The id of the row just inserted on this connection.
        long long id = sqlite3_last_insert_rowid(h);
        bool found = false;
        // Re-read, so that the cached row holds what the engine stored, defaults included. If the
        // re-read finds nothing, the buffer is kept instead.
        std::vector<Value> stored = r.readRow(id, found);
        // A new row joins the end of the set; the position stays where it was.
        r.rows.push_back(found ? stored : r.buffer);
        r.rowids.push_back(id);
        // The first row of an empty set becomes current. At EOF the position stays at EOF: with 2
        // rows, pos is 2; after the add there are 3 rows, pos stays 2 (count - 1) and eofFlag
        // stays set.
        if (r.rows.size() == 1) r.toFirst();
        else if (r.eofFlag && r.pos >= r.count() - 1) r.pos = r.count() - 1, r.eofFlag = true;
        r.editMode = Impl::Edit::None;
        return;
    }

    // Edit: the row must still be there and unchanged by anyone else since it was read. Outside
    // a transaction the check and the write are one step, so no other program writes between.
    ImplicitWrite write(*r.db);
    // Moves reset the edit mode, so pos still names the row edit() read.
    long long id = r.rowids[static_cast<size_t>(r.pos)];
    bool found = false;
    // The row is read inside the write transaction, so the check and the write see the same row.
    std::vector<Value> now = r.readRow(id, found);
    // The edit is dropped, and the thrown error makes the ImplicitWrite destructor roll back its
    // transaction.
    if (!found) {
        r.editMode = Impl::Edit::None;
        throw DbError(err::RecordDeleted, "El registro fue eliminado");
    }
    // Only base columns are compared, since computed ones read as NULL. On a mismatch, the cached
    // row takes the stored values so the caller sees the other writer's data.
    for (size_t i = 0; i < now.size(); ++i)
        if (!r.origins[i].empty() && !sameStored(now[i], r.original[i])) {
            r.editMode = Impl::Edit::None;
            r.rows[static_cast<size_t>(r.pos)] = now;
            throw DbError(err::ChangedByOther, "Otro usuario cambió los datos al mismo tiempo");
        }
    std::string sets;
    Params values;
    // With no dirty column, no UPDATE runs, but the row is still re-read and the transaction
    // committed.
    for (size_t i = 0; i < r.names.size(); ++i) {
        if (!r.dirty[i]) continue;
        sets += (sets.empty() ? "" : ", ") + detail::quoteIdentifier(r.origins[i]) + " = ?";
        values.push_back(r.buffer[i]);
    }
    if (!sets.empty()) {
        values.push_back(Value(id));
        Stmt s(*r.db, "UPDATE " + detail::quoteIdentifier(r.table) + " SET " + sets + " WHERE rowid = ?");
        s.bindAll(values);
        s.step(Op::Update);
    }
    // Re-read before commit, so the cached row matches what was stored under the same lock.
    std::vector<Value> stored = r.readRow(id, found);
    write.commit();
    r.rows[static_cast<size_t>(r.pos)] = found ? stored : r.buffer;
    r.editMode = Impl::Edit::None;
}

// Deletes only the row with the current row id, and only from the database and the cache. Example:
// with 3 rows at pos 1, after the delete there are 2 rows and pos 1 indexes the former third row,
// yet field() throws RecordDeleted until a move.
void Recordset::deleteCurrent()
{
    auto &r = check(d);
    r.requireUpdatable();
    r.requireCurrent();
    r.editMode = Impl::Edit::None;
    long long id = r.rowids[static_cast<size_t>(r.pos)];
    Stmt s(*r.db, "DELETE FROM " + detail::quoteIdentifier(r.table) + " WHERE rowid = ?");
    s.bind(1, Value(id));
    s.step(Op::Delete);
    r.rows.erase(r.rows.begin() + r.pos);
    r.rowids.erase(r.rowids.begin() + r.pos);
    r.currentDeleted = true;
}

// Drops any edit, re-reads every row in the current index order and goes to the first row.
void Recordset::requery() { check(d).load(); }

void Recordset::setIndex(const std::string &indexName)
{
    auto &r = check(d);
    if (r.type != RecordsetType::Table)
        throw DbError(3251, "La operación no es válida para este tipo de objeto");
    Stmt s(*r.db, "SELECT name FROM pragma_index_info(?) ORDER BY seqno");
    s.bind(1, indexName);
    std::vector<std::string> cols;
    while (s.step(Op::Read)) cols.push_back(s.column(0).toString());
    if (cols.empty()) throw DbError(3015, "'" + indexName + "' no es un índice de esta tabla");
    r.indexName = indexName;
    r.indexColumns = cols;
    // Reloads the rows in the index order and goes to the first row.
    r.load();
}

void Recordset::seek(const std::string &op, const std::vector<Value> &keys)
{
    auto &r = check(d);
    if (r.type != RecordsetType::Table || r.indexColumns.empty())
        throw DbError(3251, "La operación no es válida para este tipo de objeto");
    // Only these five operators are accepted. keys may cover a leading part of the index columns,
    // but no more than all of them.
    static const char *ops[] = {"=", ">=", ">", "<=", "<"};
    if (std::find(std::begin(ops), std::end(ops), op) == std::end(ops) || keys.empty() ||
        keys.size() > r.indexColumns.size())
        throw DbError(3019, "Operación no válida sin un índice actual");
    std::string lhs, rhs, order;
    // For "<" and "<=" the rows are ordered descending, so LIMIT 1 picks the nearest row below the
    // key. With keys (10) and op "<" on column n, the query selects the largest n under 10.
    bool descending = op[0] == '<';
    for (size_t i = 0; i < keys.size(); ++i) {
        lhs += (i ? ", " : "") + detail::quoteIdentifier(r.indexColumns[i]);
        rhs += i ? ", ?" : "?";
    }
    for (size_t i = 0; i < r.indexColumns.size(); ++i)
        order += (i ? ", " : "") + detail::quoteIdentifier(r.indexColumns[i]) + (descending ? " DESC" : "");
    // Queries the table itself rather than the cached rows, so a row written after load can be
    // found.
    std::string sql = "SELECT rowid FROM " + detail::quoteIdentifier(r.source) + " WHERE (" + lhs + ") " + op + " (" +
                      rhs + ") ORDER BY " + order + " LIMIT 1";
    Stmt s(*r.db, sql);
    s.bindAll(keys);
    // When no row qualifies, noMatch is set and the position is unchanged.
    r.noMatch = !s.step(Op::Read);
    if (r.noMatch) return;
    long long id = s.column(0).toInt();
    int p = r.positionOf(id);
    if (p < 0) {   // written by someone else since the table was read
        r.load();
        p = r.positionOf(id);
    }
    // A row still missing after the reload counts as no match.
    if (p < 0) {
        r.noMatch = true;
        return;
    }
    r.editMode = Impl::Edit::None;
    r.goTo(p);
}

namespace {
// Scans the cached rows, not the database, handing the predicate each row in place. The edit is
// dropped even when nothing matches. With no match, the position is unchanged and noMatch is set.
void find(Recordset::Impl &r, const std::function<bool(const Row &)> &criteria, int start, int step)
{
    r.editMode = Recordset::Impl::Edit::None;
    for (int i = start; i >= 0 && i < r.count(); i += step) {
        if (criteria(Row(r.names, r.rows[static_cast<size_t>(i)]))) {
            r.noMatch = false;
            r.goTo(i);
            return;
        }
    }
    r.noMatch = true;
}
} // namespace

void Recordset::findFirst(const std::function<bool(const Row &)> &criteria) { find(check(d), criteria, 0, 1); }
// Scans backward from the last row.
void Recordset::findLast(const std::function<bool(const Row &)> &criteria) { find(check(d), criteria, check(d).count() - 1, -1); }

void Recordset::findNext(const std::function<bool(const Row &)> &criteria)
{
    auto &r = check(d);
    // After a deletion, pos already names the following row, so the scan starts there. Before the
    // first row, it starts at 0. At EOF, pos equals count(), so nothing is scanned and noMatch is
    // set.
    int start = r.currentDeleted ? r.pos : (r.bofFlag ? 0 : r.pos + 1);
    find(r, criteria, start, 1);
}

bool Recordset::noMatch() const { return check(d).noMatch; }

} // namespace db
