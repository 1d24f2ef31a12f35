// The record check number: six digits computed from a row's own columns before it is written.
#pragma once

#include "Database.h"
#include "Recordset.h"

#include <string>
#include <vector>

// Six digits from the current values of the row being added or edited in `rs`: the first
// three from the first `n` columns, the last three from the columns after them up to the
// one before the last (the last column is cNumero itself and is never read).
std::string Calcula_cNumero(const db::Recordset &rs, int n);

// The same over a row held as values, in table column order, cNumero last.
std::string Calcula_cNumero(const std::vector<db::Value> &row, int n);

// Defines on `database` the SQL function cnumero(n, column, ...): Calcula_cNumero over a row whose
// columns before cNumero are the arguments after `n`, so that a statement that writes many rows
// computes each one's number as the program does. Throws db::DbError.
void Define_cNumero(db::Database &database);
