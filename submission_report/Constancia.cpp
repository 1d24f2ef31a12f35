// The two renderings of the proof of submission: their line writers, page headers and bodies.
#include "Constancia.h"

#include "VbRuntime.h"

namespace submission_report {

std::string Linea_Documento(const std::string &descripcion044, const std::string &docId)
{
    return "DOCUMENTO        : " + vb::Mid(descripcion044, 32, 12) + docId;
}

void Escritor_Texto::Imprime_Linea(const std::string &linea)
{
    const bool enBlanco = linea.find_first_not_of(' ') == std::string::npos;
    salida_(enBlanco ? std::string(" ") : linea);
    if (++iLineas < Lineas_Por_Pagina) return;
    iLineas = 0;
    ++iPagina;
    salida_(std::string(1, '\x0F'));
    cabecera_(*this);
}

void Cabecera_Texto(Escritor_Texto &e, const Datos_Constancia &d)
{
    e.Imprime_Linea("");
    e.Imprime_Linea(Linea_Documento(d.descripcion044, d.docId));
    e.Imprime_Linea("RAZON SOCIAL     : " + d.nombre);
    e.Imprime_Linea("FORMULARIO       : " + d.formulario);
    e.Imprime_Linea("EJERCICIO        : " + vb::Trim(d.ejercicio));
    for (int i = 0; i < 3; ++i) e.Imprime_Linea("");
}

} // namespace submission_report
