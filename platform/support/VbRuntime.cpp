// Number conversions of the original run time: Val, IsNumeric, rounding and Format.
#include "VbRuntime.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace vb {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
// The run time also writes an exponent with D, so Val("1D3") builds "1e3" and reads 1000, just as
// "1E3" does.
bool isExponentMark(char c) { return c == 'e' || c == 'E' || c == 'd' || c == 'D'; }

// Converts a plain number "[-]digits[.digits][e[-]digits]" without the locale.
double parsePlain(const std::string &s)
{
    double d = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), d);
    // from_chars leaves `d` untouched when out of range, so the result is read from the text
    // itself. Val always writes the exponent mark as a lowercase 'e', and an exponent starting
    // with '-' means too small: "1e-400" gives 0 and "-1e400" gives -infinity.
    if (r.ec == std::errc::result_out_of_range) {
        // Too large: infinite with its sign; too small: zero.
        const size_t e = s.find('e');
        const bool tiny = e != std::string::npos && e + 1 < s.size() && s[e + 1] == '-';
        const bool negative = !s.empty() && s[0] == '-';
        if (tiny) return negative ? -0.0 : 0.0;
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    }
    return d;
}

// The digits of |value| in plain decimal notation, as few as read back to the same number.
std::string plainDigits(double value)
{
    char buf[400];
    // Without a precision, to_chars writes the shortest digits that read back to the same double,
    // so 2.675 gives "2.675" rather than its longer binary expansion. The widest fixed form (309
    // whole digits or 324 decimals) fits in 400 characters.
    auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::fixed);
    return std::string(buf, r.ptr);
}

// Adds one unit to the last digit of a digit string, carrying leftwards.
void incrementDigits(std::string &digits)
{
    // Trailing 9s turn to 0 until a lower digit takes the carry; "999" becomes "000" and then
    // "1000" by the insert below.
    for (size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

} // namespace

double Val(std::string_view text)
{
    // Blanks, tabs and line feeds do not count anywhere in the text.
    std::string s;
    s.reserve(text.size());
    // Only blank, tab and line feed are dropped, anywhere, so "- 5" reads -5 and "1 0" reads 10; a
    // carriage return is kept and stops the reading.
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n') s += c;

    std::string number;
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        if (s[i] == '-') number += '-';
        ++i;
    }
    bool digits = false;
    while (i < s.size() && isDigit(s[i])) { number += s[i++]; digits = true; }
    if (i < s.size() && s[i] == '.') {
        number += '.';
        ++i;
        while (i < s.size() && isDigit(s[i])) { number += s[i++]; digits = true; }
    }
    // A text with no digit before the exponent, such as "." or "-e5", reads 0 before any exponent
    // is looked at.
    if (!digits) return 0;
    if (i < s.size() && isExponentMark(s[i])) {
        size_t j = i + 1;
        std::string exponent = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) {
            if (s[j] == '-') exponent += '-';
            ++j;
        }
        bool expDigits = false;
        while (j < s.size() && isDigit(s[j])) { exponent += s[j++]; expDigits = true; }
        // An exponent mark without digits is left out, so "12e" and "3E+" read 12 and 3.
        if (expDigits) number += exponent;
    }
    // "5." is passed on as "5".
    if (number.back() == '.') number.pop_back();
    if (number == "-") return 0;
    return parsePlain(number);
}

bool IsNumeric(std::string_view text)
{
    size_t b = 0, e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
    std::string_view s = text.substr(b, e - b);

    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    bool digits = false;
    // A comma is taken only between two digits: "1,000" and even "1,2" pass, while ",5", "1," and
    // "1,,0" stop here and fail.
    while (i < s.size() && (isDigit(s[i]) || (s[i] == ',' && digits && i + 1 < s.size() && isDigit(s[i + 1])))) {
        digits = digits || isDigit(s[i]);
        ++i;
    }
    // Decimals alone count as digits, so ".5" passes, and so does "5.".
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i])) { ++i; digits = true; }
    }
    if (!digits) return false;
    if (i < s.size() && isExponentMark(s[i])) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        bool expDigits = false;
        while (i < s.size() && isDigit(s[i])) { ++i; expDigits = true; }
        // Unlike Val, an exponent mark needs digits: "1e" is not a number.
        if (!expDigits) return false;
    }
    return i == s.size();
}

double RoundHalfEven(double value)
{
    // Infinity and NaN come back unchanged.
    if (!std::isfinite(value)) return value;
    // floor keeps negative values right: -2.5 gives whole -3 and fraction 0.5, and since -3 is odd
    // the result is -2.
    double whole = std::floor(value);
    const double fraction = value - whole;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
    return whole;
}

int CInt(double value)
{
    const double r = RoundHalfEven(value);
    // Written as a negated range test so that NaN, for which every comparison is false, also
    // throws. 32767.4 gives 32767, but 32767.5 rounds to the even 32768 and throws.
    if (!(r >= -32768.0 && r <= 32767.0)) throw std::overflow_error("Overflow");
    return static_cast<int>(r);
}

long CLng(double value)
{
    const double r = RoundHalfEven(value);
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) throw std::overflow_error("Overflow");
    return static_cast<long>(r);
}

std::string Format(double value, std::string_view pattern)
{
    const size_t point = pattern.find('.');
    const std::string_view wholePattern = pattern.substr(0, point);
    const std::string_view fractionPattern = point == std::string_view::npos ? std::string_view() : pattern.substr(point + 1);
    const bool grouping = wholePattern.find(',') != std::string_view::npos;
    size_t minWhole = 0, minFraction = 0, maxFraction = 0;
    // Every digit place from the leftmost '0' on is shown: "0#" gives "06" for 6.
    const size_t firstZero = wholePattern.find('0');
    // '#' before the first '0' are optional and commas do not count: "#,##0" needs 1 whole digit,
    // "0#" needs 2.
    if (firstZero != std::string_view::npos)
        for (char c : wholePattern.substr(firstZero)) minWhole += c == '0' || c == '#';
    // In the decimals '0' is required and '#' optional: "0.0#" shows 1 or 2 decimals.
    for (char c : fractionPattern) {
        minFraction += c == '0';
        maxFraction += c == '0' || c == '#';
    }

    if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value < 0 ? "-Inf" : "Inf");

    // Round the decimal text of the number, so that 2.675 rounds as it reads.
    const std::string plain = plainDigits(value);
    const size_t dot = plain.find('.');
    std::string whole = plain.substr(0, dot);
    std::string fraction = dot == std::string::npos ? std::string() : plain.substr(dot + 1);
    if (fraction.size() > maxFraction) {
        // Rounding works on the decimal text of |value|, so halves go away from zero. For 2.675
        // with "0.00", the digit after "67" is 5, "267" becomes "268", and the result is "2.68".
        // For 9.995 the carry gives "10000", split into "10" and "00".
        const bool up = fraction[maxFraction] >= '5';
        fraction.resize(maxFraction);
        if (up) {
            std::string all = whole + fraction;
            incrementDigits(all);
            whole = all.substr(0, all.size() - maxFraction);
            fraction = all.substr(all.size() - maxFraction);
        }
    }
    while (fraction.size() > minFraction && fraction.back() == '0') fraction.pop_back();
    while (fraction.size() < minFraction) fraction += '0';

    const size_t firstNonZero = whole.find_first_not_of('0');
    // Leading zeros go, so 0.5 with "#.##" gives ".5", while "0.00" puts the zero back through
    // minWhole.
    whole = firstNonZero == std::string::npos ? std::string() : whole.substr(firstNonZero);
    // Checked after rounding, so -0.001 with "0.00" prints "0.00" without a sign.
    const bool isZero = whole.empty() && fraction.find_first_not_of('0') == std::string::npos;
    while (whole.size() < minWhole) whole.insert(whole.begin(), '0');

    std::string out;
    if (value < 0 && !isZero) out += '-';
    for (size_t i = 0; i < whole.size(); ++i) {
        // A comma goes before each digit whose count of remaining digits is a multiple of 3:
        // "1234567" gives "1,234,567", padded zeros included.
        if (grouping && i > 0 && (whole.size() - i) % 3 == 0) out += ',';
        out += whole[i];
    }
    if (!fraction.empty()) out += '.' + fraction;
    return out;
}

std::string Trim(std::string_view text)
{
    // Only spaces are trimmed, not tabs; a text of spaces alone gives "".
    const size_t b = text.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    const size_t e = text.find_last_not_of(' ');
    return std::string(text.substr(b, e - b + 1));
}

} // namespace vb
