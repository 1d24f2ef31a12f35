// The query by name or razón social.
#pragma once

#include "SqlConsultas.h"
#include "frmConsulta.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

// Every operation whose counterpart has the chosen person type, narrowed by the beginnings of
// its surnames and given names or of its business name. Report code Vekt01.
class frmConsultaNombreRazSocial : public frmConsulta {
    Q_OBJECT
public:
    explicit frmConsultaNombreRazSocial(QWidget *parent = nullptr);

    QGroupBox *Frame1 = nullptr;
    QComboBox *cboTipoPersona = nullptr;
    QLineEdit *txtApellidoPaterno = nullptr;
    QLineEdit *txtApellidoMaterno = nullptr;
    QLineEdit *txt1erNombre = nullptr;
    QLineEdit *txt2doNombre = nullptr;
    QLineEdit *txtRazonSocial = nullptr;

    // Event handlers.
    void cboTipoPersona_Click();
    void Nombres_Change();        // any of the four name boxes
    void txtRazonSocial_Change();

protected:
    void Copia_Filtros() override;

private:
    void Form_Load();
    // The two-character code of the chosen person type; "" when its description has no row.
    std::string Tipo_Persona() const;
    void Muestra_Grupo(bool nombres);
    void Filtra(FiltroNombre::Grupo grupo);

    std::vector<QLabel *> etiquetasNombres_;
    QLabel *etiquetaRazon_ = nullptr;
    std::string tipoPersona_;
};
