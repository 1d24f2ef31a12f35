// The delete of the income register, which also removes the counterpart's leases of the year.
#pragma once

#include "RowsAsRead.h"

#include <string>

namespace db {
class Recordset;
}

// Deletes the active declarant's income row of the period for the counterpart (document type
// `xPs_Arg_Tipodoc`, trimmed number `vNumDocIdentidad`) from `xRs`, the dialog's recordset on
// Ventas, after a question. When the counterpart is also a tenant of the period, the question
// warns about it and a Yes removes, with the income row, its leases (Arrendatarios) and their
// leased properties (Inmuebles), all in one transaction. True when the operation ended
// normally, also when the user declined; False after an error, which is shown and rolled back.
// The income row must still be as `mostrada` holds it (as the dialog showed it): one that another
// user has changed or deleted since is not deleted (error 3197).
bool Eliminar_Ventas(db::Recordset &xRs, const std::string &xPs_Arg_Tipodoc, const std::string &vNumDocIdentidad,
                     const db::RowsAsRead &mostrada = db::RowsAsRead());
