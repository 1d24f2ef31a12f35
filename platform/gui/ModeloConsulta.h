// A grid model over a query of the shared database, read a page at a time as the grid scrolls.
#pragma once

#include "Database.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <functional>
#include <string>
#include <vector>

// One grid column: its caption and the query column it shows (matched without regard to
// case). A field the query lacks leaves the column empty. `formato` turns the value into
// the cell's text (the value's own text when unset).
struct ColumnaConsulta {
    QString titulo;
    std::string campo;
    std::function<QString(const db::Value &)> formato;
};

namespace db { class Recordset; }

// Where each column's field stands among the record set's fields (-1: the query lacks it).
std::vector<int> Origen_Columnas(const db::Recordset &rs, const std::vector<ColumnaConsulta> &columnas);
// The texts of the record set's current row, one per column.
QStringList Textos_Fila(const db::Recordset &rs, const std::vector<ColumnaConsulta> &columnas,
                        const std::vector<int> &origen);

// A grid model whose columns show fields of a query: their captions, a column found by its
// field, and each cell's text as the model's Texto gives it.
class ModeloColumnas : public QAbstractTableModel {
public:
    // The rows the model reads from the database at a time.
    static constexpr int TamanoPagina = 500;

    explicit ModeloColumnas(std::vector<ColumnaConsulta> columnas, QObject *parent = nullptr);

    virtual QString Texto(int fila, int columna) const = 0;
    int Columna(const std::string &campo) const;   // -1 when no column shows that field

    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

protected:
    std::vector<ColumnaConsulta> columnas_;
};

class ModeloConsulta : public ModeloColumnas {
    Q_OBJECT
public:
    explicit ModeloConsulta(std::vector<ColumnaConsulta> columnas, QObject *parent = nullptr);

    // Sets the query (a SELECT with "?" for `parametros`, without a LIMIT of its own) and
    // reads its first page.
    // Throws db::DbError when the query fails; the model is then empty.
    void Consulta(db::Database *base, std::string sql, db::Params parametros = {});
    // Reads the query again from its first page, as far as it had been read.
    void Refresca();

    // The text of a cell; empty outside the rows read.
    QString Texto(int fila, int columna) const override;
    // Hands every row of the query, in its order, to `visita` (the cells' texts, as Texto gives
    // them) until it returns false: the rows read, then the rest read a page at a time and let go,
    // so a walk over a long query keeps no more of it than the grid had read. Throws db::DbError.
    void Recorre(const std::function<bool(const QStringList &celdas)> &visita) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    bool canFetchMore(const QModelIndex &parent = {}) const override;
    void fetchMore(const QModelIndex &parent = {}) override;

private:
    std::vector<QStringList> LeePagina(int desde, int cuantas) const;
    void Termina_Reinicio();

    db::Database *base_ = nullptr;
    std::string sql_;
    db::Params parametros_;
    std::vector<QStringList> filas_;
    bool completo_ = true;
    bool ocupado_ = false;
};
