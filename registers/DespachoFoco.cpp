// The focus handlers of an entry dialog.
#include "DespachoFoco.h"

#include <QApplication>
#include <QFocusEvent>
#include <QWidget>

DespachoFoco::DespachoFoco(QObject *parent, Manejador entra, Manejador sale)
    : QObject(parent), entra_(std::move(entra)), sale_(std::move(sale))
{
}

void DespachoFoco::vigila(QWidget *control)
{
    control->installEventFilter(this);
    vigilados_.append(control);
}

DespachoFoco::EnManejador::EnManejador(DespachoFoco &despacho) : despacho_(despacho) { ++despacho_.manejadores_; }

DespachoFoco::EnManejador::~EnManejador()
{
    if (--despacho_.manejadores_ == 0) despacho_.despachaPendiente();
}

void DespachoFoco::sinEventos(const std::function<void()> &cambio)
{
    QWidget *antes = QApplication::focusWidget();
    ++silencio_;
    cambio();
    --silencio_;
    if (QApplication::focusWidget() != antes) activo_ = nullptr;
}

bool DespachoFoco::eventFilter(QObject *watched, QEvent *event)
{
    if ((event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut) || silencio_ > 0) return false;
    auto *control = static_cast<QWidget *>(watched);
    const auto motivo = static_cast<QFocusEvent *>(event)->reason();
    // The control handles the event first (a text box drops its selection when it loses the
    // focus), so that what the handlers do to it stays.
    watched->event(event);
    if (event->type() == QEvent::FocusIn) {
        // Not when back from the control's own drop-down list; a change that a running
        // handler made is dispatched when that handler ends.
        if (motivo != Qt::PopupFocusReason && manejadores_ == 0) activa(control);
        return true;
    }
    const bool otraVentana = motivo == Qt::ActiveWindowFocusReason || motivo == Qt::PopupFocusReason;
    if (!otraVentana && control == activo_) {
        activo_ = nullptr;
        EnManejador manejador(*this);
        sale_(control);
    }
    return true;
}

void DespachoFoco::activa(QWidget *control)
{
    if (control == activo_) return;
    if (QWidget *anterior = activo_) {
        // The focus moved while the window was not the active one: the LostFocus it missed.
        // When it ends, the control then holding the focus gets its GotFocus.
        activo_ = nullptr;
        EnManejador manejador(*this);
        sale_(anterior);
        return;
    }
    activo_ = control;
    EnManejador manejador(*this);
    entra_(control);
}

void DespachoFoco::despachaPendiente()
{
    QWidget *foco = QApplication::focusWidget();
    if (foco && foco != activo_ && vigilados_.contains(foco)) activa(foco);
}
