// Conversions of database values as the programs read them.
#include "Value.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace db {

namespace {
// A number in plain decimal notation, as few digits as give it back exactly: 200000 is
// "200000", never "2e+05", and -0 is "0".
std::string doubleText(double d)
{
    if (d == 0) return "0";
    char buf[400];   // the widest double in fixed notation has 309 integer digits
    auto r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::fixed);
    return std::string(buf, r.ptr);
}

// Reads a number from text as the engine converts it: blanks around it allowed,
// anything else makes it 0.
double textNumber(const std::string &s)
{
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return 0;
    size_t e = s.find_last_not_of(" \t");
    std::string t = s.substr(b, e - b + 1);
    char *end = nullptr;
    double d = std::strtod(t.c_str(), &end);
    if (end != t.c_str() + t.size()) return 0;
    return d;
}
} // namespace

std::string Value::toString() const
{
    if (auto p = std::get_if<std::string>(&v_)) return *p;
    if (auto p = std::get_if<std::int64_t>(&v_)) return std::to_string(*p);
    if (auto p = std::get_if<double>(&v_)) return doubleText(*p);
    return {};
}

double Value::toDouble() const
{
    if (auto p = std::get_if<double>(&v_)) return *p;
    if (auto p = std::get_if<std::int64_t>(&v_)) return static_cast<double>(*p);
    if (auto p = std::get_if<std::string>(&v_)) return textNumber(*p);
    return 0;
}

std::int64_t Value::toInt() const
{
    if (auto p = std::get_if<std::int64_t>(&v_)) return *p;
    // Whole-number conversion rounds half to even, as the run time does.
    return static_cast<std::int64_t>(std::nearbyint(toDouble()));
}

} // namespace db
