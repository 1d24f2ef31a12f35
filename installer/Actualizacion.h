// Upgrade of data written by earlier versions: RUC states and check numbers, and the header version stamp.
#pragma once

#include "Database.h"

#include <span>
#include <string>

namespace installer {

// The data version stamped into the declaration headers.
inline constexpr const char *Version_Datos = "3.3";

struct TablaRuc {
    const char *tabla;
    int n;   // leading columns of the record check number
};
// The tables of the RUC pass, in pass order.
std::span<const TablaRuc> Tablas_EstadoRuc();

// True when a declaration header of the form has a blank version stamp (Null does not count).
bool Existen_Pendientes(db::Database &base);

// Rows of the RUC pass saved together: each batch is one transaction.
inline constexpr int Filas_Por_Lote = 1000;

// Rewrites the RUC state of every row whose counterpart has document type 6, all declarants and
// years, in the table's row order; register rows get their check number recomputed with the new
// state, the directory `declarados` gets only its `estado`. The rows are saved in batches of
// `filasPorLote`, each whole or not at all: an engine error reaches the caller, the batches before
// it stay saved and the rows of the failed batch and after it are untouched.
void Actualiza_EstadoRuc(db::Database &base, const std::string &tabla, int n, int filasPorLote = Filas_Por_Lote);

// Stamps the data version into the RUC declarants' headers in one transaction; on failure
// nothing of it stays and the user is told.
void Marca_Version_CAB(db::Database &base);

// The pass over every table while headers are pending, then the stamp. A run that stops inside
// the pass stamps nothing, so the next run goes over the tables again and finishes the rest.
void Actualiza_Datos(db::Database &base, int filasPorLote = Filas_Por_Lote);

} // namespace installer
