// The consolidated-totals screen and its two modes.
#include "FrmConsolidado.h"

#include "Ayuda.h"
#include "BarradeEstadoKorvan.h"
#include "CursorEspera.h"
#include "Globals.h"
#include "ModReporte.h"
#include "frmPreview.h"
#include "Mensajes.h"
#include "MsgBox.h"
#include "TotalesConsolidado.h"
#include "VbRuntime.h"
#include "Ventanas.h"
#include "frmmenu.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace {

const char *const Aviso_Revision =
    "Sr. contribuyente, antes de presentar su Vekt revise los montos aquí informados. Recuerde que, de ser sujeto "
    "del IGV los  montos  informados  en  la  Vekt  no  podrán  ser  mayores a la suma anualizada de sus ventas y "
    "compras internas informadas  en  su  D.J. mensual de IGV. Evítese la aplicación de la sanción del 80% de la "
    "UIT que sería notificada por presentar la Vekt en forma incompleta o con datos no conforme a la realidad";

// Pide_Reporte hands this name to Genera_Reporte even when PS_Archivo_Reporte points somewhere
// else, as it does for the spool. Preliminar and Imprimir both write and read it under
// PS_Ruta_Rpt.
constexpr const char *Archivo_Preliminar = "Prueba.txt";

// Preliminar and Envio a Spool report failures in this OK-only box. Imprimir builds its own text
// from the error's number and description instead.
void Muestra_Error_Tecnico(const Error_Pendiente &error)
{
    msgbox::show(Error_Tecnico(error), msgbox::Critical | msgbox::OkOnly, "Error");
}

// Places in twips (left, top, width, height).
struct Lugar {
    int izquierda, arriba, ancho, alto;
};

// Where the buttons, the window and the grid of labels stand in each mode and period.
struct Disposicion {
    int arriba_botones, alto_ventana, arriba_frame, alto_frame;
};

// Review mode moves the frame down to 840 so it clears Label1, which spans 60 to 855. A period
// with rentas makes the frame taller for row 6, which sits at 2640 to 3000 in frame coordinates.
// For example, review with rentas puts the frame at 840 to 3855 and the buttons at 3930.
Disposicion Disposicion_De(bool revision, bool rentas)
{
    if (revision) return rentas ? Disposicion{3930, 4795, 840, 3015} : Disposicion{3660, 4595, 840, 2815};
    return rentas ? Disposicion{3600, 4600, 300, 3015} : Disposicion{3200, 4200, 300, 2900};
}

// The window's width and height in twips count its caption and borders; its client area is this
// much smaller.
constexpr int Borde_Ancho = 120, Borde_Alto = 405;
// Every mode uses the same width. Its client area of 8970 - 120 = 8850 twips holds Frame1, which
// ends at 60 + 8655 = 8715.
constexpr int Ancho_Ventana = 8970;

// The label is a child of `padre`, so Qt deletes it with its parent. Its object name carries the
// indexed form, such as "LblMonto(3)".
QLabel *Etiqueta(QWidget *padre, const QString &nombre, const QString &texto = {})
{
    auto *l = new QLabel(texto, padre);
    l->setObjectName(nombre);
    return l;
}

// A text fits its control when the control is at least as large as the text needs.
bool Cabe(const QWidget *control)
{
    // The layout runs from the constructor, before the dialog is shown, so isVisible would be
    // false for every control. Only explicit hides are checked here, so hidden controls never push
    // the scale up: row 6 without rentas, and the report buttons in review mode.
    if (!control->isVisibleTo(control->window())) return true;
    // A wrapped label's size hint assumes a single line, so the height its text needs at the
    // label's current width is compared instead.
    if (const auto *l = qobject_cast<const QLabel *>(control); l && l->wordWrap())
        return l->heightForWidth(l->width()) <= l->height();
    const QSize necesario = control->sizeHint();
    return necesario.width() <= control->width() && necesario.height() <= control->height();
}

} // namespace

// Every control is a child of the dialog, so the dialog deletes them. Form_Load then fills and
// places them before exec.
FrmConsolidado::FrmConsolidado(QWidget *parent)
    : QDialog(parent)
{
    setObjectName("FrmConsolidado");
    setWindowTitle(QStringLiteral("Consolidado"));
    Fija_Ayuda(this, Ayuda_Consolidado);
    QFont letra = font();
    letra.setPointSizeF(8.25);
    setFont(letra);

    Label1 = Etiqueta(this, "Label1", QString::fromUtf8(Aviso_Revision));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->hide();

    Frame1 = new QFrame(this);
    Frame1->setObjectName("Frame1");
    Frame1->setFrameShape(QFrame::NoFrame);

    QFont rejilla = font();
    rejilla.setPointSizeF(9.75);
    // The three bold, centred column headings go inside Frame1, and Dispone_Controles puts them at
    // the top, from 120 to 480.
    auto encabezado = [&](const char *nombre, const char *texto) {
        QLabel *l = Etiqueta(Frame1, nombre, QString::fromUtf8(texto));
        QFont negrita = rejilla;
        negrita.setBold(true);
        l->setFont(negrita);
        l->setAlignment(Qt::AlignCenter);
        return l;
    };
    lblTasas40 = encabezado("lblTasas(40)", "Descripción");
    lblTasas90 = encabezado("lblTasas(90)", "Monto (S/.)");
    lblTasas0 = encabezado("lblTasas(0)", "Registros");

    // Each cell is a plain box filled with the palette's base colour. The indent of 3 keeps its
    // text off the border. Its object name is indexed, for example "LblTipo(3)".
    auto celda = [&](const char *nombre, int i, Qt::Alignment alineacion) {
        QLabel *l = Etiqueta(Frame1, QStringLiteral("%1(%2)").arg(QLatin1String(nombre)).arg(i));
        l->setFont(rejilla);
        l->setFrameShape(QFrame::Box);
        l->setFrameShadow(QFrame::Plain);
        l->setAlignment(alineacion | Qt::AlignVCenter);
        l->setIndent(3);
        l->setAutoFillBackground(true);
        l->setBackgroundRole(QPalette::Base);
        return l;
    };
    // All Filas rows are built. Carga_Montos fills only the rows its operations name.
    for (int i = 0; i < Filas; ++i) {
        LblTipo[i] = celda("LblTipo", i, Qt::AlignLeft);
        LblMonto[i] = celda("LblMonto", i, Qt::AlignRight);
        LblReg[i] = celda("LblReg", i, Qt::AlignRight);
    }
    // Row 6 shows only once the load has read the rentas of "1998".
    LblTipo[6]->hide();
    LblMonto[6]->hide();
    LblReg[6]->hide();

    auto boton = [&](const char *nombre, const char *texto, void (FrmConsolidado::*manejador)()) {
        auto *b = new QPushButton(QString::fromUtf8(texto), this);
        b->setObjectName(nombre);
        connect(b, &QPushButton::clicked, this, manejador);
        return b;
    };
    cmdPreliminar = boton("cmdPreliminar", "Preliminar", &FrmConsolidado::cmdPreliminar_Click);
    cmdEnvioSpool = boton("cmdEnvioSpool", "Envio a Spool", &FrmConsolidado::cmdEnvioSpool_Click);
    cmdImprimir = boton("cmdImprimir", "Imprimir", &FrmConsolidado::cmdImprimir_Click);
    cmdSalir = boton("cmdSalir", "Salir", &FrmConsolidado::cmdSalir_Click);

    // The globals PB_Consolidado_Salida and the period are read here, once. Changing them later
    // does not change a screen that is already open.
    Form_Load();
}

void FrmConsolidado::Form_Load()
{
    revision_ = PB_Consolidado_Salida;
    rentas_ = Periodo_Con_Rentas();
    // This comes before the button choices and the layout: totales_leidos_ decides whether reports
    // are offered, and the label texts decide the scale.
    Carga_Montos();

    // Review mode hides the three report buttons. The exit button becomes "Aceptar" and the
    // default button, so Enter closes the screen.
    if (revision_) {
        for (QPushButton *b : {cmdPreliminar, cmdEnvioSpool, cmdImprimir}) {
            b->setEnabled(false);
            b->hide();
        }
        cmdSalir->setText(QStringLiteral("Aceptar"));
        cmdSalir->setDefault(true);
        Label1->show();
    } else if (!totales_leidos_) {
        // A report of totals that could not all be read would print wrong figures.
        for (QPushButton *b : {cmdPreliminar, cmdEnvioSpool, cmdImprimir}) b->setEnabled(false);
    }
    // This runs last, because Cabe measures the final texts and visibility.
    Dispone_Controles();
}

void FrmConsolidado::Carga_Montos()
{
    // Each total reads the year's rows of its register: on a large year that takes a moment.
    CursorEspera espera;
    // Every failing row is named, but only the first failure's error is kept. It is read inside
    // the catch, while it is still the current one.
    std::vector<std::string> fallidas;
    Error_Pendiente error;
    for (const Operacion_Consolidado &op : Operaciones_Consolidado()) {
        const int i = op.fila;
        LblTipo[i]->setText(QString::fromUtf8(op.descripcion));
        try {
            // A throw leaves the row's description in place with its amount and count blank, and
            // the loop goes on to the next operation.
            const Total_Consolidado t = Total_Operacion(op.tabla, op.columna);
            LblMonto[i]->setText(QString::fromStdString(Formato_Consolidado(t.total)));
            LblReg[i]->setText(QString::fromStdString(Formato_Consolidado(static_cast<double>(t.registros))));
        } catch (...) {
            if (fallidas.empty()) error = Error_Actual();
            fallidas.push_back(op.descripcion);
            LblMonto[i]->clear();
            LblReg[i]->clear();
        }
        // Row 6 is shown as soon as an operation for it exists, even if reading its total failed.
        if (i == 6) {
            LblTipo[6]->show();
            LblMonto[6]->show();
            LblReg[6]->show();
        }
    }
    // For example, two failing rows give one message that lists both descriptions, followed by the
    // technical text of the first error.
    totales_leidos_ = fallidas.empty();
    if (totales_leidos_) return;
    std::string texto = "No se pudieron leer los totales de:";
    for (const std::string &d : fallidas) texto += "\n    " + d;
    msgbox::show(texto + "\n\n" + Error_Tecnico(error), msgbox::Critical | msgbox::OkOnly, "Error");
}

void FrmConsolidado::Dispone_Controles()
{
    const Disposicion d = Disposicion_De(revision_, rentas_);
    const std::vector<std::pair<QWidget *, Lugar>> lugares = [&] {
        std::vector<std::pair<QWidget *, Lugar>> l = {
            {Label1, {180, 60, 8475, 795}},
            {Frame1, {60, d.arriba_frame, 8655, d.alto_frame}},
            {lblTasas40, {120, 120, 4800, 360}},
            {lblTasas90, {4920, 120, 2010, 360}},
            {lblTasas0, {6960, 120, 1650, 360}},
            {cmdPreliminar, {2700, d.arriba_botones, 1305, 375}},
            {cmdEnvioSpool, {4260, d.arriba_botones, 1305, 375}},
            {cmdImprimir, {5820, d.arriba_botones, 1305, 375}},
            {cmdSalir, {7395, d.arriba_botones, 1305, 375}},
        };
        for (int i = 0; i < Filas; ++i) {
            // The cells are children of Frame1, so these coordinates are relative to it. Row 0
            // starts at 480, just under the headings, and each row is 360 twips tall.
            const int arriba = 480 + 360 * i;
            l.push_back({LblTipo[i], {120, arriba, 4800, 360}});
            l.push_back({LblMonto[i], {4920, arriba, 2010, 360}});
            l.push_back({LblReg[i], {6960, arriba, 1650, 360}});
        }
        return l;
    }();

    // Twips to pixels, scaled up in steps until every text shows whole in this desktop's fonts.
    const double por_twip = logicalDpiX() / 1440.0;
    double escala = 1.0;
    // Each pass places every control and the window again at the new scale. The loop stops at the
    // first scale where every text fits, or once the scale reaches 2.0, even if some text is still
    // cut.
    for (;; escala += 0.05) {
        auto px = [&](int twips) { return qRound(twips * por_twip * escala); };
        for (const auto &[control, l] : lugares) control->setGeometry(px(l.izquierda), px(l.arriba), px(l.ancho), px(l.alto));
        // The fixed size is the client area, with the borders taken off. For example, at scale 1
        // and 96 dpi the normal mode without rentas is (8970 - 120) / 15 = 590 by (4200 - 405) /
        // 15 = 253 pixels.
        setFixedSize(px(Ancho_Ventana - Borde_Ancho), px(d.alto_ventana - Borde_Alto));
        bool todo_cabe = true;
        for (const auto &[control, l] : lugares) todo_cabe = todo_cabe && Cabe(control);
        if (todo_cabe || escala >= 2.0) break;
    }
}

// The rows are read back from the labels, so the report prints exactly what the screen shows,
// blanks of failed rows included. That is six rows, or seven with rentas.
std::vector<Renglon_Consolidado> FrmConsolidado::Renglones() const
{
    std::vector<Renglon_Consolidado> renglones;
    for (int i = 0; i < (rentas_ ? 7 : 6); ++i)
        renglones.push_back({LblTipo[i]->text().toStdString(), LblMonto[i]->text().toStdString(),
                             LblReg[i]->text().toStdString()});
    return renglones;
}

void FrmConsolidado::Pide_Reporte(const std::string &archivo)
{
    // The razón social comes from the main menu's status bar when there is one; otherwise it is
    // empty.
    const BarradeEstadoKorvan *barra = frmmenu::instancia() ? frmmenu::instancia()->BarradeEstadoKorvan1() : nullptr;
    Define_Reporte_Consolidado({PS_DocId_Declarante, barra ? barra->razonsocial().toStdString() : std::string(),
                                Renglones()});
    PI_Tipo_Reporte = reportes::Tipo_Consolidado;
    PS_Destino = "ARCHIVO";
    PS_Archivo_Reporte = archivo;
    Genera_Reporte(Archivo_Preliminar);
}

void FrmConsolidado::cmdPreliminar_Click()
{
    try {
        Pide_Reporte(PS_Ruta_Rpt + "/" + Archivo_Preliminar);
        // The file just written is shown in "Vprevia" mode. Any throw from writing or showing goes
        // to the technical error box.
        Muestra_Reporte(Archivo_Preliminar, "Vprevia");
    } catch (...) {
        Muestra_Error_Tecnico(Error_Actual());
    }
}

void FrmConsolidado::cmdEnvioSpool_Click()
{
    try {
        Registra_Spool(reportes::CodRep_Consolidado, PI_TipDoc_Declarante, vb::Trim(PS_DocId_Declarante),
                       [this](const std::string &ruta) { Pide_Reporte(ruta); });
    } catch (...) {
        const Error_Pendiente error = Error_Actual();
        // An error numbered 1 ends the click silently. Any other error shows the technical box.
        // Neither case shows the success message.
        if (error.numero != 1) Muestra_Error_Tecnico(error);
        return;
    }
    msgbox::show("Se envió reporte al Administrador de Reportes", msgbox::Information | msgbox::OkOnly, "Mensaje");
}

void FrmConsolidado::cmdImprimir_Click()
{
    bool impreso = false;
    std::string nota;
    try {
        // Written afresh, so the print is this report even after a preview of another one.
        Pide_Reporte(PS_Ruta_Rpt + "/" + Archivo_Preliminar);
        // Muestra_Reporte in "yyy" mode returns whether the print went out and fills `nota`, which
        // the success message appends.
        impreso = Muestra_Reporte(Archivo_Preliminar, "yyy", &nota);
    } catch (...) {
        const Error_Pendiente error = Error_Actual();
        msgbox::show("Error : " + std::to_string(error.numero) + " Descripción : " + error.descripcion,
                     msgbox::Critical | msgbox::OkOnly, "Error");
        return;
    }
    if (impreso)
        msgbox::show("Se envió reporte a la impresora" + nota, msgbox::Information | msgbox::OkOnly, "Mensaje");
}

// Salir, Aceptar and Escape all accept the dialog, so exec always ends as Accepted.
void FrmConsolidado::cmdSalir_Click() { accept(); }

// Escape leaves as "Salir" (or "Aceptar") does.
void FrmConsolidado::reject() { cmdSalir_Click(); }

void Registra_Consolidado()
{
    Registra_Ventana(Ventana::FrmConsolidado, [](QWidget *padre) {
        // The screen lives on the stack for one modal run, so every opening reads the totals
        // again.
        FrmConsolidado consolidado(padre);
        consolidado.exec();
    });
}
