// The picker of counterparts without document: a stored one of the declarant, or a new correlative.
#pragma once

#include <QAbstractTableModel>
#include <QDialog>

#include <array>
#include <string>
#include <vector>

class QPushButton;
class QTableView;

// The declarant's EnSinRuc entries of one person type, of every period, ordered by name. Nine
// columns: 0 correlativo, 1 razon_social, 2 ap_paterno, 3 ap_materno, 4 nombre1, 5 nombre2,
// 6 the name or business name (vNombRaz), 7 tipo_persona, 8 the person type's text.
class ModeloSinRuc : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int Columnas = 9;

    explicit ModeloSinRuc(QObject *parent = nullptr);

    // Reads the entries again from the open database. Throws db::DbError.
    void Refresca(const std::string &tipoPersona);
    // The text of a cell as stored; "" outside the rows.
    std::string Texto(int fila, int columna) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<std::array<std::string, Columnas>> filas_;
};

// Shown modally by an entry dialog that has set PF_Llamador_SinRuc to itself. It reaches the
// caller only by name (PS_Arg_TipoPersona, txtNumDocIdentidad, the name boxes, txtRazonSocial,
// fraPersonaJuridica, cboTipoPersona, txtImporteTotal), so every dialog of the entry design can
// use it, and writes nothing to the database: the caller's save keeps the directory entry.
class frmSinRUC : public QDialog {
    Q_OBJECT
public:
    explicit frmSinRUC(QWidget *parent = nullptr);

    QTableView *gridSinRuc = nullptr;
    ModeloSinRuc *datEnSinRUC = nullptr;
    QPushButton *cmdSeleccionar = nullptr;
    QPushButton *cmdNuevo = nullptr;
    QPushButton *cmdCancelar = nullptr;

    void cmdSeleccionar_Click();
    void cmdNuevo_Click();
    void cmdCancelar_Click();

    // Copies the grid's current row into the caller when its person type is `tipoPersona`.
    void Seleccionar_EntSinRUC(QWidget *llamador, const std::string &tipoPersona);
    // Puts one more than the declarant's highest correlative into the caller, with empty names.
    void NuevoCorrelativo(QWidget *llamador);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void Refresca_Lista();
    void Descarga();                        // closes the picker (only its buttons do)
    void Enfoca_Monto(QWidget *llamador);   // the caller's amount, except in the lease dialog

    bool descargando_ = false;
};
