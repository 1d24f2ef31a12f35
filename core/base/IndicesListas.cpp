// The list indexes.
#include "IndicesListas.h"

#include "Database.h"
#include "Recordset.h"

namespace {

// The registers whose list leads with the person type and the name.
const char *const Registros[] = {"Compras", "Ventas", "Seguros", "Tarjetas"};

// The tables the queries read counterparts from.
const char *const Fuentes_Consultas[] = {"Compras", "Ventas", "Seguros", "Tarjetas", "t782arta", "t784ding",
                                         "Arrendatarios"};

// The registers whose row counters once read a kept count, held up to date by triggers. A row
// replaced (INSERT OR REPLACE) or written by a program whose connection does not run delete
// triggers for it left the count wrong for good, so the counters count the rows again and an
// upgrade removes what kept the counts.
const char *const Contados_Antes[] = {"Compras", "Ventas", "Seguros", "Tarjetas", "Arrendatarios"};

const char *const Tabla_Cuentas = "CuentaFilas";

std::string q(const std::string &nombre) { return "\"" + nombre + "\""; }

// One index the lists and queries read: its name and the statement that makes it.
struct Indice {
    std::string nombre;
    std::string sql;   // "CREATE INDEX name ON table (...)", as the database keeps it
};

// The amounts the query screens leave out when they are zero, per table.
std::string Importes(const std::string &tabla)
{
    if (tabla == "t784ding") return "mto_ingreso, mto_egreso, ";
    if (tabla == "Arrendatarios") return "";
    return "importe_total, ";
}

std::vector<Indice> Indices_Listas()
{
    const std::string nombre = Nombre_Ordenado();
    std::vector<Indice> indices;
    auto indice = [&](const std::string &nombreIndice, const std::string &tabla, const std::string &columnas) {
        indices.push_back({nombreIndice, "CREATE INDEX " + q(nombreIndice) + " ON " + q(tabla) + " (" + columnas + ")"});
    };
    // Person type, name, then the number: the list's order up to the document type's description,
    // which only orders rows of one name among themselves. Kept narrow: a jump into the list
    // counts its entries up to there.
    for (const char *t : Registros)
        indice(std::string("LX_") + t, t, "tip_doc_d, Doc_id_d, Periodo, tipo_persona, " + nombre + ", num_doc_ident");
    // Name, then number: the order of the queries by type of operation, by document and by name,
    // which merge their sources' rows in that order.
    for (const char *t : Fuentes_Consultas)
        indice(std::string("QX_") + t, t, "tip_doc_d, Doc_id_d, Periodo, " + nombre + ", num_doc_ident");
    // The queries by document and by name: the key they choose, in the same order, then what they
    // filter and count by, so that counting and filtering read no row of the table.
    for (const char *t : Fuentes_Consultas) {
        indice(std::string("DX_") + t, t,
               "tip_doc_d, Doc_id_d, Periodo, tipo_doc_ident, " + nombre + ", num_doc_ident, " + Importes(t) +
                   "ruc_estado");
        indice(std::string("NX_") + t, t,
               "tip_doc_d, Doc_id_d, Periodo, tipo_persona, " + nombre + ", num_doc_ident, " + Importes(t) +
                   "ap_paterno, ap_materno, nombre1, nombre2, razon_social");
    }
    indice("LX_Arrendatarios", "Arrendatarios",
           "tip_doc_d, Doc_id_d, Periodo, cod_inm, tipo_persona, tipo_doc_ident, num_doc_ident");
    return indices;
}

// The statements that remove the kept counts, each safe to run again.
std::vector<std::string> Sql_Sin_Cuentas()
{
    std::vector<std::string> sql;
    for (const char *t : Contados_Antes)
        for (const char *paso : {"_alta", "_baja", "_cambio"})
            sql.push_back("DROP TRIGGER IF EXISTS " + q(std::string("CF_") + t + paso));
    sql.push_back("DROP TABLE IF EXISTS " + q(Tabla_Cuentas));
    return sql;
}

} // namespace

std::string Nombre_Contraparte(const std::string &prefijo)
{
    const std::string &t = prefijo;
    return "ifnull(" + t + "razon_social, '') || ifnull(" + t + "ap_paterno, '') || ' ' || ifnull(" + t +
           "ap_materno, '') || ' ' || ifnull(" + t + "nombre1, '')";
}

std::string Nombre_Ordenado(const std::string &prefijo)
{
    return "(" + Nombre_Contraparte(prefijo) + ") COLLATE VEKT_NOCASE";
}

std::string Sin_Blancos(const std::string &expresion) { return "trim(" + expresion + ", char(32, 9, 10, 11, 12, 13))"; }

std::string Numero_Recortado() { return Sin_Blancos("num_doc_ident"); }

std::vector<std::string> Sql_Indices_Trabajo(const std::string &trabajo)
{
    const std::string nombre = Nombre_Ordenado();
    std::string clave;
    if (db::textEquals(trabajo, "t782")) clave = "tip_doc_d, Doc_id_d, Periodo, tipo_persona, ";
    else if (db::textEquals(trabajo, "t784")) clave = "tip_doc_d, Doc_id_d, Periodo, nro_contrato, tipo_persona, ";
    else return {};
    const std::string porClave = clave.substr(0, clave.find("tipo_persona"));
    return {"CREATE INDEX IF NOT EXISTS temp." + q("LX_" + trabajo) + " ON " + q(trabajo) + " (" + clave + nombre +
                ", num_doc_ident)",
            // The participant dialog's look-up of a party already listed.
            "CREATE INDEX IF NOT EXISTS temp." + q("DX_" + trabajo) + " ON " + q(trabajo) + " (" + porClave +
                Numero_Recortado() + ")"};
}

void Prepara_Listas(db::Database &base)
{
    db::Transaction transaccion(base);
    for (const Indice &i : Indices_Listas()) {
        // An index an earlier version made with other columns is made again as it is now.
        const db::Value hecho =
            base.scalar("SELECT sql FROM sqlite_master WHERE type = 'index' AND name = ?", {i.nombre});
        if (!hecho.isNull() && hecho.toString() == i.sql) continue;
        if (!hecho.isNull()) base.execute("DROP INDEX " + q(i.nombre));
        base.execute(i.sql);
    }
    for (const std::string &s : Sql_Sin_Cuentas()) base.execute(s);
    transaccion.commit();
}
