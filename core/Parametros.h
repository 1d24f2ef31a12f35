// Readers of the parameter table's fixed-position records: texts, lists, document rules and UIT.
#pragma once

#include <cstdint>
#include <string>

class QComboBox;

// Positions are 1-based characters of `funcion`. Every reader reads the table afresh.

// The record's `funcion` from position `inicio` on, at most as many characters as the trimmed
// `funcion` has; "" when there is no record.
std::string Obtiene_Funcion(const std::string &numero, const std::string &argumento, int inicio);
// The whole `funcion`; "" when there is no record or it is Null.
std::string Obtiene_Descripcion(const std::string &numero, const std::string &argumento);
// `longitud` characters of `funcion` from `inicio`, untrimmed; "" when there is no record.
std::string Obtiene_Parametro(const std::string &numero, const std::string &argumento, int longitud, int inicio);
// The code of the first record of kind `numero`, in key order, whose first 27 characters of
// `funcion` (31 when `descripcion` trimmed has 31) equal `descripcion`; "" when none does.
std::string Obtiene_Argumento(const std::string &numero, const std::string &descripcion);

// Adds the description of kind `numero` ("896") of each person type of `lista` (groups of
// three characters: person type of two, document type of one), once per run of equal types.
void Carga_TipoPersona(const std::string &lista, QComboBox *combo, const std::string &numero);
// The item of document type `documento` in a list of kind `numero` ("044"): "0#-code - description".
std::string Item_TipoDocIdentidad(const std::string &documento, const std::string &numero);
// Adds "0#-code - description" for each group of `lista` whose person type is `tipo_persona`.
void Carga_TipoDocIdentidad(const std::string &lista, const std::string &tipo_persona, QComboBox *combo,
                            const std::string &numero);
// Adds the first 27 characters of every record of kind `numero` in key order, each item with
// the record's code as its data; for "044" only the types 1, 2, 3, 4, 6 and 7 with their whole
// `funcion`.
void Carga_Combo_Parametro(const std::string &numero, QComboBox *combo);
// Clears `combo` and fills it with the document types whose flag at position `columna` is "1",
// in their display order. Each item shows the code of two digits, "  -  " and the description;
// its data is the whole item the program reads (Item_TipoDoc): the same code and separator, the
// description fitted to 60 characters, length, data kind and length kind. `con_blanco` puts an
// item of 75 blanks first.
void Carga_TipoDoc(QComboBox *combo, int columna, bool con_blanco = false);
// The whole item of the type chosen in a list that Carga_TipoDoc filled ("" with none chosen).
std::string Item_TipoDoc(const QComboBox *combo);

// The length of a document type's number (positions 46-47 of its "044" record); 8 without record.
std::int16_t Longitud_Documento(const std::string &codigo);
// True when the number satisfies its type's length and content rules.
bool Valida_NroDocumento(const std::string &tipo_doc, const std::string &num_doc);
// The same rule given the type's "044" record `funcion` (for callers that keep the records).
bool Valida_NroDocumento_Funcion(const std::string &funcion, const std::string &num_doc);

// The minimum number of UITs of the year's operation kind ("01" to "07"); sets
// PS_Minimo_Obligatorio. Without the year's record it says so and returns 0.
std::uint8_t Minimo_UIT(const std::string &codigo_operacion);
// The UIT value in force in January of the active year; 0 when none applies.
double Valor_UIT();
