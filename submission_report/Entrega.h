// The files one run of the generator delivers, put in place together once all are written.
#pragma once

#include "ArchivoReporte.h"

#include <memory>
#include <string>
#include <vector>

namespace submission_report {

// Each file is written whole under a temporary name beside its final one; Coloca() gives them all
// their names, in the order they were prepared. Until then no file of an earlier run with the same
// name is touched, and an Entrega destroyed before Coloca() (a run that failed) removes the
// temporary files it made.
class Entrega {
public:
    // A new file that will take the name `destino`; its lines are written through the result.
    reportes::ArchivoReporte &Nuevo(const std::string &destino);
    // A copy of `origen`, a file in place or one prepared here, that will take the name `destino`.
    void Copia(const std::string &origen, const std::string &destino);
    // Renames every prepared file to its final name.
    void Coloca();

private:
    // Where the bytes of the file named `ruta` are now: its temporary file when it is prepared here.
    const std::string &Actual(const std::string &ruta) const;

    std::vector<std::unique_ptr<reportes::ArchivoReporte>> archivos_;
};

} // namespace submission_report
