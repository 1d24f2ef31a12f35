// The RUC taxpayer-number check: length, prefix and modulo-11 check digit.
#pragma once

#include <string>

// Status of a RUC: 1 wrong check digit, 2 valid of 8 digits, 3 valid of 11 digits,
// 4 not a number, 5 length neither 8 nor 11, 6 eleven digits with a prefix outside
// "10", "15", "17", "20".
int Valida_Ruc(const std::string &numero);

// The base (its first 17 characters, trimmed) followed by its check digit; "" for an empty base.
std::string Digito_Verificador(const std::string &base);

// The RUC state stored with a counterpart: 0 for the statuses 2, 3 and 5, 1 otherwise.
int Estado_Ruc(int status);
