// Opening the shared database as the three programs do: this system's database and no other file.
#pragma once

#include "Database.h"

#include <memory>
#include <string>
#include <vector>

// Tables of the host that every version of the shared database holds and that the programs read
// from their first steps: a database file without them belongs to another program.
extern const std::vector<std::string> Tablas_Propias;

// Opens the shared database at `ruta`, shared and read-write. Another program's database file is
// refused before anything is written into it, with the number and text of a file of another
// format (3343, naming the file).
std::unique_ptr<db::Database> Abre_Base_Compartida(const std::string &ruta);
