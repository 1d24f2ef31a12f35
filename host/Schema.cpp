// The shared database's tables: columns in the order the programs rely on, widths and keys.
#include "Host.h"

#include "Database.h"
#include "IndicesListas.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace host {

namespace {

enum class Kind { Integer, Byte, Double, Text, DateTime };

struct Column {
    const char *name;
    Kind kind;
    int width = 0;   // text: the longest value; 0 = whatever the host stores
};

struct Table {
    const char *name;
    std::vector<Column> columns;
    std::vector<const char *> key;   // the columns that identify a row; none for a work table
    bool unique = true;              // false: an index for look-ups only
};

constexpr Kind I = Kind::Integer, B = Kind::Byte, D = Kind::Double, T = Kind::Text, DT = Kind::DateTime;

// Names are quoted for SQL; none of them holds a quote.
std::string q(const std::string &name) { return "\"" + name + "\""; }

std::string columnDefinition(const std::string &table, const Column &c)
{
    std::string def = q(c.name);
    switch (c.kind) {
    case Kind::Integer: def += " INTEGER"; break;
    case Kind::Byte:
        def += " INTEGER CONSTRAINT " + q("v_" + table + "_" + c.name) + " CHECK (" + q(c.name) +
               " BETWEEN 0 AND 255)";
        break;
    case Kind::Double: def += " REAL"; break;
    case Kind::Text:
    case Kind::DateTime:
        // Text compares as the engine of the programs expects: without regard to case or accents.
        def += " TEXT COLLATE VEKT_NOCASE";
        if (c.width > 0)
            def += " CONSTRAINT " + q("w_" + table + "_" + c.name) + " CHECK (length(" + q(c.name) +
                   ") <= " + std::to_string(c.width) + ")";
        break;
    }
    return def;
}

std::string keyList(const std::vector<const char *> &cols)
{
    std::string s;
    for (const char *c : cols) s += (s.empty() ? "" : ", ") + q(c);
    return s;
}

// Declarant key with the period and form, leading every register row.
std::vector<Column> declarantYear()
{
    return {{"tip_doc_d", I}, {"Doc_id_d", T, 15}, {"Periodo", T, 4}, {"Formulario", T, 4}};
}

std::vector<Column> names()
{
    return {{"ap_paterno", T, 20}, {"ap_materno", T, 20}, {"nombre1", T, 20}, {"nombre2", T, 20},
            {"razon_social", T, 40}};
}

std::vector<Column> concat(std::initializer_list<std::vector<Column>> parts)
{
    std::vector<Column> all;
    for (const auto &p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

const std::vector<Column> counterpart = {{"tipo_persona", T, 2}, {"tipo_doc_ident", T, 1}, {"num_doc_ident", T, 15}};
const std::vector<Column> stamp = {{"cNumero", T, 6}};
const std::vector<const char *> registerKey = {"tip_doc_d", "Doc_id_d", "Periodo", "tipo_doc_ident", "num_doc_ident"};

std::vector<Table> tables()
{
    // Income, cost/expense and insurance registers: the import writes them by position.
    auto operationRegister = [&](const char *name) {
        return Table{name,
                     concat({declarantYear(), counterpart, {{"IMPORTE_TOTAL", D}}, names(), {{"ruc_estado", B}}, stamp}),
                     registerKey};
    };
    const auto participant = concat({declarantYear(), {{"nro_contrato", T, 3}}, counterpart, {{"mto_ingreso", D}},
                                     names(), {{"mto_egreso", D}, {"ruc_estado", B}}, stamp});
    const auto renta = concat({declarantYear(), counterpart, {{"IMPORTE_TOTAL", D}}, names(), {{"ruc_estado", B}}, stamp});
    std::vector<const char *> cardKey = registerKey;
    cardKey.push_back("tipo_tarjeta");
    std::vector<const char *> leaseKey = registerKey;
    leaseKey.push_back("cod_inm");

    return {
        operationRegister("Compras"),
        operationRegister("Ventas"),
        operationRegister("Seguros"),
        {"Tarjetas",
         concat({declarantYear(), counterpart, {{"num_transacc", D}, {"tipo_tarjeta", T, 1}, {"IMPORTE_TOTAL", D}},
                 names(), {{"ruc_estado", B}}, stamp}),
         cardKey},
        {"Arrendatarios",
         concat({declarantYear(), {{"cod_inm", T, 3}}, counterpart, names(), {{"ruc_estado", B}}, stamp}),
         leaseKey},
        {"Inmuebles",
         concat({declarantYear(),
                 {{"cod_inm", T, 3}, {"Ubigeo", T, 6}, {"tipo_zona", T}, {"nombre_zona", T, 25}, {"tipo_via", T},
                  {"nombre_via", T, 25}, {"nro_km_mz", T, 4}, {"int_dpto_lote", T, 5}},
                 stamp}),
         {"tip_doc_d", "Doc_id_d", "Periodo", "cod_inm"}},
        {"t783cing",
         concat({declarantYear(),
                 {{"nro_contrato", T, 3}, {"mto_con_ing", D}, {"mto_con_egr", D}, {"can_partic", I}}, stamp}),
         {"tip_doc_d", "Doc_id_d", "Periodo", "nro_contrato"}},
        {"t784ding", participant,
         {"tip_doc_d", "Doc_id_d", "Periodo", "nro_contrato", "tipo_doc_ident", "num_doc_ident"}},
        // Work copies: emptied whenever their window opens, so they keep no key of their own.
        {"t784", participant, {}},
        {"t782arta", renta, registerKey},
        {"t782", renta, {}},
        {"Declarados",
         {{"Doc_id_d", T, 15}, {"tip_doc_d", I}, {"doc_id_c", T, 15}, {"tip_doc_c", I}, {"Apellido_p", T, 20},
          {"Apellido_m", T, 20}, {"Nombre_1", T, 20}, {"nombre_2", T, 20}, {"Razon", T, 40}, {"tip_per", I},
          {"indicador", T, 10}, {"estado", B}},
         {"tip_doc_d", "Doc_id_d", "tip_doc_c", "doc_id_c"}},
        {"EnSinRuc",
         {{"correlativo", T, 8}, {"tip_doc_d", I}, {"Doc_id_d", T, 15}, {"tipo_persona", T, 2}, {"ap_paterno", T, 20},
          {"ap_materno", T, 20}, {"nombre1", T, 20}, {"nombre2", T, 20}, {"razon_social", T, 40}},
         {"tip_doc_d", "Doc_id_d", "correlativo"}},
        {"CAB",
         {{"Doc_id_d", T, 15}, {"tip_doc_d", I}, {"Periodo", T, 4}, {"Formulario", T, 4}, {"nrocheque", T, 10},
          {"estado", I}, {"cNumero", T, 6}},
         {"tip_doc_d", "Doc_id_d", "Periodo", "Formulario"}},
        {"RegDeclarante",
         concat({declarantYear(),
                 {{"Usuario", T}, {"razon_social", T}, {"ap_paterno", T}, {"ap_materno", T}, {"nombre1", T},
                  {"nombre2", T}},
                 stamp}),
         {"tip_doc_d", "Doc_id_d", "Periodo", "Formulario", "Usuario"}},
        {"Cont",
         {{"tip_doc_d", I}, {"Doc_id_d", T, 15}, {"Nombre", T, 100}, {"apellido_p", T, 20}, {"apellido_m", T, 20},
          {"nombre_1", T, 20}, {"nombre_2", T, 20}, {"Usuario", T, 20}},
         {"tip_doc_d", "Doc_id_d"},
         false},
        {"CLAVES", {{"Usuario", T, 20}, {"Tipo", T, 1}}, {"Usuario"}},
        {"param", {{"numero", T, 3}, {"argumento", T, 8}, {"funcion", T, 255}, {"Correl_param", T, 3}},
         {"numero", "argumento"}},
        {"SPOOL",
         {{"CodRep", T, 6}, {"Secuencia", T, 6}, {"Archivo", T, 12}, {"Fecha", DT}, {"Usuario", T, 20},
          {"tip_doc_d", I}, {"Doc_id_d", T, 15}},
         {"Archivo"}},
        {"reportes", {{"CodRep", T, 6}, {"Titulo", T, 50}, {"Indicador", I}}, {"CodRep"}},
        {"envio_t", {{"formulario", T, 4}, {"tabla_o", T, 20}, {"c_estado", T, 1}}, {"formulario", "tabla_o"}},
        {"error", {{"CodError", T, 4}, {"DescError", T}}, {"CodError"}},
        // The location catalogue of the geographic-code control: one row per district, its
        // six-character code (department, province, district, two digits each) and its names;
        // amazonia and frontera flag the Amazon region and the border zone (1 yes, 0 no).
        {"Ubigeo",
         {{"codigo", T, 6}, {"departamento", T, 40}, {"provincia", T, 40}, {"distrito", T, 40}, {"amazonia", B},
          {"frontera", B}},
         {"codigo"}},
    };
}

// The message table's index keeps the name the programs seek it by.
std::string indexName(const Table &t)
{
    if (std::string(t.name) == "error") return "PK_ERROR";
    return (t.unique ? "PK_" : "IX_") + std::string(t.name);
}

std::string ddl(const Table &t)
{
    std::string sql = "CREATE TABLE " + q(t.name) + " (";
    for (size_t i = 0; i < t.columns.size(); ++i)
        sql += (i ? ", " : "") + columnDefinition(t.name, t.columns[i]);
    sql += ");\n";
    if (!t.key.empty())
        sql += std::string(t.unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ") + q(indexName(t)) + " ON " +
               q(t.name) + " (" + keyList(t.key) + ");\n";
    return sql;
}

} // namespace

void createSchema(db::Database &db)
{
    std::string script;
    for (const Table &t : tables()) script += ddl(t);
    db::Transaction tx(db);
    db.executeScript(script);
    // The indexes that give the list windows their order.
    Prepara_Listas(db);
    tx.commit();
}

} // namespace host
