// The registrations of the current user, read once per refresh.
#include "RegistrosDeclarante.h"

#include "Database.h"
#include "Globals.h"
#include "Recordset.h"

namespace {
// The query's field behind each grid column; empty: a column the query does not have.
const char *const campos[RegistrosDeclarante::Columnas] = {
    "doc_id_d", "vNombRaz", "periodo", "ap_paterno", "tip_doc_d", "",        "",  "",
    "ap_materno", "nombre1", "nombre2", "razon_social", "", "", ""};
} // namespace

RegistrosDeclarante::RegistrosDeclarante(QObject *parent) : QAbstractTableModel(parent) {}

void RegistrosDeclarante::Refresca(const std::string &usuario)
{
    // Views are told of the reset before the rows go, so none of them reads a row that is being
    // removed.
    beginResetModel();
    filas_.clear();
    try {
        // razon_social is read twice: under the alias vNombRaz for column 1, and under its own
        // name for column 11.
        db::Recordset rs = PDb_Base->openRecordset(
            "SELECT razon_social AS vNombRaz, doc_id_d, tip_doc_d, periodo, ap_paterno, ap_materno, nombre1, "
            "nombre2, razon_social FROM RegDeclarante WHERE usuario = ?",
            db::RecordsetType::Snapshot, {usuario});
        while (!rs.eof()) {
            QStringList fila;
            // Each row gets one entry per grid column, in the order of campos. A column with no
            // field stays empty and the recordset is not read for it.
            for (const char *campo : campos)
                fila << (*campo ? QString::fromStdString(rs[campo].toString()) : QString());
            filas_.push_back(std::move(fila));
            rs.moveNext();
        }
    } catch (...) {
        // On a failure the reset is closed with no rows, so the views agree with the empty model;
        // the error then goes on to the caller.
        filas_.clear();
        endResetModel();
        throw;
    }
    endResetModel();
}

QString RegistrosDeclarante::Texto(int fila, int columna) const
{
    // A cell out of range, negative indices included, gives an empty text instead of an
    // out-of-bounds read.
    if (fila < 0 || fila >= rowCount() || columna < 0 || columna >= Columnas) return {};
    return filas_[static_cast<size_t>(fila)][columna];
}

int RegistrosDeclarante::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(filas_.size());
}

int RegistrosDeclarante::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : Columnas; }

QVariant RegistrosDeclarante::data(const QModelIndex &index, int role) const
{
    // EditRole gets the same text as DisplayRole.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    return Texto(index.row(), index.column());
}

QVariant RegistrosDeclarante::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return QAbstractTableModel::headerData(section, orientation, role);
    // Only the first three columns have titles; the rest show an empty header.
    switch (section) {
    case 0: return QStringLiteral("Nro. Documento");
    case 1: return QStringLiteral("Nombre/ Denominación");
    case 2: return QStringLiteral("Ejercicio");
    default: return QString();
    }
}
