// The request the host passes on the command line: declarant, year and the file identifier.
#include "LineaComando.h"

#include "Ansi.h"
#include "VbRuntime.h"

#include <algorithm>
#include <cmath>

namespace submission_report {

std::string Solicitud::docIdRecortado() const { return vb::Trim(PS_DocId); }

std::string Solicitud::ejercicioRecortado() const { return vb::Trim(PS_Ejercicio); }

Solicitud Lee_Linea_Comando(std::string_view linea)
{
    Solicitud s;
    // Only digits can lead the type's number: "AB" or "  " reads 0, " 6" and "06" read 6.
    const double tipo = vb::Val(vb::Medio(linea, 0, 2));
    s.tipDoc = static_cast<int>(std::trunc(tipo));
    s.PS_TipDoc = std::to_string(s.tipDoc);
    s.PS_DocId = vb::Medio(linea, 2, 15);
    s.PS_Ejercicio = vb::Medio(linea, 21, 4);
    s.PS_IdArchivo = vb::Medio(linea, 17, 19);
    return s;
}

bool IdArchivo_Valido(std::string_view id)
{
    if (id.empty()) return false;
    for (char c : id) {
        const bool letra = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        const bool digito = c >= '0' && c <= '9';
        if (!letra && !digito) return false;
    }
    return true;
}

namespace {
// Length of the valid UTF-8 sequence at the start of `s` (shortest form, no surrogates, at
// most U+10FFFF), 0 when it is not one.
size_t Largo_Utf8(std::string_view s, char32_t &cp)
{
    const auto b = [&s](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char c = b(0);
    size_t n = 0;
    if (c < 0x80) n = 1, cp = c;
    else if (c >= 0xC2 && c <= 0xDF) n = 2, cp = c & 0x1F;
    else if (c >= 0xE0 && c <= 0xEF) n = 3, cp = c & 0x0F;
    else if (c >= 0xF0 && c <= 0xF4) n = 4, cp = c & 0x07;
    else return 0;
    if (s.size() < n) return 0;
    for (size_t i = 1; i < n; ++i) {
        if ((b(i) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b(i) & 0x3F);
    }
    if ((n == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
        return 0;
    return n;
}
} // namespace

std::string Texto_Visible(std::string_view bytes)
{
    static const char *const Hex = "0123456789ABCDEF";
    std::string visible;
    size_t i = 0;
    while (i < bytes.size()) {
        char32_t cp = 0;
        const size_t n = Largo_Utf8(bytes.substr(i), cp);
        const bool control = cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp <= 0x9F) || cp == '\\';
        if (n > 0 && !control) {
            visible.append(bytes.substr(i, n));
            i += n;
            continue;
        }
        for (size_t k = 0; k < std::max<size_t>(n, 1); ++k, ++i) {
            const auto c = static_cast<unsigned char>(bytes[i]);
            visible += "\\x";
            visible += Hex[c >> 4];
            visible += Hex[c & 0x0F];
        }
    }
    return visible;
}

std::string Une_Argumentos(int argc, const char *const *argv)
{
    std::string linea;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) linea += ' ';
        linea += argv[i];
    }
    return linea;
}

} // namespace submission_report
