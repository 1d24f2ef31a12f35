// Cutting a report line into its keyword and fields.
#include "LectorPRN.h"

#include "Ansi.h"
#include "ArchivoReporte.h"
#include "VbRuntime.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace reportes {

namespace {

// Lines are read with a 16-bit position: longer lines are outside the format.
constexpr size_t Largo_Maximo = 32766;

// True when s[0, fin) ends in sufijo; fin shorter than the suffix gives false instead of an
// out-of-range substring.
bool terminaEn(std::string_view s, size_t fin, std::string_view sufijo)
{
    return fin >= sufijo.size() && s.substr(fin - sufijo.size(), sufijo.size()) == sufijo;
}

// Only spaces are removed; tabs and other blanks stay.
std::string_view recorta(std::string_view s)
{
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// Folds only ASCII A to Z; every other byte must match exactly.
bool igualSinCaso(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// The fields of a record, each ended by "|".
class Campos {
public:
    Campos(std::string_view linea, size_t desde) : linea_(linea), pos_(desde) {}
    std::string_view siguiente()
    {
        // A field ends at the next "|"; a final field without its "|" throws, so "10|175|" yields
        // "10" and "175", then fails on a third request.
        const size_t fin = linea_.find('|', pos_);
        if (fin == std::string_view::npos) throw FormatoInvalido("Campo sin terminar");
        const std::string_view campo = linea_.substr(pos_, fin - pos_);
        pos_ = fin + 1;
        return campo;
    }

private:
    std::string_view linea_;
    size_t pos_;
};

std::string valorEtiqueta(std::string_view linea, size_t desde, std::string_view cierre)
{
    const size_t fin = linea.find(cierre, desde);
    if (fin == std::string_view::npos) throw FormatoInvalido("Etiqueta sin cerrar");
    // The value is the text up to the first closing tag, passed through De_Ansi to give the UTF-8
    // of RegistroPRN.valor.
    return vb::De_Ansi(linea.substr(desde, fin - desde));
}

void leeTexto(RegistroPRN &r, std::string_view linea, size_t desde)
{
    // Fields are read in the order X, Y, text, Bold, Size, Page; the text is not trimmed, and
    // anything after the Page field is ignored.
    Campos c(linea, desde);
    r.x = Campo_Numerico(c.siguiente());
    r.y = Campo_Numerico(c.siguiente());
    r.texto = vb::De_Ansi(c.siguiente());
    r.negrita = Campo_Logico(c.siguiente());
    r.tamano = Campo_Numerico(c.siguiente());
    r.pagina = Campo_Numerico(c.siguiente());
}

} // namespace

std::int16_t Campo_Numerico(std::string_view campo)
{
    // Val takes the leading number, then rounding is half to even: "2.5" gives 2, "3.5" gives 4; a
    // NaN fails both comparisons, so the negated test sends it to the throw.
    const double v = vb::RoundHalfEven(vb::Val(campo));
    if (!(v >= std::numeric_limits<std::int16_t>::min() && v <= std::numeric_limits<std::int16_t>::max()))
        throw FormatoInvalido("Número fuera de rango");
    return static_cast<std::int16_t>(v);
}

bool Campo_Logico(std::string_view campo)
{
    // Blanks around the value are trimmed first; any non-zero number, such as "-1", is true.
    const std::string_view t = recorta(campo);
    if (igualSinCaso(t, "True")) return true;
    if (igualSinCaso(t, "False")) return false;
    if (vb::IsNumeric(t)) return vb::Val(t) != 0;
    throw FormatoInvalido("Valor lógico no válido");
}

std::int32_t Valor_Color(std::string_view valor)
{
    const std::string_view t = recorta(valor);
    // Hex form: up to eight digits, and a ninth throws; "&H80000005" gives 0x80000005, which as a
    // signed 32-bit value is -2147483643.
    if (t.size() > 2 && t[0] == '&' && (t[1] == 'H' || t[1] == 'h')) {
        std::uint32_t v = 0;
        size_t digitos = 0;
        for (size_t i = 2; i < t.size(); ++i, ++digitos) {
            const char c = t[i];
            int d;
            if (c >= '0' && c <= '9') d = c - '0';
            else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
            else throw FormatoInvalido("Color no válido");
            if (digitos >= 8) throw FormatoInvalido("Color fuera de rango");
            v = (v << 4) | static_cast<std::uint32_t>(d);
        }
        return static_cast<std::int32_t>(v);
    }
    if (!vb::IsNumeric(t)) throw FormatoInvalido("Color no válido");
    // A plain number is rounded half to even to 32 bits.
    const double v = vb::RoundHalfEven(vb::Val(t));
    if (!(v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max()))
        throw FormatoInvalido("Color fuera de rango");
    return static_cast<std::int32_t>(v);
}

RegistroPRN Lee_Registro(std::string_view linea)
{
    if (linea.size() > Largo_Maximo) throw FormatoInvalido("Línea demasiado larga");

    // The keyword runs up to the first "|" (dropped), "!>" or "aHoja" (kept).
    size_t fin = 0;
    bool terminada = false;
    bool barra = false;
    while (fin < linea.size()) {
        // fin moves one byte at a time and stops at the first end found: "pPos|10|" stops at 5
        // after the bar, "pNuevaHoja" at 10 with "aHoja" kept, "<!font!>Courier" at 8 after "!>".
        ++fin;
        if (linea[fin - 1] == '|') { barra = true; terminada = true; break; }
        if (terminaEn(linea, fin, "!>") || terminaEn(linea, fin, "aHoja")) { terminada = true; break; }
    }
    if (!terminada) throw FormatoInvalido("Línea sin palabra clave");
    // The bar is dropped from the keyword, blanks around it trimmed; the fields or the tag value
    // start at fin.
    const std::string_view clave = recorta(linea.substr(0, barra ? fin - 1 : fin));
    const size_t desde = fin;

    // An unknown keyword leaves Clave::Otra and no fields are read.
    RegistroPRN r;
    if (clave == "pPos") {
        r.clave = Clave::PPos;
        leeTexto(r, linea, desde);
    } else if (clave == "pPosVerti") {
        r.clave = Clave::PPosVerti;
        leeTexto(r, linea, desde);
    } else if (clave == "pCuadro") {
        r.clave = Clave::PCuadro;
        Campos c(linea, desde);
        r.x = Campo_Numerico(c.siguiente());
        r.y = Campo_Numerico(c.siguiente());
        r.x2 = Campo_Numerico(c.siguiente());
        r.y2 = Campo_Numerico(c.siguiente());
        r.pagina = Campo_Numerico(c.siguiente());
    } else if (clave == "pNuevaHoja") {
        // The rest of the line is not examined.
        r.clave = Clave::NuevaHoja;
    } else if (clave == "<!font!>") {
        r.clave = Clave::Font;
        r.valor = valorEtiqueta(linea, desde, "<!/font!>");
    } else if (clave == "<!nHojas!>") {
        r.clave = Clave::NHojas;
        r.valor = valorEtiqueta(linea, desde, "<!/nHojas!>");
    } else if (clave == "<!Orientacion!>") {
        r.clave = Clave::Orientacion;
        r.valor = std::string(recorta(valorEtiqueta(linea, desde, "<!/Orientacion!>")));
    } else if (clave == "<!Color!>") {
        r.clave = Clave::Color;
        std::string v(recorta(valorEtiqueta(linea, desde, "<!/Color!>")));
        // The last byte is dropped whatever it is, then the rest trimmed again: "&H80000005&"
        // gives "&H80000005".
        if (!v.empty()) v.pop_back();   // the closing "&"
        r.valor = std::string(recorta(v));
        r.color = Valor_Color(r.valor);
    }
    return r;
}

std::int16_t Paginas_Anunciadas(const std::string &ruta)
{
    LectorLineas lector(ruta);
    std::string linea;
    while (lector.Siguiente(linea)) {
        // The first line containing the tag anywhere is taken, but its value is always read from
        // index 10; "<!nHojas!>12<!/nHojas!>" has its closing tag at 12 and gives 12.
        if (linea.find("<!nHojas!>") == std::string::npos) continue;
        // The writers put the tag at column 1, so the value starts at column 11.
        const size_t cierre = linea.find("<!/nHojas!>", 9);
        // A closing tag found before index 10 would give a negative length for substr, so it is
        // refused.
        if (cierre == std::string::npos || cierre < 10)
            throw std::invalid_argument("Etiqueta de páginas sin cerrar");
        return Pagina16(vb::Val(vb::Trim(linea.substr(10, cierre - 10))));
    }
    return 0;
}

std::int16_t Pagina16(double paginas)
{
    // 32767.5 rounds half to even to 32768 and throws.
    const double v = vb::RoundHalfEven(paginas);
    if (!(v >= std::numeric_limits<std::int16_t>::min() && v <= std::numeric_limits<std::int16_t>::max()))
        throw std::overflow_error("Desbordamiento");
    return static_cast<std::int16_t>(v);
}

} // namespace reportes
