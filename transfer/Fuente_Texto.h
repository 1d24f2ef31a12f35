// A "|"-terminated text file: every field, the last one included, is followed by "|". Lines end
// with CR LF, LF or a lone CR; a final line may lack its terminator, and Ctrl+Z at the end of the
// file ends it. A file that starts with the UTF-8 byte-order mark, or that is valid UTF-8 with
// characters beyond ASCII, is read as UTF-8, and one that starts with a UTF-16 byte-order mark
// (either byte order) as UTF-16; any other as Windows-1252.
#pragma once

#include "Fuente_Transferencia.h"

#include <string>
#include <string_view>
#include <vector>

class Fuente_Texto : public Fuente_Transferencia {
public:
    // `campos`: the layout's fields after the order number (12, or 14 for cards);
    // `vacioPermitido[k]`: field k (from 1) may be empty. `mensajeSeparador`: the text of the
    // box that refuses a file whose lines do not all end with "|".
    Fuente_Texto(std::string ruta, std::vector<bool> vacioPermitido, std::string mensajeSeparador);

    bool Abre() override;
    bool Lee(Fila_Fuente &fila) override;
    void Cierra() override;
    std::string Nombre() const override { return ruta_; }

    // Splits one decoded line into the order number and the fields.
    static void Parte_Linea(std::string_view linea, const std::vector<bool> &vacioPermitido, Fila_Fuente &fila);

private:
    std::string ruta_;
    std::vector<bool> vacioPermitido_;
    std::string mensajeSeparador_;
    std::string contenido_;   // the whole file: the check and the import read the same bytes
    size_t posicion_ = 0;
    bool utf8_ = false;       // the text's encoding (a UTF-16 file's once decoded): UTF-8, else Windows-1252
};
