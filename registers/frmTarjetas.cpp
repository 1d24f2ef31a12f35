// The card-sales entry dialog: card type, number of transactions and their part in the row's key.
#include "frmTarjetas.h"

#include "BloqueoPegado.h"
#include "FiltroTeclas.h"
#include "Globals.h"
#include "Mantenimiento.h"
#include "MsgBox.h"
#include "Utilitario.h"
#include "VbRuntime.h"
#include "frmBrowse.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {

const char *const Credito = "TARJETA DE CREDITO";
const char *const Debito = "TARJETA DE DEBITO";

} // namespace

frmTarjetas::frmTarjetas(const ParametrosRegistro &parametros, QWidget *parent) : frmInformado(parametros, parent)
{
    Crea_Propios();

    // The rest of the load: the first person type and the first card type are chosen at once.
    bEsRuc = true;
    if (cboTipoPersona->count() > 0) {
        cboTipoPersona->setCurrentIndex(0);   // runs cboTipoPersona_Click
        cboTipoTarjeta->setCurrentIndex(0);   // runs cboTipoTarjeta_Click
    }
}

void frmTarjetas::Crea_Propios()
{
    Frame2->setTitle(QStringLiteral("Establecimiento Afiliado"));
    Label14 = new QLabel(QStringLiteral("Tipo de tarjeta:"), Frame2);
    Label14->setObjectName("Label14");
    cboTipoTarjeta = new QComboBox(Frame2);
    cboTipoTarjeta->setObjectName("cboTipoTarjeta");
    {
        const QSignalBlocker sin_click(cboTipoTarjeta);
        cboTipoTarjeta->addItems({Credito, Debito});
        cboTipoTarjeta->setCurrentIndex(-1);
    }
    Label12 = new QLabel(QStringLiteral("Nº de transacciones:"), Frame2);
    Label12->setObjectName("Label12");
    txtTransacciones = new QLineEdit(Frame2);
    txtTransacciones->setObjectName("txtTransacciones");
    txtTransacciones->setMaxLength(9);

    // The frame's style sheet was set before these labels existed: they would take the
    // application's font instead of the dialog's, a size larger than the labels beside them.
    for (QWidget *propio : std::initializer_list<QWidget *>{Label14, cboTipoTarjeta, Label12, txtTransacciones})
        propio->setFont(Label1->font());

    Coloca(Label14, {240, 1095, 2535, 255});
    Coloca(cboTipoTarjeta, {2880, 1125, 2325, 315});
    Coloca(Label12, {255, 1890, 2535, 255});
    Coloca(txtTransacciones, {2880, 1890, 1065, 285});

    // The design shows the business-name frame and the three inputs enabled.
    fraPersonaJuridica->show();
    for (QWidget *control : std::initializer_list<QWidget *>{cboTipoDocIdentidad, txtNumDocIdentidad, txtImporteTotal})
        Habilita(control, true);
    txtNumDocIdentidad->setMaxLength(8);

    setTabOrder(cboTipoDocIdentidad, cboTipoTarjeta);
    setTabOrder(cboTipoTarjeta, txtNumDocIdentidad);
    setTabOrder(txtNumDocIdentidad, txtTransacciones);
    setTabOrder(txtTransacciones, txtImporteTotal);

    connect(cboTipoTarjeta, &QComboBox::currentIndexChanged, this, [this] { cboTipoTarjeta_Click(); });
    connect(txtTransacciones, &QLineEdit::textChanged, this, [this] {
        if (!PB_Cargando) bGrabado = false;
    });
    BloqueoPegado::instala(txtTransacciones);
    FiltroTeclas::instala(txtTransacciones, PO_Utilitario->filtroNumero());
    Vigila(cboTipoTarjeta);
    Vigila(txtTransacciones);
}

void frmTarjetas::Form_Activate()
{
    // Whatever the picker or the list put into the boxes is the dialog's starting point.
    bGrabado = true;
    PB_Cargando = false;
}

void frmTarjetas::cboTipoPersona_Click()
{
    frmInformado::cboTipoPersona_Click();
    txtTransacciones->clear();
    if (PS_Arg_TipoPersona() == "01" && cboTipoDocIdentidad->count() > 0) {
        // A natural person's only document type is chosen for the user.
        cboTipoDocIdentidad->setCurrentIndex(0);   // runs cboTipoDocIdentidad_Click
        Habilita(cboTipoDocIdentidad, false);
    }
}

void frmTarjetas::cboTipoDocIdentidad_Click()
{
    frmInformado::cboTipoDocIdentidad_Click();
    if (!PB_Cargando) bGrabado = false;
}

void frmTarjetas::cboTipoTarjeta_Click()
{
    const QString texto = cboTipoTarjeta->currentText().trimmed();
    // An entry added for a stored code the list does not name is that code itself.
    sTipoTarjeta = texto == QLatin1String(Credito)  ? "1"
                   : texto == QLatin1String(Debito) ? "2"
                                                    : cboTipoTarjeta->currentText().toStdString();
    if (!PB_Cargando) bGrabado = false;
}

bool frmTarjetas::Validacion()
{
    // Without a person-type or document-type check, and with the minimum asked on leaving the
    // amount: number, transactions, card type, document, amount, names.
    if (!Valida_Numero()) return false;
    const QString transacciones = txtTransacciones->text();
    if (transacciones.isEmpty() || transacciones == QLatin1String("0")) {
        msgbox::show("Ingrese número de transacciones", msgbox::Critical | msgbox::OkOnly, "Error");
        Enfoca(txtTransacciones);
        return false;
    }
    if (cboTipoTarjeta->currentIndex() < 0) {
        msgbox::show("Seleccionar tipo de tarjeta", msgbox::Information | msgbox::OkOnly, "Mensaje");
        Enfoca(cboTipoTarjeta);
        return false;
    }
    if (PS_Modo_Edicion == "1" && !Valida_Documento()) {
        Enfoca(txtNumDocIdentidad);
        return false;
    }
    return Valida_Monto() && Valida_Nombres();
}

void frmTarjetas::Bloquea_Segun_Modo()
{
    frmInformado::Bloquea_Segun_Modo();
    if (PS_Modo_Edicion == "2") cboTipoTarjeta->setEnabled(false);
}

void frmTarjetas::Copia_Fila(const std::function<QString(int)> &celda)
{
    txtTransacciones->setText(celda(frmBrowse::colNumTransacc).trimmed());
    // The list shows a stored code other than "1" and "2" as it is: the dialog takes that code,
    // added to its list, so that it acts on this row and never on the merchant's debit row.
    const QString tarjeta = celda(frmBrowse::colTipoTarjeta).trimmed();
    int indice = tarjeta == QStringLiteral("Tarjeta de Crédito") ? 0 : tarjeta == QStringLiteral("Tarjeta de Débito") ? 1 : -1;
    if (indice < 0) {
        cboTipoTarjeta->addItem(celda(frmBrowse::colTipoTarjeta));
        indice = cboTipoTarjeta->count() - 1;
    }
    cboTipoTarjeta->setCurrentIndex(indice);   // runs cboTipoTarjeta_Click
}

std::optional<std::pair<std::string, std::string>> frmTarjetas::Clave_Propia() const
{
    return std::make_pair(std::string("tipo_tarjeta"), sTipoTarjeta);
}

void frmTarjetas::Escribe_Propias()
{
    rsRegistro.setField("num_transacc", vb::Val(txtTransacciones->text().toStdString()));
}

void frmTarjetas::Rechaza_Duplicado()
{
    msgbox::show("Este Registro ha sido ingresado anteriormente", msgbox::Critical | msgbox::OkOnly, "Error");
    Limpia_Entradas("");   // the transactions stay
}

bool frmTarjetas::Elimina()
{
    Abre_Fila();
    return Elimina_Registro(rsRegistro, sTipoDocIdent, txtNumDocIdentidad->text().toStdString(), sTipoTarjeta,
                            filaMostrada_);
}

QWidget *frmTarjetas::Siguiente_Tras_Numero() const { return txtTransacciones; }

bool frmTarjetas::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(event)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            if (watched == cboTipoTarjeta) {
                Enfoca(txtNumDocIdentidad);
                return true;
            }
            if (watched == txtTransacciones) {
                Enfoca(txtImporteTotal);
                txtImporteTotal->selectAll();
                return true;
            }
        }
    }
    return frmInformado::eventFilter(watched, event);
}

std::unique_ptr<frmInformado> Crea_frmTarjetas(const ParametrosRegistro &parametros, QWidget *parent)
{
    return std::make_unique<frmTarjetas>(parametros, parent);
}
