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

// Rewrites the RUC state of every row whose counterpart has document type 6, all declarants and
// years; register rows get their check number recomputed with the new state, the directory
// `declarados` gets only its `estado`. Each row is saved on its own; engine errors reach the caller.
void Actualiza_EstadoRuc(db::Database &base, const std::string &tabla, int n);

// Stamps the data version into the RUC declarants' headers in one transaction; on failure
// nothing of it stays and the user is told.
void Marca_Version_CAB(db::Database &base);

// The pass over every table while headers are pending, then the stamp.
void Actualiza_Datos(db::Database &base);

} // namespace installer
