// Windows-1252 and UTF-8 conversions.
#include "Ansi.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace vb {

namespace {

// Unicode of the bytes 0x80 to 0x9F; the rest of the code page is Latin-1.
constexpr std::array<char16_t, 32> Alto = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Code points below 0x80, and from 0xA0 to 0xFF, map to the same byte: U+00E9 becomes 0xE9. Any
// other code point is searched for in Alto, where index i stands for byte 0x80 + i. A code point
// not found there becomes '?'.
char aByte(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (size_t i = 0; i < Alto.size(); ++i)
        if (Alto[i] == c) return static_cast<char>(0x80 + i);
    return '?';
}

} // namespace

// Returns the sequence's length (1 to 4) with its code point in c, or 0 when the bytes at i form
// no valid sequence. s[i] is read without a check, so i must be below s.size(). For C3 A9, b =
// 0xC3 gives n = 2 and c = 0x03, and then c = (0x03 << 6) | 0x29 = 0xE9.
size_t Secuencia_Utf8(std::string_view s, size_t i, char32_t &c)
{
    const auto b = static_cast<unsigned char>(s[i]);
    size_t n;
    if (b < 0x80) { c = b; return 1; }
    if ((b & 0xE0) == 0xC0) { n = 2; c = b & 0x1F; }
    else if ((b & 0xF0) == 0xE0) { n = 3; c = b & 0x0F; }
    else if ((b & 0xF8) == 0xF0) { n = 4; c = b & 0x07; }
    else return 0;
    // A lead byte whose continuation bytes run past the end is invalid, not read beyond the view.
    if (i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        const auto t = static_cast<unsigned char>(s[i + k]);
        if ((t & 0xC0) != 0x80) return 0;
        c = (c << 6) | (t & 0x3F);
    }
    // For example, C0 80 decodes to 0, which is below 0x80.
    if ((n == 2 && c < 0x80) || (n == 3 && c < 0x800) || (n == 4 && c < 0x10000)) return 0;   // overlong
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return 0;   // a surrogate, or past Unicode
    return n;
}

namespace {

// Walks text that should be UTF-8: plain ASCII runs are copied as they stand, each whole sequence
// goes to `secuencia` (its bytes and its code point) and each byte that starts none to `suelto`.
template <class Secuencia, class Suelto>
void Recorre_Utf8(std::string &destino, std::string_view bytes, Secuencia secuencia, Suelto suelto)
{
    size_t i = 0;
    while (i < bytes.size()) {
        // Eight bytes at a time while none has its high bit set.
        size_t j = i;
        // memcpy avoids an unaligned load. The mask has the high bit set in each of its eight
        // bytes, so byte order does not matter.
        for (std::uint64_t ocho; j + 8 <= bytes.size(); j += 8) {
            std::memcpy(&ocho, bytes.data() + j, 8);
            if (ocho & 0x8080808080808080ULL) break;
        }
        while (j < bytes.size() && static_cast<unsigned char>(bytes[j]) < 0x80) ++j;
        destino.append(bytes.data() + i, j - i);
        i = j;
        if (i >= bytes.size()) break;
        char32_t c = 0;
        const size_t n = Secuencia_Utf8(bytes, i, c);
        if (n == 0) {
            // Only one byte is consumed, so the byte after an invalid lead is examined again on
            // its own.
            suelto(destino, bytes[i++]);
        } else {
            secuencia(destino, bytes.substr(i, n), c);
            i += n;
        }
    }
}

} // namespace

// Bytes that do not form valid UTF-8 are copied unchanged. Code points the code page lacks become
// '?'.
void Agrega_Ansi(std::string &destino, std::string_view utf8)
{
    Recorre_Utf8(
        destino, utf8, [](std::string &d, std::string_view, char32_t c) { d += aByte(c); },
        [](std::string &d, char b) { d += b; });
}

std::string A_Ansi(std::string_view utf8)
{
    std::string s;
    // Each sequence yields one byte, so the output is never longer than the input.
    s.reserve(utf8.size());
    Agrega_Ansi(s, utf8);
    return s;
}

std::string De_Ansi(std::string_view ansi)
{
    std::string s;
    // Each byte of 0x80 and above grows to two or three UTF-8 bytes, so the extra eighth is only
    // an estimate.
    s.reserve(ansi.size() + ansi.size() / 8);
    for (char ch : ansi) {
        const auto b = static_cast<unsigned char>(ch);
        if (b < 0x80) s += ch;
        else if (b < 0xA0) Agrega_Utf8(s, Alto[b - 0x80]);
        else Agrega_Utf8(s, b);
    }
    return s;
}

// Returns true only when there is at least one valid multibyte sequence and no invalid byte. Empty
// or pure-ASCII input returns false.
bool Es_Utf8(std::string_view bytes)
{
    bool multibyte = false;
    for (size_t i = 0; i < bytes.size();) {
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            ++i;
            continue;
        }
        char32_t c = 0;
        const size_t n = Secuencia_Utf8(bytes, i, c);
        if (n == 0) return false;
        multibyte = true;
        i += n;
    }
    return multibyte;
}

// Valid sequences are kept as they are, and each stray byte is decoded as Windows-1252. In
// "caf\xE9", the byte 0xE9 announces three bytes but ends the text, so it becomes C3 A9.
std::string De_Utf8(std::string_view bytes)
{
    std::string s;
    s.reserve(bytes.size());
    Recorre_Utf8(
        s, bytes, [](std::string &d, std::string_view secuencia, char32_t) { d.append(secuencia); },
        [](std::string &d, char b) { d += De_Ansi(std::string_view(&b, 1)); });
    return s;
}

// An invalid byte counts as one character, the same step Medio uses.
size_t Largo(std::string_view utf8)
{
    size_t n = 0;
    for (size_t i = 0; i < utf8.size();) {
        char32_t c = 0;
        const size_t k = Secuencia_Utf8(utf8, i, c);
        i += k ? k : 1;
        ++n;
    }
    return n;
}

// When desde is past the end, the result is empty. cuantos larger than what remains takes the rest
// of the text.
std::string Medio(std::string_view utf8, size_t desde, size_t cuantos)
{
    size_t i = 0, n = 0;
    auto avanza = [&] {
        char32_t c = 0;
        const size_t k = Secuencia_Utf8(utf8, i, c);
        i += k ? k : 1;
    };
    while (i < utf8.size() && n < desde) { avanza(); ++n; }
    const size_t inicio = i;
    n = 0;
    while (i < utf8.size() && n < cuantos) { avanza(); ++n; }
    return std::string(utf8.substr(inicio, i - inicio));
}

// The number of bytes follows the range: 1 below 0x80, 2 below 0x800, 3 below 0x10000, and 4
// otherwise.
void Agrega_Utf8(std::string &destino, char32_t c)
{
    if (c < 0x80) {
        destino += static_cast<char>(c);
    } else if (c < 0x800) {
        destino += static_cast<char>(0xC0 | (c >> 6));
        destino += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        destino += static_cast<char>(0xE0 | (c >> 12));
        destino += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        destino += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        destino += static_cast<char>(0xF0 | (c >> 18));
        destino += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        destino += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        destino += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// mayor_primero selects big-endian byte order. A lone or misordered surrogate, and a trailing odd
// byte, each become U+FFFD.
std::string De_Utf16(std::string_view bytes, bool mayor_primero)
{
    constexpr char32_t Reemplazo = 0xFFFD;
    auto unidad = [&](size_t i) -> char32_t {
        const auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
        return mayor_primero ? char32_t(a) << 8 | b : char32_t(b) << 8 | a;
    };
    std::string s;
    s.reserve(bytes.size() / 2 + bytes.size() / 16);
    size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2) {
        const char32_t u = unidad(i);
        if (u < 0xD800 || u > 0xDFFF) {
            Agrega_Utf8(s, u);
        } else if (u <= 0xDBFF && i + 3 < bytes.size() && unidad(i + 2) >= 0xDC00 && unidad(i + 2) <= 0xDFFF) {
            // For D83D DE00: 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            Agrega_Utf8(s, 0x10000 + ((u - 0xD800) << 10) + (unidad(i + 2) - 0xDC00));
            // Skips the low surrogate. The loop adds the other 2.
            i += 2;
        } else {
            Agrega_Utf8(s, Reemplazo);
        }
    }
    if (i < bytes.size()) Agrega_Utf8(s, Reemplazo);
    return s;
}

} // namespace vb
