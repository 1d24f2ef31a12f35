// The reading of a dBASE table that names no code page, told from the bytes of its text.
#pragma once

#include <string>
#include <string_view>

namespace dbf {

class Tabla;

// Takes the values of a table one by one and then names the reading that makes sense of all of
// them: UTF-8 when every value is valid UTF-8 and some multi-byte character of it is a letter or
// a sign that names use ("º", "°" ...), a letter cut at the end of a full field (a writer that
// cuts values at the field's width in bytes) neither for nor against it; otherwise DOS 850, the FoxPro driver's own reading,
// unless the text reads as Spanish letters in Windows-1252 rather than in 850. Both code pages
// are scored over every character beyond ASCII: a Spanish letter that fits its word and a
// typographic quote or dash (’ ‘ “ ” – —) count for, a letter whose case goes against its word or
// that stands alone, a sign and most of all a box-drawing or control character count against; a
// tie goes to 850.
class Pagina_Probable {
public:
    // One field's bytes as the table holds them; `llenaElCampo` when they run to its last byte.
    void Agrega(std::string_view bytes, bool llenaElCampo);
    // Utf8, 1252 or 850.
    int Pagina() const;

private:
    bool utf8_ = true;         // no value so far breaks UTF-8
    bool letraUtf8_ = false;   // a multi-byte character of them is a letter or a sign of names
    long long puntos850_ = 0;
    long long puntos1252_ = 0;
    std::u32string texto_;     // the value being scored, kept to spare an allocation per value
};

// The reading of a table that declares no code page, from every character field of its records
// (those marked deleted aside). Throws as Tabla::Texto does when a record cannot be read.
int Pagina_Sin_Declarar(const Tabla &tabla);

} // namespace dbf
