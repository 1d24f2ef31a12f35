// The record check number: six digits computed from a row's own columns before it is written.
#include "cNumero.h"

#include "VbRuntime.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

namespace {

// The text of a column as it enters the stamp: numbers in plain decimal notation without
// grouping, text without surrounding blanks, Null as the empty text.
std::string columnText(const db::Value &v)
{
    if (v.isNull()) return {};
    if (v.isInteger() || v.isDouble()) return v.toString();
    return vb::Trim(v.toString());
}

// The numeric value of a column's text; a text that is not a number counts as 0.
double numericValue(const std::string &text)
{
    if (!vb::IsNumeric(text)) return 0;
    std::string plain;
    for (char c : text)
        if (c != ',') plain += c;
    return vb::Val(plain);
}

// A fixed, explicitly written mixing (32-bit FNV-1a over the bytes, a separator after each
// column, then a final avalanche), so that every program computes the same digits.
class Mixer {
public:
    explicit Mixer(unsigned char tag) { add(tag); }
    void add(unsigned char byte)
    {
        h_ ^= byte;
        h_ *= 16777619u;
    }
    void addColumn(const std::string &text)
    {
        for (char c : text) add(static_cast<unsigned char>(c));
        add(0x1F);
    }
    // Three digits, leading zeros included.
    std::string digits() const
    {
        std::uint32_t h = h_;
        h ^= h >> 16;
        h *= 0x85EBCA6Bu;
        h ^= h >> 13;
        h *= 0xC2B2AE35u;
        h ^= h >> 16;
        const unsigned v = h % 1000u;
        return {static_cast<char>('0' + v / 100), static_cast<char>('0' + v / 10 % 10), static_cast<char>('0' + v % 10)};
    }

private:
    std::uint32_t h_ = 2166136261u;
};

// `count` is the number of columns before cNumero; `at` reads column i.
std::string stamp(int count, int n, const std::function<const db::Value &(int)> &at)
{
    const int leading = std::max(0, std::min(n, count));
    Mixer first('N'), second('T');
    for (int i = 0; i < leading; ++i) first.addColumn(db::Value(numericValue(columnText(at(i)))).toString());
    for (int i = leading; i < count; ++i) second.addColumn(columnText(at(i)));
    return first.digits() + second.digits();
}

} // namespace

std::string Calcula_cNumero(const db::Recordset &rs, int n)
{
    return stamp(std::max(0, rs.fieldCount() - 1), n, [&rs](int i) -> const db::Value & { return rs.field(i); });
}

std::string Calcula_cNumero(const std::vector<db::Value> &row, int n)
{
    const int count = std::max(0, static_cast<int>(row.size()) - 1);
    return stamp(count, n, [&row](int i) -> const db::Value & { return row[static_cast<size_t>(i)]; });
}

void Define_cNumero(db::Database &database)
{
    database.defineFunction("cnumero", [](const std::vector<db::Value> &args) -> db::Value {
        if (args.empty()) return {};
        // The columns, then the place of cNumero itself, which is never read.
        std::vector<db::Value> row(args.begin() + 1, args.end());
        row.emplace_back();
        return Calcula_cNumero(row, static_cast<int>(args.front().toInt()));
    });
}
