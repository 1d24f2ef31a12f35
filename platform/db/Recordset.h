// A recordset: rows of a table or query with a current position, editing and look-ups.
#pragma once

#include "DbError.h"
#include "Value.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace db {

class Database;
enum class RecordsetType;
using Params = std::vector<Value>;

// Read access to the current row handed to find predicates.
class Row {
public:
    Row(const std::vector<std::string> &names, const std::vector<Value> &values) : names_(names), values_(values) {}
    const Value &operator[](const std::string &name) const;   // column name without regard to case
    const Value &operator[](int index) const { return values_.at(static_cast<size_t>(index)); }
    int size() const { return static_cast<int>(values_.size()); }
private:
    const std::vector<std::string> &names_;
    const std::vector<Value> &values_;
};

class Recordset {
public:
    Recordset();
    Recordset(Recordset &&) noexcept;
    Recordset &operator=(Recordset &&) noexcept;
    ~Recordset();

    RecordsetType type() const;
    bool isOpen() const;
    void close();

    // Position.
    bool eof() const;
    bool bof() const;
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    int recordCount() const;   // every row of the recordset
    int absolutePosition() const;   // 0-based, -1 when there is no current row
    void setAbsolutePosition(int pos);

    // Columns of the current row (or of the row being added or edited).
    int fieldCount() const;
    std::string fieldName(int index) const;
    int fieldIndex(const std::string &name) const;   // -1 when absent, name without regard to case
    const Value &field(const std::string &name) const;
    const Value &field(int index) const;
    const Value &operator[](const std::string &name) const { return field(name); }
    void setField(const std::string &name, const Value &v);
    void setField(int index, const Value &v);
    Row currentRow() const;

    // Editing (dynaset and table only).
    void addNew();
    void edit();
    void update();       // writes the added or edited row; the position stays where it was
    void cancelUpdate();
    void deleteCurrent();   // the position stays on the deleted row until a move
    bool editing() const;   // true between addNew/edit and update/cancelUpdate

    // Re-runs the query; the position goes to the first row.
    void requery();

    // Table-type: the index the rows are ordered and sought by.
    void setIndex(const std::string &indexName);
    // Seeks the first row whose index key compares with `keys` as `op` says ("=", ">=", ">", "<=", "<").
    void seek(const std::string &op, const std::vector<Value> &keys);
    // Dynaset and snapshot: moves to the first / next row that satisfies `criteria`.
    void findFirst(const std::function<bool(const Row &)> &criteria);
    void findNext(const std::function<bool(const Row &)> &criteria);
    void findLast(const std::function<bool(const Row &)> &criteria);
    bool noMatch() const;

    struct Impl;   // the layer's own; callers never see it

private:
    friend class Database;
    explicit Recordset(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> d;
};

// Jet's text comparison: equal without regard to case, accented letters and Ñ included.
bool textEquals(const std::string &a, const std::string &b);
int textCompare(const std::string &a, const std::string &b);

} // namespace db
