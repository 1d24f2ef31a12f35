// The report viewer: page images drawn when shown, paging, scrolling and printing.
#include "frmPreview.h"

#include "Ayuda.h"
#include "Globals.h"
#include "Impresora.h"
#include "ModReporte.h"
#include "MsgBox.h"
#include "ProgresoImpresion.h"
#include "Superficie.h"
#include "Twips.h"

#include <QAction>
#include <QApplication>
#include <QFont>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QWheelEvent>
#include <QPainter>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

#include <filesystem>
#include <new>

namespace {

// Twips are 1440 to the inch and the screen is taken as 96 pixels to the inch, so one twip is 1/15
// pixel. The 19000-twip page width therefore paints as about 1266.7 pixels.
constexpr double PixelesPorTwip = 96.0 / 1440.0;

// A colour number of the platform: &H00BBGGRR, or a system colour by index when the top bit is set.
QColor colorDe(std::int32_t valor)
{
    // Working on the unsigned value keeps the top-bit test and the shifts well defined when the
    // colour number is negative.
    const auto v = static_cast<std::uint32_t>(valor);
    if (v & 0x80000000u) {
        const QPalette pal = QApplication::palette();
        // Only the low byte picks the system colour. Any index other than 5, 15 or 8 falls back to
        // white.
        switch (v & 0xFF) {
        case 5: return pal.color(QPalette::Base);         // window background
        case 15: return pal.color(QPalette::Button);      // button face
        case 8: return pal.color(QPalette::Text);         // window text
        default: return Qt::white;
        }
    }
    // The low byte is red, the next is green and the third is blue, and the top byte is dropped.
    // For example, 0x00FFFFC0 becomes (192, 255, 255).
    return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>((v >> 16) & 0xFF));
}

// The run-time number of a printer error.
constexpr int Error_Impresora = 482;

// The print service does not answer: nothing can be printed on `impresora` until it runs again.
void Avisa_Sin_Servicio(const std::string &impresora)
{
    // An empty printer name leaves out the " en la impresora …" part rather than naming a blank
    // printer.
    const std::string donde = impresora.empty() ? std::string() : " en la impresora " + impresora;
    msgbox::show("El servicio de impresión no responde: no se puede imprimir el reporte" + donde +
                     ".\nInicie el servicio de impresión e intente nuevamente.",
                 msgbox::Exclamation | msgbox::OkOnly, "Imprimir");
}

// The printer the user chose does not exist. A printer named by LPDEST or PRINTER wins over any
// default chosen on the desktop or with lpoptions, so the advice is to change that variable; with
// no printer installed there is none to choose, only one to install. Removing LPDEST while
// PRINTER names a printer sends the print to PRINTER's printer: the advice says so.
void Avisa_No_Existe(const DestinoImpresion &destino)
{
    const std::string nombre = destino.nombre.toStdString(), variable = destino.variable.toStdString();
    // hay is whether any printer is installed. It decides between advising a choice among the
    // listed printers and advising an install.
    const bool hay = !destino.impresoras.isEmpty();
    const std::string instaladas =
        hay ? "\nImpresoras instaladas: " + destino.impresoras.join(QStringLiteral(", ")).toStdString() + "." : "";
    std::string texto;
    // A non-empty variable means the missing name came from an environment variable, so the advice
    // concerns that variable rather than the desktop default.
    if (!variable.empty()) {
        const std::string siguiente = destino.siguiente.toStdString(),
                          otraVariable = destino.variableSiguiente.toStdString();
        // This tells whether removing the variable would fall through to an installed printer
        // named by the next variable. The names are compared case-insensitively.
        const bool instalada = destino.impresoras.contains(destino.siguiente, Qt::CaseInsensitive);
        // What removing the variable does.
        std::string sinVariable;
        // Removing the variable has three outcomes. With no next variable the desktop default is
        // used, with an installed next printer that printer is used, and with an uninstalled one
        // that variable must go too. With no printer installed, sinVariable is not used.
        if (siguiente.empty())
            sinVariable = "quite la variable para usar la predeterminada del escritorio";
        else if (instalada)
            sinVariable = "quite la variable para imprimir en la impresora " + siguiente +
                          ", indicada en la variable de entorno " + otraVariable;
        else if (hay)
            sinVariable = "quite la variable, y también " + otraVariable + ", que indica la impresora " + siguiente +
                          ", tampoco instalada,\npara usar la predeterminada del escritorio";
        texto = "La impresora " + nombre + ", indicada en la variable de entorno " + variable + ", no existe." +
                instaladas;
        // With printers installed, the message offers changing or removing the variable. With none
        // installed it asks for an install, and it also names the next variable's printer when
        // there is one.
        if (hay)
            texto += "\nCambie el valor de " + variable + " por una de las impresoras instaladas,\no " + sinVariable +
                     ", e intente nuevamente.";
        else if (siguiente.empty())
            texto += "\nNo hay ninguna impresora instalada. Instale la impresora " + nombre +
                     ",\no instale otra y cambie el valor de " + variable + " o quite la variable, e intente nuevamente.";
        else
            texto += "\nNo hay ninguna impresora instalada. Instale la impresora " + nombre +
                     ",\no instale otra y cambie el valor de " + variable + ",\no quite la variable e instale la impresora " +
                     siguiente + ", indicada en la variable de entorno " + otraVariable + ", e intente nuevamente.";
    } else if (hay) {
        // With no variable involved, the name came from the desktop or lpoptions default, so the
        // advice points there.
        texto = "La impresora elegida como predeterminada, " + nombre + ", no existe." + instaladas +
                "\nElija otra en la configuración de impresoras del escritorio,\no con la orden lpoptions -d NOMBRE, e "
                "intente nuevamente.";
    } else {
        texto = "La impresora elegida como predeterminada, " + nombre +
                ", no existe, y no hay ninguna impresora instalada.\nInstale una impresora para imprimir el reporte.";
    }
    msgbox::show(texto, msgbox::Exclamation | msgbox::OkOnly, "Imprimir");
}

// Why there is no default printer to print on; nothing when the user gave the print up.
void Avisa_Sin_Predeterminada(const DestinoImpresion &destino)
{
    // Each state maps to one message. Cancelado shows nothing because the user gave up, and any
    // unlisted state is reported as no printer installed.
    switch (destino.estado) {
    case DestinoImpresion::SinServicio: Avisa_Sin_Servicio(destino.nombre.toStdString()); break;
    case DestinoImpresion::SinPredeterminada:
        msgbox::show("Hay varias impresoras instaladas y ninguna es la predeterminada: " +
                         destino.impresoras.join(QStringLiteral(", ")).toStdString() +
                         ".\nElija la predeterminada en la configuración de impresoras del escritorio,\no con la "
                         "orden lpoptions -d NOMBRE, e intente nuevamente.",
                     msgbox::Exclamation | msgbox::OkOnly, "Imprimir");
        break;
    case DestinoImpresion::NoExiste: Avisa_No_Existe(destino); break;
    case DestinoImpresion::Cancelado: break;
    default:
        msgbox::show("No hay ninguna impresora instalada.\nInstale una impresora para imprimir el reporte.",
                     msgbox::Exclamation | msgbox::OkOnly, "Imprimir");
        break;
    }
}

// What a job the queue took but holds adds to the success message: the printer is stopped.
std::string Nota_Trabajo(const std::string &impresora, const TrabajoImpresion &trabajo)
{
    // Only a job that the queue accepted and that is held by a stopped printer yields a note.
    // Anything else returns an empty string, so the success message is left unchanged.
    if (!trabajo.aceptado() || !trabajo.detenida) return {};
    // The printer's own state text, when present, goes in parentheses after "está detenida".
    const std::string razon = trabajo.estadoImpresora.isEmpty() ? std::string()
                                                                : " (" + trabajo.estadoImpresora.toStdString() + ")";
    return "\nLa impresora " + impresora + " está detenida" + razon +
           ":\nel reporte espera en su cola hasta que la impresora se reanude.";
}

} // namespace

// One page image, 19000 × 20000 twips, drawn from its records when it is painted.
class PaginaPrevia : public QWidget {
public:
    // The object name lets tests find the page widget.
    explicit PaginaPrevia(QWidget *parent) : QWidget(parent) { setObjectName("picPrevia"); }

    // Only a pointer to the records is kept, so the vector must stay alive while the widget may
    // paint. Here it points into frmPreview::previa_. update() schedules a repaint rather than
    // drawing now.
    void muestra(const std::vector<reportes::RegistroPRN> *registros, QColor fondo)
    {
        registros_ = registros;
        fondo_ = fondo;
        update();
    }

protected:
    void paintEvent(QPaintEvent *e) override
    {
        QPainter p(this);
        // The exposed area is filled first, so a null pointer paints just the background colour.
        p.fillRect(e->rect(), fondo_);
        if (!registros_) return;
        // Records are in twips and the surface scales them to pixels. Each record is drawn in file
        // order with the preview font for its size, so later records paint over earlier ones.
        SuperficiePintor superficie(p, PixelesPorTwip);
        for (const auto &r : *registros_) reportes::Dibuja_Registro(superficie, r, reportes::Fuente_Previa(r.tamano));
    }

private:
    const std::vector<reportes::RegistroPRN> *registros_ = nullptr;
    QColor fondo_{0xC0, 0xFF, 0xFF};   // &H00FFFFC0&
};

frmPreview::frmPreview(QWidget *parent) : QDialog(parent)
{
    setObjectName("frmPreview");
    setWindowTitle(QStringLiteral("Presentación Preliminar"));
    setModal(true);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    setFont(f);
    // Sizes and positions are written in twips and converted by Twips, so the layout uses the same
    // units as the page records.
    setFixedSize(Twips(9405), Twips(6210));
    move(Twips(45), Twips(330));

    picFondo = new QWidget(this);
    picFondo->setObjectName("picFondo");
    picFondo->setAutoFillBackground(true);
    QPalette blanco = picFondo->palette();
    blanco.setColor(QPalette::Window, Qt::white);
    picFondo->setPalette(blanco);
    // The page area between the three scroll bars, from the page's top edge, so the first lines
    // of a page show and the page never runs under the bars or the toolbar.
    picFondo->setGeometry(Twips(290), 0, Twips(9120 - 290), Twips(5580));
    // The page is a child of picFondo, so moving it to negative coordinates scrolls it while
    // picFondo clips what lies outside.
    picPrevia = new PaginaPrevia(picFondo);
    picPrevia->setGeometry(0, 0, Twips(19000), Twips(20000));

    HScroll1 = new QScrollBar(Qt::Horizontal, this);
    HScroll1->setObjectName("HScroll1");
    HScroll1->setGeometry(0, Twips(5580), Twips(9405), Twips(280));
    // Values are twip offsets. HScroll1_Change moves the page left by Twips(value).
    HScroll1->setRange(0, 7000);
    HScroll1->setSingleStep(45);
    HScroll1->setPageStep(1000);
    connect(HScroll1, &QScrollBar::valueChanged, this, [this] { HScroll1_Change(); });

    // The two vertical bars sit at the right edge (9120) and the left edge (0) and step 400 and
    // 350 twips. vsbPic_Change keeps both at the same value.
    const int pasos[2] = {400, 350};
    const int izquierda[2] = {9120, 0};
    for (int i = 0; i < 2; ++i) {
        vsbPic[i] = new QScrollBar(Qt::Vertical, this);
        vsbPic[i]->setObjectName(QStringLiteral("vsbPic%1").arg(i));
        vsbPic[i]->setGeometry(Twips(izquierda[i]), 0, Twips(280), Twips(5580));
        vsbPic[i]->setRange(0, 10000);
        vsbPic[i]->setSingleStep(pasos[i]);
        vsbPic[i]->setPageStep(600);
        connect(vsbPic[i], &QScrollBar::valueChanged, this, [this, i] { vsbPic_Change(i); });
    }

    tlbPrevia = new QToolBar(this);
    tlbPrevia->setObjectName("tlbPrevia");
    tlbPrevia->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    tlbPrevia->setIconSize(QSize(16, 16));
    // The toolbar fills the strip below the horizontal bar, from 5860 twips down to the dialog's
    // bottom.
    tlbPrevia->setGeometry(0, Twips(5580 + 280), width(), height() - Twips(5580 + 280));
    tlbPrevia->setAutoFillBackground(true);
    struct Boton {
        const char *texto;
        QStyle::StandardPixmap icono;
        QKeySequence atajo;
    };
    // The 1-based positions of these buttons are what tlbPrevia_ButtonClick switches on: 2
    // previous, 3 next, 4 print and 5 close.
    const Boton botones[] = {
        {"", QStyle::SP_FileDialogDetailedView, {}},
        {"Pag &Anterior", QStyle::SP_ArrowLeft, QKeySequence(Qt::Key_PageUp)},
        {"Pag &Sgt", QStyle::SP_ArrowRight, QKeySequence(Qt::Key_PageDown)},
        {"&Imprimir", QStyle::SP_DialogSaveButton, QKeySequence(Qt::CTRL | Qt::Key_P)},
        {"Sa&lir", QStyle::SP_DialogCloseButton, QKeySequence(Qt::Key_Escape)},
    };
    for (int i = 0; i < 5; ++i) {
        QAction *a = tlbPrevia->addAction(style()->standardIcon(botones[i].icono), QString::fromUtf8(botones[i].texto));
        a->setObjectName(QStringLiteral("tlbPrevia%1").arg(i + 1));
        if (!botones[i].atajo.isEmpty()) {
            a->setShortcut(botones[i].atajo);
            // WindowShortcut makes PageUp, PageDown, Ctrl+P and Escape work wherever the focus is
            // inside the dialog.
            a->setShortcutContext(Qt::WindowShortcut);
        }
        QString consejo = a->text();
        // The tooltip is the caption without its mnemonic ampersand, so "Pag &Sgt" shows as "Pag
        // Sgt".
        consejo.remove('&');
        a->setToolTip(consejo);
        const int posicion = i + 1;
        connect(a, &QAction::triggered, this, [this, posicion] { tlbPrevia_ButtonClick(posicion); });
        if (i == 0) a->setEnabled(false);   // the first button has no action
    }
    // F1 opens the topic that Form_Load stores in HelpContextID. Before Form_Load the property is
    // unset and toInt() gives 0.
    new QShortcut(QKeySequence(Qt::Key_F1), this, [this] { Muestra_Ayuda(property("HelpContextID").toInt()); });
    // Raising the bars and the toolbar keeps them stacked above picFondo and the page wherever
    // they overlap.
    HScroll1->raise();
    vsbPic[0]->raise();
    vsbPic[1]->raise();
    tlbPrevia->raise();
}

void frmPreview::Form_Load()
{
    // The help topic depends on whether the consolidated menu is active.
    setProperty("HelpContextID", PB_Consolidado_Menu ? 1015 : 1016);
    sObject = "PresPrevia";
    // PB_Vista_Previa_OK is set before reading because pDesencripta clears it when reading throws.
    // While it stays true, the first page is shown.
    PB_Vista_Previa_OK = true;
    pDesencripta(sRut, sObject);
    if (PB_Vista_Previa_OK) pMostrar(0);
}

bool frmPreview::pDesencripta(const std::string &sNombreArchivo, const std::string &sTipo)
{
    // Any word other than PresPrevia puts the viewer in printing mode.
    if (sTipo != "PresPrevia") sObject = "IMPRIMIR";
    const std::string ruta = PS_Ruta_Rpt + "/" + sNombreArchivo;
    std::error_code ec;
    // With parte set, pages come from the descriptor of a report still being written, so the disk
    // check applies only to a plain file.
    if (!parte && !std::filesystem::is_regular_file(ruta, ec)) {
        msgbox::show("Archivo Físico del Reporte no Existe", msgbox::Critical | msgbox::OkOnly, "Error al Imprimir");
        return false;
    }
    // Preview and print both read the same range from the globals that the page-range dialog sets.
    const reportes::RangoPaginas rango{PB_Rango_Paginas, PI_Pagina_Desde, PI_Pagina_Hasta};
    try {
        if (sTipo == "PresPrevia") {
            // A report of thousands of pages takes a moment to read.
            const reportes::Puntero_Espera espera(false);
            if (parte) {
                reportes::LectorLineas lector(parte->archivo->fd(), parte->tramos);
                previa_ = reportes::Interpreta_Previa(lector, rango);
            } else {
                previa_ = reportes::Interpreta_Previa(ruta, rango);
            }
            // The count is clamped to fit the 16-bit field, so 40000 images give an iTotHojas of
            // 32767.
            iTotHojas = static_cast<std::int16_t>(std::min<size_t>(previa_.imagenes.size(), 32767));
            return true;
        }
        sNota.clear();
        // The records are read inside a lambda, so its wait pointer is restored before the
        // progress dialog opens.
        const std::vector<reportes::RegistroPRN> registros = [this, &ruta] {
            const reportes::Puntero_Espera espera(false);
            if (!parte) return reportes::Lee_Impresion(ruta);
            reportes::LectorLineas lector(parte->archivo->fd(), parte->tramos);
            return reportes::Lee_Impresion(lector);
        }();
        // The progress dialog belongs to the viewer when the viewer is on screen, and to its
        // parent for a direct print without a window.
        ProgresoImpresion progreso(isVisible() ? this : parentWidget());
        DestinoImpresion destino;
        auto impresora = Impresora::Predeterminada(&destino, progreso.Espera());
        // When no printer is returned, destino holds the reason, and Avisa_Sin_Predeterminada
        // turns that reason into a message.
        if (!impresora) {
            progreso.hide();
            Avisa_Sin_Predeterminada(destino);
            return false;
        }
        // The job title is the part's trabajo for a report being written, and the module's
        // sTrabajo otherwise.
        impresora->Fija_Titulo(QString::fromStdString(parte ? parte->trabajo : reportes::Modulo().sTrabajo));
        const bool enviado = reportes::Interpreta_Impresion(registros, rango, *impresora, &progreso);
        progreso.hide();
        // Rechazo describes the job in either case. After a send it may report a stopped printer.
        // Otherwise it distinguishes a dead service, a user cancel (no message) or a refusal with
        // its motivo.
        const TrabajoImpresion &trabajo = impresora->Rechazo();
        const std::string nombre = impresora->Nombre().toStdString();
        if (enviado) {
            sNota = Nota_Trabajo(nombre, trabajo);
        } else if (trabajo.sinServicio) {
            Avisa_Sin_Servicio(nombre);
        } else if (!trabajo.cancelado) {
            msgbox::show("Error : " + std::to_string(Error_Impresora) + " Descripción : La impresora " + nombre +
                             " no aceptó el reporte: " + trabajo.motivo.toStdString(),
                         msgbox::Critical | msgbox::OkOnly, "Error");
        }
        return enviado;
    } catch (const std::bad_alloc &) {
        msgbox::show("Memoria insuficiente\nIngrese un rango de hojas menos \nvoluminoso", msgbox::Critical | msgbox::OkOnly,
                     " Aviso:7");
    } catch (...) {
    }
    PB_Vista_Previa_OK = false;
    return false;
}

void frmPreview::pMostrar(int Nrohoja)
{
    // 0 goes to the first page, -2 steps back and stops at 0, and -1 steps forward and stops at
    // iTotHojas - 1. Any other value just redraws the current page.
    if (Nrohoja == 0) {
        iNroHoja = 0;
    } else if (Nrohoja == -2) {
        if (iNroHoja > 0) --iNroHoja;
    } else if (Nrohoja == -1) {
        if (iNroHoja != iTotHojas - 1) ++iNroHoja;
    }
    const size_t i = static_cast<size_t>(iNroHoja);
    // Without a file colour, every page gets (192, 255, 255), either directly or through
    // colorDe(0x00FFFFC0). A colour from the file replaces it.
    const QColor fondo = i == 0 && !previa_.color ? QColor(0xC0, 0xFF, 0xFF)
                                                  : colorDe(previa_.color.value_or(0x00FFFFC0));
    // An index past the images, as with an empty preview, passes null, so only the background is
    // painted.
    picPrevia->muestra(i < previa_.imagenes.size() ? &previa_.imagenes[i] : nullptr, fondo);
    // A newly shown page starts at its top but keeps the current horizontal scroll.
    picPrevia->move(picPrevia->x(), 0);
    // Under this flag, each setValue below only moves the page, and the two bars do not echo each
    // other.
    sincronizando_ = true;
    vsbPic[0]->setValue(0);
    vsbPic[1]->setValue(0);
    sincronizando_ = false;
}

void frmPreview::vsbPic_Change(int indice)
{
    // During synchronisation both bars already hold the same value, so the page simply follows bar
    // 0.
    if (sincronizando_) {
        picPrevia->move(picPrevia->x(), -Twips(vsbPic[0]->value()));
        return;
    }
    // When the user moves one bar, the other is set to match under the flag. Its change then only
    // repositions the page and does not bounce back.
    sincronizando_ = true;
    const int valor = vsbPic[indice]->value();
    vsbPic[1 - indice]->setValue(valor);
    sincronizando_ = false;
    picPrevia->move(picPrevia->x(), -Twips(valor));
}

void frmPreview::HScroll1_Change() { picPrevia->move(-Twips(HScroll1->value()), picPrevia->y()); }

void frmPreview::wheelEvent(QWheelEvent *e)
{
    // One wheel notch is 120 units. With Shift, each notch scrolls horizontally three steps (135
    // twips); otherwise it scrolls vertically one step of bar 0 (400 twips). Turning the wheel
    // away from the user lowers the value, toward the top.
    const int pasos = e->angleDelta().y() / 120;
    if (e->modifiers() & Qt::ShiftModifier)
        HScroll1->setValue(HScroll1->value() - pasos * HScroll1->singleStep() * 3);
    else
        vsbPic[0]->setValue(vsbPic[0]->value() - pasos * vsbPic[0]->singleStep());
    e->accept();
}

void frmPreview::keyPressEvent(QKeyEvent *e)
{
    switch (e->key()) {
    // Arrow keys step the bars as their arrows would, so the range limits and the bar
    // synchronisation still apply.
    case Qt::Key_Up: vsbPic[0]->triggerAction(QAbstractSlider::SliderSingleStepSub); break;
    case Qt::Key_Down: vsbPic[0]->triggerAction(QAbstractSlider::SliderSingleStepAdd); break;
    case Qt::Key_Left: HScroll1->triggerAction(QAbstractSlider::SliderSingleStepSub); break;
    case Qt::Key_Right: HScroll1->triggerAction(QAbstractSlider::SliderSingleStepAdd); break;
    case Qt::Key_Home: vsbPic[0]->setValue(0); break;
    case Qt::Key_End: vsbPic[0]->setValue(vsbPic[0]->maximum()); break;
    // Other keys, Escape among them, are passed on to QDialog.
    default: QDialog::keyPressEvent(e); return;
    }
}

void frmPreview::tlbPrevia_ButtonClick(int posicion)
{
    switch (posicion) {
    case 2: pMostrar(-2); break;
    case 3: pMostrar(-1); break;
    case 4: {
        sObject = "IMPRIMIR";
        const bool enviado = pDesencripta(sRut, sObject);
        if (!PB_Vista_Previa_OK) {   // the file broke the grammar: the viewer gives it up
            reject();
            return;
        }
        if (enviado) {
            // bImpreso is what Muestra_Reporte returns once the viewer closes.
            bImpreso = true;
            msgbox::show("Reporte se Imprimió Satisfactoriamente" + sNota, msgbox::OkOnly, "Imprimir");
        }
        // With a page range active, the viewer closes after Imprimir whether or not the print went
        // out; otherwise it stays open.
        if (PB_Rango_Paginas) accept();
        break;
    }
    case 5: reject(); break;
    default: break;
    }
}

bool Muestra_Reporte(const std::string &archivo, const std::string &tipo, std::string *nota)
{
    // nota is cleared first, so any failure leaves it empty.
    if (nota) nota->clear();
    try {
        // A report still being written is waited for until the pages to show are there.
        const reportes::RangoPaginas rango{PB_Rango_Paginas, PI_Pagina_Desde, PI_Pagina_Hasta};
        auto lectura = reportes::EscrituraAparte::Para_Leer(PS_Ruta_Rpt + "/" + archivo, rango,
                                                             QApplication::activeWindow());
        // If the wait for the pages was given up, this returns false without building a viewer.
        if (lectura.abandonada) return false;
        // A viewer is built even for a direct print, so that pDesencripta can be used, but it is
        // never shown in that case.
        frmPreview vista(QApplication::activeWindow());
        vista.sRut = archivo;
        vista.parte = std::move(lectura.parte);
        if (tipo == "Vprevia") {
            vista.Form_Load();
            // A failed load returns false before the window is shown.
            if (!PB_Vista_Previa_OK) return false;
            vista.exec();
            return vista.bImpreso;
        }
        // For any other word the report is printed straight away, and the success note is copied
        // out for the caller's message.
        const bool enviado = vista.pDesencripta(archivo, tipo);
        if (nota) *nota = vista.sNota;
        return enviado;
    } catch (...) {
        return false;
    }
}
