// A FoxPro 2.x / dBASE III table of the import: its structure checked and, when it names no code
// page, its reading chosen before any row is read; each field of the layout read by its name,
// deleted records passed over.
#pragma once

#include "Fuente_Transferencia.h"

#include <memory>
#include <string>
#include <vector>

namespace dbf {
class Tabla;
}

class Fuente_DBase : public Fuente_Transferencia {
public:
    // `sCodError` receives "0229" when the structure check fails.
    Fuente_DBase(std::string ruta, bool tarjetas, std::string &sCodError);
    ~Fuente_DBase() override;

    bool Abre() override;
    bool Lee(Fila_Fuente &fila) override;
    void Cierra() override;
    std::string Nombre() const override { return ruta_; }

private:
    std::string ruta_;
    bool tarjetas_;
    std::string &sCodError_;
    std::unique_ptr<dbf::Tabla> tabla_;
    std::vector<std::string> valores_;   // the fields of the row being read, in table order
    std::vector<int> columnas_;   // the table's field of each layout position
    int registro_ = 0;
};
