// Access keys of buttons: focus first, then the click; a key two controls share only moves the focus.
#include "TeclasAcceso.h"

#include "FiltroAplicacion.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QShortcutEvent>

namespace plataforma {

namespace {

class FocoAntesDelClic : public QObject {
protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() != QEvent::Shortcut) return false;
        auto *boton = qobject_cast<QAbstractButton *>(objeto);
        if (!boton) return false;
        // A button that never takes the focus (a tool button) is clicked as the platform does.
        if (boton->focusPolicy() == Qt::NoFocus || !boton->isEnabled()) return false;
        if (static_cast<QShortcutEvent *>(evento)->isAmbiguous()) {
            // Two controls of the window share the key: each press moves the focus to the next of
            // them (the shortcut map hands the key to each in turn) and presses none.
            boton->setFocus(Qt::ShortcutFocusReason);
            boton->window()->setAttribute(Qt::WA_KeyboardFocusChange);
            return true;
        }
        QPointer<QAbstractButton> vivo(boton);
        if (QApplication::focusWidget() != boton) boton->setFocus(Qt::ShortcutFocusReason);
        // The leaving control's checks ran inside setFocus; they may have kept the focus, shown
        // a box, disabled the button or closed its window.
        if (vivo && vivo->isEnabled() && vivo->isVisible() && vivo->window()->focusWidget() == vivo.data())
            vivo->click();
        return true;
    }
};

} // namespace

void Instala_Teclas_Acceso() { Instala_Filtro_Aplicacion<FocoAntesDelClic>("vekt_teclas_acceso"); }

bool Enter_Pulsa_Boton(QWidget *ventana, const QKeyEvent *evento)
{
    if (evento->key() != Qt::Key_Return && evento->key() != Qt::Key_Enter) return false;
    if (auto *boton = qobject_cast<QPushButton *>(ventana->focusWidget())) boton->click();
    return true;
}

} // namespace plataforma
