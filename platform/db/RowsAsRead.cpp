// The rows a window read when it loaded them, compared with the stored ones at its save.
#include "RowsAsRead.h"
#include "Internal.h"
#include "Statement.h"

#include <algorithm>
#include <cstdio>

namespace db {

namespace {
// One value in a text that tells Null, text and number apart; numbers that the engine would
// store alike give the same text.
void append(std::string &row, const Value &v)
{
    // Each value ends in '|', so a row's text is its values in column order. Null gives "N|", the
    // text "ab" gives "T2:ab|", and both the integer 5 and the real 5.0 give "D5|".
    if (v.isNull()) {
        row += 'N';
    } else if (v.isText()) {
        row += 'T';
        // The length prefix marks where the text ends, so a text that itself holds '|' or ':'
        // cannot be read as a value boundary.
        row += std::to_string(v.toString().size());
        row += ':';
        row += v.toString();
    } else {
        char number[40];
        // Seventeen significant digits give back every double exactly, so two different stored
        // numbers never print alike.
        std::snprintf(number, sizeof number, "D%.17g", v.toDouble());
        row += number;
    }
    row += '|';
}
} // namespace

RowsAsRead RowsAsRead::read(Database &database, std::string select, Params params,
                            const std::function<void(const Row &)> &each)
{
    RowsAsRead r;
    // The rows are read before select and params are moved into the members, since rowsOf still
    // uses them.
    r.rows_ = rowsOf(database, select, params, {}, each);
    r.select_ = std::move(select);
    r.params_ = std::move(params);
    r.read_ = true;
    return r;
}

RowsAsRead RowsAsRead::readDigests(Database &database, const std::string &table, const std::string &where,
                                   Params params, const std::function<void()> &begun)
{
    std::string columns;
    for (const std::string &c : database.columnNames(table))
        columns += (columns.empty() ? "" : ", ") + detail::quoteIdentifier(c);
    RowsAsRead r;
    // The where text is appended right after "WHERE", so it must begin with a blank. Each row
    // gives one column.
    r.select_ = "SELECT row_digest(" + columns + ") FROM " + detail::quoteIdentifier(table) + " WHERE" + where;
    r.params_ = std::move(params);
    r.rows_ = rowsOf(database, r.select_, r.params_, begun);
    r.read_ = true;
    return r;
}

std::vector<std::string> RowsAsRead::rowsOf(Database &database, const std::string &select, const Params &params,
                                            const std::function<void()> &begun,
                                            const std::function<void(const Row &)> &each)
{
    Statement s(database, select);
    std::vector<std::string> rows;
    // begun runs once the first step has been taken, and it runs even when the query gives no row.
    bool hay = s.query(params);
    if (begun) begun();
    std::vector<std::string> names;
    if (each)
        for (int i = 0; i < s.columnCount(); ++i) names.push_back(s.columnName(i));
    std::vector<Value> values;
    for (; hay; hay = s.next()) {
        std::string row;
        values.clear();
        for (int i = 0; i < s.columnCount(); ++i) {
            const Value v = s.column(i);
            append(row, v);
            if (each) values.push_back(v);
        }
        if (each) each(Row(names, values));
        rows.push_back(std::move(row));
    }
    // Sorting makes the comparison ignore row order, and duplicates stay. For example, two equal
    // rows count as two.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void RowsAsRead::requireUnchanged(Database &database) const
{
    if (!read_) return;
    // Any row added, deleted or changed makes the sorted lists differ. For example, {"D1|","D2|"}
    // compared with {"D1|"} throws.
    if (rowsOf(database, select_, params_) != rows_) throwChanged();
}

void RowsAsRead::requireUnchangedUnlessGone(Database &database) const
{
    if (!read_) return;
    const std::vector<std::string> now = rowsOf(database, select_, params_);
    // std::includes needs both lists sorted, and rowsOf sorts both. For example, rows_
    // {"D1|","D2|"} with now {"D2|"} passes, while now {"D3|"} throws.
    if (!std::includes(rows_.begin(), rows_.end(), now.begin(), now.end())) throwChanged();
}

void RowsAsRead::throwChanged()
{
    throw DbError(err::ChangedByOther, "Otro usuario cambió los datos al mismo tiempo");
}

} // namespace db
