// Scores the readings of a table that names no code page.
#include "PaginaProbable.h"

#include "Ansi.h"
#include "Paginas.h"
#include "TablaDbf.h"

#include <algorithm>
#include <string>

namespace dbf {

namespace {

constexpr std::u32string_view Espanolas = U"ÁÉÍÓÚÜÑáéíóúüñ";
// Signs that stand in names and business names typed on any program: the no-break space, the
// Spanish question and exclamation marks, ordinals, degrees, the acute accent typed for an
// apostrophe, dashes, typographic quotes and the ellipsis.
constexpr std::u32string_view Signos_De_Nombres =
    U"\u00A0\u00A1\u00BF\u00AA\u00BA\u00B0\u00B4\u2013\u2014\u2018\u2019\u201A\u201C\u201D\u201E\u2026";

// A Latin letter: ASCII or one of Latin-1 and Latin Extended (not the signs × and ÷, nor ƒ).
bool Es_Letra(char32_t c)
{
    if (c < 0x80) return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    return c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7 && c != 0x192;
}

// Of the letters the two code pages hold beyond Latin-1, Œ Š Ÿ Ž are capitals.
bool Es_Mayuscula(char32_t c)
{
    if (c < 0x80) return c >= 'A' && c <= 'Z';
    return (c >= 0xC0 && c <= 0xDE) || c == 0x152 || c == 0x160 || c == 0x178 || c == 0x17D;
}

// Of those, the typographic quotes and dashes that Windows programs type for ' " and - (a
// spreadsheet's autocorrect in "D’ONOFRIO"): only Windows-1252 holds them, where DOS 850 reads
// their bytes as the letters æ Æ ô ö û ù, which no Spanish name holds.
constexpr std::u32string_view Signos_Tipograficos = U"\u2013\u2014\u2018\u2019\u201C\u201D";

bool Es_Signo_De_Nombres(char32_t c) { return Signos_De_Nombres.find(c) != std::u32string_view::npos; }
bool Es_Signo_Tipografico(char32_t c) { return Signos_Tipograficos.find(c) != std::u32string_view::npos; }

// Box drawing, blocks and the C1 control characters: no name holds them.
bool Es_Extrano(char32_t c) { return (c >= 0x80 && c <= 0x9F) || (c >= 0x2500 && c <= 0x25FF); }

// The characters of valid UTF-8 text.
std::u32string Caracteres(std::string_view utf8)
{
    std::u32string t;
    for (size_t i = 0; i < utf8.size();) {
        char32_t c = 0;
        const size_t n = vb::Secuencia_Utf8(utf8, i, c);
        t += n ? c : U'\uFFFD';
        i += n ? n : 1;
    }
    return t;
}

// The characters of `bytes` in the code page `pagina`, into `t`.
const std::u32string &Caracteres_En(std::string_view bytes, int pagina, std::u32string &t)
{
    t.clear();
    for (char b : bytes) t += Caracter(static_cast<unsigned char>(b), pagina);
    return t;
}

// How well a value reads: each character beyond ASCII counts, in the light of its word.
long long Puntos(const std::u32string &t)
{
    long long puntos = 0;
    for (size_t i = 0; i < t.size(); ++i) {
        const char32_t c = t[i];
        if (c < 0x80) continue;
        if (!Es_Letra(c)) {
            puntos += Es_Signo_Tipografico(c) ? 2 : Es_Signo_De_Nombres(c) ? 0 : Es_Extrano(c) ? -2 : -1;
            continue;
        }
        // The other letters of its word tell whether its case fits: a capital fits at the start of
        // a word or beside another capital, a small letter beside another small letter.
        size_t inicio = i, fin = i + 1;
        while (inicio > 0 && Es_Letra(t[inicio - 1])) --inicio;
        while (fin < t.size() && Es_Letra(t[fin])) ++fin;
        bool mayusculas = false, minusculas = false;
        for (size_t j = inicio; j < fin; ++j)
            if (j != i) (Es_Mayuscula(t[j]) ? mayusculas : minusculas) = true;
        bool encaja;
        if (!mayusculas && !minusculas)
            encaja = false;   // a letter standing alone
        else if (Es_Mayuscula(c))
            encaja = i == inicio || mayusculas;
        else
            encaja = minusculas;
        if (!encaja)
            puntos -= 1;
        else
            puntos += Espanolas.find(c) != std::u32string_view::npos ? 3 : 1;
    }
    return puntos;
}

} // namespace

void Pagina_Probable::Agrega(std::string_view bytes, bool llenaElCampo)
{
    auto ascii = [](std::string_view t) {
        return std::all_of(t.begin(), t.end(), [](char b) { return static_cast<unsigned char>(b) < 0x80; });
    };
    // Plain ASCII reads alike in every reading.
    if (ascii(bytes)) return;
    // In UTF-8 a letter that the end of a full field cuts tells nothing: the writer cut it.
    const std::string_view enUtf8 = llenaElCampo ? Sin_Letra_Cortada(bytes) : bytes;
    if (utf8_ && !ascii(enUtf8) && !vb::Es_Utf8(enUtf8)) utf8_ = false;
    if (utf8_ && !letraUtf8_)
        for (char32_t c : Caracteres(enUtf8))
            if (c >= 0x80 && (Es_Letra(c) || Es_Signo_De_Nombres(c))) letraUtf8_ = true;
    puntos850_ += Puntos(Caracteres_En(bytes, 850, texto_));
    puntos1252_ += Puntos(Caracteres_En(bytes, 1252, texto_));
}

int Pagina_Probable::Pagina() const
{
    if (utf8_ && letraUtf8_) return Utf8;
    return puntos1252_ > puntos850_ ? 1252 : 850;
}

int Pagina_Sin_Declarar(const Tabla &tabla)
{
    Pagina_Probable pagina;
    const std::vector<Campo> &campos = tabla.Campos();
    for (int r = 0; r < tabla.Registros(); ++r) {
        if (tabla.Borrado(r)) continue;
        for (size_t c = 0; c < campos.size(); ++c)
            if (campos[c].tipo == 'C')
                pagina.Agrega(tabla.Bytes(r, static_cast<int>(c)), tabla.Llena_El_Campo(r, static_cast<int>(c)));
    }
    return pagina.Pagina();
}

} // namespace dbf
