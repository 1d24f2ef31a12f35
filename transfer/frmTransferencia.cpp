// The import dialog: its controls, start-up, the run of the chosen kinds, the summary and Salir.
#include "frmTransferencia.h"

#include "Ayuda.h"
#include "Formatos.h"
#include "Globals.h"
#include "ListaCarpetas.h"
#include "Mensajes.h"
#include "MsgBox.h"
#include "VbRuntime.h"
#include "Ventanas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStorageInfo>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace {

// Each kind's controls and the summary line of each format.
struct Control_Clase {
    QCheckBox *caja;
    QLabel *etiqueta;
    const char *textoPlano;
    const char *textoDbf;
};

// The label is created as a child of `padre`, so Qt deletes it with its parent; the object name
// lets it be found with findChild.
QLabel *Etiqueta(QWidget *padre, const char *nombre, const QString &texto)
{
    auto *l = new QLabel(texto, padre);
    l->setObjectName(nombre);
    return l;
}

// The repaint interval of the counters while a kind runs.
constexpr qint64 Intervalo_Ms = 40;

} // namespace

// Builds and lays out every control and connects their signals; the structures message, the root
// folder and the plain-text names wait for the first show (Form_Load), when the dialog is on
// screen.
frmTransferencia::frmTransferencia(QWidget *parent)
    : QDialog(parent)
{
    setObjectName("frmTransferencia");
    setWindowTitle(QStringLiteral("Transferencia desde archivos"));
    Fija_Ayuda(this, Ayuda_Transferencia);
    setModal(true);

    Frame2 = new QGroupBox(this);
    Frame2->setObjectName("Frame2");
    Label1 = Etiqueta(Frame2, "Label1",
                      QStringLiteral("Seleccione el directorio donde se encuentran los archivos de datos a transferir:"));
    (new QHBoxLayout(Frame2))->addWidget(Label1);

    Frame1 = new QGroupBox(QStringLiteral("Directorio :"), this);
    Frame1->setObjectName("Frame1");
    Drive1 = new QComboBox(Frame1);
    Drive1->setObjectName("Drive1");
    // Pseudo file systems under /proc and /sys are left out, and a root path already listed is not
    // added twice.
    for (const QStorageInfo &v : QStorageInfo::mountedVolumes())
        if (v.isValid() && !v.rootPath().startsWith(QLatin1String("/proc")) && !v.rootPath().startsWith(QLatin1String("/sys")))
            if (Drive1->findText(v.rootPath()) < 0) Drive1->addItem(v.rootPath());
    // The combo always holds "/" and starts on it, matching the folder Form_Load opens.
    if (Drive1->findText(QStringLiteral("/")) < 0) Drive1->insertItem(0, QStringLiteral("/"));
    Drive1->setCurrentIndex(Drive1->findText(QStringLiteral("/")));
    DirDirectorio = new ListaCarpetas(Frame1);
    DirDirectorio->setObjectName("DirDirectorio");
    DirDirectorio->setMinimumSize(200, 160);
    lblTransferidos = Etiqueta(Frame1, "lblTransferidos", QStringLiteral("0          Registros Transferidos"));
    lblRechazados = Etiqueta(Frame1, "lblRechazados", QStringLiteral("0          Registros Rechazados"));
    // The counters keep the width of their first captions: the dialog does not reflow as they change.
    for (QLabel *l : {lblTransferidos, lblRechazados}) l->setMinimumWidth(l->sizeHint().width());
    auto *directorio = new QGridLayout(Frame1);
    directorio->addWidget(Drive1, 0, 0);
    directorio->addWidget(DirDirectorio, 1, 0, 3, 1);
    directorio->addWidget(lblTransferidos, 0, 1);
    directorio->addWidget(lblRechazados, 1, 1, Qt::AlignTop);

    Frame4 = new QGroupBox(QStringLiteral("Tipo de archivo :"), this);
    Frame4->setObjectName("Frame4");
    optPlano = new QRadioButton(QStringLiteral("Archivo Plano (ASCII)"), Frame4);
    optPlano->setObjectName("optPlano");
    optDBF = new QRadioButton(QStringLiteral("Archivo DBF"), Frame4);
    optDBF->setObjectName("optDBF");
    optPlano->setChecked(true);
    auto *tipo = new QHBoxLayout(Frame4);
    tipo->addWidget(optPlano);
    tipo->addWidget(optDBF);

    Frame3 = new QGroupBox(QStringLiteral("Transferir :"), this);
    Frame3->setObjectName("Frame3");
    // Each box is a child of Frame3; its text goes through fromUtf8 so accented captions show as
    // written.
    auto caja = [this](const char *nombre, const char *texto) {
        auto *c = new QCheckBox(QString::fromUtf8(texto), Frame3);
        c->setObjectName(nombre);
        return c;
    };
    chkCompras = caja("chkCompras", "Costo y/o Gasto");
    chkVentas = caja("chkVentas", "Ingresos");
    chkSeguros = caja("chkSeguros", "Indemnizaciones");
    chkTarjetas = caja("chkTarjetas", "Tarjetas");
    Frame5 = new QGroupBox(QStringLiteral("Archivos :"), Frame3);
    Frame5->setObjectName("Frame5");
    lblbase = Etiqueta(Frame5, "lblbase", QString());
    // The file names keep their place while hidden and are as wide as the longest of them, so
    // ticking a box or switching the format moves nothing.
    int ancho = 0;
    // The widest of the eight names, in both formats, sets one width for all the name labels.
    for (const char *nombre : {"Costos.txt", "Ingresos.txt", "Seguros.txt", "Tarjetas.txt", "Costos.DBF",
                               "Ingresos.DBF", "Seguros.DBF", "Tarjetas.DBF"})
        ancho = std::max(ancho, fontMetrics().horizontalAdvance(QLatin1String(nombre)));
    auto archivo = [this, ancho](const char *nombre) {
        QLabel *l = Etiqueta(Frame5, nombre, QString());
        l->setFrameShape(QFrame::Box);
        // The text's width plus the frame border on both sides plus 12 pixels; for a widest name
        // of 80 px and a 1 px frame, each label is 80 + 2 + 12 = 94 px wide.
        l->setFixedWidth(ancho + 2 * l->frameWidth() + 12);
        QSizePolicy politica = l->sizePolicy();
        // A hidden name still keeps its space in the layout, so unticking a box leaves the rows
        // below where they are.
        politica.setRetainSizeWhenHidden(true);
        l->setSizePolicy(politica);
        l->setVisible(false);
        return l;
    };
    lblCompras = archivo("lblCompras");
    lblVentas = archivo("lblVentas");
    lblSeguros = archivo("lblSeguros");
    lblTarjetas = archivo("lblTarjetas");
    // lblbase takes the fixed width just given to the name labels, so the column keeps that width
    // even when every name is hidden.
    lblbase->setFixedWidth(lblCompras->width());

    // Each file name stands beside its box: boxes and names share one row height and spacing,
    // and above the boxes stands a blank as tall as the frame's title and its empty first label
    // (its height is set once the frame knows its title's height, in showEvent).
    const int alto = std::max(chkCompras->sizeHint().height(), lblCompras->sizeHint().height()) + 6;
    auto *cajas = new QVBoxLayout;
    auto *archivos = new QVBoxLayout(Frame5);
    // No top margin, so lblbase starts right at Frame5's content edge; encabezado_ copies that
    // edge in the box column.
    archivos->setContentsMargins(archivos->contentsMargins().left(), 0, archivos->contentsMargins().right(),
                                 archivos->contentsMargins().bottom());
    archivos->setSpacing(alto / 2);
    cajas->setSpacing(alto / 2);
    encabezado_ = new QWidget(Frame3);
    cajas->addWidget(encabezado_);
    lblbase->setFixedHeight(alto);
    archivos->addWidget(lblbase);
    // A box and its name are added in the same turn with the same fixed height, so with equal
    // spacing they stay on one row.
    for (auto [c, l] : {std::pair{chkCompras, lblCompras}, {chkVentas, lblVentas}, {chkSeguros, lblSeguros},
                        {chkTarjetas, lblTarjetas}}) {
        c->setFixedHeight(alto);
        l->setFixedHeight(alto);
        cajas->addWidget(c);
        archivos->addWidget(l);
    }
    // Both columns stretch below their last row, so the rows pack to the top of each column in the
    // same way.
    cajas->addStretch(1);
    archivos->addStretch(1);
    auto *transferir = new QHBoxLayout(Frame3);
    transferir->addLayout(cajas);
    transferir->addWidget(Frame5);

    cmdTransferir = new QPushButton(QStringLiteral("&Aceptar"), this);
    cmdTransferir->setObjectName("cmdTransferir");
    cmCancelar = new QPushButton(QStringLiteral("&Salir"), this);
    cmCancelar->setObjectName("cmCancelar");
    // Neither button turns into the dialog's default when it takes the focus.
    cmdTransferir->setAutoDefault(false);
    cmCancelar->setAutoDefault(false);

    auto *izquierda = new QVBoxLayout;
    izquierda->addWidget(Frame1, 1);
    izquierda->addWidget(Frame4);
    auto *derecha = new QVBoxLayout;
    derecha->addWidget(Frame3, 1);
    auto *botones = new QHBoxLayout;
    botones->addWidget(cmdTransferir);
    botones->addWidget(cmCancelar);
    derecha->addLayout(botones);
    auto *centro = new QHBoxLayout;
    // The folder side gets three parts of the width to the kinds side's two.
    centro->addLayout(izquierda, 3);
    centro->addLayout(derecha, 2);
    auto *todo = new QVBoxLayout(this);
    todo->addWidget(Frame2);
    todo->addLayout(centro, 1);
    // A fixed border: the dialog keeps the size its controls ask for.
    todo->setSizeConstraint(QLayout::SetFixedSize);

    // clicked, not toggled: only the user's click rewrites the file names; setChecked from code
    // does not.
    connect(optPlano, &QRadioButton::clicked, this, &frmTransferencia::optPlano_Click);
    connect(optDBF, &QRadioButton::clicked, this, &frmTransferencia::optDBF_Click);
    for (QCheckBox *c : {chkCompras, chkVentas, chkSeguros, chkTarjetas})
        connect(c, &QCheckBox::toggled, this, &frmTransferencia::chk_Click);
    // activated comes only from the user, so the setCurrentIndex(-1) in Drive1_Change does not
    // call this slot again.
    connect(Drive1, &QComboBox::activated, this, &frmTransferencia::Drive1_Change);
    // Each folder the list opens becomes estado.sDirectorio, the directory the engines read.
    connect(DirDirectorio, &ListaCarpetas::Abrio, this, &frmTransferencia::DirDirectorio_Change);
    connect(cmdTransferir, &QPushButton::clicked, this, &frmTransferencia::cmdTransferir_Click);
    connect(cmCancelar, &QPushButton::clicked, this, &frmTransferencia::cmCancelar_Click);
}

frmTransferencia::~frmTransferencia() = default;

void frmTransferencia::showEvent(QShowEvent *event)
{
    // Only before the first show: the blank takes Frame5's top margin, where its title lies, plus
    // lblbase's fixed height, so chkCompras sits level with lblCompras.
    if (!cargado_) encabezado_->setFixedSize(1, Frame5->contentsMargins().top() + lblbase->height());
    QDialog::showEvent(event);
    // Form_Load runs after the base class has shown the dialog, so its message opens over it;
    // cargado_ keeps it to the first show.
    if (!cargado_) {
        cargado_ = true;
        Form_Load();
    }
}

void frmTransferencia::Form_Load()
{
    msgbox::show("Las estructuras que deberán tener los archivos de origen para la transferencia\n"
                 "de datos (txt o dbf), se encuentran en los archivos txt.lee y dbf.lee del directorio:\n" +
                     PS_SysPath + "9572",
                 msgbox::Information | msgbox::OkOnly, "Mensaje");
    // The folder list opens at the root, the same entry Drive1 selects in the constructor.
    Elige_Directorio(QStringLiteral("/"));
    // Called directly because setChecked(true) in the constructor emitted no clicked signal.
    optPlano_Click();
    // The user starts by choosing the folder, as the dialog's first line asks: the focus stands
    // on the folder list, where the arrows and a typed name move among the folders.
    DirDirectorio->setFocus(Qt::OtherFocusReason);
}

void frmTransferencia::optPlano_Click()
{
    lblbase->setText(QStringLiteral(" "));
    lblCompras->setText(QStringLiteral("Costos.txt"));
    lblVentas->setText(QStringLiteral("Ingresos.txt"));
    lblSeguros->setText(QStringLiteral("Seguros.txt"));
    lblTarjetas->setText(QStringLiteral("Tarjetas.txt"));
}

void frmTransferencia::optDBF_Click()
{
    lblbase->setText(QStringLiteral(" "));
    lblCompras->setText(QStringLiteral("Costos.DBF"));
    lblVentas->setText(QStringLiteral("Ingresos.DBF"));
    lblSeguros->setText(QStringLiteral("Seguros.DBF"));
    lblTarjetas->setText(QStringLiteral("Tarjetas.DBF"));
}

// The toggled value is ignored: each name's visibility is read again from its own box.
void frmTransferencia::chk_Click()
{
    lblCompras->setVisible(chkCompras->isChecked());
    lblVentas->setVisible(chkVentas->isChecked());
    lblSeguros->setVisible(chkSeguros->isChecked());
    lblTarjetas->setVisible(chkTarjetas->isChecked());
}

void frmTransferencia::Drive1_Change()
{
    const QString raiz = Drive1->currentText();
    // An unreadable root shows error 68 and clears the combo's selection; the folder list and
    // sDirectorio stay where they were.
    if (!QDir(raiz).isReadable()) {
        Errores_Archivo({68, "Dispositivo no disponible"});
        Drive1->setCurrentIndex(-1);
        return;
    }
    Elige_Directorio(raiz);
}

void frmTransferencia::Elige_Directorio(const QString &ruta) { DirDirectorio->Abre(ruta); }

void frmTransferencia::DirDirectorio_Change() { estado.sDirectorio = DirDirectorio->Abierta().toStdString(); }

void frmTransferencia::Habilita_Opciones(bool habilitadas)
{
    // Aceptar is not in this list: the engines switch it through Habilita_Aceptar, and
    // cmdTransferir_Click enables it again after the run. Salir stays enabled so it can cancel.
    for (QWidget *w : std::initializer_list<QWidget *>{Drive1, DirDirectorio, optPlano, optDBF, chkCompras, chkVentas,
                                                       chkSeguros, chkTarjetas})
        w->setEnabled(habilitadas);
}

void frmTransferencia::cmdTransferir_Click()
{
    // Procesa_Eventos runs pending events during a kind, so a second Aceptar can arrive while a
    // run is still going; it is ignored.
    if (corriendo_) return;
    estado.bCancelado = false;
    estado.bLogIniciado = false;
    if (!optPlano->isChecked() && !optDBF->isChecked()) {
        msgbox::show("Debe indicar si la transferencia se realizará de archivos planos, tablas de Foxpro o Access",
                     msgbox::Information | msgbox::OkOnly, "Mensaje");
        return;
    }
    // The order of these entries must match Clases_Transferencia(): elegidas[i] and controles[i]
    // are read with the index of clases[i].
    const std::vector<Control_Clase> controles = {
        {chkCompras, lblCompras, "Monto total de compras transferidas : ", "Monto total de compras transferidas : "},
        {chkVentas, lblVentas, "Monto total de ventas transferidas : ", "Monto total de ventas transferidas : "},
        {chkSeguros, lblSeguros, "Monto total en seguros transferidos : ", "Monto total en seguros transferidas : "},
        {chkTarjetas, lblTarjetas, "Monto total en tarjetas transferidas : ",
         "Monto total en tarjetas transferidas : "},
    };
    // The choices are read once: the run goes on with them whatever the controls show.
    const bool dbase = optDBF->isChecked();
    std::vector<bool> elegidas;
    for (const Control_Clase &c : controles) elegidas.push_back(c.caja->isChecked());
    // With no kind ticked nothing starts, and corriendo_ stays false.
    if (std::none_of(elegidas.begin(), elegidas.end(), [](bool b) { return b; })) {
        msgbox::show("No ha indicado archivos a transferir", msgbox::Information | msgbox::OkOnly, "Mensaje");
        return;
    }

    corriendo_ = true;
    Habilita_Opciones(false);
    std::string resumen;
    // One engine serves the whole run, so the kinds it stored and named in failure messages cover
    // every kind of this Aceptar.
    Transferencia motor(estado, *this);
    const auto &clases = Clases_Transferencia();
    std::vector<const Clase_Transferencia *> guardadas;   // the kinds this run stored
    bool fallo = false;                                   // and whether one of its kinds failed
    // The kinds run in the order of Clases_Transferencia(), not the order they were ticked; a
    // Salir stops the loop before the next kind.
    for (size_t i = 0; i < clases.size(); ++i) {
        if (estado.bCancelado) break;
        if (!elegidas[i]) continue;
        const Clase_Transferencia &clase = clases[i];
        // Each kind starts its own log, and its indicator position is narrowed to 16 bits for the
        // state.
        estado.bLogIniciado = false;
        estado.iPosIndicador = static_cast<std::int16_t>(clase.iPosIndicador);
        estado.sCodOperacion = clase.sCodOperacion;
        // A copy, because the dBASE engine rewrites the name it is given ("Compras" becomes
        // "Costos").
        std::string sName = clase.sName;
        // With the timer invalid, the kind's first Procesa_Eventos repaints and runs events at
        // once.
        ultimoRepintado_.invalidate();
        if (dbase) {
            if (clase.tarjetas)
                motor.Transf_MDB_DBF_Tarjetas(sName);
            else
                motor.Transf_MDB_DBF_Compras_Vtas_Segs(sName);
        } else if (clase.tarjetas) {
            motor.Transferencia_Tarjetas(sName);
        } else {
            motor.Transferencia_Compras_Vts_Segs(sName);
        }
        // The last captions may have come within 40 ms of the previous repaint; they are painted
        // now, once the kind has ended.
        Aplica_Contadores();
        // Guardada and Fallida describe the kind that has just ended, so they are read after each
        // kind.
        if (motor.Guardada()) guardadas.push_back(&clase);
        if (motor.Fallida()) fallo = true;
        // Only kinds that transferred rows and were not cancelled add a line; the total is looked
        // up by the kind's own name, not the engine-rewritten sName.
        if (estado.cyTransferidos > 0 && !estado.bCancelado)
            resumen += std::string(dbase ? controles[i].textoDbf : controles[i].textoPlano) +
                       vb::Format(static_cast<double>(estado.Total(clase.sName)), "###,###,###,###") + "\n";
    }
    corriendo_ = false;
    Habilita_Opciones(true);
    cmdTransferir->setEnabled(true);
    // Salir was pressed during the run: the dialog closes now, with no summary and no boxes
    // unticked.
    if (cerrarAlTerminar_) {
        QDialog::reject();
        return;
    }
    // Disabling Aceptar moved the focus on to Salir, where a second Enter would close the dialog.
    cmdTransferir->setFocus();
    // After a failure the user tries again with the boxes as they stand: the kinds this run
    // stored are no longer ticked, so that the new run imports only the others. Those stored
    // after the last failure's message (which named the earlier ones) are said here.
    std::vector<std::string> desmarcadas;
    // Boxes that Desmarca_Clase already unticked during a failure message are no longer checked,
    // so only the kinds not yet named land in desmarcadas.
    if (fallo)
        for (const Clase_Transferencia *clase : guardadas)
            if (QCheckBox *caja = Caja_De(*clase); caja && caja->isChecked()) {
                caja->setChecked(false);
                desmarcadas.push_back(clase->titulo);
            }
    std::string aviso;
    if (!desmarcadas.empty())
        aviso = desmarcadas.size() == 1
                    ? "Quedó desmarcada la casilla de " + desmarcadas[0] +
                          ", que ya se transfirió, para que no se transfiera de nuevo."
                    : "Quedaron desmarcadas las casillas de " + Transferencia::Enumera(desmarcadas) +
                          ", que ya se transfirieron, para que no se transfieran de nuevo.";
    // The notice follows the summary's last line directly; with no amounts to show, it comes
    // alone.
    if (!resumen.empty())
        msgbox::show(resumen + aviso, msgbox::Information | msgbox::OkOnly, "RESUMEN DE LA TRANSFERENCIA");
    else if (!aviso.empty())
        msgbox::show(aviso, msgbox::Information | msgbox::OkOnly, "Mensaje");
}

// Matches by address: `clase` must be an element of Clases_Transferencia() itself, whose index
// gives the box. Otherwise it returns nullptr.
QCheckBox *frmTransferencia::Caja_De(const Clase_Transferencia &clase) const
{
    const auto &clases = Clases_Transferencia();
    QCheckBox *const cajas[] = {chkCompras, chkVentas, chkSeguros, chkTarjetas};
    for (size_t i = 0; i < clases.size() && i < std::size(cajas); ++i)
        if (&clases[i] == &clase) return cajas[i];
    return nullptr;
}

bool frmTransferencia::Desmarca_Clase(const Clase_Transferencia &clase)
{
    QCheckBox *caja = Caja_De(clase);
    if (!caja) return false;
    // Through toggled and chk_Click, unticking also hides the kind's file name.
    caja->setChecked(false);
    return true;
}

void frmTransferencia::cmCancelar_Click()
{
    // Set in both cases: an idle dialog closes, and a running kind reads it at its next row.
    estado.bCancelado = true;
    if (corriendo_) {
        // The running kind rolls itself back at its next row; the dialog closes after it.
        cerrarAlTerminar_ = true;
        return;
    }
    QDialog::reject();
}

// Esc and the window's close button go through Salir, so a running kind is cancelled and the
// dialog does not close in the middle of it.
void frmTransferencia::reject() { cmCancelar_Click(); }

// The captions are only kept here; Aplica_Contadores paints them at the next repaint.
void frmTransferencia::Muestra_Contadores(const std::string &transferidos, const std::string &rechazados)
{
    transferidos_ = QString::fromStdString(transferidos);
    rechazados_ = QString::fromStdString(rechazados);
}

void frmTransferencia::Refresca_Contadores() { Aplica_Contadores(); }

void frmTransferencia::Aplica_Contadores()
{
    // Empty captions are skipped, so the starting "0 Registros ..." texts stay until an engine
    // sends its first counters.
    if (!transferidos_.isEmpty()) lblTransferidos->setText(transferidos_);
    if (!rechazados_.isEmpty()) lblRechazados->setText(rechazados_);
}

void frmTransferencia::Habilita_Aceptar(bool habilitado) { cmdTransferir->setEnabled(habilitado); }

void frmTransferencia::Procesa_Eventos()
{
    // The counters and pending events every few milliseconds: the window stays live without
    // repainting for every row.
    if (ultimoRepintado_.isValid() && ultimoRepintado_.elapsed() < Intervalo_Ms) return;
    Aplica_Contadores();
    QCoreApplication::processEvents();
    // The interval is counted from the end of processEvents, so slow event handling does not make
    // the repaints follow one another with no pause.
    ultimoRepintado_.start();
}

void Registra_Transferencia()
{
    // Each opening builds a new dialog on the stack and runs it modally; it is destroyed when exec
    // returns, along with its state and counters.
    Registra_Ventana(Ventana::frmTransferencia, [](QWidget *padre) {
        frmTransferencia dialogo(padre);
        dialogo.exec();
    });
}
