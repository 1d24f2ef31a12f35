// Spool registration: a report left for the host's report manager gets the next file name of
// the shared sequence and one row in table SPOOL, and the report codes of the suite.
//
// Use (the writer runs inside the registration, so the row exists only for a complete file):
//   std::string nombre = reportes::Registra_Spool(base, reportes::CodRep_Consolidado, tipDoc, docId,
//       usuario, directorio, [&](const std::string &ruta) { ...write the whole report at ruta... });
// `ruta` is directorio + "/" + the new name ("00000043.PRN"). Registra_Spool holds the
// database's write lock (BEGIN IMMEDIATE) from reading the two maxima to adding the row, so two
// registrations (two users, Vekt and 9572Rep) never hand out the same name; other writers wait
// meanwhile, so the callback should only write the report. When the callback throws, nothing
// is registered and the exception reaches the caller; when adding the row fails, the file at
// `ruta` is removed and the error reaches the caller. Database errors are db::DbError.
#pragma once

#include "Database.h"

#include <cstdint>
#include <functional>
#include <string>

namespace reportes {

// Values of SPOOL.CodRep.
inline constexpr const char *CodRep_Consulta_Nombre = "Vekt01";      // query by name or razón social
inline constexpr const char *CodRep_Consulta_Documento = "Vekt02";   // query by identity document
inline constexpr const char *CodRep_Consulta_Operacion = "Vekt03";   // query by kind of operation
inline constexpr const char *CodRep_Constancia = "Vekt04";           // proof of submission (9572Rep)
inline constexpr const char *CodRep_Errores_Importacion = "Vekt05";  // import-error report
inline constexpr const char *CodRep_Catalogo_Consolidado = "Vekt06"; // catalogue entry only, never spooled
inline constexpr const char *CodRep_Consolidado = "Vekt07";          // consolidated report

std::string Registra_Spool(db::Database &base, const std::string &CodRep, std::int16_t tip_doc_d,
                           const std::string &Doc_id_d, const std::string &Usuario,
                           const std::string &directorio,
                           const std::function<void(const std::string &ruta)> &escribe);

// A number written in at least `digitos` digits, zero-filled ("000000" pattern); a larger
// number keeps all its digits.
std::string Rellena_Ceros(long long numero, int digitos);

} // namespace reportes
