// The list indexes and the registers' row counts.
#include "IndicesListas.h"

#include "Database.h"
#include "Recordset.h"

namespace {

// The registers whose list leads with the person type and the name.
const char *const Registros[] = {"Compras", "Ventas", "Seguros", "Tarjetas"};

// The tables the queries read counterparts from.
const char *const Fuentes_Consultas[] = {"Compras", "Ventas", "Seguros", "Tarjetas", "t782arta", "t784ding",
                                         "Arrendatarios"};

// The registers whose row counter reads a kept count. They are never written with REPLACE, whose
// implicit deletes would not reach the count; t783cing and t782arta are, so their counters go on
// counting their rows.
const char *const Contados[] = {"Compras", "Ventas", "Seguros", "Tarjetas", "Arrendatarios"};

const char *const Tabla_Cuentas = "CuentaFilas";

std::string q(const std::string &nombre) { return "\"" + nombre + "\""; }

// The name as an index column, in the collation the lists order it by.
std::string Nombre_Indexado() { return "(" + Nombre_Contraparte() + ") COLLATE VEKT_NOCASE"; }

// The declarant and year of the row `fila` ("NEW" or "OLD") are all present.
std::string Con_Clave(const std::string &fila)
{
    return fila + ".tip_doc_d IS NOT NULL AND " + fila + ".Doc_id_d IS NOT NULL AND " + fila +
           ".Periodo IS NOT NULL";
}

std::string Suma(const std::string &tabla, const std::string &fila)
{
    return "INSERT INTO " + q(Tabla_Cuentas) + " (tabla, tip_doc_d, Doc_id_d, Periodo, filas) SELECT '" + tabla +
           "', " + fila + ".tip_doc_d, " + fila + ".Doc_id_d, " + fila + ".Periodo, 1 WHERE " + Con_Clave(fila) +
           " ON CONFLICT (tabla, tip_doc_d, Doc_id_d, Periodo) DO UPDATE SET filas = filas + 1;";
}

std::string Resta(const std::string &tabla, const std::string &fila)
{
    return "UPDATE " + q(Tabla_Cuentas) + " SET filas = filas - 1 WHERE tabla = '" + tabla + "' AND tip_doc_d = " +
           fila + ".tip_doc_d AND Doc_id_d = " + fila + ".Doc_id_d AND Periodo = " + fila + ".Periodo;";
}

std::vector<std::string> Sql_Cuentas(const std::string &tabla)
{
    return {
        "CREATE TRIGGER IF NOT EXISTS " + q("CF_" + tabla + "_alta") + " AFTER INSERT ON " + q(tabla) + " BEGIN " +
            Suma(tabla, "NEW") + " END",
        "CREATE TRIGGER IF NOT EXISTS " + q("CF_" + tabla + "_baja") + " AFTER DELETE ON " + q(tabla) + " BEGIN " +
            Resta(tabla, "OLD") + " END",
        "CREATE TRIGGER IF NOT EXISTS " + q("CF_" + tabla + "_cambio") + " AFTER UPDATE OF tip_doc_d, Doc_id_d, Periodo ON " +
            q(tabla) + " BEGIN " + Resta(tabla, "OLD") + " " + Suma(tabla, "NEW") + " END",
    };
}

bool Es_Contado(const std::string &tabla)
{
    for (const char *t : Contados)
        if (db::textEquals(t, tabla)) return true;
    return false;
}

// The statements that make the list indexes and the row counts, each safe to run again.
std::vector<std::string> Sql_Indices_Listas()
{
    const std::string nombre = Nombre_Indexado();
    std::vector<std::string> sql;
    // Person type, name, then the number: the list's order up to the document type's description,
    // which only orders rows of one name among themselves.
    for (const char *t : Registros)
        sql.push_back("CREATE INDEX IF NOT EXISTS " + q(std::string("LX_") + t) + " ON " + q(t) +
                      " (tip_doc_d, Doc_id_d, Periodo, tipo_persona, " + nombre + ", num_doc_ident)");
    // Name, then number: the order of the queries by type of operation, by document and by name,
    // which merge their sources' rows in that order.
    for (const char *t : Fuentes_Consultas)
        sql.push_back("CREATE INDEX IF NOT EXISTS " + q(std::string("QX_") + t) + " ON " + q(t) +
                      " (tip_doc_d, Doc_id_d, Periodo, " + nombre + ", num_doc_ident)");
    sql.push_back("CREATE INDEX IF NOT EXISTS " + q("LX_Arrendatarios") +
                  " ON Arrendatarios (tip_doc_d, Doc_id_d, Periodo, cod_inm, tipo_persona, tipo_doc_ident, num_doc_ident)");

    sql.push_back("CREATE TABLE IF NOT EXISTS " + q(Tabla_Cuentas) +
                  " (tabla TEXT COLLATE VEKT_NOCASE, tip_doc_d INTEGER, Doc_id_d TEXT COLLATE VEKT_NOCASE,"
                  " Periodo TEXT COLLATE VEKT_NOCASE, filas INTEGER NOT NULL,"
                  " PRIMARY KEY (tabla, tip_doc_d, Doc_id_d, Periodo)) WITHOUT ROWID");
    for (const char *t : Contados)
        for (std::string &s : Sql_Cuentas(t)) sql.push_back(std::move(s));
    return sql;
}

} // namespace

std::string Nombre_Contraparte(const std::string &prefijo)
{
    const std::string &t = prefijo;
    return "ifnull(" + t + "razon_social, '') || ifnull(" + t + "ap_paterno, '') || ' ' || ifnull(" + t +
           "ap_materno, '') || ' ' || ifnull(" + t + "nombre1, '')";
}

std::vector<std::string> Sql_Indices_Trabajo(const std::string &trabajo)
{
    const std::string nombre = Nombre_Indexado();
    std::string clave;
    if (db::textEquals(trabajo, "t782")) clave = "tip_doc_d, Doc_id_d, Periodo, tipo_persona, ";
    else if (db::textEquals(trabajo, "t784")) clave = "tip_doc_d, Doc_id_d, Periodo, nro_contrato, tipo_persona, ";
    else return {};
    return {"CREATE INDEX IF NOT EXISTS temp." + q("LX_" + trabajo) + " ON " + q(trabajo) + " (" + clave + nombre +
            ", num_doc_ident)"};
}

void Prepara_Listas(db::Database &base)
{
    db::Transaction transaccion(base);
    for (const std::string &s : Sql_Indices_Listas()) base.execute(s);
    // The counts start from the rows as they are, whatever wrote them before the counts existed.
    base.execute("DELETE FROM " + q(Tabla_Cuentas));
    for (const char *t : Contados)
        base.execute("INSERT INTO " + q(Tabla_Cuentas) + " (tabla, tip_doc_d, Doc_id_d, Periodo, filas) SELECT '" + t +
                     "', tip_doc_d, Doc_id_d, Periodo, count(*) FROM " + q(t) +
                     " WHERE tip_doc_d IS NOT NULL AND Doc_id_d IS NOT NULL AND Periodo IS NOT NULL"
                     " GROUP BY tip_doc_d, Doc_id_d, Periodo");
    transaccion.commit();
}

std::optional<long> Filas_Contadas(db::Database &base, const std::string &tabla, long tipDoc,
                                   const std::string &docId, const std::string &periodo)
{
    if (!Es_Contado(tabla) || !base.tableExists(Tabla_Cuentas)) return std::nullopt;
    return static_cast<long>(base.scalar("SELECT filas FROM " + q(Tabla_Cuentas) +
                                             " WHERE tabla = ? AND tip_doc_d = ? AND Doc_id_d = ? AND Periodo = ?",
                                         {tabla, tipDoc, docId, periodo})
                                 .toInt());
}
