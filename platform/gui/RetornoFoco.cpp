// The focus back to the program's own window when a modal window closes.
#include "RetornoFoco.h"

#include "FiltroAplicacion.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace plataforma {

namespace {

bool Abierta(const QWidget *w) { return w && w->isVisible() && w->windowType() != Qt::Popup; }

// The window to activate once a modal window owned by `dueno` has closed: the modal window still
// open, else the owner; null when neither is open.
QWidget *Ventana_De_Retorno(QWidget *dueno)
{
    if (QWidget *modal = QApplication::activeModalWidget(); Abierta(modal)) return modal;
    return Abierta(dueno) ? dueno : nullptr;
}

class RetornoFoco : public QObject {
protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        // A window the window manager hides (minimised) is not closing.
        if (evento->type() != QEvent::Hide || evento->spontaneous() || !objeto->isWidgetType()) return false;
        auto *ventana = static_cast<QWidget *>(objeto);
        if (!ventana->isWindow() || ventana->windowModality() == Qt::NonModal) return false;
        QPointer<QWidget> padre = ventana->parentWidget() ? ventana->parentWidget()->window() : nullptr;
        // Once the closing is over: the code after it may open the next modal window, or close
        // the one under it too, and then that one's own closing hands the focus on.
        QMetaObject::invokeMethod(
            this,
            [padre] {
                if (QWidget *destino = Ventana_De_Retorno(padre)) destino->activateWindow();
            },
            Qt::QueuedConnection);
        return false;
    }
};

} // namespace

void Instala_Retorno_Foco() { Instala_Filtro_Aplicacion<RetornoFoco>("vekt_retorno_foco"); }

} // namespace plataforma
