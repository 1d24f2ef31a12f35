// The rows of a large year: written by the large-year benchmark and by the tool that fills a
// demo database for trying the windows by hand.
#pragma once

#include "Database.h"
#include "Globals.h"

#include <string>

// Income rows `desde` + 1 to `hasta` of the active declarant and year, and a fifth as many cost
// rows, in one transaction: six of seven counterparts natural persons (person type "01"), seven of
// eight with a RUC, surnames from a short list as real years have them, in no particular order.
inline void Agrega_Filas(db::Database &base, int desde, int hasta)
{
    const std::string filas =
        " SELECT ?, ?, ?, '9572', CASE WHEN i % 7 = 0 THEN '02' ELSE '01' END,"
        " CASE WHEN i % 8 = 0 THEN '1' ELSE '6' END,"
        " CASE WHEN i % 8 = 0 THEN printf('%08d', i) ELSE printf('1%010d', i) END, 1000 + i % 9000,"
        " CASE WHEN i % 7 = 0 THEN '' ELSE substr('GARCIA    RODRIGUEZ MARTINEZ  LOPEZ     GONZALEZ  PEREZ     SANCHEZ   "
        "RAMIREZ   TORRES    FLORES    QUISPE    HUAMAN    MAMANI    CHAVEZ    VARGAS    ', 1 + ((i * 7919) % 15) * 10, 10) END,"
        " CASE WHEN i % 7 = 0 THEN '' ELSE substr('ROJAS     DIAZ      CASTRO    RUIZ      MENDOZA   ', 1 + ((i * 31) % 5) * 10, 10) END,"
        " CASE WHEN i % 7 = 0 THEN '' ELSE printf('NOMBRE%05d', (i * 7919) % 99991) END, '',"
        " CASE WHEN i % 7 = 0 THEN printf('EMPRESA %06d SAC', (i * 7919) % 1000003) ELSE '' END, i % 2, '000000' FROM n";
    const std::string columnas = " (tip_doc_d, Doc_id_d, Periodo, Formulario, tipo_persona, tipo_doc_ident, num_doc_ident,"
                                 " IMPORTE_TOTAL, ap_paterno, ap_materno, nombre1, nombre2, razon_social, ruc_estado, cNumero)";
    db::Transaction t(base);
    for (const char *tabla : {"Ventas", "Compras"}) {
        const bool costos = std::string(tabla) == "Compras";
        base.execute(std::string("WITH RECURSIVE n(i) AS (SELECT ? UNION ALL SELECT i + 1 FROM n WHERE i < ?) INSERT INTO ") +
                         tabla + columnas + filas,
                     {(costos ? desde / 5 : desde) + 1, costos ? hasta / 5 : hasta, PI_TipDoc_Declarante,
                      PS_DocId_Declarante, Periodo()});
    }
    t.commit();
}
