// The whole text of an entry box stays selected after the click that gave it the focus.
#include "SeleccionCompleta.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QMouseEvent>

SeleccionCompleta *SeleccionCompleta::instala(QLineEdit *caja) { return new SeleccionCompleta(caja); }

SeleccionCompleta::SeleccionCompleta(QLineEdit *caja) : QObject(caja) { caja->installEventFilter(this); }

bool SeleccionCompleta::eventFilter(QObject *watched, QEvent *event)
{
    auto *caja = static_cast<QLineEdit *>(watched);
    switch (event->type()) {
    case QEvent::FocusIn:
        porClic_ = static_cast<QFocusEvent *>(event)->reason() == Qt::MouseFocusReason;
        break;
    case QEvent::FocusOut:
        porClic_ = false;
        break;
    case QEvent::MouseButtonRelease:
        // The box has handled the press (the cursor went to the mouse) and not yet the release.
        if (porClic_ && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton && caja->hasFocus() &&
            !caja->hasSelectedText())
            caja->selectAll();
        porClic_ = false;
        break;
    default:
        break;
    }
    return false;
}
