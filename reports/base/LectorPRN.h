// The reader of the report files: cuts a line into its keyword and fields with the rules every
// reader of the format follows.
//
// Use: `reportes::RegistroPRN r = reportes::Lee_Registro(linea);` for each line read by
// LectorLineas (Windows-1252 bytes without the line end), then switch on r.clave. A line that
// breaks the grammar (no "|", "!>" or "aHoja"; a field without its "|"; a tag without its
// closing tag; a Bold that is no truth value; a number outside 16 bits) throws FormatoInvalido:
// the whole file is then to be given up. A well-formed line with an unknown keyword gives
// Clave::Otra and is to be ignored.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace reportes {

enum class Clave {
    Otra,          // unknown keyword: ignored
    Font,          // <!font!>        valor: the font name
    NHojas,        // <!nHojas!>      valor: the page estimate as written
    Color,         // <!Color!>       valor: "&H80000005" (without its final "&"), color: its number
    Orientacion,   // <!Orientacion!> valor: trimmed ("V", "H" ...)
    PPos,          // pPos|X|Y|text|Bold|Size|Page|
    PPosVerti,     // pPosVerti|X|Y|text|Bold|Size|Page|
    PCuadro,       // pCuadro|X1|Y1|X2|Y2|Page|   (x, y, x2, y2, pagina)
    NuevaHoja,     // pNuevaHoja
};

struct RegistroPRN {
    Clave clave = Clave::Otra;
    std::string valor;          // a tag's value (UTF-8)
    std::int32_t color = 0;     // Color: the colour as a signed 32-bit number
    std::int16_t x = 0, y = 0, x2 = 0, y2 = 0;
    std::string texto;          // pPos, pPosVerti: the text as it stands, blanks included (UTF-8)
    bool negrita = false;
    std::int16_t tamano = 0;    // points
    std::int16_t pagina = 0;    // 0-based
};

class FormatoInvalido : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One line of a report file, as Windows-1252 bytes without its line end.
RegistroPRN Lee_Registro(std::string_view linea);

// A numeric field: the number at its start (blanks ignored, none gives 0) rounded half to even
// to 16 bits; FormatoInvalido beyond.
std::int16_t Campo_Numerico(std::string_view campo);

// A truth field: "True", "False" or a number (non-zero is true); FormatoInvalido otherwise.
bool Campo_Logico(std::string_view campo);

// A colour value "&Hhhhhhhhh" (or a plain number) as a signed 32-bit colour.
std::int32_t Valor_Color(std::string_view valor);

// The page estimate of a report file (its "<!nHojas!>" line), read as Lee_NroHojas does:
// the text from column 11 of the first line holding the tag up to the closing tag, trimmed,
// its leading number rounded to 16 bits (std::overflow_error beyond); 0 without such a line.
// A missing file throws filesystem_error (error 53).
std::int16_t Paginas_Anunciadas(const std::string &ruta);

// A page estimate as Paginas_Anunciadas gives it: rounded half to even to 16 bits,
// std::overflow_error beyond.
std::int16_t Pagina16(double paginas);

} // namespace reportes
