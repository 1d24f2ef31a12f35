// What lets a list window open at once however many rows a year holds: the indexes that give
// each list its order without sorting, and the per-year row counts of the registers.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace db { class Database; }

// A counterpart's name as the lists show and order it: the business name, then the first
// surname, the second surname and the first given name with a blank between them; a missing part
// counts as empty. `prefijo` qualifies the columns ("Ventas.", "a." or nothing).
// A list orders by this expression in collation VEKT_NOCASE, which its index holds: the text must
// stay exactly as the index has it, or the list sorts every row again.
std::string Nombre_Contraparte(const std::string &prefijo = "");

// The statements that index a work table of this connection ("t782", "t784") in its grid's
// order; none for another table.
std::vector<std::string> Sql_Indices_Trabajo(const std::string &trabajo);

// Makes the list indexes and the row counts where they are missing, and counts the rows of the
// counted registers again, in one transaction: a new database and an upgraded one end alike.
// Throws db::DbError.
void Prepara_Listas(db::Database &base);

// The rows of one declarant and year in `tabla` when it is a counted register, read from its
// count without reading its rows; nothing for any other table, or a database still without the
// counts, which the caller counts itself.
std::optional<long> Filas_Contadas(db::Database &base, const std::string &tabla, long tipDoc,
                                   const std::string &docId, const std::string &periodo);
