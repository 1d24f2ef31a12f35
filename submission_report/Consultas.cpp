// The generator's look-ups in the shared database: the declarant's name, a parameter row, the totals.
#include "Consultas.h"

#include "Database.h"

namespace submission_report {

double Suma_Importe(db::Database &base, const Solicitud &s, const Columna_Total &total)
{
    // Table and column come from Columnas_Totales, never from the request; the values are bound.
    const std::string sql = std::string("SELECT sum(") + total.columna + ") AS Tot FROM " + total.tabla +
                            " WHERE doc_id_d = ? AND periodo = ? AND tip_doc_d = ?";
    return base.scalar(sql, {s.docIdRecortado(), s.ejercicioRecortado(), s.tipDoc}).toDouble();
}

std::string Obtiene_Descripcion(db::Database &base, const std::string &numero, const std::string &argumento)
{
    return base.scalar("SELECT funcion FROM param WHERE numero = ? AND argumento = ?", {numero, argumento})
        .toString();
}

std::string Obtiene_Nombre(db::Database &base, const Solicitud &s)
{
    return base.scalar("SELECT nombre FROM Cont WHERE doc_id_d = ? AND tip_doc_d = ?", {s.docIdRecortado(), s.tipDoc})
        .toString();
}

} // namespace submission_report
