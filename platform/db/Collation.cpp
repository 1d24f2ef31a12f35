// VEKT_NOCASE: text equal without regard to case, accented capitals and Ñ included, and ordered in
// Spanish alphabetical order; LIKE matches with the same folding.
#include "Internal.h"
#include "Recordset.h"

#include <algorithm>
#include <cstdint>

namespace db {

namespace {
// Decodes one UTF-8 character; an invalid byte stands for itself.
char32_t next(const unsigned char *&p, const unsigned char *end)
{
    unsigned char c = *p++;
    if (c < 0x80) return c;
    int extra = (c >= 0xF0) ? 3 : (c >= 0xE0) ? 2 : (c >= 0xC0) ? 1 : 0;
    if (extra == 0 || end - p < extra) return c;
    char32_t cp = c & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
        if ((p[i] & 0xC0) != 0x80) return c;
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    p += extra;
    return cp;
}

char32_t fold(char32_t c)
{
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;          // À..Þ, Ñ included
    if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131) {       // Latin Extended-A pairs
        bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        if (oddUpper) return (c % 2 == 1) ? c + 1 : c;
        return (c % 2 == 0) ? c + 1 : c;
    }
    return c;
}

// The Latin letters of U+00C0..U+017F: the plain letter each sorts as, or 0 for a character that
// is no letter (× and ÷). Ñ stands as "n" here but sorts as a letter of its own.
constexpr char kLatin[] =
    "aaaaaaaceeeeiiiidnooooo\0ouuuuyts"                                   // U+00C0..U+00DF
    "aaaaaaaceeeeiiiidnooooo\0ouuuuyty"                                   // U+00E0..U+00FF
    "aaaaaaccccccccddddeeeeeeeeeegggggggghhhhiiiiiiiiiiiijjkkklllllll"     // U+0100..U+013F
    "lllnnnnnnnnnoooooooorrrrrrssssssssttttttuuuuuuuuuuuuwwyyyzzzzzzs";    // U+0140..U+017F
static_assert(sizeof(kLatin) == 0x17F - 0xC0 + 2);

// Where a character sorts. The letters come after every other character, a to z with ñ between n
// and o; any other character sorts before them by its code point. `c` is folded.
constexpr std::uint32_t kLetters = 0x110000;
constexpr std::uint32_t letterWeight(char base) { return kLetters + 2 * static_cast<std::uint32_t>(base - 'a'); }
constexpr std::uint32_t kEnye = letterWeight('n') + 1;

std::uint32_t weight(char32_t c)
{
    if (c >= 'a' && c <= 'z') return letterWeight(static_cast<char>(c));
    if (c >= 0xC0 && c <= 0x17F) {
        if (c == 0xF1 || c == 0xD1) return kEnye;
        const char base = kLatin[c - 0xC0];
        if (base) return letterWeight(base);
    }
    return c;
}

// The weight of every ASCII byte, capitals folded: read without decoding.
struct AsciiWeights {
    std::uint32_t w[128];
    constexpr AsciiWeights() : w()
    {
        for (unsigned c = 0; c < 128; ++c) {
            const unsigned f = (c >= 'A' && c <= 'Z') ? c + 32 : c;
            w[c] = (f >= 'a' && f <= 'z') ? letterWeight(static_cast<char>(f)) : f;
        }
    }
};
constexpr AsciiWeights kAscii;

// Spanish alphabetical order: characters compare by where they sort, a text that runs out first
// comes first, and two texts that sort alike are ordered by their folded characters ("caceres"
// before "cáceres"). Zero exactly when the folded characters are all equal, so keys and look-ups
// find what they found when texts compared by their folded code points.
int compare(const unsigned char *a, size_t na, const unsigned char *b, size_t nb)
{
    const unsigned char *ea = a + na, *eb = b + nb;
    int tie = 0;
    while (a < ea && b < eb) {
        const unsigned char x = *a, y = *b;
        if ((x | y) < 0x80) {   // plain ASCII: no decoding needed
            ++a;
            ++b;
            if (x == y) continue;
            const std::uint32_t wx = kAscii.w[x], wy = kAscii.w[y];
            if (wx != wy) return wx < wy ? -1 : 1;
            continue;   // one letter in two cases: equal
        }
        const char32_t fx = fold(next(a, ea)), fy = fold(next(b, eb));
        if (fx == fy) continue;
        const std::uint32_t wx = weight(fx), wy = weight(fy);
        if (wx != wy) return wx < wy ? -1 : 1;
        if (tie == 0) tie = fx < fy ? -1 : 1;
    }
    if (a < ea) return 1;
    if (b < eb) return -1;
    return tie;
}

// LIKE with "%" (any run of characters) and "_" (one character); `escape` (0 for none) makes the
// character after it stand for itself. Characters compare as the collation folds them.
bool like(const unsigned char *p, const unsigned char *pe, const unsigned char *t, const unsigned char *te,
          char32_t escape)
{
    while (p < pe) {
        char32_t c = next(p, pe);
        if (c == U'%') {
            while (p < pe) {   // runs of "%" and "_" after the first "%"
                const unsigned char *q = p;
                char32_t d = next(q, pe);
                if (d == U'%') {
                    p = q;
                } else if (d == U'_') {
                    if (t >= te) return false;
                    next(t, te);
                    p = q;
                } else {
                    break;
                }
            }
            if (p >= pe) return true;
            for (;;) {
                if (like(p, pe, t, te, escape)) return true;
                if (t >= te) return false;
                next(t, te);
            }
        }
        if (t >= te) return false;
        char32_t x = next(t, te);
        if (c == U'_' ) continue;
        if (escape && c == escape) {
            if (p >= pe) return false;
            c = next(p, pe);
        }
        if (fold(c) != fold(x)) return false;
    }
    return t >= te;
}

void likeFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    // like(pattern, text [, escape]); Null in any argument gives Null, as SQLite's own.
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) return;
    const auto *p = sqlite3_value_text(argv[0]);
    const int np = sqlite3_value_bytes(argv[0]);
    const auto *t = sqlite3_value_text(argv[1]);
    const int nt = sqlite3_value_bytes(argv[1]);
    char32_t escape = 0;
    if (argc == 3) {
        const auto *e = sqlite3_value_text(argv[2]);
        const int ne = sqlite3_value_bytes(argv[2]);
        const unsigned char *ee = e + ne, *q = e;
        if (ne > 0) escape = next(q, ee);
        if (ne == 0 || q != ee) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
    }
    sqlite3_result_int(ctx, like(p, p + np, t, t + nt, escape) ? 1 : 0);
}

int collate(void *, int na, const void *a, int nb, const void *b)
{
    return compare(static_cast<const unsigned char *>(a), static_cast<size_t>(na),
                   static_cast<const unsigned char *>(b), static_cast<size_t>(nb));
}
} // namespace

int textCompare(const std::string &a, const std::string &b)
{
    return compare(reinterpret_cast<const unsigned char *>(a.data()), a.size(),
                   reinterpret_cast<const unsigned char *>(b.data()), b.size());
}

bool textEquals(const std::string &a, const std::string &b) { return textCompare(a, b) == 0; }

namespace detail {
void registerCollation(sqlite3 *h)
{
    sqlite3_create_collation_v2(h, "VEKT_NOCASE", SQLITE_UTF8, nullptr, collate, nullptr);
    // The engine's own LIKE folds only ASCII letters; Jet's folds accented capitals and Ñ too.
    for (int n : {2, 3})
        sqlite3_create_function(h, "like", n, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, likeFunction, nullptr,
                                nullptr);
}
} // namespace detail

} // namespace db
