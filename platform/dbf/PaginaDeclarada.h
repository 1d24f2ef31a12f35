// The code page a dBASE table names: the language-driver byte of its header, or the .cpg file
// that GIS programs and spreadsheets save beside it.
#pragma once

#include <string>
#include <string_view>

namespace dbf {

// The reading a .cpg file's text names: 437, 850, 1252 or Utf8, or 0 when it names none that the
// reader knows (empty, blanks only, another code page). Case, blanks, hyphens and underscores do
// not count, nor a line end or a UTF-8 mark; a text saved as UTF-16 with its mark (either byte
// order) reads as the same text in UTF-8. "UTF-8", "utf8", "65001"; "1252", "ANSI 1252",
// "Windows-1252", "CP1252", "ISO-8859-1"; "850", "CP850", "IBM850"; "437", "CP437". "OEM" is
// the DOS code page of Spanish Windows, 850; "ANSI" its Windows code page, 1252.
int Pagina_Del_Cpg(std::string_view texto);

// The reading the language-driver byte of a table's header names: 437 and 850 for the DOS
// drivers of those code pages, 1252 for the Windows ANSI drivers (0x03, 0x57, 0x58, 0x59), 0 for
// any other: the byte 0, and a byte that names another code page or none that the reader knows
// (python3-dbf marks its UTF-8 tables 0xF0, a byte of no driver), so that the table is read as
// one that declares none.
int Pagina_Del_Idioma(unsigned char byte);

} // namespace dbf
