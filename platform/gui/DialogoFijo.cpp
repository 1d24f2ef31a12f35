// Fixed dialogs: window type and hints set as each dialog is shown.
#include "DialogoFijo.h"

#include "FiltroAplicacion.h"
#include "QtMsgBox.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMessageBox>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <limits>

namespace plataforma {

namespace {

// The close button does what Esc does: only a message box that Esc answers has it.
bool Con_Cierre(const QDialog *dialogo)
{
    const auto *caja = qobject_cast<const QMessageBox *>(dialogo);
    return caja && caja->escapeButton();
}

void Fija(QDialog *dialogo)
{
    const Qt::WindowFlags banderas =
        Banderas_Dialogo_Fijo(Con_Cierre(dialogo)) | (dialogo->windowFlags() & Qt::WindowStaysOnTopHint);
    if (dialogo->windowFlags() != banderas) {
        // The native window exists by now and is not yet mapped: it takes the new hints directly,
        // where setWindowFlags would make it again.
        dialogo->overrideWindowFlags(banderas);
        if (QWindow *ventana = dialogo->windowHandle()) ventana->setFlags(banderas);
    }
    if (dialogo->minimumSize() != dialogo->maximumSize()) dialogo->setFixedSize(dialogo->size());
}

class DialogosFijos : public QObject {
protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::Show && objeto->isWidgetType()) {
            auto *dialogo = qobject_cast<QDialog *>(objeto);
            if (dialogo && dialogo->isWindow()) Fija(dialogo);
        }
        return false;
    }
};

int Marco_De(const QWidget *ventana) { return ventana->frameGeometry().width() - ventana->width(); }

int Marco_Lateral(const QWidget *ventana)
{
    if (ventana->isVisible()) return Marco_De(ventana);
    // Before its first showing a window has no frame yet: the window manager gives it that of the
    // others.
    for (const QWidget *otra : QApplication::topLevelWidgets())
        if (otra->isVisible() && Marco_De(otra) > 0) return Marco_De(otra);
    return Marco_Lateral_Usual;
}

// A shown window that passes the right edge of its screen's free area moves left until it is whole.
void Entra_En_Pantalla(QWidget *ventana)
{
    const QScreen *pantalla = ventana->screen();
    if (!pantalla) return;
    const QRect zona = pantalla->availableGeometry();
    const int sobra = ventana->frameGeometry().right() - zona.right();
    if (sobra > 0) ventana->move(std::max(zona.left(), ventana->x() - sobra), ventana->y());
}

} // namespace

Qt::WindowFlags Banderas_Dialogo_Fijo(bool conCierre)
{
    Qt::WindowFlags banderas = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (conCierre) banderas |= Qt::WindowCloseButtonHint;
    return banderas;
}

void Instala_Dialogos_Fijos() { Instala_Filtro_Aplicacion<DialogosFijos>("vekt_dialogos_fijos"); }

int Ancho_Para_Titulo(const QString &titulo)
{
    QFont negrita = QApplication::font();
    negrita.setBold(true);
    return QFontMetrics(negrita).horizontalAdvance(titulo) + msgbox::Holgura_Titulo;
}

int Falta_Para_Titulo(const QWidget *ventana) { return Ancho_Para_Titulo(ventana->windowTitle()) - ventana->width(); }

void Ensancha(QWidget *ventana, int falta, std::initializer_list<QWidget *> estirar,
              std::initializer_list<QWidget *> mover)
{
    if (falta > 0) Cambia_Ancho(ventana, falta, estirar, mover);
}

int Ancho_Maximo(const QWidget *ventana)
{
    const QScreen *pantalla = ventana->screen();
    if (!pantalla) return std::numeric_limits<int>::max();
    return pantalla->availableGeometry().width() - Marco_Lateral(ventana);
}

void Cambia_Ancho(QWidget *ventana, int cambio, std::initializer_list<QWidget *> estirar,
                  std::initializer_list<QWidget *> mover)
{
    if (cambio > 0) cambio = std::max(0, std::min(cambio, Ancho_Maximo(ventana) - ventana->width()));
    if (cambio == 0) return;
    for (QWidget *w : estirar) w->resize(w->width() + cambio, w->height());
    for (QWidget *w : mover) w->move(w->x() + cambio, w->y());
    ventana->setFixedSize(ventana->width() + cambio, ventana->height());
    if (ventana->isVisible()) Entra_En_Pantalla(ventana);
}

} // namespace plataforma
