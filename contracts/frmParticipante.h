// What the participant dialogs of the contract and rentas editors share beyond the entry-dialog template.
#pragma once

#include "frmInformado.h"

#include <optional>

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

    // The editor's Ps_Tipo; how many participants its list holds with the person type's text, the
    // document type and the number given (none without an editor); and the message of a
    // participant listed twice.
    virtual std::string Tipo_Editor() const = 0;
    virtual std::optional<long> Cuenta_En_Editor(const std::string &tipoPersona, const std::string &tipoDoc,
                                                 const std::string &numero) const = 0;
    virtual std::string Texto_Existente() const = 0;
};
