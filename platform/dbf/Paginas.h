// The readings of a dBASE table's text: the code pages it may be written in, and UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace dbf {

// A table's text read as UTF-8 rather than by a code page.
constexpr int Utf8 = 65001;

// The character of the byte `b` in the code page `pagina`: 437, 850 or 1252.
char32_t Caracter(unsigned char b, int pagina);

// The bytes of a field as UTF-8 text, read by `pagina`: 437, 850, 1252 or Utf8. In UTF-8 a byte
// that starts no valid sequence is taken as a Windows-1252 byte, as the text import takes it.
std::string Decodifica(std::string_view bytes, int pagina);

// UTF-8 bytes without the letter their end cuts: the first one to three bytes of a valid sequence
// with the rest of it missing, as a writer leaves a value that it cuts at its field's width in
// bytes. Bytes that end in a whole character, or in bytes that start no valid sequence, stay.
std::string_view Sin_Letra_Cortada(std::string_view bytes);

} // namespace dbf
