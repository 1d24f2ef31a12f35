// The rentas participant dialog: the entry-dialog template with a signed renta attributed.
#pragma once

#include "frmParticipante.h"

class frmRenta;

// One party of the rentas editor that opened it: a new one or the editor's current one. Its
// amount may be negative; from the second party on it takes the sign of the renta already
// attributed. A successful save writes one row of t782 and closes the dialog.
class frmParticipantes : public frmParticipante {
    Q_OBJECT
public:
    // Has its editor (PF_Padre_Participante) fill its work table first. Throws db::DbError.
    explicit frmParticipantes(const ParametrosRegistro &parametros, QWidget *parent = nullptr);

    void txtImporteTotal_GotFocus() override;
    void txtImporteTotal_LostFocus() override;
    bool Validacion() override;

protected:
    std::string Tipo_Editor() const override;
    std::optional<long> Cuenta_En_Editor(const std::string &tipoPersona, const std::string &tipoDoc,
                                         const std::string &numero) const override;
    std::string Texto_Existente() const override;
    void Tras_Confirmar() override;
    void Tras_Grabar() override;
    void closeEvent(QCloseEvent *event) override;
    void Ruc_Invalido_Aceptado() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    frmRenta *Editor() const;
    // Enter in the amount, or its last place filled: on to the business name or the paternal
    // surname, whichever frame shows, when that box can take the focus; otherwise nowhere.
    void Sigue_Tras_Monto();
    bool confirmado_ = false;   // the last save committed a row
};

// Builds the rentas participant dialog for its register parameters.
std::unique_ptr<frmInformado> Crea_frmParticipantes(const ParametrosRegistro &parametros, QWidget *parent);
