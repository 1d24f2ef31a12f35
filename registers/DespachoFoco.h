// The focus handlers of an entry dialog: GotFocus and LostFocus of its controls.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

// GotFocus runs when a control becomes the window's active control and LostFocus when it stops
// being it. Switching to another window (a message box, a picker, a drop-down list) is neither:
// the control stays active. While a handler runs, the focus changes it causes (putting the
// focus back, a box it shows) do not run handlers; when it ends, the control then holding the
// focus gets its GotFocus.
class DespachoFoco : public QObject {
public:
    using Manejador = std::function<void(QWidget *control)>;

    DespachoFoco(QObject *parent, Manejador entra, Manejador sale);

    // Routes the control's focus events to the handlers.
    void vigila(QWidget *control);

    // Marks a handler as running; a handler called directly takes one too.
    class EnManejador {
    public:
        explicit EnManejador(DespachoFoco &despacho);
        ~EnManejador();
        EnManejador(const EnManejador &) = delete;
        EnManejador &operator=(const EnManejador &) = delete;

    private:
        DespachoFoco &despacho_;
    };

    // Runs a change that hides or disables the focused control. The platform passes the focus
    // on by itself then; the user did not move it, so no handler runs, and the handlers start
    // afresh from the next control the focus is given to.
    void sinEventos(const std::function<void()> &cambio);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void activa(QWidget *control);
    void despachaPendiente();

    Manejador entra_;
    Manejador sale_;
    QList<QWidget *> vigilados_;
    QPointer<QWidget> activo_;
    int manejadores_ = 0;
    int silencio_ = 0;
};
