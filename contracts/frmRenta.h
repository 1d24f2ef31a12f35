// The rentas editor: the renta attributed to each party of a contract with independent accounting.
#pragma once

#include "RowsReadAside.h"
#include "VentanaEditor.h"

#include <memory>
#include <string>

class ModeloConsulta;
class QGroupBox;
class QLabel;
class QPushButton;
class QTableView;
class frmParticipantes;

// One list per declarant and year, edited in this connection's work table t782 (filled from
// t782arta at the list's first change; until then the list is read from t782arta): the participant
// dialog adds and changes rows, "Anular" removes one, "&Aceptar" rewrites the year's t782arta
// rows from t782 in one transaction and "&Eliminar" deletes them.
class frmRenta : public VentanaEditor {
    Q_OBJECT
public:
    enum Columna {
        colAnular = 0, colTipoPersona = 1, colTipoDoc = 2, colNumDoc = 3, colImporte = 4, colApPaterno = 5,
        colApMaterno = 6, colNombre1 = 7, colNombre2 = 8, colRazonSocial = 9, colNombRaz = 10, colRucEstado = 11,
        colCodDoc = 12,
    };

    // Loads the editor: the year's rows listed, t782 emptied. Throws db::DbError.
    explicit frmRenta(QWidget *parent = nullptr);

    std::string Ps_Tipo;        // the participant dialog's action: "1" new, "2" change
    bool bGrabado = false;      // saved or deleted: closing asks nothing
    bool bRoll = false;         // the save's transaction is open

    QGroupBox *Frame1 = nullptr;
    QTableView *TDBGridRenta = nullptr;
    ModeloConsulta *datRenta = nullptr;
    QLabel *Label10 = nullptr, *lblRentaTotal = nullptr, *Label12 = nullptr, *Label13 = nullptr;
    QLabel *lblAyuda = nullptr;
    QPushButton *cmdNuevo = nullptr, *cmdEditar = nullptr, *cmdAnular = nullptr;
    QPushButton *cmdGrabar = nullptr, *cmdEliminar = nullptr, *cmdCancelar = nullptr;

    // Lists the year's rows, of t782 once it holds them, and shows their total and count.
    void SL_Consultar();
    void cmdNuevo_Click();
    void cmdEditar_Click();
    void cmdAnular_Click();
    void cmdGrabar_Click();
    void cmdEliminar_Click();
    void cmdCancelar_Click();
    bool Form_Unload() override;
    // Saves the year's rows; False after a refusal or an error, both shown.
    bool SL_grabar();
    void SL_editar(frmParticipantes &dialogo);
    bool Eliminar_Renta();
    // Copies the year's rows into t782, once, before the first change of the list (the
    // participant dialog asks for it as it opens) or the save. Throws db::DbError.
    void Asegura_Copia();
    // How many of the listed participants have the person type's text `tipoPersona`, the document
    // type `tipoDoc` and the number `numero`: every row of the list, also those the grid has not
    // read. Throws db::DbError.
    long Cuenta_Listados(const std::string &tipoPersona, const std::string &tipoDoc, const std::string &numero) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Crea_Controles();

    // The year's rows of t782arta as the window read them when it loaded, read beside it: the
    // save refuses to replace them once another user has saved others.
    std::unique_ptr<db::RowsReadAside> leidas_;
    bool copiado_ = false;   // t782 holds the year's rows: the list is read from it
};
