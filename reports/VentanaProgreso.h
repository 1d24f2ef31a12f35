// The progress window of long report work: a modal box with its text, a bar and "Cancelar".
#pragma once

#include <QProgressDialog>

class QString;

class VentanaProgreso : public QProgressDialog {
public:
    // Titled `titulo`, saying `texto`; shown from the start, or only once the work has taken
    // `esperaMs` milliseconds (a short work shows nothing).
    VentanaProgreso(QWidget *padre, const QString &titulo, const QString &texto, int esperaMs);

protected:
    // Esc acts as "Cancelar"; a window whose work cannot be cancelled at some point overrides it.
    void reject() override;
};
