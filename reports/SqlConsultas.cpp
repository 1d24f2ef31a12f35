// The statements of the query screens. Every typed text reaches them as a bound LIKE pattern.
#include "SqlConsultas.h"

#include "Globals.h"
#include "IndicesListas.h"
#include "Recordset.h"

#include <iterator>
#include <vector>

namespace {

// A counterpart's name as the lists show it, under the name the statements order by.
std::string Nombre(const std::string &t = "") { return Nombre_Contraparte(t) + " AS vNombRaz"; }

// The declarant and year of a source's rows, and the values that go with them.
const char *const Declarante_Periodo = "tip_doc_d = ? AND doc_id_d = ? AND periodo = ?";

void Agrega_Declarante(db::Params &p)
{
    p.push_back(PI_TipDoc_Declarante);
    p.push_back(PS_DocId_Declarante);
    p.push_back(Periodo());
}

// Ends the statement with its order, noting where the order begins: a count leaves it out.
void Ordena(SqlConsulta &c, const std::string &orden)
{
    c.orden = c.sql.size();
    c.sql += " ORDER BY " + orden;
}

// One source of the queries by document and by name: its table, the column of its amount (empty
// for leases, which carry none), the condition that leaves out zero amounts, its label.
struct Fuente {
    const char *tabla;
    const char *importe;
    const char *etiqueta;
};

const Fuente Fuentes[] = {
    {"Compras", "importe_total", "Costo/Gasto"},
    {"Ventas", "importe_total", "Ingreso"},
    {"Tarjetas", "importe_total", "Tarjetas"},
    {"Seguros", "importe_total", "Seguros"},
    {"t782arta", "importe_total", "Atrib. Renta"},
    {"t784ding", "mto_ingreso", "Atrib. Ingresos"},
    {"t784ding", "mto_egreso", "Atrib. Costo/Gasto"},
    {"Arrendatarios", "", "Arrendamiento"},
};

// The eight sources, each narrowed by `clave` (a condition with one "?" for `valor`) and by
// `filtro` with its values, one row per recorded operation (UNION ALL: two equal operations are
// two rows). vClave, after the six columns the report reads, tells every row apart and keeps the
// sources' order among the rows of one counterpart: the source's number above the row's rowid.
// The report, the grid's pages and the count read the same rows in the same order.
ConsultaOperaciones Union_Fuentes(const std::string &clave, const std::string &valor, const std::string &filtro,
                                  const db::Params &valoresFiltro)
{
    ConsultaOperaciones c;
    std::string partes, claves, cuenta;
    int orden = 1;
    for (const Fuente &f : Fuentes) {
        // "+" leaves the amount without the column's affinity, like the leases' empty text, so the
        // sources' rows merge in order from their indexes instead of being sorted together.
        const std::string importe = *f.importe ? "+" + std::string(f.importe) : std::string("''");
        const std::string numero = "(" + std::to_string(orden++) + " << 44) + rowid AS vClave";
        const std::string donde = " FROM " + std::string(f.tabla) + " WHERE " + clave + " AND " + Declarante_Periodo +
                                  (*f.importe ? std::string(" AND ") + f.importe + " <> 0" : "") + filtro;
        const std::string union_ = partes.empty() ? "" : " UNION ALL ";
        partes += union_ + "SELECT " + Nombre() +
                  ", (SELECT param.funcion FROM param WHERE param.numero = '044' AND param.argumento = "
                  "tipo_doc_ident) AS vtipodoc, num_doc_ident, " +
                  importe + " AS importe_total, tipo_persona, '" + f.etiqueta + "' AS vConst, " + numero + donde;
        claves += union_ + "SELECT " + Nombre() + ", num_doc_ident, " + numero + donde;
        // Counted from a name on through the index that holds the names after the key.
        cuenta += std::string(cuenta.empty() ? "SELECT " : " + ") + "(SELECT count(*)" + donde + " AND " +
                  Nombre_Ordenado() + " >= ?)";
        c.parametros.push_back(valor);
        Agrega_Declarante(c.parametros);
        c.parametros.insert(c.parametros.end(), valoresFiltro.begin(), valoresFiltro.end());
    }
    c.enlacesPorFuente = c.parametros.size() / std::size(Fuentes);
    const std::string orden_ = "vNombRaz COLLATE VEKT_NOCASE, num_doc_ident, vClave";
    c.reporte.sql = "SELECT * FROM (" + partes + ")";
    c.reporte.parametros = c.parametros;
    Ordena(c.reporte, orden_);
    c.cuenta = cuenta;
    c.lista.campos = "*";
    c.lista.origen = "FROM (" + partes + ") WHERE 1";
    c.lista.origenCuenta = "FROM (" + claves + ") WHERE 1";
    c.lista.orden = {"vNombRaz COLLATE VEKT_NOCASE", "num_doc_ident", "vClave"};
    // Each source's index holds the name and the number after the declarant, year and key.
    c.lista.enIndice = 2;
    return c;
}

bool Solo_Blancos(const std::string &texto) { return texto.find_first_not_of(' ') == std::string::npos; }

// A match on the beginning of `columna`; with `admiteNulo` a row without a value passes too.
std::string Empieza(const std::string &columna, bool admiteNulo = false)
{
    const std::string like = columna + " LIKE ? ESCAPE '\\'";
    return admiteNulo ? " AND (" + like + " OR " + columna + " IS NULL)" : " AND " + like;
}

// Empieza of `texto`, its value added to `valores`. An empty text matches every value, so it
// asks only for one (nothing at all with `admiteNulo`): a query that counts a year's rows on each
// letter typed then compares one column per row, not four.
std::string Empieza_Con(const std::string &columna, const std::string &texto, db::Params &valores,
                        bool admiteNulo = false)
{
    if (texto.empty()) return admiteNulo ? std::string() : " AND " + columna + " IS NOT NULL";
    valores.push_back(Patron_Inicio(texto));
    return Empieza(columna, admiteNulo);
}

} // namespace

std::string Patron_Inicio(const std::string &texto)
{
    std::string patron;
    for (char c : texto) {
        if (c == '%' || c == '_' || c == '\\') patron += '\\';
        patron += c;
    }
    return patron + "%";
}

ConsultaOperaciones Sql_Consulta_Documento(const std::string &codigo, const std::string &numero, int rucEstado)
{
    std::string filtro;
    db::Params valores;
    // An empty box lists every number, a row without one too.
    if (!numero.empty()) filtro += Empieza_Con("num_doc_ident", numero, valores);
    // The RUC state narrows only the RUC type; the other types keep whatever choice stands.
    if (codigo == "6" && (rucEstado == Ruc_Validos || rucEstado == Ruc_Invalidos)) {
        filtro += " AND ruc_estado = ?";
        valores.push_back(rucEstado);
    }
    return Union_Fuentes("tipo_doc_ident = ?", codigo, filtro, valores);
}

ConsultaOperaciones Sql_Consulta_Nombre(const std::string &tipoPersona, const FiltroNombre &f)
{
    std::string filtro;
    db::Params valores;
    // A blank second surname or second name also lets through the rows that have none.
    switch (f.grupo) {
    case FiltroNombre::Grupo::Nombres:
        filtro = Empieza_Con("ap_paterno", f.apPaterno, valores);
        filtro += Empieza_Con("ap_materno", f.apMaterno, valores, Solo_Blancos(f.apMaterno));
        filtro += Empieza_Con("nombre1", f.nombre1, valores);
        filtro += Empieza_Con("nombre2", f.nombre2, valores, Solo_Blancos(f.nombre2));
        break;
    case FiltroNombre::Grupo::RazonSocial:
        filtro = Empieza_Con("razon_social", f.razonSocial, valores, Solo_Blancos(f.razonSocial));
        break;
    case FiltroNombre::Grupo::Ninguno:
        break;
    }
    return Union_Fuentes("tipo_persona = ?", tipoPersona, filtro, valores);
}

SqlConsulta Sql_Consulta_Tipo(TipoOperacion tipo)
{
    SqlConsulta c;
    const std::string nombres = "ap_paterno, ap_materno, nombre1, nombre2";
    auto registro = [&](const char *tabla, const char *etiqueta, const char *campo4 = "tipo_persona",
                        const char *propios = "") {
        c.sql = "SELECT " + Nombre() + ", tipo_doc_ident, num_doc_ident, importe_total, " + campo4 + ", '" +
                etiqueta + "' AS vConst, " + nombres + propios + " FROM " + tabla + " WHERE " + Declarante_Periodo;
        Ordena(c, std::string("vNombRaz COLLATE VEKT_NOCASE, num_doc_ident") + (*propios ? ", tipo_tarjeta" : ""));
        Agrega_Declarante(c.parametros);
    };
    switch (tipo) {
    case TipoOperacion::Costos: registro("Compras", "Costo/Gasto"); break;
    case TipoOperacion::Ingresos: registro("Ventas", "Ingreso"); break;
    case TipoOperacion::Seguros: registro("Seguros", "Seguros"); break;
    case TipoOperacion::Tarjetas: registro("Tarjetas", "Tarjetas", "num_transacc", ", tipo_tarjeta"); break;
    case TipoOperacion::Rentas: registro("t782arta", "Atrib. Renta"); break;
    case TipoOperacion::Arrendamientos:
        // A lease is listed once per tenant row that has its property row and whose document
        // type has its parameter row.
        c.sql = "SELECT " + Nombre("a.") +
                ", a.tipo_doc_ident, a.num_doc_ident, '' AS importe_total,"
                " (SELECT funcion FROM param WHERE numero = '058' AND argumento = i.tipo_via) AS vtipovia,"
                " 'Arrendamiento' AS vConst,"
                " (SELECT funcion FROM param WHERE numero = '059' AND argumento = i.tipo_zona) AS vtipozona,"
                " a.tipo_persona, a.ap_paterno, a.ap_materno, a.nombre1, a.nombre2, a.razon_social,"
                " i.ubigeo, i.nombre_zona, i.nombre_via, i.nro_km_mz, i.int_dpto_lote"
                " FROM Arrendatarios a"
                " JOIN Inmuebles i ON i.tip_doc_d = a.tip_doc_d AND i.doc_id_d = a.doc_id_d"
                " AND i.periodo = a.periodo AND i.cod_inm = a.cod_inm"
                " JOIN param d ON d.numero = '044' AND d.argumento = a.tipo_doc_ident"
                " WHERE a.tip_doc_d = ? AND a.doc_id_d = ? AND a.periodo = ?";
        Ordena(c, "vNombRaz COLLATE VEKT_NOCASE, a.num_doc_ident, a.cod_inm");
        Agrega_Declarante(c.parametros);
        break;
    case TipoOperacion::Contratos: {
        // Income and cost attributed to each participant, one row each, ordered by contract.
        auto parte = [&](const char *importe, const char *etiqueta, int orden) {
            Agrega_Declarante(c.parametros);
            return "SELECT " + Nombre() + ", tipo_doc_ident, num_doc_ident, " + importe +
                   " AS mto_ingreso, tipo_persona, '" + etiqueta + "' AS vTipoOper, " + nombres +
                   ", nro_contrato, " + std::to_string(orden) + " AS vParte FROM t784ding WHERE " +
                   Declarante_Periodo + " AND " + importe + " <> 0";
        };
        const std::string ingresos = parte("mto_ingreso", "Atrib Ingresos", 1);
        const std::string costos = parte("mto_egreso", "Atrib Costo/Gasto", 2);
        c.sql = "SELECT * FROM (" + ingresos + " UNION ALL " + costos + ")";
        Ordena(c, "nro_contrato, vNombRaz COLLATE VEKT_NOCASE, num_doc_ident, vParte");
        break;
    }
    }
    return c;
}

db::Params Parametros_Cuenta(const ConsultaOperaciones &consulta, const db::Value &primerNombre)
{
    // Each source's values, then the name it is counted from.
    db::Params p;
    for (size_t i = 0; i < consulta.parametros.size(); ++i) {
        p.push_back(consulta.parametros[i]);
        if ((i + 1) % consulta.enlacesPorFuente == 0) p.push_back(primerNombre);
    }
    return p;
}

long Cuenta_Filas(db::Database &base, const ConsultaOperaciones &consulta, const db::Value &primerNombre)
{
    return static_cast<long>(base.scalar(consulta.cuenta, Parametros_Cuenta(consulta, primerNombre)).toInt());
}

long Cuenta_Filas(db::Database &base, const SqlConsulta &consulta)
{
    return static_cast<long>(
        base.scalar("SELECT count(*) FROM (" + consulta.sql.substr(0, consulta.orden) + ")", consulta.parametros)
            .toInt());
}
