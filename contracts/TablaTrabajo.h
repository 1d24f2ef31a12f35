// The work tables of the contract and rentas editors, private to this program's connection.
#pragma once

#include <string>

// Makes `trabajo` ("t784") an empty table of this connection alone, with the columns, types and
// rules of the permanent table `permanente` ("t784ding") in the same order, so that rows copy
// between the two whole. Each user of the shared database edits in a table of their own: one
// user's opening never empties another's unsaved rows. Throws db::DbError.
void Vacia_Tabla_Trabajo(const std::string &trabajo, const std::string &permanente);
