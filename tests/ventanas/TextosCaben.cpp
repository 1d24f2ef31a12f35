// What "a text fits its control" means for each kind of control.
#include "TextosCaben.h"

#include "DialogoFijo.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTableView>
#include <QRegularExpression>
#include <QScreen>
#include <QTextDocument>
#include <QWindow>

#include <algorithm>

namespace {

// Builds the name a report line uses for a control: its own object name if it has one; otherwise
// the name of the nearest ancestor that has one, followed by the control's class, as in
// "frmEjercicio/QLabel"; otherwise the class name alone. The loop stops at the first named
// ancestor because its condition requires the name to be still empty.
QString Nombre(const QWidget *w)
{
    QString nombre = w->objectName();
    for (const QWidget *p = w->parentWidget(); nombre.isEmpty() && p; p = p->parentWidget())
        if (!p->objectName().isEmpty()) nombre = p->objectName() + "/" + w->metaObject()->className();
    return nombre.isEmpty() ? QString(w->metaObject()->className()) : nombre;
}

// Appends one report line. The two-argument arg fills %1 and %2, and each later arg fills the
// lowest placeholder left, so the need goes to %3, what the control has to %4 and the unit to %5.
// For example, (120, 90) gives "needs 120 px, has 90", and with the height unit it reads "needs 30
// px of height, has 20".
void Falta(QStringList &cortados, const QWidget *w, const QString &texto, int necesita, int tiene,
           const char *medida = "px")
{
    cortados << QString("%1: \"%2\" needs %3 %5, has %4").arg(Nombre(w), texto).arg(necesita).arg(tiene).arg(medida);
}

// The extent of a text as the control draws it: "&" marks an access key, "\n" breaks the line.
QSize Extension(const QFontMetrics &fm, const QString &texto)
{
    return fm.size(Qt::TextShowMnemonic, texto);
}

// The least room, in pixels, between a text and a control beside it, and above or below it: any
// less and the text reads as stuck to the control (a colon against its box).
constexpr int Holgura_Lado = 3;
constexpr int Holgura_Arriba = 1;

// A text that fits its own control is still cut where another control of the same frame lies
// over it (a box placed across the end of its label), and spoilt where one touches it.
void Tapada(QStringList &cortados, const QWidget *w, const QString &texto, const QRect &dentro)
{
    // Only the other children of the same parent are compared, so a control with no parent has
    // nothing to be covered by.
    const QWidget *padre = w->parentWidget();
    if (!padre) return;
    // `dentro` is in the control's own coordinates. Sibling geometry() is in the parent's
    // coordinates, so the text rectangle is moved by the control's position first.
    const QRect texto_en_padre = dentro.translated(w->pos());
    // The grown rectangle reaches 3 px further left and right and 1 px further up and down, so a
    // sibling inside that band but clear of the text counts as touching it.
    const QRect con_holgura = texto_en_padre.adjusted(-Holgura_Lado, -Holgura_Arriba, Holgura_Lado, Holgura_Arriba);
    for (const QObject *o : padre->children()) {
        const auto *otro = qobject_cast<const QWidget *>(o);
        // Skips non-widget children, the control itself, separate windows and siblings that would
        // not show with the parent.
        if (!otro || otro == w || otro->isWindow() || !otro->isVisibleTo(padre)) continue;
        const QRect comun = otro->geometry().intersected(texto_en_padre);
        // An overlap is reported with its width in pixels. Otherwise the gap is the largest of
        // four signed distances, because only the side where the two are apart gives a positive
        // one. For example, text whose right() is 100 and a sibling whose left() is 102 give 102 -
        // 100 - 1 = 1 px apart.
        if (!comun.isEmpty())
            cortados << QString("%1: \"%2\" is covered by %3 over %4 px").arg(Nombre(w), texto, Nombre(otro)).arg(comun.width());
        else if (otro->geometry().intersects(con_holgura))
            cortados << QString("%1: \"%2\" touches %3 (%4 px apart)")
                            .arg(Nombre(w), texto, Nombre(otro))
                            .arg(std::max({otro->geometry().left() - texto_en_padre.right() - 1,
                                           texto_en_padre.left() - otro->geometry().right() - 1,
                                           otro->geometry().top() - texto_en_padre.bottom() - 1,
                                           texto_en_padre.top() - otro->geometry().bottom() - 1}));
    }
}

void Etiqueta(QStringList &cortados, QLabel *l)
{
    QString texto = l->text();
    // Labels that show a pixmap, or have no text, are not measured.
    if (texto.isEmpty() || !l->pixmap().isNull()) return;
    // Rich text is turned into its plain text, so tags are not counted as width. A label forced to
    // plain text keeps its markup as literal characters and is measured as it is.
    if (Qt::mightBeRichText(texto) && l->textFormat() != Qt::PlainText) {
        QTextDocument doc;
        doc.setHtml(texto);
        texto = doc.toPlainText();
    }
    // The area excludes the label's frame, through contentsRect, and its margin on every side.
    const QRect area = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
    const QFontMetrics fm = l->fontMetrics();
    if (l->wordWrap()) {
        // Each word fits a line, and all the lines fit the height.
        for (const QString &palabra : texto.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts))
            if (fm.horizontalAdvance(palabra) > area.width()) Falta(cortados, l, palabra, fm.horizontalAdvance(palabra), area.width());
        // The label's own height for its current width is compared with the height it actually
        // has.
        const int alto = l->heightForWidth(l->width());
        if (alto > l->height()) Falta(cortados, l, texto, alto, l->height(), "px of height");
        return;
    }
    // Width is checked before height, and only one shortfall is reported per label. The overlap
    // check runs only when the text fits; it uses the rectangle the text occupies under the
    // label's alignment, not the whole area.
    const QSize necesita = Extension(fm, texto);
    if (necesita.width() > area.width()) Falta(cortados, l, texto, necesita.width(), area.width());
    else if (necesita.height() > area.height()) Falta(cortados, l, texto, necesita.height(), area.height(), "px of height");
    else Tapada(cortados, l, texto, QStyle::alignedRect(l->layoutDirection(), l->alignment(), necesita, area));
}

void Boton(QStringList &cortados, QAbstractButton *b)
{
    // Buttons without text are not checked.
    if (b->text().isEmpty()) return;
    // The option mirrors the button's state, text and icon so the style computes the same content
    // rectangle it uses to draw.
    QStyleOptionButton opcion;
    opcion.initFrom(b);
    opcion.text = b->text();
    opcion.icon = b->icon();
    opcion.iconSize = b->iconSize();
    // Check boxes and radio buttons use their own content elements. Any other button that is not a
    // push button, such as a tool button, is left unchecked.
    QStyle::SubElement contenido = QStyle::SE_PushButtonContents;
    if (qobject_cast<QCheckBox *>(b)) contenido = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<QRadioButton *>(b)) contenido = QStyle::SE_RadioButtonContents;
    else if (!qobject_cast<QPushButton *>(b)) return;
    const QRect area = b->style()->subElementRect(contenido, &opcion, b);
    const QSize necesita = Extension(b->fontMetrics(), b->text());
    int ancho = area.width();
    // On a push button with an icon, the icon width plus 4 px is taken from the room for the text.
    // For example, 100 px of contents and a 16 px icon leave 80 px.
    if (contenido == QStyle::SE_PushButtonContents && !b->icon().isNull()) ancho -= b->iconSize().width() + 4;
    if (necesita.width() > ancho) Falta(cortados, b, b->text(), necesita.width(), ancho);
    else if (necesita.height() > area.height()) Falta(cortados, b, b->text(), necesita.height(), area.height(), "px of height");
}

void Marco(QStringList &cortados, QGroupBox *g)
{
    if (g->title().isEmpty()) return;
    QStyleOptionGroupBox opcion;
    opcion.initFrom(g);
    opcion.text = g->title();
    opcion.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    opcion.lineWidth = 1;
    const QRect marco = g->style()->subControlRect(QStyle::CC_GroupBox, &opcion, QStyle::SC_GroupBoxFrame, g);
    // The title needs its width plus 16 px of the frame's width; a 120 px title needs a 136 px
    // frame. Only the width is checked.
    const int necesita = Extension(g->fontMetrics(), g->title()).width() + 16;
    if (necesita > marco.width()) Falta(cortados, g, g->title(), necesita, marco.width());
}

// Every entry of a drop-down list shows whole in the list's box once chosen.
void Lista(QStringList &cortados, QComboBox *c)
{
    QStyleOptionComboBox opcion;
    opcion.initFrom(c);
    opcion.editable = c->isEditable();
    opcion.frame = c->hasFrame();
    // The field the chosen entry shows in, as the style lays it out for an editable or framed box.
    const QRect campo = c->style()->subControlRect(QStyle::CC_ComboBox, &opcion, QStyle::SC_ComboBoxEditField, c);
    // Every entry is checked, not only the current one, because any of them may be chosen.
    for (int i = 0; i < c->count(); ++i) {
        QString texto = c->itemText(i);
        while (texto.endsWith(' ')) texto.chop(1);   // blanks at the end hide nothing
        // The entry needs its width plus 2 px. For example, an 88 px entry does not fit an 89 px
        // field.
        const int necesita = c->fontMetrics().horizontalAdvance(texto) + 2;
        if (necesita > campo.width()) Falta(cortados, c, texto, necesita, campo.width());
    }
}

// Column headers and the cells of the rows the grid holds now.
void Grilla(QStringList &cortados, QTableView *t)
{
    QAbstractItemModel *modelo = t->model();
    // A grid without a model has nothing to measure.
    if (!modelo) return;
    QHeaderView *cabecera = t->horizontalHeader();
    // The header margin is added on both sides of a title.
    const int margen = t->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, cabecera);
    // A header that highlights the current cell's column draws that title in bold.
    QFont letra = cabecera->font();
    if (cabecera->highlightSections()) letra.setBold(true);
    const QFontMetrics fm(letra);
    for (int columna = 0; columna < modelo->columnCount(); ++columna) {
        // Hidden columns are skipped. A title is only measured when the header is visible and the
        // title is not empty.
        if (t->isColumnHidden(columna)) continue;
        const int ancho = t->columnWidth(columna);
        const QString titulo = modelo->headerData(columna, Qt::Horizontal, Qt::DisplayRole).toString();
        if (cabecera->isVisible() && !titulo.isEmpty()) {
            const int necesita = fm.horizontalAdvance(titulo) + 2 * margen;
            if (necesita > ancho) Falta(cortados, t, "column " + titulo, necesita, ancho);
        }
        // The widest cell of the rows in view (the grid's own measure, margins included).
        const int celdas = static_cast<QAbstractItemView *>(t)->sizeHintForColumn(columna);
        // Cells are checked even when the column has no title; the line then reads "cells of
        // column " with nothing after it.
        if (celdas > ancho) Falta(cortados, t, "cells of column " + titulo, celdas, ancho);
    }
}

void Revisa(QStringList &cortados, QWidget *w)
{
    // Each control goes to the first class it matches. Controls of any other class are not
    // checked.
    if (auto *l = qobject_cast<QLabel *>(w)) Etiqueta(cortados, l);
    else if (auto *b = qobject_cast<QAbstractButton *>(w)) Boton(cortados, b);
    else if (auto *g = qobject_cast<QGroupBox *>(w)) Marco(cortados, g);
    else if (auto *c = qobject_cast<QComboBox *>(w)) Lista(cortados, c);
    else if (auto *t = qobject_cast<QTableView *>(w)) Grilla(cortados, t);
}

// The window manager elides a title its title bar cannot hold.
void Titulo(QStringList &cortados, QWidget *ventana)
{
    // Only a top-level window with a title is checked. The width the platform reports for the
    // title is compared with the window's width.
    if (!ventana->isWindow() || ventana->windowTitle().isEmpty()) return;
    const int necesita = plataforma::Ancho_Para_Titulo(ventana->windowTitle());
    if (necesita > ventana->width()) Falta(cortados, ventana, "title " + ventana->windowTitle(), necesita, ventana->width());
}

} // namespace

// The window's title is checked first, then the window itself, then each descendant that would
// show with it. Descendants belonging to another top-level window, such as a child dialog, are
// left out. Lines follow the order findChildren returns.
QStringList Textos_Cortados(QWidget *ventana)
{
    QStringList cortados;
    Titulo(cortados, ventana);
    Revisa(cortados, ventana);
    for (QWidget *w : ventana->findChildren<QWidget *>())
        if (w->isVisibleTo(ventana) && w->window() == ventana->window()) Revisa(cortados, w);
    return cortados;
}

QStringList Teclas_Repetidas(QWidget *ventana)
{
    // Owners are gathered per key; the map orders the output by key.
    QMap<QKeySequence, QStringList> duenos;
    auto anota = [&](QWidget *w, const QString &texto) {
        // An empty sequence means the text has no "&" letter, so the control owns no key.
        const QKeySequence tecla = QKeySequence::mnemonic(texto);
        if (!tecla.isEmpty()) duenos[tecla] << QString("%1 \"%2\"").arg(Nombre(w), texto);
    };
    for (QWidget *w : ventana->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(ventana) || !w->isEnabledTo(ventana) || w->window() != ventana->window()) continue;
        if (auto *b = qobject_cast<QAbstractButton *>(w)) anota(b, b->text());
        else if (auto *g = qobject_cast<QGroupBox *>(w)) anota(g, g->title());
        else if (auto *l = qobject_cast<QLabel *>(w); l && l->buddy()) anota(l, l->text());
    }
    QStringList repetidas;
    for (auto it = duenos.cbegin(); it != duenos.cend(); ++it)
        if (it->size() > 1) repetidas << it.key().toString(QKeySequence::PortableText) + ": " + it->join(", ");
    return repetidas;
}

QStringList Botones_De_Mas(QWidget *ventana)
{
    QStringList demas;
    const bool dialogo = qobject_cast<QDialog *>(ventana) != nullptr;
    auto revisa = [&](Qt::WindowFlags banderas, const QString &quien) {
        // These flags only choose the buttons when CustomizeWindowHint is set.
        const bool propios = banderas.testFlag(Qt::CustomizeWindowHint);
        // Without CustomizeWindowHint a window's buttons are the platform's choice: all of them.
        if (!propios || banderas.testFlag(Qt::WindowMinimizeButtonHint)) demas << quien + "asks for a minimise button";
        if (!propios || banderas.testFlag(Qt::WindowMaximizeButtonHint)) demas << quien + "asks for a maximise button";
        if (!dialogo) return;
        // Any window type other than Qt::Dialog is reported for a dialog, such as a plain
        // Qt::Window.
        if ((banderas & Qt::WindowType_Mask) != Qt::Dialog) demas << quien + "is not of the dialog type";
        if (!propios || banderas.testFlag(Qt::WindowCloseButtonHint)) demas << quien + "asks for a close button";
    };
    // The widget's flags get no prefix, so lines read "asks for a minimise button". The native
    // window is checked only once it exists, and its lines carry the prefix.
    revisa(ventana->windowFlags(), QString());
    if (QWindow *nativa = ventana->windowHandle()) revisa(nativa->flags(), "its native window ");
    // A dialog passes only when its minimum and maximum sizes are equal.
    if (dialogo && ventana->minimumSize() != ventana->maximumSize())
        demas << QString("can be resized from %1x%2 to %3x%4")
                     .arg(ventana->minimumWidth())
                     .arg(ventana->minimumHeight())
                     .arg(ventana->maximumWidth())
                     .arg(ventana->maximumHeight());
    return demas;
}

QStringList Tab_No_Sale(QWidget *ventana)
{
    QStringList quedan;
    // The focus is remembered here and given back after all grids are tried.
    QWidget *antes = ventana->focusWidget();
    for (QAbstractItemView *grilla : ventana->findChildren<QAbstractItemView *>()) {
        // Skips grids that are hidden, disabled or not reachable by Tab, and grids whose top-level
        // window is not `ventana` itself.
        if (!grilla->isVisibleTo(ventana) || !grilla->isEnabledTo(ventana) || !(grilla->focusPolicy() & Qt::TabFocus) ||
            grilla->window() != ventana)
            continue;
        for (const bool atras : {false, true}) {
            // The focus is put back on the grid before each direction, so Shift+Tab starts from
            // the grid as well.
            grilla->setFocus(Qt::OtherFocusReason);
            QKeyEvent tecla(QEvent::KeyPress, atras ? Qt::Key_Backtab : Qt::Key_Tab,
                            atras ? Qt::ShiftModifier : Qt::NoModifier);
            // The event is delivered at once. If the grid uses the key itself, the focus stays on
            // it and the direction is reported.
            QApplication::sendEvent(grilla, &tecla);
            if (ventana->focusWidget() == grilla) quedan << Nombre(grilla) + (atras ? ": Shift+Tab" : ": Tab") + " stays in it";
        }
    }
    if (antes) antes->setFocus(Qt::OtherFocusReason);
    return quedan;
}

QStringList Fuera_De_Pantalla(QWidget *ventana)
{
    QStringList fuera;
    const QScreen *pantalla = ventana->screen();
    // A window with no screen gives this single line and nothing else.
    if (!pantalla) return {"no screen"};
    // The available area leaves out what the platform reserves, such as task bars.
    const QRect zona = pantalla->availableGeometry();
    auto texto = [](const QRect &r) {
        return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    // The frame geometry includes the window manager's frame, so a title bar above the screen's
    // top counts as outside.
    const QRect marco = ventana->frameGeometry();
    if (!zona.contains(marco))
        fuera << QString("the window at %1 passes the screen's free area %2").arg(texto(marco), texto(zona));
    for (QPushButton *b : ventana->findChildren<QPushButton *>()) {
        if (!b->isVisibleTo(ventana) || b->window() != ventana) continue;
        // Each button's rectangle in screen coordinates: its top-left corner mapped to global,
        // with its size. Only push buttons whose top-level window is `ventana` are checked.
        const QRect lugar(b->mapToGlobal(QPoint(0, 0)), b->size());
        if (!zona.contains(lugar))
            fuera << QString("%1 \"%2\" at %3 is off the screen %4").arg(Nombre(b), b->text(), texto(lugar), texto(zona));
    }
    return fuera;
}
