// The statements of the three query screens: every operation of the active declarant and year by
// the counterpart's document, by its person type and names, or by kind of operation.
#pragma once

#include "Database.h"
#include "Globals.h"
#include "ModeloLista.h"

#include <string>

// A LIKE pattern that matches the texts beginning with `texto`: "%", "_" and the escape
// character "\" typed by the user stand for themselves. Use it with ESCAPE '\'.
std::string Patron_Inicio(const std::string &texto);

// RUC-state choice of the query by document (PBy_Ruc_Estado): valid only, invalid only, both.
constexpr int Ruc_Validos = 0;
constexpr int Ruc_Invalidos = 1;
constexpr int Ruc_Todos = 2;

// The query by document or by name, each row an operation of the active declarant and year, in
// three forms that give the same rows: the whole statement the report walks, the pieces the grid
// reads a page at a time, and the count of its rows read from the sources' indexes.
struct ConsultaOperaciones {
    SqlConsulta reporte;
    ConsultaLista lista;       // with `parametros`
    // One value, the count of the rows from a name on in the list's order; with
    // Parametros_Cuenta: each source's share of `parametros` (`enlacesPorFuente` values) followed
    // by that name.
    std::string cuenta;
    size_t enlacesPorFuente = 0;
    db::Params parametros;
};

// The query by document: every operation whose counterpart has the document type `codigo` (as
// stored: "6", "1", "-"), one row per operation, with the columns vNombRaz, vtipodoc,
// num_doc_ident, importe_total, tipo_persona, vConst in that order. `numero` narrows to the
// numbers beginning with it; `rucEstado` (valid or invalid only) to the RUC state.
ConsultaOperaciones Sql_Consulta_Documento(const std::string &codigo, const std::string &numero = "",
                                           int rucEstado = Ruc_Todos);

// The name filter of the query by name: the beginnings of the four name parts, or of the
// business name; at most one of the two groups applies.
struct FiltroNombre {
    enum class Grupo { Ninguno, Nombres, RazonSocial };
    Grupo grupo = Grupo::Ninguno;
    std::string apPaterno, apMaterno, nombre1, nombre2, razonSocial;
};

// The query by name: every operation whose counterpart has the person type `tipoPersona` ("01"),
// with the columns of the query by document, narrowed by `filtro`.
ConsultaOperaciones Sql_Consulta_Nombre(const std::string &tipoPersona, const FiltroNombre &filtro = {});

// Kinds of operation of the query by operation type, by their number in its list.
enum class TipoOperacion {
    Costos = 0, Ingresos = 1, Arrendamientos = 2, Seguros = 3, Tarjetas = 4, Rentas = 5, Contratos = 6,
};

// The query of one kind of operation. Field positions: 0 vNombRaz, 1 tipo_doc_ident,
// 2 num_doc_ident, 3 the amount (empty text for leases), 5 the label; then the kind's own fields
// (for contracts 10 is nro_contrato).
SqlConsulta Sql_Consulta_Tipo(TipoOperacion tipo);

// The number of rows of a query.
long Cuenta_Filas(db::Database &base, const SqlConsulta &consulta);
// The number of rows of a query from the name `primerNombre` on in the list's order: all of them
// with the empty name (every name sorts after it), and all of them too with the vNombRaz of the
// list's first row, which spares the count every row before that name in the sources' indexes:
// a text whose rows stand late in the order counts no row before them.
long Cuenta_Filas(db::Database &base, const ConsultaOperaciones &consulta, const db::Value &primerNombre = std::string());
// The values of `cuenta` for the rows from the name `primerNombre` on.
db::Params Parametros_Cuenta(const ConsultaOperaciones &consulta, const db::Value &primerNombre);
