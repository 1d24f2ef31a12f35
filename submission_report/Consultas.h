// The generator's look-ups in the shared database: the declarant's name, a parameter row, the totals.
#pragma once

#include "LineaComando.h"

#include <array>
#include <string>

namespace db { class Database; }

namespace submission_report {

// One amount column of a register table whose year total the proof prints.
struct Columna_Total {
    const char *tabla;
    const char *columna;
};

// The seven totals, in the order the bodies ask for them.
inline constexpr std::array<Columna_Total, 7> Columnas_Totales = {{
    {"Compras", "importe_total"},
    {"Ventas", "importe_total"},
    {"Seguros", "importe_total"},
    {"Tarjetas", "importe_total"},
    {"t782arta", "importe_total"},
    {"t783cing", "mto_con_ing"},
    {"t783cing", "mto_con_egr"},
}};

// The declarant's year total of one column: its rows for the document type, the number without
// its filling blanks and the trimmed year; 0 when there is none.
double Suma_Importe(db::Database &base, const Solicitud &s, const Columna_Total &total);

// `funcion` of the parameter row (numero, argumento); the empty text when the row is missing or Null.
std::string Obtiene_Descripcion(db::Database &base, const std::string &numero, const std::string &argumento);

// The declarant's name in the taxpayer table, looked up by type and trimmed number; the empty
// text when there is no row or its name is Null.
std::string Obtiene_Nombre(db::Database &base, const Solicitud &s);

} // namespace submission_report
