// The contract participant dialog: the entry-dialog template with the income and the cost attributed.
#pragma once

#include "frmParticipante.h"

class frmIng;

// One participant of the contract open in the editor that opened it (PF_Padre_Participante): it
// writes the editor's work table t784 only, and the editor's grid shows it at once. "&Aceptar"
// adds a new participant and stays open for the next one, or rewrites the changed one and closes.
class frmIngParticipantes : public frmParticipante {
    Q_OBJECT
public:
    explicit frmIngParticipantes(const ParametrosRegistro &parametros, QWidget *parent = nullptr);

    QLabel *Label10 = nullptr;
    QLineEdit *txtImporteEgresos = nullptr;
    bool bMontoModificado = false;   // the last amount left wrote a provisional total into the editor

    // The stored amounts of the participant being changed, which the provisional totals leave out.
    void Fija_Montos_Guardados(double ingreso, double egreso);

    void cboTipoPersona_Click() override;
    void cboTipoDocIdentidad_Click() override;
    void txtImporteTotal_GotFocus() override;
    void txtImporteTotal_LostFocus() override;
    bool Validacion() override;

protected:
    std::string Tipo_Editor() const override;
    std::optional<long> Cuenta_En_Editor(const std::string &tipoPersona, const std::string &tipoDoc,
                                         const std::string &numero) const override;
    std::string Texto_Existente() const override;
    std::optional<std::pair<std::string, std::string>> Clave_Propia() const override;
    void Escribe_Propias() override;
    void Tras_Confirmar() override;
    QWidget *Siguiente_Tras_Numero() const override;
    void Form_Activate() override;
    void Foco_Entra(QWidget *control) override;
    void Foco_Sale(QWidget *control) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    frmIng *Editor() const;
    void Monto_Entra(QLineEdit *caja);
    void Monto_Sale(QLineEdit *caja);
    // An amount typed where a RUC belongs: True when the user goes back to correct it.
    bool Parece_Ruc(QLineEdit *caja, const std::string &casilla);

    double ingresoGuardado_ = 0, egresoGuardado_ = 0;
};

// Builds the participant dialog for its register parameters.
std::unique_ptr<frmInformado> Crea_frmIngParticipantes(const ParametrosRegistro &parametros, QWidget *parent);
