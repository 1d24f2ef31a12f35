// The cost/expense entry dialog: the template, with its document check under the register's own name.
#pragma once

#include "frmInformado.h"

// Everything but the name of the document check is the template's, driven by the register's
// parameters.
class frmComprasAdquisic : public frmInformado {
    Q_OBJECT
public:
    using frmInformado::frmInformado;

    // The document checks of a new row, called by Validacion in mode "1"; the template's checks
    // with this register's table and clearing.
    bool Verifica_Documento();
    bool Valida_Documento() override;
};

// Builds the cost/expense dialog for its register parameters.
std::unique_ptr<frmInformado> Crea_frmComprasAdquisic(const ParametrosRegistro &parametros, QWidget *parent);
