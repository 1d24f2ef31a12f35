// The grid model of the declarant selection: the current user's registrations.
#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include <vector>

// Fifteen columns: 0 document number, 1 name, 2 year, 3 first surname, 4 document type, then
// op_inmuebles, op_seguros, op_tarjetas, ap_materno, nombre1, nombre2, razon_social,
// tipo_persona, op_indep, op_noindep. The op_* columns and tipo_persona are not read from the
// registrations and stay empty.
class RegistrosDeclarante : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int Columnas = 15;

    explicit RegistrosDeclarante(QObject *parent = nullptr);

    // Reads every registration of `usuario` from the open database, in the order the database
    // gives them. Throws db::DbError; the model is then empty.
    void Refresca(const std::string &usuario);
    // The text of a cell; empty outside the rows.
    QString Texto(int fila, int columna) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<QStringList> filas_;
};
