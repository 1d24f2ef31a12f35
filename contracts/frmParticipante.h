// What the participant dialogs of the contract and rentas editors share beyond the entry-dialog template.
#pragma once

#include "frmInformado.h"

class ModeloConsulta;

// A participant dialog works for the editor that opened it (PF_Padre_Participante): the editor's
// Ps_Tipo says whether it adds a participant ("1") or changes the current one, and a new
// participant is looked for in the editor's grid before anything else.
class frmParticipante : public frmInformado {
    Q_OBJECT
public:
    using frmInformado::frmInformado;

    void txtNumDocIdentidad_LostFocus() override;
    bool Valida_Documento() override;
    // True, after its message, when the participant already stands in the editor's grid.
    bool Verificar_ExistenciaGrid();

protected:
    bool Es_Nuevo() const override;
    // A participant dialog only adds or changes: an edit mode "3" left by a list window's
    // "&Eliminar" does not turn its "&Aceptar" into a delete.
    bool Es_Eliminacion() const override { return false; }
    void Tras_Grabar() override {}
    // "Ingresar registro" for a new participant, "Modificar registro" for a change.
    std::string Ayuda_Grabar() const override;
    // The user keeps a RUC that failed its check; the dialog's own next step.
    virtual void Ruc_Invalido_Aceptado() {}

    // The editor's Ps_Tipo, its grid with the columns of the person-type text, the number and the
    // row's own document type, and the message of a participant listed twice.
    virtual std::string Tipo_Editor() const = 0;
    virtual const ModeloConsulta *Grid_Editor() const = 0;
    virtual int Columna_CodDoc() const = 0;
    virtual std::string Texto_Existente() const = 0;
};
