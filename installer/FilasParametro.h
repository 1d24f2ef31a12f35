// The parameter rows the installer writes: per-year rows "899", UIT rows "404" and the report catalogue entry.
#pragma once

#include <span>
#include <string_view>

namespace installer {

struct FilaParametro {
    std::string_view numero;
    std::string_view argumento;
    std::string_view funcion;
    std::string_view correl;
};

// Per-year rows inserted only when missing (2001 to 2012), in the order they are written.
std::span<const FilaParametro> Filas_Insercion();
// Per-year rows rewritten or added on every run (2005 to 2025), in the order they are written.
std::span<const FilaParametro> Filas_Escritura();
// The UIT value by effective date, inserted only when missing.
std::span<const FilaParametro> Filas_UIT();

// The consolidated report's entry in the host's report catalogue.
struct FilaReporte {
    std::string_view codigo;
    std::string_view titulo;
    int valor;
};
constexpr FilaReporte Reporte_Consolidado{"Vekt06", "Reporte consolidado - Vekt", 1};

constexpr std::string_view Formulario = "9572";

} // namespace installer
