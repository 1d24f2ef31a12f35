// A text box keeps its whole text selected when a mouse click gives it the focus.
#pragma once

#include <QObject>
#include <QPointer>

class QLineEdit;

// An entry box selects its whole text when it gets the focus, however the focus came. The
// keyboard leaves that selection alone, but the click that gives a box the focus would put the
// cursor where the mouse pressed, so that typed digits went in beside the old amount: once that
// click ends, the whole text is selected again. A selection the user dragged with that click
// stays, and a click into the box that already has the focus places the cursor as usual.
class SeleccionCompleta : public QObject {
public:
    // Installs the behaviour on `caja`; the object belongs to the box.
    static SeleccionCompleta *instala(QLineEdit *caja);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit SeleccionCompleta(QLineEdit *caja);

    bool porClic_ = false;   // the focus came with the mouse press now under way
};
