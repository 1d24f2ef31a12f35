// The RUC taxpayer-number check: length, prefix and modulo-11 check digit.
#include "Ruc.h"

#include "VbRuntime.h"

#include <vector>

namespace {

// The characters of a UTF-8 text, each as its own byte sequence, so that lengths and
// positions count characters as the user sees them.
std::vector<std::string> characters(const std::string &text)
{
    std::vector<std::string> out;
    for (size_t i = 0; i < text.size();) {
        size_t n = 1;
        while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) ++n;
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

std::string firstCharacters(const std::vector<std::string> &chars, size_t count)
{
    std::string out;
    for (size_t i = 0; i < chars.size() && i < count; ++i) out += chars[i];
    return out;
}

} // namespace

int Valida_Ruc(const std::string &numero)
{
    const std::string s = vb::Trim(numero);
    const std::vector<std::string> chars = characters(s);
    // Length is tested before the text is checked as a number, so an eleven-letter text gets 5,
    // not 4.
    if (chars.size() != 11 && chars.size() != 8) return 5;
    if (!vb::IsNumeric(s)) return 4;
    // The first seven characters plus their computed digit must rebuild the whole text.
    if (chars.size() == 8) return Digito_Verificador(firstCharacters(chars, 7)) == s ? 2 : 1;
    const std::string prefix = firstCharacters(chars, 2);
    if (prefix != "10" && prefix != "15" && prefix != "20" && prefix != "17") return 6;
    return Digito_Verificador(firstCharacters(chars, 10)) == s ? 3 : 1;
}

std::string Digito_Verificador(const std::string &base)
{
    const std::string b = vb::Trim(firstCharacters(characters(base), 17));
    if (b.empty()) return {};

    static const int weights[] = {2, 3, 4, 5, 6, 7, 2, 3, 4, 5, 6, 7, 2, 3, 4, 5, 6};
    const std::vector<std::string> chars = characters(b);
    int sum = 0;
    // Weights run from the rightmost character, and non-digits add nothing. For base "12": 2×2 +
    // 1×3 = 7, 11 − 7 = 4, giving "124".
    for (size_t k = 0; k < chars.size(); ++k) {
        const std::string &c = chars[chars.size() - 1 - k];
        if (c.size() == 1 && c[0] >= '0' && c[0] <= '9') sum += weights[k] * (c[0] - '0');
    }
    const int d = 11 - sum % 11;
    // When d is 11 (the sum is a multiple of 11) the digit is 1, and when d is 10 it is 0, so the
    // result is always one character.
    const int digit = d == 11 ? 1 : (d == 10 ? 0 : d);
    return b + static_cast<char>('0' + digit);
}

int Estado_Ruc(int status)
{
    // Status 5, a wrong length, is stored like a valid number.
    return (status == 2 || status == 3 || status == 5) ? 0 : 1;
}
