// The consolidated totals of the active declarant and year: one row per kind of operation with
// the sum of its amounts and its number of rows, and the texts the totals screen shows.
#pragma once

#include <string>
#include <vector>

// One kind of operation of the consolidated totals.
struct Operacion_Consolidado {
    int fila;                  // row of the screen and the report, 0 to 6
    const char *descripcion;   // the row's description
    const char *tabla;         // register table read
    const char *columna;       // amount column summed
};

// The kinds the active period has, in the order they are read: Compras, Ventas, Seguros,
// Tarjetas, the contracts' income and cost, and the rentas of t782arta only for "1998".
std::vector<Operacion_Consolidado> Operaciones_Consolidado();

// True when the trimmed active period is "1998", the year that has the rentas row.
bool Periodo_Con_Rentas();

struct Total_Consolidado {
    double total = 0;         // sum of the column
    long long registros = 0;  // rows summed
};

// The sum of `columna` over the active declarant's rows of the period in `tabla`, with their
// number. A table without such rows, or whose sum is Null, gives 0 and 0. `tabla` and
// `columna` are names of the program's own (never input); every value is bound. A database
// error is thrown to the caller.
Total_Consolidado Total_Operacion(const std::string &tabla, const std::string &columna);

// A total or count as the screen shows it: grouped by thousands, no decimals, one blank after.
std::string Formato_Consolidado(double valor);
