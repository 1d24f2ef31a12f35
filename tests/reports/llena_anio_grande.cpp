// Fills a declarant-year of an existing database (the demo's) with a large year, for trying the
// windows by hand: llena_anio_grande DATABASE DOCUMENT_TYPE DOCUMENT_NUMBER YEAR [INCOME_ROWS].
// The year also gets 500 contracts of 3 participants, the first cost counterparts, and 1998 the
// rentas of the first 50,000 income counterparts (fewer with fewer income rows). The demo's
// parameters offer contract participants from 2001 on and rentas in 1998 alone.
#include "AnioGrande.h"
#include "Globals.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Contracts of the active declarant and year from its cost rows, and in 1998 rentas parties from
// its income rows.
void Agrega_Rentas_Y_Contratos(db::Database &base)
{
    const db::Params declarante{PI_TipDoc_Declarante, PS_DocId_Declarante, Periodo()};
    const std::string deLaDeclaracion = " WHERE tip_doc_d = ? AND Doc_id_d = ? AND Periodo = ?";
    const std::string nombres = "tipo_persona, tipo_doc_ident, num_doc_ident, ap_paterno, ap_materno, nombre1, nombre2,"
                                " razon_social";
    db::Transaction t(base);
    if (Periodo() == "1998")
        base.execute("INSERT INTO t782arta (tip_doc_d, Doc_id_d, Periodo, Formulario, IMPORTE_TOTAL, ruc_estado, cNumero, " +
                         nombres + ") SELECT tip_doc_d, Doc_id_d, Periodo, Formulario, IMPORTE_TOTAL, ruc_estado, cNumero, " +
                         nombres + " FROM Ventas" + deLaDeclaracion + " ORDER BY rowid LIMIT 50000",
                     declarante);
    base.execute("INSERT INTO t784ding (tip_doc_d, Doc_id_d, Periodo, Formulario, nro_contrato, mto_ingreso, mto_egreso,"
                 " ruc_estado, cNumero, " + nombres + ") SELECT tip_doc_d, Doc_id_d, Periodo, Formulario,"
                 " printf('%03d', (n + 2) / 3), 1000, 100, ruc_estado, cNumero, " + nombres +
                     " FROM (SELECT *, row_number() OVER (ORDER BY rowid) AS n FROM Compras" + deLaDeclaracion +
                     " ORDER BY rowid LIMIT 1500)",
                 declarante);
    base.execute("INSERT INTO t783cing (tip_doc_d, Doc_id_d, Periodo, Formulario, nro_contrato, mto_con_ing, mto_con_egr,"
                 " can_partic, cNumero) SELECT tip_doc_d, Doc_id_d, Periodo, Formulario, nro_contrato, sum(mto_ingreso),"
                 " sum(mto_egreso), count(*), '000000' FROM t784ding" + deLaDeclaracion + " GROUP BY nro_contrato",
                 declarante);
    t.commit();
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 5) {
        std::fprintf(stderr, "uso: llena_anio_grande BASE TIPO_DOC NUM_DOC PERIODO [FILAS_DE_INGRESOS]\n");
        return 2;
    }
    try {
        std::unique_ptr<db::Database> base = db::Database::open(argv[1]);
        PI_TipDoc_Declarante = std::atoi(argv[2]);
        PS_DocId_Declarante = argv[3];
        Fija_Periodo(argv[4]);
        const int filas = argc > 5 ? std::atoi(argv[5]) : 500000;
        for (int desde = 0; desde < filas; desde += 50000) Agrega_Filas(*base, desde, std::min(filas, desde + 50000));
        std::printf("%d income rows and %d cost rows written\n", filas, filas / 5);
        Agrega_Rentas_Y_Contratos(*base);
        std::printf(Periodo() == "1998" ? "contracts and rentas written\n" : "contracts written\n");
    } catch (const db::DbError &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
