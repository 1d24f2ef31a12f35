// Paged reading keeps no statement open between pages, so the grid never holds the
// database locked against the other programs while the user looks at it.
#include "ModeloConsulta.h"

#include "Recordset.h"
#include "Statement.h"

#include <algorithm>

ModeloColumnas::ModeloColumnas(std::vector<ColumnaConsulta> columnas, QObject *parent)
    : QAbstractTableModel(parent), columnas_(std::move(columnas))
{
}

int ModeloColumnas::Columna(const std::string &campo) const
{
    for (size_t i = 0; i < columnas_.size(); ++i)
        if (db::textEquals(columnas_[i].campo, campo)) return static_cast<int>(i);
    return -1;
}

int ModeloColumnas::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(columnas_.size());
}

QVariant ModeloColumnas::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    return Texto(index.row(), index.column());
}

QVariant ModeloColumnas::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return section + 1;
    if (section < 0 || section >= static_cast<int>(columnas_.size())) return {};
    return columnas_[static_cast<size_t>(section)].titulo;
}

ModeloConsulta::ModeloConsulta(std::vector<ColumnaConsulta> columnas, QObject *parent)
    : ModeloColumnas(std::move(columnas), parent)
{
}

namespace {

// The texts of one row, one per column, each column's value read by `valor` at its field's place.
template <class Valor>
QStringList Textos(const std::vector<ColumnaConsulta> &columnas, const std::vector<int> &origen, Valor valor)
{
    QStringList fila;
    for (size_t i = 0; i < columnas.size(); ++i) {
        if (origen[i] < 0) {
            fila << QString();
            continue;
        }
        const db::Value v = valor(origen[i]);
        fila << (columnas[i].formato ? columnas[i].formato(v) : QString::fromStdString(v.toString()));
    }
    return fila;
}

} // namespace

std::vector<int> Origen_Columnas(const db::Recordset &rs, const std::vector<ColumnaConsulta> &columnas)
{
    std::vector<int> origen;
    for (const auto &c : columnas) origen.push_back(c.campo.empty() ? -1 : rs.fieldIndex(c.campo));
    return origen;
}

QStringList Textos_Fila(const db::Recordset &rs, const std::vector<ColumnaConsulta> &columnas,
                        const std::vector<int> &origen)
{
    return Textos(columnas, origen, [&rs](int i) { return rs.field(i); });
}

std::vector<QStringList> ModeloConsulta::LeePagina(int desde, int cuantas) const
{
    db::Params p = parametros_;
    p.push_back(cuantas);
    p.push_back(desde);
    db::Recordset rs =
        base_->openRecordset(sql_ + " LIMIT ? OFFSET ?", db::RecordsetType::Snapshot, p);
    const std::vector<int> origen = Origen_Columnas(rs, columnas_);
    std::vector<QStringList> filas;
    for (; !rs.eof(); rs.moveNext()) filas.push_back(Textos_Fila(rs, columnas_, origen));
    return filas;
}

void ModeloConsulta::Consulta(db::Database *base, std::string sql, db::Params parametros)
{
    beginResetModel();
    ocupado_ = true;
    base_ = base;
    sql_ = std::move(sql);
    parametros_ = std::move(parametros);
    filas_.clear();
    completo_ = true;
    try {
        filas_ = LeePagina(0, TamanoPagina);
        completo_ = static_cast<int>(filas_.size()) < TamanoPagina;
    } catch (...) {
        Termina_Reinicio();
        throw;
    }
    Termina_Reinicio();
}

void ModeloConsulta::Refresca()
{
    if (!base_) return;
    const int leidas = std::max<int>(static_cast<int>(filas_.size()), 1);
    beginResetModel();
    ocupado_ = true;
    filas_.clear();
    completo_ = false;
    try {
        while (!completo_ && static_cast<int>(filas_.size()) < leidas) {
            auto pagina = LeePagina(static_cast<int>(filas_.size()), leidas);
            completo_ = static_cast<int>(pagina.size()) < leidas;
            for (auto &f : pagina) filas_.push_back(std::move(f));
        }
    } catch (...) {
        completo_ = true;
        Termina_Reinicio();
        throw;
    }
    Termina_Reinicio();
}

// Views may ask for more rows while they take in a reset; they get them after it.
void ModeloConsulta::Termina_Reinicio()
{
    endResetModel();
    ocupado_ = false;
}

QString ModeloConsulta::Texto(int fila, int columna) const
{
    if (fila < 0 || fila >= static_cast<int>(filas_.size()) || columna < 0 || columna >= static_cast<int>(columnas_.size()))
        return {};
    return filas_[static_cast<size_t>(fila)][columna];
}

void ModeloConsulta::Recorre(const std::function<bool(const QStringList &celdas)> &visita) const
{
    for (const QStringList &fila : filas_)
        if (!visita(fila)) return;
    if (completo_ || !base_) return;
    // The rest in one pass of the query, each row let go once visited: one sort of the query,
    // little held at a time.
    db::Statement s(*base_, sql_ + " LIMIT -1 OFFSET ?");
    db::Params p = parametros_;
    p.push_back(static_cast<int>(filas_.size()));
    std::vector<int> origen;
    for (const auto &c : columnas_) {
        int i = -1;
        for (int k = 0; !c.campo.empty() && k < s.columnCount() && i < 0; ++k)
            if (db::textEquals(s.columnName(k), c.campo)) i = k;
        origen.push_back(i);
    }
    for (bool hay = s.query(p); hay; hay = s.next())
        if (!visita(Textos(columnas_, origen, [&s](int i) { return s.column(i); }))) return;
}

int ModeloConsulta::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(filas_.size());
}

bool ModeloConsulta::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && !completo_ && base_ && !ocupado_;
}

void ModeloConsulta::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent)) return;
    std::vector<QStringList> pagina;
    try {
        // Pages grow with what has been read, so reading a long list to its end sorts it
        // only a few times.
        pagina = LeePagina(static_cast<int>(filas_.size()), std::max<int>(TamanoPagina, static_cast<int>(filas_.size())));
    } catch (const db::DbError &) {
        completo_ = true;   // the grid shows what it has; the next refresh reports the failure
        return;
    }
    completo_ = static_cast<int>(pagina.size()) < std::max<int>(TamanoPagina, static_cast<int>(filas_.size()));
    if (pagina.empty()) return;
    const int primera = static_cast<int>(filas_.size());
    ocupado_ = true;   // a view that asks for more while it takes these rows in must wait
    beginInsertRows({}, primera, primera + static_cast<int>(pagina.size()) - 1);
    for (auto &f : pagina) filas_.push_back(std::move(f));
    endInsertRows();
    ocupado_ = false;
}
