// The query by identity document.
#pragma once

#include "frmConsulta.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;

// Every operation whose counterpart has the chosen document type, narrowed by the beginning of
// the document number and, for the RUC, by the RUC state. Report code Vekt02.
class frmConsultasDocumIdentidad : public frmConsulta {
    Q_OBJECT
public:
    explicit frmConsultasDocumIdentidad(QWidget *parent = nullptr);

    QGroupBox *Frame1 = nullptr;
    QComboBox *cboTipoDocumento = nullptr;
    QLineEdit *txtNumDocumento = nullptr;
    QRadioButton *optValidoInvalido = nullptr;
    QRadioButton *optValidos = nullptr;
    QRadioButton *optInvalidos = nullptr;

    // Event handlers.
    void cboTipoDocumento_Click();
    void txtNumDocumento_Change();
    void optValidos_Click();
    void optInvalidos_Click();
    void optValidoInvalido_Click();

protected:
    void Copia_Filtros() override;
    void Tras_Rango() override;

private:
    void Form_Load();
    // The document type of the chosen item as stored ("06" gives "6").
    std::string Codigo() const;
    bool Es_Ruc() const;
    // The query of the chosen type with the number box's text and the RUC-state choice.
    void Filtra();
};
