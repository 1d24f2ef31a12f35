// Fills a declarant-year of an existing database (the demo's) with a large year, for trying the
// windows by hand: llena_anio_grande DATABASE DOCUMENT_TYPE DOCUMENT_NUMBER YEAR [INCOME_ROWS].
#include "AnioGrande.h"
#include "Globals.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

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
    } catch (const db::DbError &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
