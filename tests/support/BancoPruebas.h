// The run state of a benchmark: a fresh database opened for the run, the utility object and an
// active declarant and year. Included by the bench_* programs, which link the suite's libraries.
#pragma once

#include "Globals.h"
#include "TestEnv.h"
#include "Utilitario.h"

#include <QtGlobal>

#include <cstdio>

// The benchmarks draw their windows offscreen unless the one who runs them names a platform;
// called before the application is made.
inline void Pantalla_De_Banco()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
}

class BancoPruebas {
public:
    // RUC 20100000001 the active declarant of year 2004 on a new database, its reports under its
    // RPT folder; says on stderr when the database could not be built.
    BancoPruebas()
    {
        if (!env.isValid()) {
            std::fprintf(stderr, "could not build the test database\n");
            return;
        }
        PDb_Base = env.open();
        PS_Ruta_Rpt = env.path() + "RPT";
        PO_Utilitario = &utilitario;
        PI_TipDoc_Declarante = 6;
        PS_DocId_Declarante = "20100000001";
        Fija_Periodo("2004");
    }

    bool valido() const { return env.isValid(); }

    TestEnv env;
    Utilitario utilitario;
};
