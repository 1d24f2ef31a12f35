// Keeps text from being pasted into an entry box.
#include "BloqueoPegado.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace {

void Vacia_Portapapeles() { QGuiApplication::clipboard()->clear(QClipboard::Clipboard); }

} // namespace

BloqueoPegado *BloqueoPegado::instala(QLineEdit *caja, Alcance alcance) { return new BloqueoPegado(caja, alcance); }

BloqueoPegado::BloqueoPegado(QLineEdit *caja, Alcance alcance) : QObject(caja), alcance_(alcance)
{
    if (alcance_ == Alcance::Completo) caja->setAcceptDrops(false);
    caja->installEventFilter(this);
}

bool BloqueoPegado::eventFilter(QObject *watched, QEvent *event)
{
    if (alcance_ == Alcance::SoloShiftInsert) {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
            auto *tecla = static_cast<QKeyEvent *>(event);
            if (tecla->key() == Qt::Key_Insert && tecla->modifiers() == Qt::ShiftModifier) Vacia_Portapapeles();
        }
        return false;
    }
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride: {
        auto *tecla = static_cast<QKeyEvent *>(event);
        if (tecla->key() == Qt::Key_Insert && tecla->modifiers() == Qt::ShiftModifier) Vacia_Portapapeles();
        if (tecla->matches(QKeySequence::Paste)) {
            event->accept();   // taken here: no shortcut of the window sees it either
            return true;
        }
        return false;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease: {
        auto *raton = static_cast<QMouseEvent *>(event);
        if (raton->button() == Qt::RightButton && event->type() == QEvent::MouseButtonPress) Vacia_Portapapeles();
        // The middle button pastes the primary selection on X11.
        return raton->button() == Qt::MiddleButton;
    }
    case QEvent::ContextMenu:
        // Also when the menu is opened from the keyboard, not only by the right button.
        Vacia_Portapapeles();
        return false;
    default:
        return false;
    }
}
