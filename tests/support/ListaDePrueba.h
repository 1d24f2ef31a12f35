// The list the grid model's tests read: the rows of one class of table t (clase, grupo, nombre,
// num), ordered by group, name without regard to case, number and rowid, the first two through
// the table's index.
#pragma once

#include "ModeloLista.h"

#include <string>
#include <vector>

namespace lista_prueba {

inline std::vector<ColumnaConsulta> columnas() { return {{"Nombre", "nombre", {}}, {"Número", "num", {}}}; }

// Rows alike in all but the rowid, Null groups and numbers, and names that differ only in case
// (alike in the order) are the fixtures' to make. Its map is read by the index's groups.
inline ConsultaLista consulta()
{
    ConsultaLista c{"nombre, num", "FROM t WHERE clase = ?", {"grupo", "nombre COLLATE NOCASE", "num", "rowid"}, 2};
    c.origenGrupos = c.origen;
    return c;
}

// Every row's key as the model gives it, read down the list or up from its end.
inline std::vector<std::string> claves(const ModeloLista &m, bool alReves = false)
{
    std::vector<std::string> filas(static_cast<size_t>(m.rowCount()));
    for (int k = 0; k < m.rowCount(); ++k) {
        const int i = alReves ? m.rowCount() - 1 - k : k;
        filas[static_cast<size_t>(i)] = m.Clave(i).toString();
    }
    return filas;
}

} // namespace lista_prueba
