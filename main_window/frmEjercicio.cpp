// The registration of a fiscal year: the RUC list, the year's checks and the save.
#include "frmEjercicio.h"

#include "Apoyo.h"
#include "Ayuda.h"
#include "BloqueoPegado.h"
#include "Database.h"
#include "Globals.h"
#include "Inicio.h"
#include "Mensajes.h"
#include "MsgBox.h"
#include "Recordset.h"
#include "Reloj.h"
#include "SeleccionCompleta.h"
#include "Utilitario.h"
#include "VbRuntime.h"
#include "Ventanas.h"
#include "cNumero.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

db::Recordset Contribuyentes()
{
    // Form_Load and cmbRuc_Click each open this list anew. It uses the query and parameters that
    // Sql_Contribuyentes builds for the form number Grabar writes.
    const Consulta consulta = Sql_Contribuyentes("9572");
    return PDb_Base->openRecordset(consulta.sql, db::RecordsetType::Snapshot, consulta.parametros);
}

// Registrations of the user for the RUC and year, whatever their form number.
long long Registros_Usuario(const std::string &ruc, const std::string &periodo)
{
    // The form number is not in the filter, so a registration of the year under any form counts.
    return PDb_Base
        ->scalar("SELECT count(*) FROM RegDeclarante WHERE tip_doc_d = 6 AND doc_id_d = ? AND periodo = ? "
                 "AND usuario = ?",
                 {ruc, periodo, PS_Usuario})
        .toInt();
}

} // namespace

frmEjercicio::frmEjercicio(QWidget *parent)
    : QDialog(parent)
{
    setObjectName("frmEjercicio");
    setWindowTitle(QStringLiteral("Nuevo registro del ejercicio a informar"));
    Fija_Ayuda(this, Ayuda_Ejercicio);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    auto *campos = new QGridLayout(Frame1);
    auto etiqueta = [this](const char *nombre, const QString &texto) {
        auto *l = new QLabel(texto, Frame1);
        l->setObjectName(nombre);
        return l;
    };
    Label1 = etiqueta("Label1", QStringLiteral("Ruc:"));
    cmbRuc = new QComboBox(Frame1);
    cmbRuc->setObjectName("cmbRuc");
    // Not editable: a RUC can only be one of the list's entries.
    cmbRuc->setEditable(false);
    cmbRuc->setMinimumWidth(140);
    Label2 = etiqueta("Label2", QStringLiteral("Razón Social:"));
    txtRazonSocial = new QLineEdit(Frame1);
    txtRazonSocial->setObjectName("txtRazonSocial");
    txtRazonSocial->setEnabled(false);
    txtRazonSocial->setReadOnly(true);
    txtRazonSocial->setMinimumWidth(300);
    Label3 = etiqueta("Label3", QStringLiteral("Ejercicio a informar (formato aaaa):"));
    txtPeriodo = new QLineEdit(Frame1);
    txtPeriodo->setObjectName("txtPeriodo");
    // At most four characters, to match the four-digit check in cmdAdicionar_Click.
    txtPeriodo->setMaxLength(4);
    txtPeriodo->setMaximumWidth(60);
    campos->addWidget(Label1, 0, 0);
    campos->addWidget(cmbRuc, 0, 1, Qt::AlignLeft);
    campos->addWidget(Label2, 1, 0);
    campos->addWidget(txtRazonSocial, 1, 1);
    campos->addWidget(Label3, 2, 0);
    campos->addWidget(txtPeriodo, 2, 1, Qt::AlignLeft);

    cmdAdicionar = new QPushButton(QStringLiteral("&Aceptar"), this);
    cmdAdicionar->setObjectName("cmdAdicionar");
    cmdSalir = new QPushButton(QStringLiteral("&Salir"), this);
    cmdSalir->setObjectName("cmdSalir");
    lblMensaje = new QLabel(QStringLiteral("Seleccione número de RUC..."), this);
    lblMensaje->setObjectName("lblMensaje");
    lblMensaje->setFrameStyle(QFrame::Box | QFrame::Plain);

    auto *botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(cmdAdicionar);
    botones->addWidget(cmdSalir);
    auto *columna = new QVBoxLayout(this);
    columna->addWidget(Frame1);
    columna->addLayout(botones);
    columna->addWidget(lblMensaje);
    setFixedSize(sizeHint());

    // activated comes only from the user's choice, not from setCurrentIndex. That is why Form_Load
    // calls cmbRuc_Click itself for a single RUC.
    connect(cmbRuc, &QComboBox::activated, this, &frmEjercicio::cmbRuc_Click);
    connect(cmdAdicionar, &QPushButton::clicked, this, &frmEjercicio::cmdAdicionar_Click);
    connect(cmdSalir, &QPushButton::clicked, this, &frmEjercicio::cmdSalir_Click);
    // These four are watched so that eventFilter can turn their focus, key and mouse events into
    // the handlers below.
    for (QWidget *w : std::initializer_list<QWidget *>{cmbRuc, txtPeriodo, cmdAdicionar, cmdSalir})
        w->installEventFilter(this);
    // The year selected as it gets the focus stays selected through the click that gives it.
    SeleccionCompleta::instala(txtPeriodo);
    // Nothing is pasted into the year, whichever way the desktop offers it: only typed digits go in.
    BloqueoPegado::instala(txtPeriodo);

    Form_Load();
}

int frmEjercicio::exec()
{
    // The load failed, so the dialog is rejected at once without being shown.
    if (!cargado_) return QDialog::Rejected;
    return QDialog::exec();
}

void frmEjercicio::Form_Load()
{
    try {
        sale_por_teclado_ = true;
        un_ruc_ = false;
        // The year proposed is the one before the current year.
        txtPeriodo->setText(QString::number(vb::Anio_Actual() - 1));

        int filas = 0;
        db::Recordset rs = Contribuyentes();
        while (!rs.eof()) {
            cmbRuc->addItem(QString::fromStdString(rs["Doc_id_d"].toString()));
            ++filas;
            rs.moveNext();
        }
        // With exactly one RUC, the list is disabled, chosen and loaded at once, and the tab order
        // starts at the year. Otherwise nothing is chosen (index -1) and the focus starts on the
        // list.
        if (filas == 1) {
            cmbRuc->setEnabled(false);
            un_ruc_ = true;
            cmbRuc->setCurrentIndex(0);
            cmbRuc_Click();
            setTabOrder(txtPeriodo, cmdAdicionar);
            setTabOrder(cmdAdicionar, cmdSalir);
            txtPeriodo->setFocus();
        } else {
            cmbRuc->setCurrentIndex(-1);
            setTabOrder(cmbRuc, txtPeriodo);
            setTabOrder(txtPeriodo, cmdAdicionar);
            setTabOrder(cmdAdicionar, cmdSalir);
            cmbRuc->setFocus();
        }
        cargado_ = true;
    } catch (...) {
        // The error's number and description are shown, then the program ends with code 1. By
        // default that end only asks the event loop to stop, so cargado_ = false keeps exec from
        // showing the dialog.
        const Error_Pendiente error = Error_Actual();
        msgbox::show("Error tecnico: " + std::to_string(error.numero) + "\n" + error.descripcion + "\n" +
                         "Intente nuevamente por favor.",
                     msgbox::Critical | msgbox::OkOnly, "Mensaje");
        cargado_ = false;
        Termina_Aplicacion(1);
    }
}

void frmEjercicio::cmbRuc_Click()
{
    try {
        const std::string elegido = cmbRuc->currentText().toStdString();
        db::Recordset rs = Contribuyentes();
        // The list is read again and searched for the entry equal to the chosen text. noMatch
        // means the RUC is no longer among the taxpayers; that is reported, and the name is left
        // unchanged.
        rs.findFirst([&](const db::Row &fila) { return db::textEquals(fila["doc_id_d"].toString(), elegido); });
        if (rs.noMatch()) {
            Muestra_Mensaje("ME", "0548");
            return;
        }
        txtRazonSocial->setText(QString::fromStdString(rs["Nombre"].toString()));
        txtPeriodo->setEnabled(true);
        // With a single RUC, Form_Load sets the focus itself after this call.
        if (!un_ruc_) txtPeriodo->setFocus();
    } catch (...) {
        Informa_Error();
    }
}

void frmEjercicio::cmbRuc_GotFocus() { lblMensaje->setText(QStringLiteral("Seleccione número de RUC...")); }

void frmEjercicio::cmbRuc_LostFocus()
{
    // Leaving the list by the keyboard lands on the year. A mouse press on Aceptar or Salir clears
    // sale_por_teclado_ first, so such a click keeps its target.
    if (sale_por_teclado_) txtPeriodo->setFocus(Qt::TabFocusReason);
}

void frmEjercicio::txtPeriodo_GotFocus()
{
    lblMensaje->setText(QStringLiteral("Ingrese el año correspondiente"));
    txtPeriodo->selectAll();
}

bool frmEjercicio::txtPeriodo_KeyDown(int tecla, Qt::KeyboardModifiers modificadores)
{
    // Shift+Insert empties the clipboard and is consumed, so that paste brings nothing into the
    // year.
    if (tecla == Qt::Key_Insert && (modificadores & Qt::ShiftModifier)) {
        QApplication::clipboard()->clear();
        return true;
    }
    return false;
}

bool frmEjercicio::txtPeriodo_KeyPress(QKeyEvent *evento)
{
    const QString texto = evento->text();
    // Keys without text, such as the arrows, go to the field unfiltered.
    if (texto.isEmpty()) return false;
    const char32_t tecla = texto.at(0).unicode();
    // Enter, seen either as a character or as a key code, moves the focus to Aceptar without
    // pressing it.
    if (tecla == Utilitario::Intro || evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        cmdAdicionar->setFocus(Qt::TabFocusReason);
        return true;
    }
    // Backspace goes on to the digit filter. A character that Filtra_Numero refuses is consumed
    // and never reaches the field.
    if (tecla < 0x20 && tecla != Utilitario::Retroceso) return false;   // other editing keys
    if (!Componente().Filtra_Numero(tecla, 0, 0, 0)) return true;

    const int antes = txtPeriodo->text().size();
    // The key is delivered here by hand so the length can be checked after it. reenviando_ keeps
    // eventFilter from filtering this forwarded event a second time.
    reenviando_ = true;
    QApplication::sendEvent(txtPeriodo, evento);
    reenviando_ = false;
    // The fourth character moves the focus on: with "199" in the field, typing 9 gives "1999" and
    // the focus goes to Aceptar. A backspace from three characters does not.
    if (antes == 3 && tecla != Utilitario::Retroceso) cmdAdicionar->setFocus(Qt::TabFocusReason);
    return true;
}

void frmEjercicio::cmdAdicionar_Click()
{
    const std::string anio = vb::Trim(txtPeriodo->text().toStdString());
    // A year is four digits: a text such as "2E03" is no year, whatever value Val reads in it.
    const bool cuatroDigitos =
        anio.size() == 4 && std::all_of(anio.begin(), anio.end(), [](char c) { return c >= '0' && c <= '9'; });
    const double valor = vb::Val(anio);
    const int actual = vb::Anio_Actual();
    // The save needs a chosen RUC, four digits, and a year after 1997 and not after the current
    // one. With "1997" the digits pass but valor > 1997 fails, so the valor <= 1997 branch below
    // shows ME 0572.
    const bool completo =
        !vb::Trim(cmbRuc->currentText().toStdString()).empty() && cuatroDigitos && valor > 1997 && valor <= actual;

    if (completo) {
        tipo_doc_ = 6;
        ruc_ = cmbRuc->currentText().toStdString();
        periodo_ = txtPeriodo->text().toStdString();
        // Grabar also returns true when it refuses a year registered meanwhile, so the dialog
        // closes then too. After a save error it stays open.
        if (Validacion() && Grabar()) accept();
        return;
    }

    // The first empty field, in the order the fields were made.
    if (vb::Trim(cmbRuc->currentText().toStdString()).empty()) {
        Muestra_Mensaje("ER", "0563");
        cmbRuc->setFocus();
        return;
    }
    if (anio.empty()) {
        Muestra_Mensaje("ME", "0566");
        txtPeriodo->setFocus();
        return;
    }
    if (!cuatroDigitos)
        Muestra_Mensaje("ME", "0581");
    else if (valor > actual)
        Muestra_Mensaje("ME", "0571");
    else if (valor <= 1997)
        Muestra_Mensaje("ME", "0572");
    else
        return;
    txtPeriodo->setFocus();
}

bool frmEjercicio::Validacion()
{
    try {
        // A database error is shown and counts as not valid, so nothing is saved.
        if (Registros_Usuario(ruc_, periodo_) > 0) {
            Muestra_Mensaje("ER", "0233");
            return false;
        }
        return true;
    } catch (...) {
        Informa_Error();
        return false;
    }
}

bool frmEjercicio::Grabar()
{
    try {
        // Checked again here, so Grabar refuses a registered year even when run alone. It returns
        // true so that the dialog still closes.
        if (Registros_Usuario(ruc_, periodo_) > 0) {
            Muestra_Mensaje("ER", "0233");
            return true;
        }
        db::Transaction transaccion(*PDb_Base, db::err::SaveLocked);   // it only adds rows
        const std::string ruc = vb::Trim(ruc_);
        db::Recordset cab = PDb_Base->openRecordset(
            "SELECT * FROM CAB WHERE doc_id_d = ? AND tip_doc_d = ? AND periodo = ? AND formulario = '9572'",
            db::RecordsetType::Dynaset, {ruc, tipo_doc_, periodo_});
        // A header is added only when none exists for this RUC, type, year and form. An existing
        // header is left as it is.
        if (cab.eof()) {
            cab.addNew();
            cab.setField("Doc_id_d", ruc);
            cab.setField("tip_doc_d", tipo_doc_);
            cab.setField("Periodo", periodo_);
            cab.setField("Formulario", "9572");
            cab.setField("nrocheque", "3.3");
            cab.setField("estado", 9);
            cab.setField("cNumero", Calcula_cNumero(cab, 5));
            cab.update();
        }
        cab.close();

        // WHERE 0 = 1 opens an empty, updatable set, only to add a row without reading existing
        // registrations.
        db::Recordset registro =
            PDb_Base->openRecordset("SELECT * FROM RegDeclarante WHERE 0 = 1", db::RecordsetType::Dynaset);
        registro.addNew();
        registro.setField("tip_doc_d", tipo_doc_);
        registro.setField("Doc_id_d", ruc_);
        registro.setField("Periodo", periodo_);
        registro.setField("Formulario", "9572");
        registro.setField("Usuario", PS_Usuario);
        registro.setField("razon_social", txtRazonSocial->text().toStdString());
        // The names the next start's refresh gives the registration, so that it finds nothing to
        // write there (and never waits for another program's write lock to write it).
        for (const auto &[columna, valor] : Nombres_Del_Contribuyente(*PDb_Base, tipo_doc_, ruc_))
            registro.setField(columna, valor);
        registro.setField("cNumero", Calcula_cNumero(registro, 4));
        registro.update();
        registro.close();
        transaccion.commit();
    } catch (...) {
        // The guard has rolled both rows back; the dialog stays open for another try.
        Informa_Error();
        return false;
    }
    // Shown only after a commit, since every failure returns from the catch above.
    msgbox::show("La información fue grabada satisfactoriamente", msgbox::Information | msgbox::OkOnly, "Mensaje");
    return true;
}

void frmEjercicio::cmdAdicionar_GotFocus() { lblMensaje->setText(QStringLiteral("Grabar registro")); }
// Any loss of focus resets the flag to the keyboard. Only a mouse press on a button clears it.
void frmEjercicio::cmdAdicionar_LostFocus() { sale_por_teclado_ = true; }
void frmEjercicio::cmdAdicionar_MouseDown() { sale_por_teclado_ = false; }
void frmEjercicio::cmdSalir_Click() { reject(); }
void frmEjercicio::cmdSalir_GotFocus() { lblMensaje->setText(QStringLiteral("Salir de ejercicio a informar")); }
void frmEjercicio::cmdSalir_LostFocus() { sale_por_teclado_ = true; }
void frmEjercicio::cmdSalir_MouseDown() { sale_por_teclado_ = false; }

bool frmEjercicio::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type tipo = event->type();
    if (watched == txtPeriodo) {
        if (tipo == QEvent::FocusIn) txtPeriodo_GotFocus();
        if (tipo == QEvent::KeyPress && !reenviando_) {
            auto *tecla = static_cast<QKeyEvent *>(event);
            // Shift+Insert is tried first, and only a key it does not take reaches the digit
            // filter. A true result keeps the key from the field.
            return txtPeriodo_KeyDown(tecla->key(), tecla->modifiers()) || txtPeriodo_KeyPress(tecla);
        }
    } else if (watched == cmbRuc) {
        if (tipo == QEvent::FocusIn) cmbRuc_GotFocus();
        if (tipo == QEvent::FocusOut) {
            // The list is left only when the focus goes to another control of this dialog. Its own
            // pop-up takes the focus while it is open (on X once to open it and again when the
            // pop-up window is activated, with varying reasons), and another window may take it:
            // neither is leaving the list.
            QWidget *destino = QApplication::focusWidget();
            if (destino && destino != cmbRuc && destino->window() == this) {
                // Qt moves the focus before it delivers a click to the button: the button's
                // press comes first here, as it does for the user.
                const auto razon = static_cast<QFocusEvent *>(event)->reason();
                // The press is recorded before cmbRuc_LostFocus reads sale_por_teclado_, so a
                // click on a button does not send the focus to the year.
                if (razon == Qt::MouseFocusReason && destino == cmdAdicionar) cmdAdicionar_MouseDown();
                if (razon == Qt::MouseFocusReason && destino == cmdSalir) cmdSalir_MouseDown();
                cmbRuc_LostFocus();
            }
        }
    } else if (watched == cmdAdicionar || watched == cmdSalir) {
        const bool aceptar = watched == cmdAdicionar;
        // Focus changes only update the message line and the keyboard flag. Clicks still reach the
        // buttons' own connections.
        if (tipo == QEvent::FocusIn) aceptar ? cmdAdicionar_GotFocus() : cmdSalir_GotFocus();
        if (tipo == QEvent::FocusOut) aceptar ? cmdAdicionar_LostFocus() : cmdSalir_LostFocus();
        if (tipo == QEvent::MouseButtonPress) aceptar ? cmdAdicionar_MouseDown() : cmdSalir_MouseDown();
    }
    return QDialog::eventFilter(watched, event);
}

void frmEjercicio::keyPressEvent(QKeyEvent *event)
{
    // The dialog has no cancel key: it is left through "&Salir".
    if (event->key() == Qt::Key_Escape) return;
    // Other keys, Enter included, keep QDialog's handling.
    QDialog::keyPressEvent(event);
}
