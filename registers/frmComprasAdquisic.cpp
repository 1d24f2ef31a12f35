// The cost/expense entry dialog.
#include "frmComprasAdquisic.h"

// Calls the template's check by its qualified name; a plain call would reach the Valida_Documento
// override below and recurse without end.
bool frmComprasAdquisic::Verifica_Documento() { return frmInformado::Valida_Documento(); }

bool frmComprasAdquisic::Valida_Documento() { return Verifica_Documento(); }

std::unique_ptr<frmInformado> Crea_frmComprasAdquisic(const ParametrosRegistro &parametros, QWidget *parent)
{
    return std::make_unique<frmComprasAdquisic>(parametros, parent);
}
