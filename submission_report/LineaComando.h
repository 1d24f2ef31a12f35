// The request the host passes on the command line: declarant, year and the file identifier.
#pragma once

#include <string>
#include <string_view>

namespace submission_report {

// The fixed-layout request, read at 1-based character positions without separators:
// 1-2 document type, 3-17 document number (blank-filled), 18-21 form, 22-25 year, 26-36 the
// host's request number. A shorter line gives shorter or empty fields.
struct Solicitud {
    int tipDoc = 0;               // numeric value of positions 1-2; no leading digit gives 0
    std::string PS_TipDoc;        // that number as text ("06" becomes "6")
    std::string PS_DocId;         // positions 3-17 as received, filling blanks included
    std::string PS_Ejercicio;     // positions 22-25 as received
    std::string PS_IdArchivo;     // positions 18-36 as received: names the copies of the files

    std::string docIdRecortado() const;     // the document number without its filling blanks
    std::string ejercicioRecortado() const;
};

Solicitud Lee_Linea_Comando(std::string_view linea);

// The identifier becomes part of file names in TMP and RPT: only a non-empty run of ASCII letters
// and digits is accepted, so no request can name another folder or a hidden file.
bool IdArchivo_Valido(std::string_view id);

// Command-line bytes as a message may show them: valid UTF-8 text as it is, while control
// characters (C0, DEL, C1), bytes that are no valid UTF-8 and the backslash are written as
// "\xNN", one per byte, so that no escape sequence reaches a terminal and nothing is lost.
std::string Texto_Visible(std::string_view bytes);

// The arguments after the program name as one line, joined by one blank, as the host's single
// argument arrives unchanged.
std::string Une_Argumentos(int argc, const char *const *argv);

} // namespace submission_report
