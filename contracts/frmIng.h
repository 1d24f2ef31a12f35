// The contract editor: one collaboration contract without independent accounting and its participants.
#pragma once

#include "ParticipantesTrabajo.h"
#include "VentanaEditor.h"

#include <string>
#include <vector>

class ModeloConsulta;
class QGroupBox;
class QLabel;
class QPushButton;
class QTableView;
class frmIngParticipantes;

// The participants live in the work table t784 of this connection while the editor is open; the
// participant dialog adds and changes them, the editor removes them. "&Aceptar" rewrites the
// contract's header (t783cing) and participants (t784ding) from t784 in one transaction, or in
// mode "3" deletes the whole contract. The list window sets the mode, the caption and the
// contract before showing it.
class frmIng : public VentanaEditor {
    Q_OBJECT
public:
    // The grid's columns, addressed by number by the save, the participant dialog and Suma_Grid.
    enum Columna {
        colVacia = 0, colTipoPersona = 1, colTipoDoc = 2, colNumDoc = 3, colIngreso = 4, colApPaterno = 5,
        colApMaterno = 6, colNombre1 = 7, colNombre2 = 8, colRazonSocial = 9, colEgreso = 10, colNombRaz = 11,
        colRucEstado = 12, colCodDoc = 13,
    };

    // Loads the editor (Form_Load): t784 emptied. Throws db::DbError when it cannot be.
    explicit frmIng(QWidget *parent = nullptr);

    std::string Ps_Tipo;          // the participant dialog's action: "1" new, "2" change
    bool bGrabado = false;        // closing asks nothing
    bool bRoll = false;           // the save's transaction is open

    QGroupBox *Frame1 = nullptr;
    QTableView *TDBGridRenta = nullptr;
    ModeloConsulta *datIngEgr = nullptr;
    QPushButton *cmdNuevo = nullptr, *cmdEditar = nullptr, *cmdAnular = nullptr;
    QLabel *Label10 = nullptr, *Label11 = nullptr;
    QLabel *lblIngresos = nullptr, *lblEgresos = nullptr;
    QLabel *Label12 = nullptr, *Label13 = nullptr, *Label16 = nullptr, *lblNumCont = nullptr;
    QLabel *lblAyuda = nullptr;
    QPushButton *cmdGrabar = nullptr, *cmdCancelar = nullptr;

    // The list window's steps: a new contract's number (empty, after the message, past "999"),
    // and an existing contract with its participants copied into t784.
    bool Nuevo_Contrato();
    void Carga_Contrato(const std::string &numero);

    // Binds the grid to the contract's participants in t784 and shows the totals and the count
    // of the rows.
    void Consulta_Participantes();
    // How many of the listed participants have the person type's text `tipoPersona`, the document
    // type `tipoDoc` and the number `numero`: every row of the list, also those the grid has not
    // read. Throws db::DbError.
    long Cuenta_Listados(const std::string &tipoPersona, const std::string &tipoDoc, const std::string &numero) const;

    void cmdNuevo_Click();
    void cmdEditar_Click();
    void cmdAnular_Click();
    void cmdGrabar_Click();
    void cmdCancelar_Click();
    bool Form_Unload() override;
    // Saves the contract; False when it was refused (no participants) or failed.
    bool SL_grabar();
    void SL_editar(frmIngParticipantes &dialogo);
    bool Eliminar_Ing();

signals:
    // The list window's data control should be read again.
    void Refresca_Lista();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Crea_Controles();
    void Muestra_Totales();
    // Removes the directory entries of the participants removed or deleted, once nothing refers to
    // them; after a commit only.
    void Depura_Pendientes();
    // The contract's header row as it stands now.
    db::RowsAsRead Lee_Cabecera(const std::string &numero);
    // Takes the mark of a save refused because another user changed the contract.
    bool Conserva_Entradas();

    std::vector<ParticipantesTrabajo::Quitado> pendientes_;
    // The contract's header and participants as the editor read them (none for a new contract):
    // the save refuses to overwrite them once another user has saved the contract.
    db::RowsAsRead cabeceraLeida_, participantesLeidos_;
    // The last save failed because another user changed the contract: the editor stays open
    // with its participants, still unsaved.
    bool conservaEntradas_ = false;
};
