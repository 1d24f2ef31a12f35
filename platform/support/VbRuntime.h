// Number conversions of the original run time that the programs rely on: Val, IsNumeric,
// whole-number rounding and numeric Format, all independent of the desktop's locale.
#pragma once

#include <string>
#include <string_view>

namespace vb {

// The number at the start of a text. Blanks, tabs and line feeds are ignored wherever they
// stand ("1 0" reads 10); reading stops at the first character that cannot continue the
// number ("12ab" reads 12, "1,5" reads 1); a text without a leading number reads 0.
// Accepts one sign, digits, one point and an exponent written with E or D.
double Val(std::string_view text);

// True when the whole text, blanks around it aside, is a number: an optional sign, digits
// (with "," between digits of the whole part), an optional point with decimals and an
// optional exponent. "", "-" and "1 0" are not numbers.
bool IsNumeric(std::string_view text);

// Rounds to the nearest whole number, a half going to the even neighbour (2.5 -> 2, 3.5 -> 4).
double RoundHalfEven(double value);

// Whole-number conversions with that rounding; a result outside the type's range
// (16-bit for CInt, 32-bit for CLng) throws std::overflow_error.
int CInt(double value);
long CLng(double value);

// Formats a number with a pattern of '#' (optional digit), '0' (required digit), ','
// (thousands grouping in the whole part) and '.' (decimal point), as "###,###,###,###,##0"
// or "#,##0.00". The value is rounded to the pattern's decimals with halves away from zero;
// the output always uses "," for grouping and "." for decimals; a negative value that does
// not round to zero starts with "-".
std::string Format(double value, std::string_view pattern);

// Text without the blanks (spaces) at either end, as the run time's Trim.
std::string Trim(std::string_view text);

} // namespace vb
