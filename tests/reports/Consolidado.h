// The fixture of the consolidated-totals tests: a fresh database with the run state of an
// active declarant and year, and the register rows written straight into the host's tables.
#pragma once

#include "Database.h"
#include "Globals.h"
#include "TestEnv.h"

#include <memory>
#include <string>

inline const char *const Declarante = "20100000001";

class Consolidado_Entorno {
public:
    explicit Consolidado_Entorno(const std::string &periodo = "2021")
    {
        valido = env.isValid();
        PDb_Base = env.open();
        PS_Ruta_Rpt = env.path() + "RPT";
        PS_Usuario = env.user();
        PI_TipDoc_Declarante = 6;
        PS_DocId_Declarante = Declarante;
        Fija_Periodo(periodo);
    }
    ~Consolidado_Entorno() { Reinicia_Estado(); }

    // One row of `tabla` for the counterpart `numero`, with `valor` in `columna` (Null when
    // `nulo`); the declarant, year and document type default to the active ones.
    void Fila(const std::string &tabla, const std::string &numero, const std::string &columna, double valor,
              bool nulo = false, const std::string &anio = {}, const std::string &ruc = Declarante, int tipo = 6) const
    {
        const std::string periodo = anio.empty() ? Periodo() : anio;
        const db::Value v = nulo ? db::Value() : db::Value(valor);
        if (tabla == "t783cing") {
            // Contract headers carry both totals; `columna` names the one to set, the other is 0.
            env.exec("INSERT INTO t783cing (tip_doc_d, Doc_id_d, Periodo, Formulario, nro_contrato, mto_con_ing, "
                     "mto_con_egr, can_partic, cNumero) VALUES (?, ?, ?, '9572', ?, ?, ?, 1, '000000')",
                     {tipo, ruc, periodo, numero, columna == "mto_con_ing" ? v : db::Value(0),
                      columna == "mto_con_egr" ? v : db::Value(0)});
            return;
        }
        env.exec("INSERT INTO " + tabla +
                     " (tip_doc_d, Doc_id_d, Periodo, Formulario, tipo_persona, tipo_doc_ident, num_doc_ident, " + columna +
                     ", ruc_estado, cNumero) VALUES (?, ?, ?, '9572', '02', '6', ?, ?, 0, '000000')",
                 {tipo, ruc, periodo, numero, v});
    }

    TestEnv env;
    bool valido = false;
};
