// Applies a typed-character filter to a line edit, as the key handlers of the entry boxes do.
#pragma once

#include "Utilitario.h"

#include <QObject>

class QLineEdit;

// Every character typed into the box (by key or through an input method) passes the
// filter: a dropped character never reaches the box, a converted one arrives converted,
// with the box's own rules (selection, maximum length, textEdited) applied to it.
// Editing and navigation keys (Backspace, Enter, Escape, Tab, arrows) and shortcuts with
// Ctrl are not filtered.
class FiltroTeclas : public QObject {
public:
    // Installs `filtro` on `box`; the object belongs to the box.
    static FiltroTeclas *instala(QLineEdit *box, FiltroTecla filtro);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    FiltroTeclas(QLineEdit *box, FiltroTecla filtro);
    QString filtra(const QString &texto) const;

    FiltroTecla filtro_;
    bool reenviando_ = false;
};
