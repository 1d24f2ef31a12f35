// The files one run of the generator delivers, put in place together once all are written.
#include "Entrega.h"

namespace submission_report {

reportes::ArchivoReporte &Entrega::Nuevo(const std::string &destino)
{
    archivos_.push_back(std::make_unique<reportes::ArchivoReporte>(destino));
    return *archivos_.back();
}

void Entrega::Copia(const std::string &origen, const std::string &destino)
{
    const std::string fuente = Actual(origen);
    reportes::ArchivoReporte &copia = Nuevo(destino);
    reportes::Copia_En(fuente, copia);
    copia.Termina();
}

const std::string &Entrega::Actual(const std::string &ruta) const
{
    for (const auto &a : archivos_)
        if (a->Ruta() == ruta && !a->Temporal().empty()) return a->Temporal();
    return ruta;
}

void Entrega::Coloca()
{
    for (auto &a : archivos_) a->Coloca();
    archivos_.clear();
}

} // namespace submission_report
