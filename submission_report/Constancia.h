// The two renderings of the proof of submission: their line writers, page headers and bodies.
#pragma once

#include "EscritorPRN.h"

#include <array>
#include <functional>
#include <string>

namespace submission_report {

// What both renderings print.
struct Datos_Constancia {
    std::string docId;            // the 15 characters of the request, filling blanks included
    std::string nombre;
    std::string formulario;
    std::string ejercicio;        // printed trimmed
    std::string descripcion044;   // funcion of the document type's "044" row (short name at 32-43)
    std::array<double, 7> totales{};   // in the order of Columnas_Totales
    std::string fecha;            // "dd/mm/yyyy", markup header only
    std::string hora;             // "hh:mm:ss", markup header only
};

// The proof is 80 characters wide; its writers break the page after 80 lines (68 would be the
// limit of a report 83 or more characters wide).
inline constexpr int Ancho_Constancia = 80;
inline constexpr reportes::LimitesPagina Limites_Constancia{80, 68};
inline constexpr int Lineas_Por_Pagina = Limites_Constancia.angosto;

// "DOCUMENTO        : ", the type's short name (up to 12 characters) and the number as received.
std::string Linea_Documento(const std::string &descripcion044, const std::string &docId);

// The plain writer: a line that is empty or all blanks is written as one blank; after 80 lines a
// shift-in line ends the page and the page header is written again.
class Escritor_Texto {
public:
    using Salida = std::function<void(const std::string &linea)>;
    Escritor_Texto(Salida salida, std::function<void(Escritor_Texto &)> cabecera)
        : salida_(std::move(salida)), cabecera_(std::move(cabecera)) {}

    void Imprime_Linea(const std::string &linea);

    int iLineas = 0;
    int iPagina = 1;

private:
    Salida salida_;
    std::function<void(Escritor_Texto &)> cabecera_;
};

// The plain page header: the DOCUMENTO, RAZON SOCIAL, FORMULARIO and EJERCICIO lines between
// empty lines (8 lines).
void Cabecera_Texto(Escritor_Texto &e, const Datos_Constancia &d);

// The markup page header (4 tag lines and 16 records); it sets the position back to the top.
void Cabecera_PRN(reportes::EscritorPRN &w, const Datos_Constancia &d);
// The summary: the seven totals, the sworn statement and the reception box (23 lines), written
// through the markup writer with accents, through the plain writer without them.
void Resumen_PRN(reportes::EscritorPRN &w, const Datos_Constancia &d);
void Resumen_Texto(Escritor_Texto &e, const Datos_Constancia &d);

} // namespace submission_report
