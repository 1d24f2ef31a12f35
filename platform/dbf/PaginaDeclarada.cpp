// The names of code pages in .cpg files and in the header's language-driver byte.
#include "PaginaDeclarada.h"

#include "Ansi.h"
#include "Paginas.h"

#include <algorithm>
#include <initializer_list>

namespace dbf {

namespace {

struct Nombres_Pagina {
    int pagina;
    std::initializer_list<std::string_view> nombres;   // upper case, without blanks, hyphens or underscores
};

// The spellings programs write, Windows, GIS and database programs among them.
const Nombres_Pagina Nombres[] = {
    {Utf8, {"UTF8", "65001", "CP65001"}},
    {1252, {"1252", "CP1252", "WINDOWS1252", "WIN1252", "ANSI1252", "MS1252", "ANSI", "ISO88591", "88591",
            "LATIN1", "28591"}},
    {850, {"850", "CP850", "IBM850", "OEM850", "DOS850", "PC850", "OEM"}},
    {437, {"437", "CP437", "IBM437", "OEM437", "DOS437", "PC437"}},
};

// The language drivers of the DOS code pages 437 and 850 (one per country that had them).
constexpr unsigned char Idiomas_437[] = {0x01, 0x09, 0x0B, 0x0D, 0x0F, 0x11, 0x15, 0x18, 0x19, 0x1B};
constexpr unsigned char Idiomas_850[] = {0x02, 0x0A, 0x0E, 0x10, 0x12, 0x14, 0x16, 0x1A, 0x1D, 0x25, 0x37};
// The Windows ANSI drivers: the program's ANSI page, Western European and Spanish.
constexpr unsigned char Idiomas_1252[] = {0x03, 0x57, 0x58, 0x59};

} // namespace

int Pagina_Del_Cpg(std::string_view texto)
{
    constexpr std::string_view Marca_Utf8 = "\xEF\xBB\xBF";
    if (texto.starts_with(Marca_Utf8)) texto.remove_prefix(Marca_Utf8.size());
    // Saved as UTF-16 with its mark (a Windows editor's "Unicode"), in either byte order.
    std::string deUtf16;
    const bool menorPrimero = texto.starts_with("\xFF\xFE"), mayorPrimero = texto.starts_with("\xFE\xFF");
    if (menorPrimero || mayorPrimero) {
        deUtf16 = vb::De_Utf16(texto.substr(2), mayorPrimero);
        texto = deUtf16;
    }
    // Its first line counts, without the blanks and line ends around it.
    const size_t inicio = texto.find_first_not_of(" \t\r\n");
    if (inicio == std::string_view::npos) return 0;
    texto = texto.substr(inicio);
    texto = texto.substr(0, texto.find_first_of("\r\n"));
    std::string nombre;
    for (char c : texto) {
        if (c == ' ' || c == '-' || c == '_' || c == '\t' || c == '\0') continue;
        nombre += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    for (const Nombres_Pagina &n : Nombres)
        if (std::find(n.nombres.begin(), n.nombres.end(), nombre) != n.nombres.end()) return n.pagina;
    return 0;
}

int Pagina_Del_Idioma(unsigned char byte)
{
    auto esta = [byte](const auto &bytes) { return std::find(std::begin(bytes), std::end(bytes), byte) != std::end(bytes); };
    if (esta(Idiomas_437)) return 437;
    if (esta(Idiomas_850)) return 850;
    if (esta(Idiomas_1252)) return 1252;
    return 0;
}

} // namespace dbf
