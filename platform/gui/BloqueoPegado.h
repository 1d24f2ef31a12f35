// Keeps text from being pasted into an entry box, whichever way the desktop offers to paste.
#pragma once

#include <QObject>

class QLineEdit;

// Shift+Insert and the right mouse button empty the clipboard, so nothing can be pasted that
// way (a context menu opened afterwards offers no Paste); the other ways Qt pastes are refused
// too: Ctrl+V and every other paste key, a context menu opened from the keyboard, the middle
// button's primary-selection paste and dropped text. A box blocked for Shift+Insert only empties
// the clipboard on that key and leaves every other way alone.
class BloqueoPegado : public QObject {
public:
    enum class Alcance { Completo, SoloShiftInsert };

    // Installs the block on `caja`; the object belongs to the box.
    static BloqueoPegado *instala(QLineEdit *caja, Alcance alcance = Alcance::Completo);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    BloqueoPegado(QLineEdit *caja, Alcance alcance);

    Alcance alcance_;
};
