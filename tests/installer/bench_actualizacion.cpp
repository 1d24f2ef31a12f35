// How long vekt_par's RUC pass takes over 60,000 register rows, against one UPDATE of the same
// rows in the same run. Run by hand; ctest never times it. Optional arguments: rows, runs.
#include "Actualizacion.h"
#include "Cronometro.h"
#include "TestEnv.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

using namespace installer;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int filas = argc > 1 ? std::atoi(argv[1]) : 60000;
    const int vueltas = argc > 2 ? std::atoi(argv[2]) : 5;
    TestEnv env("DEMO", TestEnv::Rows::Reference);
    if (!env.isValid()) {
        std::fprintf(stderr, "could not build the test database\n");
        return 1;
    }
    auto base = env.open();
    // Counterparts with a RUC, about one in eleven with a right check digit, all in the cost register.
    base->execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) INSERT INTO compras"
                  " (tip_doc_d, Doc_id_d, Periodo, Formulario, tipo_persona, tipo_doc_ident, num_doc_ident,"
                  " IMPORTE_TOTAL, razon_social, ruc_estado, cNumero)"
                  " SELECT 6, '20100000001', '2004', '9572', '02', '6', printf('20%09d', i), 10000 + i,"
                  " printf('EMPRESA %05d SAC', i), i % 2, '000000' FROM n",
                  {filas});

    // The pass as vekt_par runs it: every table of the pass, the other seven empty.
    const double pasada = Mejor(vueltas, [&] {
        for (const TablaRuc &t : Tablas_EstadoRuc())
            Actualiza_EstadoRuc(*base, t.tabla, t.n);
    });
    const int ruc0 = base->scalar("SELECT count(*) FROM compras WHERE ruc_estado = 0").toInt();

    // One statement writing the same two columns of the same rows.
    const double update = Mejor(vueltas, [&] {
        base->execute("UPDATE compras SET ruc_estado = 1 - ruc_estado, cNumero = '000000' WHERE tipo_doc_ident = '6'");
    });

    std::printf("RUC pass over %d rows (%d now valid): %.1f ms\n", filas, ruc0, pasada);
    std::printf("one UPDATE of the same rows:       %.1f ms\n", update);
    std::printf("ratio: %.2fx (aim: within 5x)\n", update > 0 ? pasada / update : 0.0);
    return 0;
}
