// A source of imported rows: a delimited text file or a dBASE table, read row by row into the
// shape the import run judges.
#pragma once

#include <optional>
#include <string>
#include <vector>

// One line or table row.
struct Fila_Fuente {
    std::string lineaLog;   // what the log receives, in Windows-1252: a text line as read, a table row
    std::string orden;      // the order number (CONTADOR) as read
    bool ordenValido = false;
    // Fields 1 to the layout's last, upper case; a field missing from the row (or empty where
    // the layout does not allow it) is empty-handed: the row is rejected with "0201" there.
    std::vector<std::optional<std::string>> campos;
};

class Fuente_Transferencia {
public:
    virtual ~Fuente_Transferencia() = default;
    // Opens and checks the source before any row is read. False, after the source's own
    // message, when the source is refused as a whole. Errors (a missing file, say) are thrown.
    virtual bool Abre() = 0;
    // The next row; false at the end of the source.
    virtual bool Lee(Fila_Fuente &fila) = 0;
    virtual void Cierra() = 0;
    // The source as the closing message names it.
    virtual std::string Nombre() const = 0;
};
