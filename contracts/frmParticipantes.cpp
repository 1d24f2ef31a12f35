// The rentas participant dialog: the sign rule of the renta, the checks of "&Aceptar" and its t782 row.
#include "frmParticipantes.h"

#include "Apoyo.h"
#include "AvanceAlLlenar.h"
#include "Campos.h"
#include "DespachoFoco.h"
#include "Globals.h"
#include "ModeloConsulta.h"
#include "MsgBox.h"
#include "Parametros.h"
#include "VbRuntime.h"
#include "frmRenta.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <cmath>

namespace {

QString Q(const std::string &texto) { return QString::fromStdString(texto); }

void Error(const std::string &texto) { msgbox::show(texto, msgbox::Critical | msgbox::OkOnly, "Error"); }

// The text's value with its commas as group separators, and whether it reads as a number at all.
double Valor(const QLineEdit *caja, bool *numerico = nullptr)
{
    std::string texto = caja->text().toStdString();
    Quita_Comas(texto);
    if (numerico) *numerico = vb::IsNumeric(texto);
    return vb::Val(texto);
}

} // namespace

frmParticipantes::frmParticipantes(const ParametrosRegistro &parametros, QWidget *parent)
    : frmParticipante(parametros, parent)
{
    Frame2->setTitle(QStringLiteral("Participante"));
    // The dialog reads and writes the editor's work table: it holds the year's rows from now on.
    if (frmRenta *editor = Editor()) editor->Asegura_Copia();
    // Filling a box's last place moves on as Enter does: the amount holds 15 characters while it
    // has the focus, a name 20, the business name 40.
    AvanceAlLlenar::instala(txtImporteTotal, 14, [this] { Sigue_Tras_Monto(); });
    for (QLineEdit *nombre : {txtApellidoPaterno, txtApellidoMaterno, txt1erNombre, txt2doNombre})
        AvanceAlLlenar::instala(nombre, 19, [this, nombre] { Enter(nombre); });
    AvanceAlLlenar::instala(txtRazonSocial, 39, [this] { Enter(txtRazonSocial); });
}

void frmParticipantes::Sigue_Tras_Monto()
{
    if (fraPersonaJuridica->isVisibleTo(this)) Enfoca(txtRazonSocial);
    else if (fraPersonaNatural->isVisibleTo(this)) Enfoca(txtApellidoPaterno);
}

bool frmParticipantes::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtImporteTotal && event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(event)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            Sigue_Tras_Monto();
            return true;
        }
    }
    return frmParticipante::eventFilter(watched, event);
}

void frmParticipantes::Ruc_Invalido_Aceptado() { Enfoca(txtImporteTotal); }

frmRenta *frmParticipantes::Editor() const { return qobject_cast<frmRenta *>(PF_Padre_Participante); }

std::string frmParticipantes::Tipo_Editor() const { return Editor() ? Editor()->Ps_Tipo : "1"; }

std::optional<long> frmParticipantes::Cuenta_En_Editor(const std::string &tipoPersona, const std::string &tipoDoc,
                                                       const std::string &numero) const
{
    if (!Editor()) return std::nullopt;
    return Editor()->Cuenta_Listados(tipoPersona, tipoDoc, numero);
}

std::string frmParticipantes::Texto_Existente() const { return "Ya existe participante en atribución de renta"; }

void frmParticipantes::txtImporteTotal_GotFocus()
{
    DespachoFoco::EnManejador manejador(Despacho());
    lblAyuda->setText(QStringLiteral("Debe ser mayor a cero"));
    std::string texto = txtImporteTotal->text().toStdString();
    txtImporteTotal->setText(Q(Quita_Comas(texto)));
    txtImporteTotal->setMaxLength(15);
    txtImporteTotal->selectAll();
}

void frmParticipantes::txtImporteTotal_LostFocus()
{
    DespachoFoco::EnManejador manejador(Despacho());
    if (txtImporteTotal->text().isEmpty()) return;
    txtImporteTotal->setMaxLength(19);
    bool numerico = false;
    const double monto = Valor(txtImporteTotal, &numerico);
    // "00", "-0" or "0.0" are as much a zero as "0".
    if (!numerico || monto == 0) {
        Error("No es número valido!!!");
        txtImporteTotal->clear();
        return;
    }
    const frmRenta *editor = Editor();
    if (!editor || editor->datRenta->rowCount() == 0) return;   // the first party: either sign
    std::string total = editor->lblRentaTotal->text().toStdString();
    const double acumulado = vb::Val(Quita_Comas(total));
    const std::string absoluto = vb::Format(std::fabs(monto), "###,###,###,###,##0");
    if (acumulado > 0) txtImporteTotal->setText(Q(absoluto));
    else if (!txtImporteTotal->text().contains(u'-')) txtImporteTotal->setText(Q("-" + absoluto));
}

bool frmParticipantes::Validacion()
{
    if (!Valida_Tipos() || !Valida_Numero()) return false;
    if (Es_Nuevo() && !Valida_Documento()) {
        Enfoca(txtNumDocIdentidad);
        return false;
    }
    const double monto = Valor(txtImporteTotal);
    if (txtImporteTotal->text().isEmpty() || monto == 0) {
        Error("Renta atribuida no puede ser 0");
        Enfoca(txtImporteTotal);
        return false;
    }
    const std::uint8_t uits = Minimo_UIT("06");
    if (uits != 0 && monto <= uits * Valor_UIT()) {
        Error("Ingrese renta atribuida mayor a " + std::to_string(uits) + " UIT");
        Enfoca(txtImporteTotal);
        return false;
    }
    std::string digitos = txtImporteTotal->text().toStdString();
    Quita_Comas(digitos);
    const std::string prefijo = vb::Trim(digitos).substr(0, 2);
    if (digitos.size() == 11 && (prefijo == "10" || prefijo == "15" || prefijo == "17" || prefijo == "20") &&
        msgbox::show("Posiblemente está tratando de registrar un número de RUC en la casilla de montos. ¿Desea "
                     "corregir la información que acaba de ingresar?",
                     msgbox::Question | msgbox::YesNo, "Consulta") == msgbox::Yes) {
        Enfoca(txtImporteTotal);
        return false;
    }
    return Valida_Nombres();
}

void frmParticipantes::Tras_Confirmar()
{
    confirmado_ = true;
    if (frmRenta *editor = Editor()) {
        // The editor counts and totals the rows now listed, the one just committed included.
        try {
            editor->SL_Consultar();
        } catch (...) {
            Informa_Error();
        }
    }
}

void frmParticipantes::Tras_Grabar()
{
    // A committed party closes the dialog in both modes; a duplicate refused by the save leaves it open.
    if (confirmado_) close();
    confirmado_ = false;
}

void frmParticipantes::closeEvent(QCloseEvent *event)
{
    // The dialog keeps no change marks: leaving it never asks.
    bGrabado = true;
    frmParticipante::closeEvent(event);
}

std::unique_ptr<frmInformado> Crea_frmParticipantes(const ParametrosRegistro &parametros, QWidget *parent)
{
    return std::make_unique<frmParticipantes>(parametros, parent);
}
