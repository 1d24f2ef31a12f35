// The Qt presenter of msgbox::show: icon, Spanish buttons, default button and title as asked,
// centred over the window the user works in.
#include "QtMsgBox.h"

#include "DialogoFijo.h"
#include "MsgBox.h"

#include <QApplication>

#include <algorithm>
#include <QGridLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QScreen>
#include <QMessageBox>
#include <QSpacerItem>
#include <QPointer>
#include <QPushButton>
#include <QWindow>

namespace msgbox {

namespace {
struct ButtonSpec {
    const char *caption;
    QMessageBox::ButtonRole role;
    int answer;
};

// The captions of the desktop's boxes in Spanish; the access keys are those of its own boxes.
// One role for all keeps them in the order the programs name them, whatever the desktop's
// order of roles; Esc is set apart.
std::vector<ButtonSpec> buttonsOf(int style)
{
    const ButtonSpec ok{"Aceptar", QMessageBox::AcceptRole, OK};
    const ButtonSpec cancel{"Cancelar", QMessageBox::AcceptRole, Cancel};
    const ButtonSpec yes{"&Sí", QMessageBox::AcceptRole, Yes};
    const ButtonSpec no{"&No", QMessageBox::AcceptRole, No};
    const ButtonSpec retry{"&Reintentar", QMessageBox::AcceptRole, Retry};
    switch (style & 0x0F) {
    case OkCancel: return {ok, cancel};
    case AbortRetryIgnore:
        return {{"&Anular", QMessageBox::AcceptRole, Abort}, retry, {"&Omitir", QMessageBox::AcceptRole, Ignore}};
    case YesNoCancel: return {yes, no, cancel};
    case YesNo: return {yes, no};
    case RetryCancel: return {retry, cancel};
    default: return {ok};
    }
}

QMessageBox::Icon iconOf(int style)
{
    switch (style & 0xF0) {
    case Critical: return QMessageBox::Critical;
    case Question: return QMessageBox::Question;
    case Exclamation: return QMessageBox::Warning;
    case Information: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

bool usable(QWidget *w)
{
    return w && w->isVisible() && !qobject_cast<QMessageBox *>(w) && w->windowType() != Qt::Popup &&
           w->windowType() != Qt::ToolTip;
}

// The last ordinary window the user activated.
QPointer<QWidget> &lastActive()
{
    static QPointer<QWidget> w;
    return w;
}

void followActivation()
{
    static bool following = false;
    if (following || !qApp) return;
    following = true;
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget *, QWidget *now) {
        if (now && usable(now->window())) lastActive() = now->window();
    });
    // A window without a control that takes the focus is activated all the same.
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp, [](QWindow *window) {
        if (!window) return;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->windowHandle() == window && usable(w)) lastActive() = w;
    });
}

// Window managers elide a title that does not fit its title bar ("Consultas po…de identidad"):
// the box is made at least as wide as its whole title in the title bar's bold font, with room
// for the bar's icon and buttons. QMessageBox fixes its own size from its layout's minimum, so the
// width goes in as a spacer under its contents.
void Ensancha_Para_Titulo(QMessageBox &box)
{
    const int necesita = plataforma::Ancho_Para_Titulo(box.windowTitle());
    auto *capa = qobject_cast<QGridLayout *>(box.layout());
    if (!capa) return;
    capa->addItem(new QSpacerItem(necesita, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), capa->rowCount(), 0, 1,
                  capa->columnCount());
}

// The widest QMessageBox makes itself on a screen `ancho` pixels wide: the whole screen up to
// 1024 pixels, else the screen less 480 pixels, never more than 1000.
int Ancho_Maximo_Caja(int ancho) { return ancho <= 1024 ? ancho : std::min(ancho - 480, 1000); }

// QMessageBox wraps every line wider than half the screen (at most 500 px), so a message whose
// own line breaks make it two lines ("…para la transferencia" / "de datos…") showed a word cut
// off on a line of its own. The text is kept as wide as its widest line, and a character more (a
// line laid out as wide as its advance wraps its last word), up to three quarters of the screen
// and to what the box leaves beside its icon at its widest: only a line wider than that wraps,
// and none is cut at the box's edge.
void Ensancha_Para_Lineas(QMessageBox &box)
{
    auto *etiqueta = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    if (!etiqueta) return;
    const QFontMetrics medida(etiqueta->font());
    int ancho = 0;
    for (const QString &linea : etiqueta->text().split(QRegularExpression(QStringLiteral("\\r\\n|\\r|\\n"))))
        ancho = std::max(ancho, medida.horizontalAdvance(linea));
    ancho += medida.averageCharWidth();
    const QScreen *pantalla = box.screen();
    if (!pantalla) return etiqueta->setMinimumWidth(ancho);
    const int pantallaAncho = pantalla->availableGeometry().width();
    etiqueta->setMinimumWidth(std::min(ancho, pantallaAncho * 3 / 4));
    // What the box's layout needs beyond that, measured with the text free to wrap as the box
    // will let it.
    QLayout *capa = box.layout();
    if (!capa) return;
    const bool envuelve = etiqueta->wordWrap();
    etiqueta->setWordWrap(true);
    capa->invalidate();
    const int sobra = capa->totalMinimumSize().width() - Ancho_Maximo_Caja(pantallaAncho);
    etiqueta->setWordWrap(envuelve);
    if (sobra > 0) etiqueta->setMinimumWidth(etiqueta->minimumWidth() - sobra);
}

int present(const std::string &text, int style, const std::string &title)
{
    QMessageBox box(iconOf(style), QString::fromStdString(title), QString::fromStdString(text), QMessageBox::NoButton,
                    ventanaDeTrabajo());
    const auto specs = buttonsOf(style);
    std::vector<QPushButton *> buttons;
    for (const auto &s : specs) buttons.push_back(box.addButton(QString::fromUtf8(s.caption), s.role));
    int which = (style & DefaultButton3) ? 2 : (style & DefaultButton2) ? 1 : 0;
    if (which < static_cast<int>(buttons.size())) box.setDefaultButton(buttons[static_cast<size_t>(which)]);
    // Esc answers Cancel, else No, else the only button; a box without one of them ignores Esc.
    QPushButton *escape = nullptr;
    for (size_t i = 0; i < specs.size(); ++i)
        if (specs[i].answer == Cancel || (specs[i].answer == No && !escape)) escape = buttons[i];
    if (!escape && specs.size() == 1) escape = buttons.front();
    box.setEscapeButton(escape);
    Ensancha_Para_Titulo(box);
    Ensancha_Para_Lineas(box);
    box.exec();
    for (size_t i = 0; i < buttons.size(); ++i)
        if (box.clickedButton() == buttons[i]) return specs[i].answer;
    return escape ? specs[static_cast<size_t>(std::find(buttons.begin(), buttons.end(), escape) - buttons.begin())].answer
                  : defaultAnswer(style);
}
} // namespace

QWidget *ventanaDeTrabajo()
{
    followActivation();
    if (QWidget *modal = QApplication::activeModalWidget(); usable(modal)) return modal;
    if (QWidget *active = QApplication::activeWindow(); usable(active)) return active;
    if (QWidget *focus = QApplication::focusWidget(); focus && usable(focus->window())) return focus->window();
    if (usable(lastActive())) return lastActive();
    return nullptr;
}

void installQtPresenter()
{
    followActivation();
    setPresenter(present);
}

} // namespace msgbox
