// The run state of a benchmark: a fresh database opened for the run, the utility object and an
// active declarant and year. Included by the bench_* programs, which link the suite's libraries.
#pragma once

#include "Globals.h"
#include "TestEnv.h"
#include "Utilitario.h"

#include <cstdio>

class BancoPruebas {
public:
    // RUC 20100000001 the active declarant of year 2004 on a new database; says on stderr when the
    // database could not be built.
    BancoPruebas()
    {
        if (!env.isValid()) {
            std::fprintf(stderr, "could not build the test database\n");
            return;
        }
        PDb_Base = env.open();
        PO_Utilitario = &utilitario;
        PI_TipDoc_Declarante = 6;
        PS_DocId_Declarante = "20100000001";
        Fija_Periodo("2004");
    }

    bool valido() const { return env.isValid(); }

    TestEnv env;
    Utilitario utilitario;
};
