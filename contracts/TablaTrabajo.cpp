// The work tables of the editors: temporary tables of the connection, shaped like their permanent table.
#include "TablaTrabajo.h"

#include "Database.h"
#include "Globals.h"
#include "IndicesListas.h"

#include <stdexcept>

void Vacia_Tabla_Trabajo(const std::string &trabajo, const std::string &permanente)
{
    // A temporary table is found before the shared one of the same name, so every statement of
    // this connection that names the work table reaches its own copy.
    const db::Value existe = PDb_Base->scalar("SELECT count(*) FROM temp.sqlite_master WHERE type = 'table' AND name = ?",
                                              {trabajo});
    if (existe.toInt() == 0) {
        const std::string ddl =
            PDb_Base->scalar("SELECT sql FROM main.sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE",
                             {permanente})
                .toString();
        const auto abre = ddl.find('(');
        if (ddl.empty() || abre == std::string::npos)
            throw db::DbError(db::err::Generic, "No se encuentra la tabla " + permanente);
        PDb_Base->execute("CREATE TEMP TABLE \"" + trabajo + "\" " + ddl.substr(abre));
        // The grid reads its pages in the index's order instead of sorting the copy for each.
        for (const std::string &indice : Sql_Indices_Trabajo(trabajo)) PDb_Base->execute(indice);
    }
    PDb_Base->execute("DELETE FROM temp.\"" + trabajo + "\"");
}
