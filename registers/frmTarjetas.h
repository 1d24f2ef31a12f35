// The card-sales entry dialog: the template with the card type and the number of transactions.
#pragma once

#include "frmInformado.h"

// One row per affiliated merchant and card type: the card type is part of the row's key, so a
// merchant can hold one credit row and one debit row in a year.
class frmTarjetas : public frmInformado {
    Q_OBJECT
public:
    explicit frmTarjetas(const ParametrosRegistro &parametros, QWidget *parent = nullptr);

    std::string sTipoTarjeta;   // "1" credit, "2" debit

    QLabel *Label12 = nullptr, *Label14 = nullptr;
    QComboBox *cboTipoTarjeta = nullptr;
    QLineEdit *txtTransacciones = nullptr;

    void cboTipoPersona_Click() override;
    void cboTipoDocIdentidad_Click() override;
    void cboTipoTarjeta_Click();
    bool Validacion() override;
    void Bloquea_Segun_Modo() override;
    // The transactions and the card type, as the list shows them.
    void Copia_Fila(const std::function<QString(int)> &celda) override;

protected:
    std::optional<std::pair<std::string, std::string>> Clave_Propia() const override;
    void Escribe_Propias() override;
    void Rechaza_Duplicado() override;
    // No follow-up after a save: the name frames stay as the directory look-up left them.
    void Tras_Grabar() override {}
    bool Elimina() override;
    QWidget *Siguiente_Tras_Numero() const override;
    void Form_Activate() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Crea_Propios();
};

// Builds the card-sales dialog for its register parameters.
std::unique_ptr<frmInformado> Crea_frmTarjetas(const ParametrosRegistro &parametros, QWidget *parent);
