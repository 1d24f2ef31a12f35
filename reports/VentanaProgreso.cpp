// The progress window shared by the report writing and the printing.
#include "VentanaProgreso.h"

#include <QPushButton>

VentanaProgreso::VentanaProgreso(QWidget *padre, const QString &titulo, const QString &texto, int esperaMs)
    : QProgressDialog(padre)
{
    setWindowTitle(titulo);
    setWindowModality(Qt::ApplicationModal);
    setLabelText(texto);
    auto *cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    cancelar->setObjectName("cmdCancelar");
    setCancelButton(cancelar);
    setAutoClose(false);
    setAutoReset(false);
    setMinimumDuration(esperaMs);
    setMinimumWidth(360);
}
