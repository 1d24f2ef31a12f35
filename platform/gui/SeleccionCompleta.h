// A text box keeps its whole text selected through the first click after it got the focus.
#pragma once

#include <QObject>

class QLineEdit;

// An entry box selects its whole text when it gets the focus, however the focus came, so that
// what is typed next replaces it. A mouse click would drop that selection and put the cursor where
// the mouse pressed, so that typed digits went in beside the old amount: the first click into the
// box after it got the focus (the click that gives it the focus, or a click into the box a dialog
// opened with the focus on) keeps the whole text selected. A selection the user drags with that
// click stays; a key typed first, or any later click, places the cursor as usual.
class SeleccionCompleta : public QObject {
public:
    // Installs the behaviour on `caja`; the object belongs to the box. A window whose own focus
    // handling selects the text passes `alEnfocar` false; with true the box selects its whole
    // text itself whenever it gets the focus.
    static SeleccionCompleta *instala(QLineEdit *caja, bool alEnfocar = false);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    SeleccionCompleta(QLineEdit *caja, bool alEnfocar);

    const bool alEnfocar_;      // the box selects its text as it gets the focus

    bool primerClic_ = false;   // the box has had the focus without a key or a click since
    bool mantiene_ = false;     // the click under way keeps the whole text selected
};
