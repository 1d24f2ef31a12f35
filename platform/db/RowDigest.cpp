// The SQL function row_digest(...): a short text that stands for a row's values, so that a
// window can keep what it read of many rows without holding them.
#include "Internal.h"

#include <sqlite3.h>

#include <cstdint>
#include <cstring>

namespace db::detail {

namespace {

// Two 64-bit hashes of the same bytes, each mixed at the end: the row's digest is both.
struct Digest {
    std::uint64_t a = 0xcbf29ce484222325ull, b = 0x84222325cbf29ce4ull;

    void add(const unsigned char *bytes, size_t size)
    {
        for (size_t i = 0; i < size; ++i) {
            a = (a ^ bytes[i]) * 0x100000001b3ull;
            b = (b ^ bytes[i]) * 0x00000100000001b3ull + 0x9e3779b97f4a7c15ull;
        }
    }
    void add(char tag) { add(reinterpret_cast<const unsigned char *>(&tag), 1); }
    void add(std::uint64_t n) { add(reinterpret_cast<const unsigned char *>(&n), sizeof n); }

    static std::uint64_t mix(std::uint64_t x)
    {
        x ^= x >> 30;
        x *= 0xbf58476d1ce4e5b9ull;
        x ^= x >> 27;
        x *= 0x94d049bb133111ebull;
        return x ^ (x >> 31);
    }
};

// Each value goes in with its kind and, for text and blobs, its length, so that no two rows
// that differ give the same bytes. Numbers go in as the double they read as: 5 and 5.0 are one
// value, as the engine compares them.
void rowDigest(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    Digest d;
    for (int i = 0; i < argc; ++i) {
        switch (sqlite3_value_type(argv[i])) {
        case SQLITE_NULL:
            d.add('N');
            break;
        case SQLITE_INTEGER:
        case SQLITE_FLOAT: {
            const double number = sqlite3_value_double(argv[i]);
            std::uint64_t bits = 0;
            std::memcpy(&bits, &number, sizeof bits);
            d.add('D');
            d.add(bits);
            break;
        }
        default: {
            const bool text = sqlite3_value_type(argv[i]) == SQLITE_TEXT;
            const unsigned char *bytes = text ? sqlite3_value_text(argv[i])
                                              : static_cast<const unsigned char *>(sqlite3_value_blob(argv[i]));
            const int size = sqlite3_value_bytes(argv[i]);
            d.add(text ? 'T' : 'B');
            d.add(static_cast<std::uint64_t>(size));
            if (bytes) d.add(bytes, static_cast<size_t>(size));
        }
        }
    }
    static const char hex[] = "0123456789abcdef";
    char out[32];
    const std::uint64_t halves[] = {Digest::mix(d.a), Digest::mix(d.b)};
    for (int h = 0; h < 2; ++h)
        for (int i = 0; i < 16; ++i) out[h * 16 + i] = hex[(halves[h] >> (60 - 4 * i)) & 0xf];
    sqlite3_result_text(context, out, sizeof out, SQLITE_TRANSIENT);
}

} // namespace

void registerRowDigest(sqlite3 *h)
{
    sqlite3_create_function(h, "row_digest", -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, rowDigest, nullptr,
                            nullptr);
}

} // namespace db::detail
