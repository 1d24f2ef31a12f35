// The entry dialog template: controls, edit modes, lists, keys, hints and the checks of a row.
#include "frmInformado.h"
#include "Escala.h"

#include "Apoyo.h"
#include "AvanceAlLlenar.h"
#include "BloqueoPegado.h"
#include "Campos.h"
#include "Controles.h"
#include "Database.h"
#include "DespachoFoco.h"
#include "Directorios.h"
#include "FiltroTeclas.h"
#include "Globals.h"
#include "Mantenimiento.h"
#include "Mensajes.h"
#include "MsgBox.h"
#include "Parametros.h"
#include "SeleccionCompleta.h"
#include "TeclasAcceso.h"
#include "Utilitario.h"
#include "VbRuntime.h"
#include "cNumero.h"
#include "frmSinRUC.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

// The fixed business name of person type "04" when the register sets adquirenteTicket; it is shown
// read-only and kept between entries.
const char *const Ticket = "ADQUIRENTE-TICKET";
// Written into the Formulario field of every row Escribe_Fila prepares.
const char *const Formulario = "9572";
// The grouped whole-number pattern the amount takes on leaving its box; txtImporteTotal_GotFocus
// strips the commas again for editing.
const char *const Formato_Monto = "###,###,###,###,##0";
// The background Habilita gives a disabled box, in every palette group, so it looks greyed
// whatever the style does.
const QColor Gris(0xC0, 0xC0, 0xC0);
// Colour of the hint text and of the highlighted frame captions.
const QColor Azul_Oscuro(0x00, 0x00, 0x80);

// The template's places, in twips; the register parameters may move any of them.
const std::map<std::string, Lugar> &Lugares_Plantilla()
{
    // Keys are object names that Coloca_Controles finds with findChild; controls built inside a
    // frame are placed relative to that frame, which is why the labels of fraPersonaNatural start
    // near its left edge. The "form" entry sizes the dialog itself, not a control.
    static const std::map<std::string, Lugar> lugares = {
        {"form", {855, 2235, 7500, 4500}},
        {"Frame2", {120, 60, 7215, 2010}},
        {"Label1", {240, 375, 2535, 255}},
        {"cboTipoPersona", {2880, 345, 4215, 315}},
        {"Label2", {240, 750, 2535, 255}},
        {"cboTipoDocIdentidad", {2880, 720, 3300, 315}},
        {"lblTipoDoc", {2880, 735, 3345, 270}},
        {"Label3", {240, 1140, 2600, 255}},
        {"txtNumDocIdentidad", {2880, 1125, 1935, 285}},
        {"Label4", {240, 1515, 2600, 255}},
        {"txtImporteTotal", {2880, 1500, 1935, 285}},
        {"fraPersonaNatural", {120, 2160, 7215, 1215}},
        {"Label5", {45, 375, 1410, 255}},
        {"txtApellidoPaterno", {1470, 345, 1935, 285}},
        {"Label6", {3450, 390, 1455, 255}},
        {"txtApellidoMaterno", {4920, 360, 1935, 285}},
        {"Label7", {45, 750, 1410, 255}},
        {"txt1erNombre", {1455, 720, 1935, 285}},
        {"Label8", {3450, 765, 1455, 255}},
        {"txt2doNombre", {4920, 735, 1935, 285}},
        {"fraPersonaJuridica", {120, 2160, 7215, 1215}},
        {"Label9", {240, 435, 1380, 510}},
        {"txtRazonSocial", {1665, 480, 4695, 285}},
        {"lblAyuda", {180, 3480, 4575, 885}},
        {"cmdGrabar", {4800, 3840, 1305, 375}},
        {"cmdCancelar", {6150, 3840, 1305, 375}},
    };
    return lugares;
}

// The template's hints; the amount's is built by its GotFocus and the button's by the mode.
const std::map<std::string, std::string> &Ayudas_Plantilla()
{
    // Fallback hints, looked up by object name only after the register's own parametros_.ayudas; a
    // control found in neither shows an empty hint.
    static const std::map<std::string, std::string> ayudas = {
        {"cboTipoPersona", "Seleccione tipo de persona entre las opciones disponibles"},
        {"cboTipoDocIdentidad", "Seleccione tipo de documento entre las opciones disponibles"},
        {"txtNumDocIdentidad", "Registre el número de documento de identidad del informado"},
        {"txtApellidoPaterno", "Registre el apellido paterno del informado"},
        {"txtApellidoMaterno", "Registre el apellido materno del informado"},
        {"txt1erNombre", "Registre el primer nombre del informado"},
        {"txt2doNombre", "Registre el segundo nombre del informado"},
        {"txtRazonSocial", "Registre Denominación/Razón Social del informado"},
    };
    return ayudas;
}

QString Q(const std::string &texto) { return QString::fromStdString(texto); }

std::string Texto(const QLineEdit *caja) { return caja->text().toStdString(); }

bool Vacio_Sin_Blancos(const QLineEdit *caja) { return caja->text().trimmed().isEmpty(); }

// The person type or document type code at the start of a list item.
std::string Codigo_Item(const QComboBox *lista) { return lista->currentText().trimmed().left(2).toStdString(); }

// Person types "02", "03" and "04" show the business-name frame; "01" shows the natural-person
// frame, and any other code shows neither.
bool Es_Razon_Social(const std::string &tipoPersona)
{
    return tipoPersona == "02" || tipoPersona == "03" || tipoPersona == "04";
}

// A maximum length the box can hold: a document type without a length (0) sets no limit.
int Largo_Maximo(int largo) { return largo > 0 ? largo : 32767; }

} // namespace

// The order is needed: the focus dispatcher must exist before Conecta_Controles registers controls
// with it through Vigila, controls must exist before they are placed and wired, and Form_Load
// fills the person-type list with its signal blocked.
frmInformado::frmInformado(const ParametrosRegistro &parametros, QWidget *parent)
    : QDialog(parent), parametros_(parametros)
{
    Prepara_Ventana(this, parametros_.nombre, parametros_.titulo, parametros_.temaAyuda);
    // Every watched control's focus entry and exit go to Foco_Entra and Foco_Sale, which drive the
    // hints and the number and amount checks.
    foco_ = new DespachoFoco(
        this, [this](QWidget *control) { Foco_Entra(control); }, [this](QWidget *control) { Foco_Sale(control); });
    Crea_Controles();
    Coloca_Controles();
    Conecta_Controles();
    Form_Load();
}

frmInformado::~frmInformado()
{
    // Abre_SinRuc publishes this dialog in the global pointer; clearing it here keeps it from
    // pointing at a destroyed dialog.
    if (PF_Llamador_SinRuc == this) PF_Llamador_SinRuc = nullptr;
}

std::string frmInformado::PS_Arg_TipoPersona() const { return Arg_TipoPersona(this); }

void frmInformado::Fija_Arg_TipoPersona(const std::string &tipoPersona)
{
    // Kept as a dynamic property of the dialog under Propiedad_TipoPersona rather than as a
    // member; PS_Arg_TipoPersona is the reader.
    setProperty(Propiedad_TipoPersona, Q(tipoPersona));
}

// The "SIN DOCUMENTO" label is shown only by the "-" document type and hidden by each person-type
// click, so its visibility marks a counterpart without document.
bool frmInformado::Sin_Documento() const { return !lblTipoDoc->isHidden(); }

// Edit modes are strings: "1" new, "2" modify, "3" delete, matching the texts of Ayuda_Grabar.
bool frmInformado::Es_Nuevo() const { return PS_Modo_Edicion == "1"; }

bool frmInformado::Es_Eliminacion() const { return PS_Modo_Edicion == "3"; }

// ---------------------------------------------------------------------------------------------
// Building

void frmInformado::Crea_Controles()
{
    // A caption in parametros_.textos under the control's name replaces the template's text.
    auto texto = [this](const char *nombre, const char *plantilla) {
        const auto propio = parametros_.textos.find(nombre);
        return Q(propio != parametros_.textos.end() ? propio->second : plantilla);
    };
    auto etiqueta = [&](QWidget *padre, const char *nombre, const char *plantilla) {
        return plataforma::Etiqueta(padre, nombre, texto(nombre, plantilla));
    };
    auto marco = &plataforma::Nombrado<QGroupBox>;
    auto caja = &plataforma::Caja;
    auto lista = &plataforma::Nombrado<QComboBox>;

    Frame2 = marco(this, "Frame2");
    Label1 = etiqueta(Frame2, "Label1", "Tipo de persona:");
    cboTipoPersona = lista(Frame2, "cboTipoPersona");
    Label2 = etiqueta(Frame2, "Label2", "Tipo de doc. de identidad:");
    cboTipoDocIdentidad = lista(Frame2, "cboTipoDocIdentidad");
    lblTipoDoc = etiqueta(Frame2, "lblTipoDoc", "--- SIN DOCUMENTO ---");
    Label3 = etiqueta(Frame2, "Label3", "Nro. de documento de identidad:");
    // The limits given here for the number and the amount are replaced later: the number's by
    // cboTipoDocIdentidad_Click, the amount's by its focus handlers.
    txtNumDocIdentidad = caja(Frame2, "txtNumDocIdentidad", 15);
    // Label4 stays blank unless the register supplies its caption through textos.
    Label4 = etiqueta(Frame2, "Label4", "");
    txtImporteTotal = caja(Frame2, "txtImporteTotal", 19);

    fraPersonaNatural = marco(this, "fraPersonaNatural");
    Label5 = etiqueta(fraPersonaNatural, "Label5", "Apellido paterno:");
    txtApellidoPaterno = caja(fraPersonaNatural, "txtApellidoPaterno", 20);
    Label6 = etiqueta(fraPersonaNatural, "Label6", "Apellido materno:");
    txtApellidoMaterno = caja(fraPersonaNatural, "txtApellidoMaterno", 20);
    Label7 = etiqueta(fraPersonaNatural, "Label7", "Primer nombre:");
    txt1erNombre = caja(fraPersonaNatural, "txt1erNombre", 20);
    Label8 = etiqueta(fraPersonaNatural, "Label8", "Segundo nombre:");
    txt2doNombre = caja(fraPersonaNatural, "txt2doNombre", 20);

    fraPersonaJuridica = marco(this, "fraPersonaJuridica");
    Label9 = etiqueta(fraPersonaJuridica, "Label9", "Denominación/ Razón social:");
    txtRazonSocial = caja(fraPersonaJuridica, "txtRazonSocial", 40);

    Label9->setWordWrap(true);
    lblAyuda = etiqueta(this, "lblAyuda", "");
    lblAyuda->setWordWrap(true);
    lblAyuda->setFrameShape(QFrame::Box);
    lblAyuda->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette azul = lblAyuda->palette();
    azul.setColor(QPalette::WindowText, Azul_Oscuro);
    lblAyuda->setPalette(azul);

    // The ampersands give Alt+A and Alt+S as access keys.
    cmdGrabar = new QPushButton(QStringLiteral("&Aceptar"), this);
    cmdGrabar->setObjectName("cmdGrabar");
    cmdCancelar = new QPushButton(QStringLiteral("&Salir"), this);
    cmdCancelar->setObjectName("cmdCancelar");
    // Enter is the dialog's own key (next field); a button takes it only while it has the focus.
    for (QPushButton *b : {cmdGrabar, cmdCancelar}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    // "--- SIN DOCUMENTO ---": white, bordered, centred, disabled, in the place of the type list.
    lblTipoDoc->setFrameShape(QFrame::Box);
    lblTipoDoc->setAlignment(Qt::AlignCenter);
    lblTipoDoc->setAutoFillBackground(true);
    QPalette blanco = lblTipoDoc->palette();
    blanco.setColor(QPalette::Window, Qt::white);
    lblTipoDoc->setPalette(blanco);
    lblTipoDoc->setEnabled(false);
    lblTipoDoc->hide();

    // Frame captions turn bold dark blue; the business-name frame does so only when the register
    // asks for it.
    Resalta_Marco(Frame2);
    Resalta_Marco(fraPersonaNatural);
    if (parametros_.juridicaResaltada) Resalta_Marco(fraPersonaJuridica);

    // Until a person type is picked, the document type, number and amount stay disabled and grey;
    // cboTipoPersona_Click enables them.
    Habilita(cboTipoDocIdentidad, false);
    Habilita(txtNumDocIdentidad, false);
    Habilita(txtImporteTotal, false);
    // Neither name frame shows until a person type decides which applies.
    fraPersonaNatural->hide();
    fraPersonaJuridica->hide();

    // Tab runs through the type lists, number and amount, then the business name before the
    // natural-person names, then the buttons; hidden widgets are skipped, so only the visible name
    // frame is visited.
    QWidget *orden[] = {cboTipoPersona, cboTipoDocIdentidad, txtNumDocIdentidad, txtImporteTotal,
                        txtRazonSocial, txtApellidoPaterno, txtApellidoMaterno, txt1erNombre,
                        txt2doNombre, cmdGrabar, cmdCancelar};
    // Each setTabOrder call links one pair; chaining consecutive pairs from index 1 builds the
    // whole sequence.
    for (size_t i = 1; i < std::size(orden); ++i) setTabOrder(orden[i - 1], orden[i]);
}

void frmInformado::Resalta_Marco(QGroupBox *marco)
{
    // A style sheet reaches the frame alone: the controls it holds keep the dialog's plain font.
    marco->setStyleSheet(QStringLiteral("QGroupBox { font-weight: bold; color: %1; }").arg(Azul_Oscuro.name()));
}

void frmInformado::Coloca(QWidget *control, const Lugar &l) const
{
    // Each coordinate is rounded separately: at 96 dpi, 1440 twips make an inch, so a ratio near
    // 0.0667 turns a width of 1935 twips into 129 pixels.
    const double escala = plataforma::Pixeles_Por_Twip(this);
    auto px = [escala](int twips) { return qRound(twips * escala); };
    control->setGeometry(px(l.izquierda), px(l.arriba), px(l.ancho), px(l.alto));
}

void frmInformado::Coloca_Controles()
{
    const double escala = plataforma::Pixeles_Por_Twip(this);
    auto px = [escala](int twips) { return qRound(twips * escala); };
    auto lugar = [this](const std::string &nombre) {
        return Lugar_De(nombre, Lugares_Plantilla(), parametros_.lugares);
    };
    // Only names in the template map are placed, so a name that exists only in parametros_.lugares
    // is never placed; each name must match a child, since Coloca uses the pointer unchecked.
    for (const auto &[nombre, plantilla] : Lugares_Plantilla()) {
        if (nombre == "form") continue;
        Coloca(findChild<QWidget *>(Q(nombre)), lugar(nombre));
    }
    const Lugar form = lugar("form");
    // A fixed size keeps the twip layout valid: the user cannot resize the dialog.
    setFixedSize(px(form.ancho), px(form.alto));
}

void frmInformado::Conecta_Controles()
{
    // Any index change, also one made by code, runs the handlers; code that must not run them
    // blocks the signals, as Form_Load and cboTipoPersona_Click do.
    connect(cboTipoPersona, &QComboBox::currentIndexChanged, this, [this] { cboTipoPersona_Click(); });
    connect(cboTipoDocIdentidad, &QComboBox::currentIndexChanged, this, [this] { cboTipoDocIdentidad_Click(); });
    connect(cmdGrabar, &QPushButton::clicked, this, &frmInformado::cmdGrabar_Click);
    connect(cmdCancelar, &QPushButton::clicked, this, &frmInformado::cmdCancelar_Click);

    QLineEdit *cajas[] = {txtNumDocIdentidad, txtImporteTotal, txtApellidoPaterno, txtApellidoMaterno,
                          txt1erNombre, txt2doNombre, txtRazonSocial};
    for (QLineEdit *caja : cajas) {
        // Marca_Modificado: a change made by code counts too, unless the dialog is being filled.
        connect(caja, &QLineEdit::textChanged, this, [this] {
            // bGrabado false marks unsaved typing, which makes Pide_Cierre ask whether to save;
            // PB_Cargando stays true after Form_Load until the amount box's focus handlers clear
            // it.
            if (!PB_Cargando) bGrabado = false;
        });
        // Boxes named in pegadoSoloTeclado get the SoloShiftInsert scope of the paste block, all
        // other boxes the complete one.
        const bool soloTeclado = parametros_.pegadoSoloTeclado.count(caja->objectName().toStdString()) > 0;
        BloqueoPegado::instala(caja, soloTeclado ? BloqueoPegado::Alcance::SoloShiftInsert
                                                 : BloqueoPegado::Alcance::Completo);
    }

    // Filtra_Tecla_Nombre, Filtra_Tecla_Documento, Filtra_Tecla_Monto.
    for (QLineEdit *caja : {txtApellidoPaterno, txtApellidoMaterno, txt1erNombre, txt2doNombre, txtRazonSocial})
        FiltroTeclas::instala(caja, PO_Utilitario->filtroNombre());
    // The filter is fetched at each key, so it follows bEsTipoDoc1 and bEsRuc as the document type
    // changes.
    FiltroTeclas::instala(txtNumDocIdentidad,
                          [this](char32_t c) { return PO_Utilitario->filtroDocumento(bEsTipoDoc1 || bEsRuc)(c); });
    if (parametros_.montoConSigno) {
        FiltroTeclas::instala(txtImporteTotal, [](char32_t c) {
            // A character from 0x8000 up is checked as code 0; a key passes unchanged only when
            // Solo_Numeros accepts its code, otherwise 0 is returned in its place.
            std::int16_t tecla = c < 0x8000 ? static_cast<std::int16_t>(c) : 0;
            return Solo_Numeros(tecla) ? c : char32_t(0);
        });
    } else {
        FiltroTeclas::instala(txtImporteTotal, PO_Utilitario->filtroNumero());
    }

    // Lists, buttons and every box are registered with the focus dispatcher and this dialog's
    // event filter, so hints and Enter handling reach all of them.
    for (QWidget *control : std::initializer_list<QWidget *>{cboTipoPersona, cboTipoDocIdentidad, cmdGrabar,
                                                            cmdCancelar})
        Vigila(control);
    for (QLineEdit *caja : cajas) Vigila(caja);

    // A number of the register's advance length (not of type "1" or "6") moves on to the amount.
    if (parametros_.avanceNumero > 0)
        AvanceAlLlenar::instala(txtNumDocIdentidad, parametros_.avanceNumero, [this] {
            if (!bEsTipoDoc1 && !bEsRuc) Enfoca(txtImporteTotal);
        });
}

void frmInformado::Vigila(QWidget *control)
{
    foco_->vigila(control);
    // Enter reaches eventFilter, which acts only on line edits; lists and buttons let it pass.
    control->installEventFilter(this);   // Enter
    if (auto *caja = qobject_cast<QLineEdit *>(control)) SeleccionCompleta::instala(caja);
}

void frmInformado::Form_Load()
{
    // rsRegistro is opened with the key built from the dialog's fields before any of them is
    // filled.
    Abre_Fila();
    // The allowed combinations of person and document type for this period and operation; each
    // person-type click refills the document list from them.
    sCombinaciones = Obtiene_Funcion("899", Periodo() + "00" + parametros_.tipoOperacion, 71);
    {
        const QSignalBlocker sin_click(cboTipoPersona);
        Carga_TipoPersona(sCombinaciones, cboTipoPersona, "896");
        // No person type is preselected, and the blocker keeps cboTipoPersona_Click from running
        // while the list fills.
        cboTipoPersona->setCurrentIndex(-1);
    }
    PBy_Ruc_Estado = 0;
    PB_TipoPersona_Distinto = false;
    // The dialog starts clean, and PB_Cargando keeps text set by code from counting as a change.
    bGrabado = true;
    PB_Cargando = true;
}

void frmInformado::Bloquea_Segun_Modo()
{
    // Modify mode locks the types, the number and the names, leaving the amount and the buttons;
    // delete mode disables the three frames, so only the buttons, which sit outside them, stay
    // usable.
    if (PS_Modo_Edicion == "2") {
        for (QWidget *control : std::initializer_list<QWidget *>{
                 cboTipoPersona, cboTipoDocIdentidad, txtNumDocIdentidad, txtApellidoPaterno, txtApellidoMaterno,
                 txt1erNombre, txt2doNombre, txtRazonSocial})
            control->setEnabled(false);
    } else if (PS_Modo_Edicion == "3") {
        for (QWidget *marco : std::initializer_list<QWidget *>{Frame2, fraPersonaNatural, fraPersonaJuridica})
            marco->setEnabled(false);
    }
}

void frmInformado::Habilita(QWidget *control, bool habilitado)
{
    control->setEnabled(habilitado);
    QPalette p = control->palette();
    const QColor fondo = habilitado ? QApplication::palette().color(QPalette::Base) : Gris;
    for (auto grupo : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) p.setColor(grupo, QPalette::Base, fondo);
    control->setPalette(p);
}

void frmInformado::Enfoca(QWidget *control)
{
    // Does nothing for a null, disabled or hidden target, so callers may name a control whose
    // frame is hidden at the time.
    if (control && control->isEnabled() && control->isVisibleTo(this)) control->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------------------------------------
// Lists

void frmInformado::cboTipoPersona_Click()
{
    // Every person-type change starts over: boxes cleared through Limpia_Controles, the
    // no-document label hidden and the type list shown again, undoing what the "-" document type
    // did.
    txtRazonSocial->setReadOnly(false);
    Limpia_Controles(this, "");
    lblTipoDoc->hide();
    Label3->setText(QStringLiteral("Nº de documento de identidad:"));
    Habilita(txtNumDocIdentidad, true);
    Habilita(txtImporteTotal, true);
    Habilita(cboTipoDocIdentidad, true);
    cboTipoDocIdentidad->show();

    const std::string tipo = Codigo_Item(cboTipoPersona);
    // Stored first, since later checks and saves read the type back through PS_Arg_TipoPersona.
    Fija_Arg_TipoPersona(tipo);
    {
        const QSignalBlocker sin_click(cboTipoDocIdentidad);
        cboTipoDocIdentidad->clear();
        Carga_TipoDocIdentidad(sCombinaciones, tipo, cboTipoDocIdentidad, "044");
        // The list is refilled for this person type with nothing chosen; the blocker keeps
        // cboTipoDocIdentidad_Click from running during the refill.
        cboTipoDocIdentidad->setCurrentIndex(-1);
    }

    if (tipo == "01") {
        fraPersonaNatural->show();
        fraPersonaJuridica->hide();
        // Only a new row moves the focus; in modify and delete modes the focus stays where it is.
        if (Es_Nuevo()) Enfoca(cboTipoDocIdentidad);
    } else if (Es_Razon_Social(tipo)) {
        fraPersonaNatural->hide();
        fraPersonaJuridica->show();
        // Busca_En_Directorio may have disabled this frame for a counterpart found in the
        // directory; a new person type enables it again.
        fraPersonaJuridica->setEnabled(true);
        cboTipoDocIdentidad->setEnabled(true);
        cboTipoDocIdentidad->setCurrentIndex(0);   // runs cboTipoDocIdentidad_Click
        if (tipo == "04" && parametros_.adquirenteTicket) {
            // Limpia_Entradas leaves this text in place for the ticket buyer, so it survives
            // between entries.
            txtRazonSocial->setText(Ticket);
            txtRazonSocial->setReadOnly(true);
        }
    }
}

void frmInformado::Muestra_Documento_Guardado(const QString &tipoPersona, const std::string &tipoDoc,
                                              const QString &numero)
{
    // The stored code is matched against each item's first two characters; a code no longer
    // offered is added with its description, or with the bare code when none is found, so an older
    // row still shows its type.
    int persona = -1;
    for (int i = 0; i < cboTipoPersona->count() && persona < 0; ++i)
        if (cboTipoPersona->itemText(i).trimmed().left(2) == tipoPersona) persona = i;
    if (persona < 0 && !tipoPersona.isEmpty()) {
        const std::string descripcion = Obtiene_Descripcion("896", tipoPersona.toStdString());
        cboTipoPersona->addItem(descripcion.empty() ? tipoPersona : Q(descripcion));
        persona = cboTipoPersona->count() - 1;
    }
    cboTipoPersona->setCurrentIndex(persona);   // runs the person-type handler
    int documento = -1;
    for (int i = 0; i < cboTipoDocIdentidad->count() && documento < 0; ++i)
        if (Normaliza_Codigo(cboTipoDocIdentidad->itemText(i).left(2).toStdString()) == tipoDoc) documento = i;
    if (documento < 0 && !tipoDoc.empty()) {
        cboTipoDocIdentidad->addItem(Q(Item_TipoDocIdentidad(tipoDoc, "044")));
        documento = cboTipoDocIdentidad->count() - 1;
    }
    cboTipoDocIdentidad->setCurrentIndex(documento);   // runs the document-type handler
    sTipoDocIdent = tipoDoc;   // the stored code itself, whatever the item's text makes of it
    // The number as stored, also where it is longer than its type now allows.
    if (txtNumDocIdentidad->maxLength() < numero.size()) txtNumDocIdentidad->setMaxLength(numero.size());
    // Set last, because the document-type handler has just cleared the box and set its limit.
    txtNumDocIdentidad->setText(numero);
}

void frmInformado::cboTipoDocIdentidad_Click()
{
    // Both flags are recomputed for each chosen type; they steer the number filter, the jump to
    // the amount and Verifica_Tipo_Documento.
    bEsTipoDoc1 = false;
    bEsRuc = false;
    Habilita(txtNumDocIdentidad, true);
    Habilita(txtImporteTotal, true);

    sTipoDocIdent = Normaliza_Codigo(Codigo_Item(cboTipoDocIdentidad));
    txtNumDocIdentidad->clear();
    // The limit follows the type; Largo_Maximo turns a length of 0 into 32767, Qt's default, which
    // sets no practical limit.
    txtNumDocIdentidad->setMaxLength(Largo_Maximo(Longitud_Documento(sTipoDocIdent)));

    const bool nuevo = Es_Nuevo();
    // Type "1" is checked by Valida_NroDocumento and "6" as a RUC; "-" means no document, with the
    // number taken from the picker.
    if (sTipoDocIdent == "1") {
        bEsTipoDoc1 = true;
    } else if (sTipoDocIdent == "-") {
        Label3->setText(QStringLiteral("Nº Autogenerado"));
        lblTipoDoc->setText(QStringLiteral("SIN DOCUMENTO"));
        lblTipoDoc->show();
        foco_->sinEventos([this] {
            cboTipoDocIdentidad->hide();
            txtNumDocIdentidad->setEnabled(false);   // the number comes from the picker; the colour stays
        });
        // A new row opens the picker at once; outside delete mode the business-name frame is
        // enabled again instead.
        if (nuevo) Abre_SinRuc();
        else if (!Es_Eliminacion()) fraPersonaJuridica->setEnabled(true);
    } else {
        bEsRuc = sTipoDocIdent == "6";
        // The focus moves to the number only for a new row and only while its box is enabled.
        if (nuevo && txtNumDocIdentidad->isEnabled()) Enfoca(txtNumDocIdentidad);
    }
}

void frmInformado::Abre_SinRuc()
{
    // The picker reaches this dialog through this global; the destructor clears it.
    PF_Llamador_SinRuc = this;
    {
        // Modal and on the stack: exec returns when the picker closes, and the picker is destroyed
        // before the queued activation runs.
        frmSinRUC picker(this);
        picker.exec();
    }
    // The dialog becomes active again once the handler that opened the picker has ended, as
    // a window activation comes after it.
    QMetaObject::invokeMethod(this, [this] { Form_Activate(); }, Qt::QueuedConnection);
}

// ---------------------------------------------------------------------------------------------
// Focus, keys and hints

std::string frmInformado::Texto_Ayuda(const QWidget *control) const
{
    // Precedence: the save button's mode text, then the register's own hint, then the template's,
    // else nothing.
    const std::string nombre = control->objectName().toStdString();
    if (control == cmdGrabar) return Ayuda_Grabar();
    if (const auto propia = parametros_.ayudas.find(nombre); propia != parametros_.ayudas.end()) return propia->second;
    if (const auto comun = Ayudas_Plantilla().find(nombre); comun != Ayudas_Plantilla().end()) return comun->second;
    return {};
}

std::string frmInformado::Ayuda_Grabar() const
{
    if (PS_Modo_Edicion == "1") return "Grabar registro";
    if (PS_Modo_Edicion == "2") return "Modificar registro";
    if (PS_Modo_Edicion == "3") return "Eliminar registro";
    return {};
}

// With a minimum of 0 UIT only a positive amount is asked for; otherwise the minimum times
// Valor_UIT goes between the soft or hard prefix and suffix, e.g. 2 UIT at 4300 each gives
// "8,600".
std::string frmInformado::Ayuda_Monto(std::uint8_t uits) const
{
    if (uits == 0) return "Debe ser mayor a S/. 0";
    // PS_Minimo_Obligatorio "0" marks a minimum the user may confirm past; any other value makes
    // txtImporteTotal_LostFocus refuse the amount outright.
    const bool suave = PS_Minimo_Obligatorio == "0";
    const TextosMonto &t = parametros_.ayudaMonto;
    return (suave ? t.prefijoSuave : t.prefijoDuro) + vb::Format(uits * Valor_UIT(), "###,###,##0") +
           (suave ? t.sufijoSuave : t.sufijoDuro);
}

void frmInformado::Muestra_Ayuda(QWidget *control)
{
    // The amount's hint is rebuilt each time from the operation's minimum.
    if (control == txtImporteTotal) lblAyuda->setText(Q(Ayuda_Monto(Minimo_UIT(parametros_.tipoOperacion))));
    else lblAyuda->setText(Q(Texto_Ayuda(control)));
    // The whole text is selected so typing replaces it.
    if (auto *caja = qobject_cast<QLineEdit *>(control)) caja->setSelection(0, static_cast<int>(caja->text().length()));
}

bool frmInformado::eventFilter(QObject *watched, QEvent *event)
{
    // Only Enter in a line edit is consumed; returning true keeps the box from handling it, and
    // every other event goes on to the default filter.
    if (event->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(event);
        auto *caja = qobject_cast<QLineEdit *>(watched);
        if (caja && (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter)) {
            Enter(caja);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Where the focus goes after the number, both for Enter and after an invalid RUC the user keeps;
// here it is the amount.
QWidget *frmInformado::Siguiente_Tras_Numero() const { return txtImporteTotal; }

void frmInformado::Foco_Entra(QWidget *control)
{
    // The amount's entry handler shows its own hint and strips the thousands separators.
    if (control == txtImporteTotal) txtImporteTotal_GotFocus();
    else Muestra_Ayuda(control);
}

void frmInformado::Foco_Sale(QWidget *control)
{
    // Leaving the number runs its checks; leaving the amount formats it and checks the minimum.
    if (control == txtNumDocIdentidad) txtNumDocIdentidad_LostFocus();
    else if (control == txtImporteTotal) txtImporteTotal_LostFocus();
}

void frmInformado::Enter(QWidget *control)
{
    if (control == txtNumDocIdentidad) {
        QWidget *siguiente = Siguiente_Tras_Numero();
        Enfoca(siguiente);
        // selectAll applies only when the next control is a line edit.
        if (auto *caja = qobject_cast<QLineEdit *>(siguiente)) caja->selectAll();
    } else if (control == txtImporteTotal) {
        // The amount moves on through Envia_Tab, following the tab order set in Crea_Controles.
        Envia_Tab("TAB");
    } else if (control == txtApellidoPaterno) {
        Enfoca(txtApellidoMaterno);
    } else if (control == txtApellidoMaterno) {
        Enfoca(txt1erNombre);
    } else if (control == txt1erNombre) {
        Enfoca(txt2doNombre);
    } else if (control == txt2doNombre || control == txtRazonSocial) {
        // Both name frames end at the save button.
        Enfoca(cmdGrabar);
    }
}

void frmInformado::keyPressEvent(QKeyEvent *event)
{
    // Esc closes through close(), so closeEvent asks Form_Unload as for "&Salir"; other keys go
    // first to Enter_Pulsa_Boton, then to QDialog.
    if (event->key() == Qt::Key_Escape) Form_KeyPress(27);
    else if (!plataforma::Enter_Pulsa_Boton(this, event)) QDialog::keyPressEvent(event);
}

void frmInformado::Form_KeyPress(int KeyAscii)
{
    // 27 is the character code of Esc.
    if (KeyAscii == 27) close();
}

// ---------------------------------------------------------------------------------------------
// Document number

std::string frmInformado::Numero() const { return Texto(txtNumDocIdentidad); }

std::string frmInformado::Tipo_Informante() const
{
    // The informant check uses the register's fixed type when it has one, otherwise the chosen
    // document type.
    return parametros_.tipoDocInformante.empty() ? sTipoDocIdent : parametros_.tipoDocInformante;
}

std::string frmInformado::Valor_Propio() const
{
    // Empty when the register has no key of its own beyond the document type and number.
    const auto clave = Clave_Propia();
    return clave ? clave->second : std::string();
}

void frmInformado::Limpia_Entradas(const std::string &clase)
{
    // For the ticket buyer only the number and amount are cleared; the fixed name and its
    // read-only state stay.
    if (parametros_.adquirenteTicket && PS_Arg_TipoPersona() == "04") {
        // The ticket buyer keeps "ADQUIRENTE-TICKET" for the next one.
        txtNumDocIdentidad->clear();
        txtImporteTotal->clear();
        return;
    }
    Limpia_Controles(this, clase);
}

bool frmInformado::Longitud_Ruc_Valida(const std::string &numero) const
{
    // Before period 2001 the length is judged by Evalua_Ruc, whose status 5 refuses; from then on
    // the trimmed number must have 11 characters, e.g. " 12345678901 " passes. Periods compare as
    // text, which orders four-digit years correctly.
    if (Periodo() < "2001") return PO_Utilitario->Evalua_Ruc(Q(numero)) != 5;
    return QString::fromStdString(vb::Trim(numero)).length() == 11;
}

bool frmInformado::Verifica_Tipo_Documento()
{
    // Each failing check shows its error and returns the focus to the number.
    if (bEsTipoDoc1 && !Valida_NroDocumento("1", Numero())) {
        msgbox::show("Número de documento inválido", msgbox::Critical | msgbox::OkOnly, "Error");
        Enfoca(txtNumDocIdentidad);
        return false;
    }
    if (bEsRuc && !Longitud_Ruc_Valida(Numero())) {
        msgbox::show("La longitud del RUC es inválida", msgbox::Critical | msgbox::OkOnly, "Error");
        Enfoca(txtNumDocIdentidad);
        return false;
    }
    return true;
}

bool frmInformado::Busca_En_Directorio()
{
    // Called with "2" here and with "0" in Graba_Directorio; the result says whether the number
    // was found, and a found counterpart keeps the directory's names.
    const bool hallado =
        Graba_Declarado(Numero(), "2", sTipoDocIdent, this, PS_Arg_TipoPersona(), parametros_.posicionIndicador);
    // A counterpart found keeps the directory's names.
    fraPersonaNatural->setEnabled(!hallado);
    fraPersonaJuridica->setEnabled(!hallado);
    // A counterpart stored under another person type clears the entries once; the flag is reset so
    // the clearing does not repeat.
    if (hallado && PB_TipoPersona_Distinto) {
        PB_TipoPersona_Distinto = false;
        Limpia_Entradas(parametros_.claseRegistro);
    }
    return hallado;
}

void frmInformado::txtNumDocIdentidad_LostFocus()
{
    DespachoFoco::EnManejador manejador(*foco_);
    // Registers without silenciaErroresNumero let exceptions from the checks propagate; the others
    // drop them.
    if (!parametros_.silenciaErroresNumero) {
        Revisa_Numero();
        return;
    }
    try {
        Revisa_Numero();
    } catch (...) {
        // The register ends these checks quietly: "&Aceptar" checks the number again.
    }
}

void frmInformado::Revisa_Numero()
{
    // The chain of Valida_Documento without the RUC status query: each failure stops the remaining
    // steps.
    if (Numero().empty()) return;
    if (!Valida_Informante(this, Tipo_Informante())) return;
    // A duplicate within this register's table and class clears the entries and sends the focus
    // back to the number.
    if (Existe_Duplicado(parametros_.tabla, sTipoDocIdent, Numero(), parametros_.claseRegistro, Valor_Propio())) {
        Limpia_Entradas(parametros_.claseRegistro);
        Enfoca(txtNumDocIdentidad);
        return;
    }
    if (!Verifica_Tipo_Documento()) return;
    Busca_En_Directorio();
}

bool frmInformado::Valida_Documento()
{
    // An empty number passes here; Valida_Numero has already refused it in Validacion.
    if (Numero().empty()) return true;
    // Reset so a saved row records ruc_estado 0, unless the user keeps an invalid RUC below.
    PBy_Ruc_Estado = 0;
    if (!Valida_Informante(this, Tipo_Informante())) return false;
    if (Existe_Duplicado(parametros_.tabla, sTipoDocIdent, Numero(), parametros_.claseRegistro, Valor_Propio())) {
        Limpia_Entradas(parametros_.claseRegistro);
        const std::string tipo = PS_Arg_TipoPersona();
        // For repiteTipoPersona registers, a no-document duplicate of type "02" or "03" reruns the
        // person-type click, which shows the type list that "-" hid.
        if (parametros_.repiteTipoPersona && sTipoDocIdent == "-" && (tipo == "02" || tipo == "03"))
            cboTipoPersona_Click();
        Enfoca(txtNumDocIdentidad);
        return false;
    }
    if (!Verifica_Tipo_Documento()) return false;
    // A number found in the directory needs no RUC status check, and only a RUC gets one.
    if (Busca_En_Directorio()) return true;
    if (!bEsRuc) return true;

    // Statuses 2 and 3 accept, 5 is a length error, any other asks whether to go on.
    const int estado = PO_Utilitario->Evalua_Ruc(Q(Numero()));
    if (estado == 2 || estado == 3) return true;
    if (estado == 5) {
        PO_Utilitario->Muestra_Aviso(QStringLiteral("La longitud del documento no es válida"), QStringLiteral("Error"),
                                     1, 1, 1);
        Limpia_Entradas(parametros_.claseRegistro);
        return false;
    }
    if (msgbox::show("Número de RUC es inválido. ¿Desea continuar?", msgbox::Question | msgbox::YesNo, "Confirmar") !=
        msgbox::Yes) {
        Enfoca(txtNumDocIdentidad);
        return false;
    }
    // Escribe_Fila stores this in ruc_estado, marking a RUC kept despite its status.
    PBy_Ruc_Estado = 1;
    Enfoca(Siguiente_Tras_Numero());
    return true;
}

// ---------------------------------------------------------------------------------------------
// Amount

double frmInformado::Monto() const
{
    // Commas are stripped before Val, so "1,234" reads as 1234.
    std::string texto = Texto(txtImporteTotal);
    return vb::Val(Quita_Comas(texto));
}

void frmInformado::txtImporteTotal_GotFocus()
{
    DespachoFoco::EnManejador manejador(*foco_);
    // PB_Cargando keeps the reformatting from counting as a user change.
    PB_Cargando = true;
    lblAyuda->setText(Q(Ayuda_Monto(Minimo_UIT(parametros_.tipoOperacion))));
    std::string texto = Texto(txtImporteTotal);
    // The digits go in before the shorter limit: a limit never cuts the box's text here.
    txtImporteTotal->setText(Q(Quita_Comas(texto)));
    // Editing allows 15 characters; leaving widens the limit to 19 for the separators, e.g.
    // 999999999999999 becomes 999,999,999,999,999.
    txtImporteTotal->setMaxLength(15);
    txtImporteTotal->selectAll();
    PB_Cargando = false;
}

void frmInformado::txtImporteTotal_LostFocus()
{
    DespachoFoco::EnManejador manejador(*foco_);
    const std::uint8_t uits = Minimo_UIT(parametros_.tipoOperacion);
    // Where the minimum is asked here, an empty box is left to "&Aceptar".
    if (parametros_.minimoAlSalir && txtImporteTotal->text().isEmpty()) return;
    PB_Cargando = true;
    if (!txtImporteTotal->text().isEmpty()) {
        txtImporteTotal->setMaxLength(19);
        // Reformatted through Monto, so the value read next comes from the formatted text.
        txtImporteTotal->setText(Q(vb::Format(Monto(), Formato_Monto)));
    }
    const double monto = Monto();
    // Only an amount at or below the minimum is questioned: with 2 UIT at 4300 each, 8600 is
    // questioned and 8601 passes.
    if (uits != 0 && monto <= uits * Valor_UIT()) {
        bool refusado = true;
        // With a minimum set, a zero amount gives an error; a non-zero one is refused under a
        // binding minimum, left to "&Aceptar" under a soft one, or confirmed here when
        // minimoAlSalir is set, where No empties the box.
        if (monto != 0) {
            if (PS_Minimo_Obligatorio != "0") {
                msgbox::show("Ingrese importe total mayor a " + std::to_string(uits) + " UIT",
                             msgbox::Critical | msgbox::OkOnly, "Error");
            } else if (!parametros_.minimoAlSalir) {
                refusado = false;   // a soft minimum is asked about by "&Aceptar"
            } else if (msgbox::show("El monto no es mayor al mínimo obligatorio " + std::to_string(uits) +
                                        " UIT ¿Desea ingresarlo? ",
                                    msgbox::Question | msgbox::YesNo, "Consulta") == msgbox::Yes) {
                refusado = false;
            } else {
                txtImporteTotal->clear();
            }
        } else {
            Muestra_Mensaje("ER", "0230");
        }
        // A refused amount takes the focus back.
        if (refusado) Enfoca(txtImporteTotal);
    }
    PB_Cargando = false;
}

// ---------------------------------------------------------------------------------------------
// Final checks, buttons and closing

bool frmInformado::Validacion()
{
    // Each check stops at the first failure and places the focus; the document checks run only for
    // a new row, since the other modes keep the key fixed.
    if (!Valida_Tipos() || !Valida_Numero()) return false;
    if (Es_Nuevo() && !Valida_Documento()) {
        Enfoca(txtNumDocIdentidad);
        return false;
    }
    return Valida_Monto() && Valida_Nombres();
}

bool frmInformado::Valida_Tipos()
{
    if (cboTipoPersona->currentIndex() < 0) {
        Muestra_Mensaje("ME", "0236");
        Enfoca(cboTipoPersona);
        return false;
    }
    // The document type is required only while its list shows; "-" hides it.
    if (!cboTipoDocIdentidad->isHidden() && cboTipoDocIdentidad->currentIndex() < 0) {
        Muestra_Mensaje("ME", "0009");
        Enfoca(cboTipoDocIdentidad);
        return false;
    }
    return true;
}

bool frmInformado::Valida_Numero()
{
    if (!Numero().empty()) return true;
    Muestra_Mensaje("ER", "0010");
    Enfoca(txtNumDocIdentidad);
    // A no-document number comes from the picker, so it is opened again.
    if (Sin_Documento()) Abre_SinRuc();
    return false;
}

bool frmInformado::Valida_Monto()
{
    // The text is tested before Monto, which reads an empty box as 0.
    if (txtImporteTotal->text().isEmpty() || Monto() == 0) {
        Muestra_Mensaje("ER", "0230");
        Enfoca(txtImporteTotal);
        return false;
    }
    std::string digitos = Texto(txtImporteTotal);
    Quita_Comas(digitos);
    const std::string prefijo = digitos.substr(0, 2);
    // An 11-digit amount starting with 10, 15, 17 or 20 looks like a RUC in the wrong box; Yes
    // goes back to correct it, No keeps it as an amount.
    if (digitos.size() == 11 && (prefijo == "10" || prefijo == "15" || prefijo == "17" || prefijo == "20")) {
        if (msgbox::show("Posiblemente está tratando de registrar un número de RUC en la casilla de montos. ¿Desea "
                         "corregir la información que acaba de ingresar?",
                         msgbox::Question | msgbox::YesNo, "Consulta") == msgbox::Yes) {
            Enfoca(txtImporteTotal);
            return false;
        }
    }
    // Registers with minimoAlSalir asked about the minimum when the box was left.
    if (parametros_.minimoAlSalir) return true;
    const std::uint8_t uits = Minimo_UIT(parametros_.tipoOperacion);
    // Here the minimum is only confirmed, whatever PS_Minimo_Obligatorio says; with a minimum of 0
    // any positive amount passes.
    if (Monto() <= uits * Valor_UIT()) {
        if (msgbox::show("El monto no es mayor al mínimo obligatorio " + std::to_string(uits) +
                             " UIT ¿Desea ingresarlo? ",
                         msgbox::Question | msgbox::YesNo, "Consulta") != msgbox::Yes) {
            txtImporteTotal->selectAll();
            Enfoca(txtImporteTotal);
            return false;
        }
    }
    return true;
}

bool frmInformado::Valida_Nombres()
{
    const std::string tipo = PS_Arg_TipoPersona();
    if (Es_Razon_Social(tipo)) {
        // An empty ticket-buyer name gets the fixed text before the test.
        if (tipo == "04" && parametros_.adquirenteTicket && Vacio_Sin_Blancos(txtRazonSocial))
            txtRazonSocial->setText(Ticket);
        if (!Vacio_Sin_Blancos(txtRazonSocial)) return true;
        Muestra_Mensaje("ER", "0003");
        if (txtRazonSocial->isEnabled()) Enfoca(txtRazonSocial);
        else Muestra_Mensaje("ME", "0231");
        return false;
    }
    if (tipo == "01") {
        // Paternal surname and first name are required; the maternal surname and second name may
        // stay empty.
        for (QLineEdit *obligatorio : {txtApellidoPaterno, txt1erNombre}) {
            if (Vacio_Sin_Blancos(obligatorio)) {
                Muestra_Mensaje("ER", "0008");
                Enfoca(obligatorio);
                return false;
            }
        }
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Saving

void frmInformado::Listo_Para_Otro()
{
    // After a saved new row the dialog stays for another: a no-document entry restarts at the
    // person type, the others return to the number.
    if (Sin_Documento()) {
        cboTipoPersona->setCurrentIndex(-1);   // runs the person-type Click
        Enfoca(cboTipoPersona);
    } else {
        Enfoca(txtNumDocIdentidad);
    }
}

bool frmInformado::Es_Fila_Actual(const db::Row &fila) const
{
    auto igual = [](const db::Value &v, const std::string &texto) {
        return !v.isNull() && db::textEquals(v.toString(), texto);
    };
    // Matches every key column against the dialog, the declarant's type as a number and the rest
    // as text, plus the register's own key when it has one; a null in any compared column fails
    // the match.
    return !fila["tip_doc_d"].isNull() && fila["tip_doc_d"].toInt() == PI_TipDoc_Declarante &&
           igual(fila["doc_id_d"], PS_DocId_Declarante) && igual(fila["periodo"], Periodo()) &&
           igual(fila["tipo_doc_ident"], sTipoDocIdent) && igual(fila["num_doc_ident"], Numero()) &&
           (!Clave_Propia() || igual(fila[Clave_Propia()->first], Clave_Propia()->second));
}

void frmInformado::Graba_Directorio()
{
    if (Sin_Documento()) {
        // A local copy is passed so that Graba_EnSinRuc can return the final number, which goes
        // back into the box before the row is written.
        std::string correlativo = Numero();
        Graba_EnSinRuc(correlativo, Texto(txtRazonSocial), Texto(txtApellidoPaterno), Texto(txtApellidoMaterno),
                       Texto(txt1erNombre), Texto(txt2doNombre), PS_Arg_TipoPersona());
        txtNumDocIdentidad->setText(Q(correlativo));
    } else {
        Graba_Declarado(Numero(), "0", sTipoDocIdent, this, PS_Arg_TipoPersona(), parametros_.posicionIndicador);
    }
}

void frmInformado::Escribe_Fila()
{
    // The visible frame decides which names are stored; the other frame's fields are written
    // empty.
    const bool natural = !fraPersonaNatural->isHidden();
    auto nombre = [natural](const QLineEdit *caja) { return natural ? vb::Trim(Texto(caja)) : std::string(); };
    rsRegistro.setField("tip_doc_d", PI_TipDoc_Declarante);
    rsRegistro.setField("Doc_id_d", PS_DocId_Declarante);
    rsRegistro.setField("Periodo", Periodo());
    rsRegistro.setField("Formulario", Formulario);
    rsRegistro.setField("tipo_persona", PS_Arg_TipoPersona());
    rsRegistro.setField("tipo_doc_ident", sTipoDocIdent);
    rsRegistro.setField("num_doc_ident", Numero());
    // IMPORTE_TOTAL is written only when the register's table has that column.
    if (rsRegistro.fieldIndex("IMPORTE_TOTAL") >= 0) rsRegistro.setField("IMPORTE_TOTAL", Monto());
    rsRegistro.setField("ap_paterno", nombre(txtApellidoPaterno));
    rsRegistro.setField("ap_materno", nombre(txtApellidoMaterno));
    rsRegistro.setField("nombre1", nombre(txt1erNombre));
    rsRegistro.setField("nombre2", nombre(txt2doNombre));
    rsRegistro.setField("razon_social", natural ? std::string() : vb::Trim(Texto(txtRazonSocial)));
    rsRegistro.setField("ruc_estado", static_cast<int>(PBy_Ruc_Estado));
    if (const auto clave = Clave_Propia()) rsRegistro.setField(clave->first, clave->second);
    Escribe_Propias();
    // cNumero is computed last, from the fields already set and the register's key list.
    rsRegistro.setField("cNumero", Calcula_cNumero(rsRegistro, parametros_.clavesCNumero));
}

std::pair<std::string, db::Params> frmInformado::Condicion_Fila() const
{
    // Typed values go in as parameters; only the register's own key column name is joined into the
    // SQL.
    std::string condicion =
        " WHERE tip_doc_d = ? AND doc_id_d = ? AND periodo = ? AND tipo_doc_ident = ? AND num_doc_ident = ?";
    db::Params valores{PI_TipDoc_Declarante, PS_DocId_Declarante, Periodo(), sTipoDocIdent, Numero()};
    if (const auto clave = Clave_Propia()) {
        condicion += " AND " + clave->first + " = ?";
        valores.push_back(clave->second);
    }
    return {condicion, valores};
}

void frmInformado::Abre_Fila()
{
    const auto [condicion, valores] = Condicion_Fila();
    rsRegistro = PDb_Base->openRecordset("SELECT * FROM " + parametros_.tabla + condicion, db::RecordsetType::Dynaset,
                                         valores);
}

bool frmInformado::Grabar()
{
    // Only a counterpart without document written by this save turns a duplicate key of the
    // row into a person-type mismatch.
    PB_Grabo_SinRuc = false;
    const bool nuevo = Es_Nuevo();
    try {
        const auto [condicion, valores] = Condicion_Fila();
        // Counted before anything is written: a new row whose key already exists is refused here.
        const long long TotReg =
            PDb_Base->scalar("SELECT count(*) AS TotReg FROM " + parametros_.tabla + condicion, valores).toInt();
        if (nuevo && TotReg >= 1) {
            Rechaza_Duplicado();
            Listo_Para_Otro();
            // Returns true after the refusal: the error was shown and the dialog is ready for
            // another entry.
            return true;
        }
        // Reopened on the same key so that the addition or edit works on current data.
        Abre_Fila();
        if (!nuevo) {
            // A row that is gone stops the save before anything is written.
            rsRegistro.findFirst([this](const db::Row &fila) { return Es_Fila_Actual(fila); });
            if (rsRegistro.noMatch()) throw db::DbError(db::err::RecordDeleted, "El registro fue eliminado");
        }

        // Another program's write lock refuses a new row as a save (3186), a change as an update.
        db::Transaction transaccion(*PDb_Base, nuevo ? db::err::SaveLocked : db::err::UpdateLocked);
        // bRoll marks that a transaction is open while the writes run.
        bRoll = true;
        if (nuevo) {
            rsRegistro.addNew();
        } else {
            // Compared with the row the dialog showed, not with the one read just now: a change
            // another user saved meanwhile is refused, never overwritten.
            filaMostrada_.requireUnchanged(*PDb_Base);
            rsRegistro.edit();
        }
        // The directory is written inside the same transaction as the row, so a failure undoes
        // both.
        Graba_Directorio();
        Escribe_Fila();
        rsRegistro.update();
        transaccion.commit();
        bRoll = false;
        Tras_Confirmar();
    } catch (...) {
        // The transaction's guard has already rolled everything back, the directory included.
        // A row that another user changed keeps the dialog open with what was typed.
        bConservaEntradas = Error_Actual().numero == db::err::ChangedByOther;
        bRoll = false;
        Errores_Grabacion(bRoll);
        try {
            rsRegistro.requery();   // drops the failed addition or edit
        } catch (const db::DbError &) {
        }
        // A failed save counts as clean; cmdGrabar_Click marks it unsaved again when
        // bConservaEntradas asks to keep the typing.
        bGrabado = true;
        // The list is asked to refresh after any failure, since what it shows may no longer match
        // the table.
        Pide_Refresco_Lista();
        return false;
    }

    // Only a committed row is reported as saved.
    msgbox::show("La información fue grabada satisfactoriamente", msgbox::Information | msgbox::OkOnly, "Mensaje");
    Limpia_Entradas(parametros_.claseTrasGrabar);
    if (nuevo) Listo_Para_Otro();
    bGrabado = true;
    // A modified row closes the dialog; a new row keeps it open.
    if (!nuevo) close();
    return true;
}

void frmInformado::Rechaza_Duplicado()
{
    // The same message and clearing as a duplicate found while typing.
    Muestra_Mensaje("ER", "0238");
    Limpia_Entradas(parametros_.claseRegistro);
}

bool frmInformado::Guarda()
{
    // The list is read again only once the header's status is written too: read before it, the
    // list would take this save's own header write for another program's and read itself again
    // at the user's next move, undoing it.
    ++guardando_;
    bool grabado = false;
    try {
        grabado = Grabar();
        // The header status is written after a successful save, and after a failed one only when
        // the register asks; its own error is reported without undoing the saved row.
        if (parametros_.grabaEstadoCab && (grabado || parametros_.estadoCabTrasFallo)) {
            try {
                Graba_Estado_CAB(0);
            } catch (...) {
                // The header keeps the status it had until it is next recomputed.
                Informa_Error();
            }
        }
    } catch (...) {
        // An exception still balances guardando_ and delivers a pending refresh before it
        // propagates.
        Suelta_Refresco();
        throw;
    }
    Suelta_Refresco();
    if (!grabado) return false;
    Tras_Grabar();
    return true;
}

void frmInformado::Suelta_Refresco()
{
    // With nested saves only the outermost release emits, and only when a refresh was asked for
    // meanwhile.
    if (--guardando_ > 0 || !refrescoPendiente_) return;
    refrescoPendiente_ = false;
    emit Refresca_Lista();
}

void frmInformado::Pide_Refresco_Lista()
{
    // During a save the request is held, so the list is read once, after the header write.
    if (guardando_ > 0) refrescoPendiente_ = true;
    else emit Refresca_Lista();
}

void frmInformado::Tras_Grabar()
{
    // The ticket buyer keeps its read-only fixed name for the next entry; other types get the name
    // box back.
    if (parametros_.adquirenteTicket) {
        if (PS_Arg_TipoPersona() == "04") return;
        txtRazonSocial->setReadOnly(false);
        txtRazonSocial->setEnabled(true);
    }
    fraPersonaJuridica->setEnabled(true);
}

void frmInformado::cmdGrabar_Click()
{
    // Delete mode skips the checks: the row and then its directory entry are removed, and the
    // dialog closes.
    if (!Es_Eliminacion()) {
        if (!Validacion()) return;
        if (Guarda()) {
            // A dialog that stays open for the next entry shows the list the row at once; one that
            // closed has had the list read again by its closing.
            if (parametros_.refrescaTrasGrabar && isVisible()) Pide_Refresco_Lista();
        } else if (bConservaEntradas) {
            // The row changed since the dialog read it: what was typed stays for the user to
            // look at again; it is still unsaved.
            bConservaEntradas = false;
            bGrabado = false;
        } else {
            // A failed save counts as clean: the error has been shown and nothing typed is kept.
            // Clean before closing, so that the close asks nothing; clean again after the
            // person-type click has emptied the boxes.
            bGrabado = true;
            if (parametros_.cierraTrasError) close();
            else cboTipoPersona_Click();
            bGrabado = true;
        }
        return;
    }
    // The directory entry is cleaned only when the row's deletion succeeded.
    if (Elimina()) Depura_Declarado(Numero(), PS_Arg_TipoPersona(), sTipoDocIdent);
    // Marked clean before closing so Pide_Cierre asks nothing.
    bGrabado = true;
    close();
}

bool frmInformado::Elimina()
{
    // Reopened by key just before deleting; a register without an eliminar callback deletes
    // nothing and gets false.
    Abre_Fila();
    // The number as stored, blanks included: the row's own key.
    return parametros_.eliminar && parametros_.eliminar(rsRegistro, sTipoDocIdent, Numero(), filaMostrada_);
}

void frmInformado::Muestra_Error_Paso(const std::string &paso)
{
    // The message is the failed step's name, under the dialog's caption.
    msgbox::show(paso, msgbox::Critical | msgbox::OkOnly, windowTitle().toStdString());
}

void frmInformado::cmdCancelar_Click()
{
    try {
        // Delete mode never asks whether to save.
        if (Es_Eliminacion()) bGrabado = true;
        close();
    } catch (...) {
        // Registers without cajasDeError let the exception propagate.
        if (!parametros_.cajasDeError) throw;
        Muestra_Error_Paso("cmdCancelar");
    }
}

bool frmInformado::Form_Unload()
{
    try {
        return Pide_Cierre();
    } catch (...) {
        if (!parametros_.cajasDeError) throw;
        Muestra_Error_Paso("unload");
        // A dialog with nothing unsaved still closes; typed work stays for the user to save or drop.
        return bGrabado;
    }
}

bool frmInformado::Pide_Cierre()
{
    // A clean dialog closes at once and asks the list to refresh; cierraRegistroSiempre also
    // closes rsRegistro.
    if (bGrabado) {
        if (parametros_.cierraRegistroSiempre) rsRegistro.close();
        Pide_Refresco_Lista();
        return true;
    }
    // Yes validates and saves before closing, No closes without saving, and Cancel or any other
    // answer keeps the dialog open.
    switch (msgbox::show(parametros_.preguntaGuardar, msgbox::Question | msgbox::YesNoCancel, "Confirmar")) {
    case msgbox::Yes:
        if (!Validacion()) return false;
        if (!Guarda()) {
            // What was typed stays, still unsaved, for the user to correct or leave.
            bConservaEntradas = false;
            bGrabado = false;
            return false;
        }
        rsRegistro.close();
        bGrabado = true;
        Pide_Refresco_Lista();
        return true;
    case msgbox::No:
        // No leaves the list unrefreshed, since nothing was written.
        if (parametros_.cierraRegistroSiempre) rsRegistro.close();
        return true;
    default:
        return false;
    }
}

void frmInformado::showEvent(QShowEvent *event)
{
    // A new show clears the flag, so the next close asks Form_Unload again.
    cerrando_ = false;
    QDialog::showEvent(event);
    // Form_Activate runs on every show, after Qt's own handling.
    Form_Activate();
}

void frmInformado::closeEvent(QCloseEvent *event)
{
    // Once a close has been accepted, later close requests pass without asking again until the
    // next show.
    if (!cerrando_ && !Form_Unload()) {
        event->ignore();
        return;
    }
    cerrando_ = true;
    QDialog::done(QDialog::Rejected);   // ends a modal show
    event->accept();
}

// QDialog::reject alone would hide the dialog without a closeEvent, skipping the save question.
void frmInformado::reject()
{
    // Esc and the window manager's close go through Form_Unload like "&Salir".
    close();
}
