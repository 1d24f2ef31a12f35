// The contract participant dialog: the grid check, the two amounts with the editor's provisional
// totals, the checks of "&Aceptar" and the participant's row in t784.
#include "frmIngParticipantes.h"

#include "Apoyo.h"
#include "BloqueoPegado.h"
#include "Campos.h"
#include "DespachoFoco.h"
#include "FiltroTeclas.h"
#include "Globals.h"
#include "Mantenimiento.h"
#include "Mensajes.h"
#include "ModeloConsulta.h"
#include "MsgBox.h"
#include "Parametros.h"
#include "Utilitario.h"
#include "VbRuntime.h"
#include "frmIng.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

QString Q(const std::string &texto) { return QString::fromStdString(texto); }

const char *const Formato_Monto = "###,###,###,###,##0";

// The amount a box shows, its thousands separators ignored.
double Monto_De(const QLineEdit *caja)
{
    // The box's text, with its thousands separators removed, goes to vb::Val: "1,234,567" reads as
    // 1234567. An empty box reads as 0, so the checks that must tell empty from zero look at the
    // text itself.
    std::string texto = caja->text().toStdString();
    return vb::Val(Quita_Comas(texto));
}

void Error(const std::string &texto) { msgbox::show(texto, msgbox::Critical | msgbox::OkOnly, "Error"); }

} // namespace

frmIngParticipantes::frmIngParticipantes(const ParametrosRegistro &parametros, QWidget *parent)
    : frmParticipante(parametros, parent)
{
    Frame2->setTitle(QStringLiteral("Participante"));
    Label10 = new QLabel(QStringLiteral("Costos y/o gastos en soles"), Frame2);
    Label10->setObjectName("Label10");
    txtImporteEgresos = new QLineEdit(Frame2);
    txtImporteEgresos->setObjectName("txtImporteEgresos");
    // While the box has no focus it holds the formatted amount: 15 digits with four separators
    // make 19 characters ("999,999,999,999,999"). Monto_Entra lowers the limit to 15 while the
    // bare number is typed.
    txtImporteEgresos->setMaxLength(19);
    // The frame's style sheet would give widgets added later the desktop's font: the template's own.
    Label10->setFont(Label4->font());
    txtImporteEgresos->setFont(txtImporteTotal->font());
    Coloca(Label10, {240, 1845, 2600, 255});
    Coloca(txtImporteEgresos, {2880, 1815, 1935, 285});
    // The box stays disabled until a person type or a document type is chosen
    // (cboTipoPersona_Click, cboTipoDocIdentidad_Click).
    Habilita(txtImporteEgresos, false);
    setTabOrder(txtImporteTotal, txtImporteEgresos);
    setTabOrder(txtImporteEgresos, txtRazonSocial);
    // The dialog's own reformatting sets PB_Cargando around its setText calls (Monto_Entra,
    // Monto_Sale), so only the user's typing marks the record unsaved.
    connect(txtImporteEgresos, &QLineEdit::textChanged, this, [this] {
        if (!PB_Cargando) bGrabado = false;
    });
    BloqueoPegado::instala(txtImporteEgresos);
    // Besides the key filter, paste is blocked, so the box takes only what the filter lets
    // through.
    FiltroTeclas::instala(txtImporteEgresos, PO_Utilitario->filtroNumero());
    Vigila(txtImporteEgresos);

    // The dialog's loading leaves it changed until it becomes active.
    bGrabado = false;
    if (frmIng *editor = Editor()) {
        // The editor's grid is reloaded whenever the dialog asks for a fresh list. An exception is
        // reported here instead of leaving the slot.
        connect(this, &frmInformado::Refresca_Lista, editor, [editor] {
            try {
                editor->Consulta_Participantes();
            } catch (...) {
                Informa_Error();
            }
        });
    }
}

frmIng *frmIngParticipantes::Editor() const { return qobject_cast<frmIng *>(PF_Padre_Participante); }

// A dialog without a contract editor reads as type "1", so Es_Nuevo treats it as a new
// participant.
std::string frmIngParticipantes::Tipo_Editor() const { return Editor() ? Editor()->Ps_Tipo : "1"; }

std::optional<long> frmIngParticipantes::Cuenta_En_Editor(const std::string &tipoPersona, const std::string &tipoDoc,
                                                          const std::string &numero) const
{
    // Without an editor the count is empty, and Verificar_ExistenciaGrid takes that as no
    // participant listed.
    if (!Editor()) return std::nullopt;
    return Editor()->Cuenta_Listados(tipoPersona, tipoDoc, numero);
}

std::string frmIngParticipantes::Texto_Existente() const
{
    return "Ya existe participante en atribución de ingresos/costos/gastos";
}

void frmIngParticipantes::Fija_Montos_Guardados(double ingreso, double egreso)
{
    ingresoGuardado_ = ingreso;
    egresoGuardado_ = egreso;
}

void frmIngParticipantes::Form_Activate()
{
    // This pairs with the constructor's bGrabado = false: from activation on, only edits mark the
    // record unsaved.
    bGrabado = true;
    PB_Cargando = false;
}

// ---------------------------------------------------------------------------------------------
// Lists and the number

void frmIngParticipantes::cboTipoPersona_Click()
{
    frmInformado::cboTipoPersona_Click();
    // A new person type starts the cost amount over. A new document type only enables the box and
    // keeps its value.
    txtImporteEgresos->clear();
    Habilita(txtImporteEgresos, true);
}

void frmIngParticipantes::cboTipoDocIdentidad_Click()
{
    frmInformado::cboTipoDocIdentidad_Click();
    Habilita(txtImporteEgresos, true);
}

QWidget *frmIngParticipantes::Siguiente_Tras_Numero() const
{
    // After the document number the focus goes to the income box, or to the cost box when income
    // is disabled.
    return txtImporteTotal->isEnabled() ? txtImporteTotal : txtImporteEgresos;
}

// ---------------------------------------------------------------------------------------------
// Amounts

void frmIngParticipantes::Foco_Entra(QWidget *control)
{
    if (control == txtImporteEgresos) Monto_Entra(txtImporteEgresos);
    else frmInformado::Foco_Entra(control);
}

void frmIngParticipantes::Foco_Sale(QWidget *control)
{
    if (control == txtImporteEgresos) Monto_Sale(txtImporteEgresos);
    else frmInformado::Foco_Sale(control);
}

void frmIngParticipantes::txtImporteTotal_GotFocus() { Monto_Entra(txtImporteTotal); }

void frmIngParticipantes::txtImporteTotal_LostFocus() { Monto_Sale(txtImporteTotal); }

void frmIngParticipantes::Monto_Entra(QLineEdit *caja)
{
    DespachoFoco::EnManejador manejador(Despacho());
    lblAyuda->setText(caja == txtImporteTotal
                          ? QStringLiteral("Si estuviesen gravadas con IGV consignar la base imponible, en los demás "
                                           "casos consignar el importe total antes de tributos. En el caso de no tener "
                                           "ingreso a atribuir consigne '0' ")
                          : QStringLiteral("Si estuviesen gravadas con IGV consignar la base imponible, en los demás "
                                           "casos consignar el importe total antes de tributos. En el caso de no tener "
                                           "costo y/o gasto a atribuir consigne '0'"));
    PB_Cargando = true;
    std::string texto = caja->text().toStdString();
    // The separators are removed for editing and the whole text is selected, so typing replaces
    // it. For example, "1,234,567" becomes "1234567", which fits the 15-character limit.
    caja->setText(Q(Quita_Comas(texto)));
    caja->setMaxLength(15);
    caja->selectAll();
    PB_Cargando = false;
}

void frmIngParticipantes::Monto_Sale(QLineEdit *caja)
{
    DespachoFoco::EnManejador manejador(Despacho());
    bMontoModificado = false;
    PB_Cargando = true;
    // An empty box is left empty, with no message and no provisional total.
    if (!caja->text().isEmpty()) {
        caja->setMaxLength(19);
        std::string texto = caja->text().toStdString();
        // A text that does not read as a number is reported and cleared, so it never reaches the
        // editor's totals.
        if (!vb::IsNumeric(Quita_Comas(texto))) {
            Error("No es número valido!!!");
            caja->clear();
        } else if (frmIng *editor = Editor()) {
            const bool ingreso = caja == txtImporteTotal;
            caja->setText(Q(vb::Format(Monto_De(caja), Formato_Monto)));
            // The editor's total is this amount plus the grid's sum for its kind ("1" for income,
            // "2" for cost).
            double total = Monto_De(caja) + Suma_Grid(editor, ingreso ? "1" : "2");
            // When changing a participant, the grid already counts that participant's stored
            // amount, so it is subtracted. For example, a grid sum of 500, a stored 200 and a
            // typed 300 show 300 + 500 − 200 = 600.
            if (!Es_Nuevo()) total -= ingreso ? ingresoGuardado_ : egresoGuardado_;
            (ingreso ? editor->lblIngresos : editor->lblEgresos)->setText(Q(vb::Format(total, Formato_Monto)));
            bMontoModificado = true;
        }
    }
    PB_Cargando = false;
}

bool frmIngParticipantes::Parece_Ruc(QLineEdit *caja, const std::string &casilla)
{
    std::string digitos = caja->text().toStdString();
    // The separators are removed so that a formatted "20,123,456,789" is judged as the 11 digits
    // "20123456789", whose first two are "20".
    Quita_Comas(digitos);
    const std::string prefijo = vb::Trim(digitos.substr(0, 2));
    // Only an 11-digit text whose first two digits are 10, 15, 17 or 20 asks the question.
    // Answering No keeps the amount, and the check then returns false.
    if (digitos.size() != 11 || (prefijo != "10" && prefijo != "15" && prefijo != "17" && prefijo != "20")) return false;
    if (msgbox::show("Posiblemente está tratando de registrar un número de RUC en la casilla de " + casilla +
                         ". ¿Desea corregir la información que acaba de ingresar?",
                     msgbox::Question | msgbox::YesNo, "Consulta") != msgbox::Yes)
        return false;
    Enfoca(caja);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Checks and the row

bool frmIngParticipantes::Validacion()
{
    if (!Valida_Tipos() || !Valida_Numero()) return false;
    // A new participant's document is checked whatever the contract's mode.
    if (Es_Nuevo() && !Valida_Documento()) {
        Enfoca(txtNumDocIdentidad);
        return false;
    }
    // The cost box is looked at only when the income box raises no question or the user keeps its
    // amount.
    if (Parece_Ruc(txtImporteTotal, "ingresos atribuidos") || Parece_Ruc(txtImporteEgresos, "costos y/o gastos"))
        return false;
    // A nonzero count of UITs sets a floor that both amounts must exceed. For example, 2 UITs at a
    // value of 5000 give 10000, and an amount of exactly 10000 is refused.
    const std::uint8_t uits = Minimo_UIT("07");
    const double ingreso = Monto_De(txtImporteTotal), egreso = Monto_De(txtImporteEgresos);
    if (uits != 0) {
        const double minimo = uits * Valor_UIT();
        if (ingreso <= minimo || egreso <= minimo) {
            Error(std::string(ingreso <= minimo ? "Ingreso atribuido" : "Costo y/o gasto atribuido") +
                  " debe ser mayor a " + std::to_string(uits) + " UIT");
            Enfoca(txtImporteTotal);
            return false;
        }
    } else {
        // Without that floor each box must hold something, even if only "0", and at least one
        // amount must be nonzero.
        if (txtImporteTotal->text().isEmpty()) {
            Error("En el caso de no tener ingreso a atribuir consigne 0");
            Enfoca(txtImporteTotal);
            return false;
        }
        if (txtImporteEgresos->text().isEmpty()) {
            Error("En el caso de no tener costo y/o gasto a atribuir consigne 0");
            Enfoca(txtImporteEgresos);
            return false;
        }
        // "00" or "0,000" is as much a zero as "0".
        if (ingreso == 0 && egreso == 0) {
            Error("Ambos montos de ingreso atribuido y costo/gasto atribuido no pueden ser 0");
            Enfoca(txtImporteTotal);
            return false;
        }
    }
    return Valida_Nombres();
}

std::optional<std::pair<std::string, std::string>> frmIngParticipantes::Clave_Propia() const
{
    const frmIng *editor = Editor();
    // The row is keyed by the editor's contract number. Without an editor that number is an empty
    // string.
    return std::make_pair(std::string("nro_contrato"), editor ? editor->lblNumCont->text().toStdString() : std::string());
}

void frmIngParticipantes::Escribe_Propias()
{
    // Both amounts are stored as plain numbers read from the boxes, separators removed. An empty
    // cost box stores 0.
    rsRegistro.setField("mto_ingreso", Monto_De(txtImporteTotal));
    rsRegistro.setField("mto_egreso", Monto_De(txtImporteEgresos));
}

void frmIngParticipantes::Tras_Confirmar()
{
    frmIng *editor = Editor();
    if (!editor) return;
    // The editor counts and totals the rows now in its grid, the one just committed included.
    try {
        // Reloading the list also refreshes the editor's participant count and totals. A failure
        // is reported, and the buttons below are still enabled.
        editor->Consulta_Participantes();
    } catch (...) {
        Informa_Error();
    }
    // With a committed row now listed, the editor's Modificar and Anular buttons can act on it.
    editor->cmdEditar->setEnabled(true);
    editor->cmdAnular->setEnabled(true);
}

bool frmIngParticipantes::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtImporteEgresos && event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(event)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            // Enter in the cost box moves on as Tab does, and the tab order set in the constructor
            // leads to txtRazonSocial. Returning true keeps the key from reaching the dialog's
            // default button.
            Envia_Tab("TAB");
            return true;
        }
    }
    return frmParticipante::eventFilter(watched, event);
}

std::unique_ptr<frmInformado> Crea_frmIngParticipantes(const ParametrosRegistro &parametros, QWidget *parent)
{
    // The dialog is returned as its frmInformado base, so a caller that opens participant dialogs
    // through this factory works without knowing the contract type.
    return std::make_unique<frmIngParticipantes>(parametros, parent);
}
