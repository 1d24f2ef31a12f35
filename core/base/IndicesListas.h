// What lets a list window open at once however many rows a year holds: the indexes that give
// each list its order without sorting and let its pages start where the last one ended.
#pragma once

#include <string>
#include <vector>

namespace db { class Database; }

// A counterpart's name as the lists show and order it: the business name, then the first
// surname, the second surname and the first given name with a blank between them; a missing part
// counts as empty. `prefijo` qualifies the columns ("Ventas.", "a." or nothing).
// A list orders by this expression in collation VEKT_NOCASE, which its index holds: the text must
// stay exactly as the index has it, or the list sorts every row again.
std::string Nombre_Contraparte(const std::string &prefijo = "");
// The name as the lists order it and their indexes hold it: Nombre_Contraparte with its collation.
std::string Nombre_Ordenado(const std::string &prefijo = "");

// `expresion` without the blanks around it (spaces, tabs, line ends), as a grid's cell is compared.
std::string Sin_Blancos(const std::string &expresion);
// A counterpart's number without the blanks around it, as a work table's index holds it: a party
// is looked up by it.
std::string Numero_Recortado();

// The statements that index a work table of this connection ("t782", "t784") in its grid's
// order; none for another table.
std::vector<std::string> Sql_Indices_Trabajo(const std::string &trabajo);

// Makes the list indexes where they are missing and removes the per-year row counts that earlier
// versions kept with triggers, in one transaction: a new database and an upgraded one end alike.
// Throws db::DbError.
void Prepara_Listas(db::Database &base);
