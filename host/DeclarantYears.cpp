// The declarant-years a user registered, from which the host asks for a proof of submission.
#include "Host.h"

#include "Database.h"
#include "Statement.h"

namespace host {

std::vector<DeclarantYear> declarantYears(db::Database &db, const std::string &user)
{
    // The name registered with the year; the taxpayer table's when the registration has none yet.
    db::Statement q(db, "SELECT r.tip_doc_d, r.Doc_id_d, r.Periodo,"
                        " COALESCE(NULLIF(trim(r.razon_social), ''), c.Nombre, '')"
                        " FROM RegDeclarante r LEFT JOIN Cont c ON c.tip_doc_d = r.tip_doc_d AND c.Doc_id_d = r.Doc_id_d"
                        " WHERE r.Usuario = ? AND r.Formulario = ?"
                        " ORDER BY r.Periodo DESC, r.Doc_id_d, r.tip_doc_d");
    std::vector<DeclarantYear> years;
    for (bool row = q.query({user, Formulario}); row; row = q.next())
        years.push_back({static_cast<int>(q.column(0).toInt()), q.column(1).toString(), q.column(3).toString(),
                         q.column(2).toString()});
    return years;
}

} // namespace host
