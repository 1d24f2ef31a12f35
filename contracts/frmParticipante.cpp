// The participant dialogs' shared steps: the look-up of a party already listed and the document checks.
#include "frmParticipante.h"

#include "Apoyo.h"
#include "Campos.h"
#include "DespachoFoco.h"
#include "Globals.h"
#include "Mantenimiento.h"
#include "MsgBox.h"
#include "Utilitario.h"

#include <QComboBox>
#include <QLineEdit>

bool frmParticipante::Es_Nuevo() const { return Tipo_Editor() != "2"; }

std::string frmParticipante::Ayuda_Grabar() const { return Es_Nuevo() ? "Ingresar registro" : "Modificar registro"; }

bool frmParticipante::Verificar_ExistenciaGrid()
{
    // Every row of the editor's list, also those its grid has not read yet, counted by the engine;
    // the row's own document type, as a type without a "044" record has no description to
    // compare. A list that cannot be read is told; the save's own key still refuses a repeated party.
    std::optional<long> listados;
    try {
        listados = Cuenta_En_Editor(cboTipoPersona->currentText().trimmed().toStdString(), sTipoDocIdent, Numero());
    } catch (...) {
        Informa_Error();
        return false;
    }
    if (listados.value_or(0) > 0) {
        msgbox::show(Texto_Existente(), msgbox::Critical | msgbox::OkOnly, "Error");
        return true;
    }
    return false;
}

void frmParticipante::txtNumDocIdentidad_LostFocus()
{
    DespachoFoco::EnManejador manejador(Despacho());
    if (Numero().empty()) return;
    Valida_Informante(this, sTipoDocIdent);
    if (Verificar_ExistenciaGrid()) {
        Limpia_Entradas(Parametros().claseRegistro);
        Enfoca(txtNumDocIdentidad);
        return;
    }
    if (!Verifica_Tipo_Documento()) return;
    Busca_En_Directorio();
}

bool frmParticipante::Valida_Documento()
{
    if (Numero().empty()) return true;
    Valida_Informante(this, sTipoDocIdent);
    if (Verificar_ExistenciaGrid()) {
        Limpia_Entradas(Parametros().claseRegistro);
        const std::string tipo = PS_Arg_TipoPersona();
        if (sTipoDocIdent == "-" && (tipo == "02" || tipo == "03")) cboTipoPersona_Click();
        Enfoca(txtNumDocIdentidad);
        return false;
    }
    if (!Verifica_Tipo_Documento()) return false;
    if (Busca_En_Directorio()) return !Numero().empty();   // another person type has cleared it
    if (!bEsRuc) return true;
    PBy_Ruc_Estado = 0;
    const int estado = PO_Utilitario->Evalua_Ruc(QString::fromStdString(Numero()));
    if (estado == 2 || estado == 3) return true;
    if (estado == 5) {
        PO_Utilitario->Muestra_Aviso(QStringLiteral("La longitud del documento no es válida"), QStringLiteral("Error"),
                                     1, 1, 1);
        Limpia_Entradas(Parametros().claseRegistro);
        Enfoca(txtNumDocIdentidad);
        return false;
    }
    if (msgbox::show("Número de RUC es inválido. ¿Desea continuar?", msgbox::Question | msgbox::YesNo, "Confirmar") !=
        msgbox::Yes) {
        Enfoca(txtNumDocIdentidad);
        return false;
    }
    PBy_Ruc_Estado = 1;
    Ruc_Invalido_Aceptado();
    return true;
}
