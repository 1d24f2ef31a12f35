// The progress window shared by the report writing and the printing.
#include "VentanaProgreso.h"

#include <QPushButton>
#include <QShortcut>

VentanaProgreso::VentanaProgreso(QWidget *padre, const QString &titulo, const QString &texto, int esperaMs)
    : QProgressDialog(padre)
{
    setWindowTitle(titulo);
    setWindowModality(Qt::ApplicationModal);
    setLabelText(texto);
    auto *cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    cancelar->setObjectName("cmdCancelar");
    setCancelButton(cancelar);
    // Replacing the stock button leaves Qt's Esc shortcut of the old one beside that of the new
    // one, and two shortcuts on one key make it do nothing. Esc reaches the dialog as a key
    // instead and goes through reject(), which a window may refuse while its work cannot stop.
    for (QShortcut *atajo : findChildren<QShortcut *>(Qt::FindDirectChildrenOnly))
        if (atajo->key() == QKeySequence(QKeySequence::Cancel)) atajo->setEnabled(false);
    setAutoClose(false);
    setAutoReset(false);
    setMinimumDuration(esperaMs);
    setMinimumWidth(360);
}

void VentanaProgreso::reject() { cancel(); }
