// An editor's participants in its work table, its grid and its permanent table.
#include "ParticipantesTrabajo.h"

#include "Apoyo.h"
#include "Campos.h"
#include "Globals.h"
#include "IndicesListas.h"
#include "Mantenimiento.h"
#include "ModeloConsulta.h"
#include "Recordset.h"
#include "Statement.h"
#include "TablaTrabajo.h"
#include "VbRuntime.h"
#include "cNumero.h"
#include "frmParticipante.h"

#include <QComboBox>
#include <QLineEdit>

// claves_ names the key columns that every statement filters on; each db::Params passed to the
// methods below must hold one value per key, in that order.
ParticipantesTrabajo::ParticipantesTrabajo(std::string trabajo, std::string permanente, std::vector<std::string> claves,
                                           std::vector<std::string> importes, int clavesCNumero, Columnas columnas)
    : trabajo_(std::move(trabajo)), permanente_(std::move(permanente)), claves_(std::move(claves)),
      importes_(std::move(importes)), clavesCNumero_(clavesCNumero), col_(columnas)
{
}

// Builds the key filter with a leading space, for callers to append to " WHERE": keys tip_doc_d
// and doc_id_d give " tip_doc_d = ? AND doc_id_d = ?".
std::string ParticipantesTrabajo::Condicion() const
{
    std::string condicion;
    for (const std::string &columna : claves_) condicion += (condicion.empty() ? " " : " AND ") + columna + " = ?";
    return condicion;
}

std::string ParticipantesTrabajo::Consulta() const { return Consulta(trabajo_); }

std::string ParticipantesTrabajo::Consulta_Permanentes() const { return Consulta(permanente_); }

// The select list is vNombRaz, vtipodoc, coddoc, num_doc_ident, the amounts, vtipo_persona,
// tipo_persona, the four names, razon_social and ruc_estado, so every column after num_doc_ident
// moves with the count of amounts and the indexes in col_ must match. The LEFT JOIN keeps a row
// whose document type has no "044" record, with vtipodoc NULL; a person type without "896" text
// shows its bare code. Rows come by person type, then name without regard to case through
// VEKT_NOCASE, document text and number.
std::string ParticipantesTrabajo::Consulta(const std::string &tabla) const
{
    const std::string t = tabla + ".";
    std::string montos, donde;
    for (const std::string &importe : importes_) montos += " " + t + importe + ",";
    for (const std::string &columna : claves_) donde += (donde.empty() ? " WHERE " : " AND ") + t + columna + " = ?";
    return "SELECT " + Nombre_Contraparte(t) + " AS vNombRaz, doc.funcion AS vtipodoc, " + t +
           "tipo_doc_ident AS coddoc, " + t + "num_doc_ident," + montos +
           " ifnull((SELECT funcion FROM param WHERE param.argumento = " + t + "tipo_persona AND numero = '896'), " + t +
           "tipo_persona) AS vtipo_persona, " +
           t + "tipo_persona, " + t + "ap_paterno, " + t + "ap_materno, " + t + "nombre1, " + t + "nombre2, " + t +
           "razon_social, " + t + "ruc_estado FROM " + tabla + " LEFT JOIN param doc ON doc.numero = '044' AND doc.argumento = " +
           t + "tipo_doc_ident" + donde + " ORDER BY " + t + "tipo_persona, vNombRaz COLLATE VEKT_NOCASE, doc.funcion, " + t +
           "num_doc_ident";
}

ParticipantesTrabajo::Suma ParticipantesTrabajo::Suma_Trabajo(const db::Params &clave) const
{
    return Suma_De(trabajo_, clave);
}

ParticipantesTrabajo::Suma ParticipantesTrabajo::Suma_Permanentes(const db::Params &clave) const
{
    return Suma_De(permanente_, clave);
}

// Only the first amount column is summed, each row rounded first: 10.5 and 2.5 give 11 and 3, a
// total of 14 where the exact sum is 13. With no rows, count gives 0 and total() gives 0.0, never
// NULL.
ParticipantesTrabajo::Suma ParticipantesTrabajo::Suma_De(const std::string &tabla, const db::Params &clave) const
{
    // round() takes halves away from zero, as the grid's amount format does.
    db::Recordset rs = PDb_Base->openRecordset("SELECT count(*) AS partes, total(round(" + importes_.front() +
                                                   ")) AS importe FROM " + tabla + " WHERE" + Condicion(),
                                               db::RecordsetType::Snapshot, clave);
    return {static_cast<long>(rs.field("partes").toDouble()), rs.field("importe").toDouble()};
}

// The values follow the key values in the order of the placeholders: number, document type, person
// type. The table is the permanent one when permanentes is set, the work table otherwise; a NULL
// document type is compared as an empty one.
long ParticipantesTrabajo::Cuenta_Listados(const db::Params &clave, bool permanentes, const std::string &tipoPersona,
                                           const std::string &tipoDoc, const std::string &numero) const
{
    // The person type as the grid shows it: its "896" text, or its bare code when it has none.
    db::Params valores = clave;
    valores.insert(valores.end(), {numero, tipoDoc, tipoPersona});
    return static_cast<long>(
        PDb_Base
            ->scalar("SELECT count(*) FROM " + (permanentes ? permanente_ : trabajo_) + " t WHERE" + Condicion() + " AND " +
                         Numero_Recortado() + " = ? AND " + Sin_Blancos("ifnull(tipo_doc_ident, '')") + " = ? AND " +
                         Sin_Blancos("ifnull((SELECT funcion FROM param WHERE param.argumento = t.tipo_persona AND"
                                     " numero = '896'), t.tipo_persona)") + " = ?",
                     valores)
            .toInt());
}

// Empties the work table through the same call the contract list makes on each load.
void ParticipantesTrabajo::Vacia() const { Vacia_Tabla_Trabajo(trabajo_, permanente_); }

// The digests read here are what Graba checks through requireUnchanged before it writes anything.
db::RowsAsRead ParticipantesTrabajo::Lee_Permanentes(const db::Params &clave) const
{
    return db::RowsAsRead::readDigests(*PDb_Base, permanente_, Condicion(), clave);
}

std::unique_ptr<db::RowsReadAside> ParticipantesTrabajo::Lee_Permanentes_Aparte(const db::Params &clave) const
{
    return std::make_unique<db::RowsReadAside>(*PDb_Base, permanente_, Condicion(), clave);
}

// SELECT * into the work table requires both tables to have the same columns in the same order;
// the work table is emptied first, so only this key's rows remain in it.
void ParticipantesTrabajo::Copia(const db::Params &clave) const
{
    Vacia();
    PDb_Base->execute("INSERT INTO " + trabajo_ + " SELECT * FROM " + permanente_ + " WHERE" + Condicion(), clave);
}

// The permanent rows are read before they are copied, so the digests describe exactly the rows the
// work table starts from.
db::RowsAsRead ParticipantesTrabajo::Carga(const db::Params &clave) const
{
    db::RowsAsRead leidas = Lee_Permanentes(clave);
    Copia(clave);
    return leidas;
}

namespace {
// A participant of person type "07" is stored with the document type "-".
const char *const Tipo_Doc_A_Grabar = "(CASE WHEN trim(tipo_persona) = '07' THEN '-' ELSE tipo_doc_ident END)";
} // namespace

// Every work-table column but the last goes through as it is, quoted, except tipo_doc_ident, which
// takes the "07" rule; the last becomes cnumero over all the previous expressions. Columns a,
// tipo_doc_ident, n with clavesCNumero_ 7 give "a", the CASE expression and cnumero(7, "a", CASE
// ...), so the stored value of the last column is never copied.
std::vector<std::string> ParticipantesTrabajo::Fila_A_Grabar() const
{
    std::vector<std::string> columnas;
    std::string previas;
    const std::vector<std::string> nombres = PDb_Base->columnNames(trabajo_);
    for (size_t i = 0; i + 1 < nombres.size(); ++i) {
        columnas.push_back(db::textEquals(nombres[i], "tipo_doc_ident") ? Tipo_Doc_A_Grabar : "\"" + nombres[i] + "\"");
        previas += (i ? ", " : "") + columnas.back();
    }
    columnas.push_back("cnumero(" + std::to_string(clavesCNumero_) + ", " + previas + ")");
    return columnas;
}

// The rows read by Carga are checked unchanged before any write, and cnumero is defined before any
// statement that uses it.
void ParticipantesTrabajo::Graba(const db::Params &clave, const db::RowsAsRead &leidas) const
{
    leidas.requireUnchanged(*PDb_Base);
    Define_cNumero(*PDb_Base);
    const std::vector<std::string> fila = Fila_A_Grabar();
    std::string valores, digestos;
    for (const std::string &columna : fila) valores += (valores.empty() ? "" : ", ") + columna;
    for (const std::string &columna : PDb_Base->columnNames(permanente_))
        digestos += (digestos.empty() ? "\"" : ", \"") + columna + "\"";
    const std::string donde = " WHERE" + Condicion();
    // OR REPLACE: a work row whose key is already stored replaces that row instead of failing.
    const std::string insercion = "INSERT OR REPLACE INTO " + permanente_ + " SELECT " + valores + " FROM " + trabajo_ + donde;
    // Two work rows of one document: the later replaces the earlier, so every row is written
    // again in the work table's order. The document type of a row of person type "07" is "-".
    const db::Value repetido = PDb_Base->scalar(
        "SELECT EXISTS (SELECT 1 FROM " + trabajo_ + donde + " GROUP BY " + Tipo_Doc_A_Grabar +
            " COLLATE VEKT_NOCASE, num_doc_ident HAVING count(*) > 1)",
        clave);
    // With a repeated document, every stored row of the key is deleted and all work rows are
    // inserted, so the later one replaces the earlier.
    if (repetido.toInt()) {
        PDb_Base->execute("DELETE FROM " + permanente_ + donde, clave);
        PDb_Base->execute(insercion, clave);
        return;
    }
    // Otherwise only what differs is written: the stored rows that no work row gives as they
    // stand, then the work rows not stored as they are. A year of tens of thousands of parties
    // where one was changed rewrites that one; a row passes through the program in neither.
    db::Params dos = clave;
    // Each statement filters by the key twice, outside and inside its subquery, so the key values
    // go in twice.
    dos.insert(dos.end(), clave.begin(), clave.end());
    // The stored row's digest over its own columns is compared with the digest of the row as it
    // would be written, so both column lists must give their values in the same order.
    PDb_Base->execute("DELETE FROM " + permanente_ + donde + " AND row_digest(" + digestos + ") NOT IN (SELECT row_digest(" +
                          valores + ") FROM " + trabajo_ + donde + ")",
                      dos);
    PDb_Base->execute(insercion + " AND row_digest(" + valores + ") NOT IN (SELECT row_digest(" + digestos + ") FROM " +
                          permanente_ + donde + ")",
                      dos);
}

void ParticipantesTrabajo::Llena_Dialogo(frmParticipante &d, const ModeloConsulta &grid, int fila) const
{
    // Cells are trimmed, except the number below, which is the row's key.
    auto celda = [&grid, fila](int columna) { return grid.Texto(fila, columna).trimmed(); };
    // The person-type column's text begins with its code; the number goes in as stored, blanks
    // included, since it is the row's key.
    d.Muestra_Documento_Guardado(celda(col_.tipoPersona).left(2), celda(col_.codDoc).toStdString(),
                                 grid.Texto(fila, col_.numDoc));
    d.txtImporteTotal->setText(celda(col_.importe));
    d.txtApellidoPaterno->setText(celda(col_.apPaterno));
    d.txtApellidoMaterno->setText(celda(col_.apMaterno));
    d.txt1erNombre->setText(celda(col_.nombre1));
    d.txt2doNombre->setText(celda(col_.nombre2));
    d.txtRazonSocial->setText(celda(col_.razonSocial));
    for (QWidget *control : std::initializer_list<QWidget *>{d.cboTipoPersona, d.cboTipoDocIdentidad, d.txtNumDocIdentidad})
        control->setEnabled(false);
    // The row's RUC state goes into the global PBy_Ruc_Estado, which the dialog shares.
    PBy_Ruc_Estado = static_cast<std::uint8_t>(vb::Val(celda(col_.rucEstado).toStdString()));
    // A participant without a document keeps its name as stored: the name box is read-only.
    if (d.Sin_Documento()) d.txtRazonSocial->setReadOnly(true);
}

void ParticipantesTrabajo::Bloquea_Nombres(frmParticipante &d)
{
    // Disables all five name boxes, natural person's and company's alike.
    for (QWidget *caja : std::initializer_list<QWidget *>{d.txt1erNombre, d.txt2doNombre, d.txtApellidoPaterno,
                                                         d.txtApellidoMaterno, d.txtRazonSocial})
        caja->setEnabled(false);
}

std::optional<ParticipantesTrabajo::Quitado> ParticipantesTrabajo::Quita(const ModeloConsulta &grid, int fila,
                                                                          const db::Params &clave) const
{
    // An empty grid or no selected row returns nothing before any cell is read.
    if (grid.rowCount() == 0 || fila < 0) return std::nullopt;
    auto celda = [&grid, fila](int columna) { return grid.Texto(fila, columna).trimmed().toStdString(); };
    // The number as stored: the row's key.
    Quitado quitado{grid.Texto(fila, col_.numDoc).toStdString(), celda(col_.tipoPersona).substr(0, 2),
                    Normaliza_Codigo(celda(col_.codDoc))};
    try {
        db::Recordset rs = PDb_Base->openRecordset("SELECT * FROM " + trabajo_ + " WHERE" + Condicion(),
                                                   db::RecordsetType::Dynaset, clave);
        // Elimina_Registro searches the key's work rows by document type and number; when it finds
        // none, nothing is returned.
        if (Elimina_Registro(rs, quitado.tipoDoc, quitado.numero)) return quitado;
    } catch (...) {
        // An error is reported and nothing is returned, so the caller leaves its grid as it was.
        Informa_Error();
    }
    return std::nullopt;
}
