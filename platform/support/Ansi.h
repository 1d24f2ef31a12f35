// The single-byte Windows text of the files the programs share (import sources, error listings,
// report files): Windows-1252 on disk, UTF-8 inside the programs.
#pragma once

#include <string>
#include <string_view>

namespace ansi {

// Windows-1252 bytes as UTF-8. The five bytes the code page leaves undefined (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) become the control characters of the same number, as Windows does.
std::string decode(std::string_view bytes);

// UTF-8 as Windows-1252 bytes. A character the code page cannot hold, or a byte that is not
// valid UTF-8, becomes `substitute`.
std::string encode(std::string_view utf8, char substitute = '?');

// True when every character of the UTF-8 text has a Windows-1252 byte.
bool representable(std::string_view utf8);

} // namespace ansi
