// The record check number: six digits computed from a row's own columns before it is written.
#pragma once

#include "Recordset.h"

#include <string>
#include <vector>

// Six digits from the current values of the row being added or edited in `rs`: the first
// three from the first `n` columns, the last three from the columns after them up to the
// one before the last (the last column is cNumero itself and is never read).
std::string Calcula_cNumero(const db::Recordset &rs, int n);

// The same over a row held as values, in table column order, cNumero last.
std::string Calcula_cNumero(const std::vector<db::Value> &row, int n);
