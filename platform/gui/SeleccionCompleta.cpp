// The whole text of an entry box stays selected through the first click after it got the focus.
#include "SeleccionCompleta.h"

#include <QLineEdit>
#include <QMouseEvent>

SeleccionCompleta *SeleccionCompleta::instala(QLineEdit *caja, bool alEnfocar)
{
    return new SeleccionCompleta(caja, alEnfocar);
}

SeleccionCompleta::SeleccionCompleta(QLineEdit *caja, bool alEnfocar) : QObject(caja), alEnfocar_(alEnfocar)
{
    caja->installEventFilter(this);
}

bool SeleccionCompleta::eventFilter(QObject *watched, QEvent *event)
{
    // A box being destroyed still gets its last focus-out, when it is no longer a QLineEdit but
    // only the QWidget part of one: the cast then gives null, and that event needs nothing.
    auto *caja = qobject_cast<QLineEdit *>(watched);
    if (!caja) return false;
    switch (event->type()) {
    case QEvent::FocusIn:
        primerClic_ = true;
        if (alEnfocar_) caja->selectAll();
        break;
    case QEvent::FocusOut:
    case QEvent::KeyPress:
        primerClic_ = false;
        break;
    case QEvent::MouseButtonPress:
        // Before the box handles the press, which puts the cursor under the mouse.
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            mantiene_ = primerClic_ && !caja->text().isEmpty() && caja->selectedText() == caja->text();
        break;
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton) break;
        if (mantiene_ && caja->hasFocus() && !caja->hasSelectedText()) caja->selectAll();
        mantiene_ = false;
        primerClic_ = false;
        break;
    default:
        break;
    }
    return false;
}
