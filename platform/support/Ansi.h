// Text of the files the programs share with Windows programs: Windows-1252 on disk, UTF-8 inside.
//
// Use: `vb::A_Ansi(texto)` before writing a text to such a file, `vb::De_Ansi(bytes)` after
// reading one; `vb::Es_Utf8` tells a file that today's programs saved in UTF-8, which
// `vb::De_Utf8` reads; `vb::De_Utf16` reads a spreadsheet's "Unicode text". All are plain
// functions without state.
#pragma once

#include <string>
#include <string_view>

namespace vb {

// UTF-8 to Windows-1252. A character the code page lacks becomes "?"; a byte that is not
// valid UTF-8 is taken as a Windows-1252 byte as it stands.
std::string A_Ansi(std::string_view utf8);

// Appends the Windows-1252 form of `utf8` to `destino` (the writer's fast path).
void Agrega_Ansi(std::string &destino, std::string_view utf8);

// Windows-1252 to UTF-8. The five bytes the code page leaves undefined map to the control
// characters of the same number, as Windows does.
std::string De_Ansi(std::string_view ansi);

// True when `bytes` are valid UTF-8 holding at least one character beyond ASCII: a text that a
// Windows-1252 reader would misread. Plain ASCII reads the same either way and answers false.
bool Es_Utf8(std::string_view bytes);

// UTF-8 as it stands, checked: a byte that is not valid UTF-8 is taken as a Windows-1252 byte,
// as A_Ansi takes it.
std::string De_Utf8(std::string_view bytes);

// UTF-16 (little-endian, or big-endian when `mayor_primero`) to UTF-8, the byte-order mark
// already taken off. A half of a surrogate pair without its other half, and an odd last byte,
// become U+FFFD, which A_Ansi writes as "?".
std::string De_Utf16(std::string_view bytes, bool mayor_primero);

// Length in bytes of the valid UTF-8 sequence that starts at utf8[i] (shortest form, no
// surrogate, at most U+10FFFF), its character in `c`; 0 when none starts there.
size_t Secuencia_Utf8(std::string_view utf8, size_t i, char32_t &c);

// Appends the UTF-8 form of the character `c`.
void Agrega_Utf8(std::string &destino, char32_t c);

// Number of characters of a UTF-8 text (what the report layouts count as its length).
size_t Largo(std::string_view utf8);

// The characters of a UTF-8 text from character `desde` (0-based), at most `cuantos` of them.
std::string Medio(std::string_view utf8, size_t desde, size_t cuantos = std::string_view::npos);

} // namespace vb
