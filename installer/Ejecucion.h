// The installer's statement executor and parameter-row writer.
#pragma once

#include "Database.h"
#include "DbError.h"

#include <string>

namespace installer {

// Executes one action statement with its values bound in order. A row refused because its
// key exists or it is locked is skipped silently; a statement that fails for reasons of its own
// is counted (Informa_Fallo) and the call returns, so the run goes on with its next statement.
// A failure with which the engine ended the open transaction is thrown again.
void Ejecuta_Sql(db::Database &base, const std::string &sql, const db::Params &params = {});

// Counts a failed statement among the run's failures and keeps the first. A failure of the
// database as a whole (in use past the wait, read-only, disk full ...) is thrown again instead:
// every later statement would fail the same way, so the run stops at it.
void Informa_Fallo(const db::DbError &e);

// One box for all the statements that failed, naming how many and the first error; none when
// every statement was done.
void Muestra_Fallidas();

// How many statements of the run failed (their rows were not written); the program's exit status
// tells the host that the run was not complete.
int Sentencias_Fallidas();
void Reinicia_Sentencias_Fallidas();

// True when `param` holds the row (numero, argumento).
bool Existe_Param(db::Database &base, const std::string &numero, const std::string &argumento);

// Replaces funcion and Correl_param of the row (numero, argumento), or inserts it when missing.
void Graba_Param(db::Database &base, const std::string &numero, const std::string &argumento,
                 const std::string &funcion, const std::string &correl);

} // namespace installer
