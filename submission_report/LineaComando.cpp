// The request the host passes on the command line: declarant, year and the file identifier.
#include "LineaComando.h"

#include "Ansi.h"
#include "VbRuntime.h"

#include <algorithm>
#include <cmath>

namespace submission_report {

std::string Solicitud::docIdRecortado() const { return vb::Trim(PS_DocId); }

std::string Solicitud::ejercicioRecortado() const { return vb::Trim(PS_Ejercicio); }

// Offsets are 0-based: offset 2, length 15 is positions 3-17, and offset 21 is the year at 22-25.
Solicitud Lee_Linea_Comando(std::string_view linea)
{
    Solicitud s;
    // Only digits can lead the type's number: "AB" or "  " reads 0, " 6" and "06" read 6.
    const double tipo = vb::Val(vb::Medio(linea, 0, 2));
    // Truncation drops any fraction Val reads, so the type is always a whole number.
    s.tipDoc = static_cast<int>(std::trunc(tipo));
    s.PS_TipDoc = std::to_string(s.tipDoc);
    s.PS_DocId = vb::Medio(linea, 2, 15);
    s.PS_Ejercicio = vb::Medio(linea, 21, 4);
    // This span, offsets 17 to 35, also covers the form, year and request-number positions.
    s.PS_IdArchivo = vb::Medio(linea, 17, 19);
    return s;
}

bool IdArchivo_Valido(std::string_view id)
{
    if (id.empty()) return false;
    // Plain ASCII ranges are tested instead of std::isalnum, so no locale can admit other bytes.
    for (char c : id) {
        const bool letra = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        const bool digito = c >= '0' && c <= '9';
        if (!letra && !digito) return false;
    }
    return true;
}

std::string Texto_Visible(std::string_view bytes)
{
    static const char *const Hex = "0123456789ABCDEF";
    std::string visible;
    size_t i = 0;
    while (i < bytes.size()) {
        char32_t cp = 0;
        const size_t n = vb::Secuencia_Utf8(bytes, i, cp);
        // A literal backslash is escaped too, so typed text such as "\x41" cannot pass for an
        // escape written here.
        const bool control = cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp <= 0x9F) || cp == '\\';
        if (n > 0 && !control) {
            visible.append(bytes.substr(i, n));
            i += n;
            continue;
        }
        // An undecodable byte (n is 0) is escaped alone so the loop advances; a decoded control
        // character escapes all its bytes, e.g. U+0085 gives "\xC2\x85".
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
