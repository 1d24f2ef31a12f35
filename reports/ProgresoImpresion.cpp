// The print's progress window.
#include "ProgresoImpresion.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPushButton>

ProgresoImpresion::ProgresoImpresion(QWidget *padre)
    : VentanaProgreso(padre, QStringLiteral("Imprimir"), QStringLiteral("Buscando la impresora predeterminada…"), 0)
{
    setObjectName("ProgresoImpresion");
    // Range 0..0 shows a busy bar while the printer is searched for.
    setRange(0, 0);   // busy until the sheets are counted
    show();
    // Lets the window paint before the caller blocks on the printer search.
    QApplication::processEvents();
}

bool ProgresoImpresion::Esperando()
{
    QApplication::processEvents();
    return !wasCanceled();
}

EsperaPedido ProgresoImpresion::Espera()
{
    // The lambda captures this, so it must not be called after the window is destroyed.
    return [this] { return Esperando(); };
}

bool ProgresoImpresion::Dibujando(std::size_t hechos, std::size_t total)
{
    // The first call switches from busy to a 0..1000 scale: 3 of 12 sheets gives 250, and a total
    // of 0 shows it full at 1000.
    if (maximum() == 0) {
        setLabelText(QStringLiteral("Preparando las hojas del reporte…"));
        setRange(0, 1000);
    }
    setValue(total ? static_cast<int>(hechos * 1000 / total) : 1000);
    QApplication::processEvents();
    return !wasCanceled();
}

void ProgresoImpresion::Entregando(const QString &impresora)
{
    entregando_ = true;
    setLabelText(QStringLiteral("Enviando el reporte a la impresora %1…").arg(impresora));
    setRange(0, 0);
    // From here the print cannot be cancelled; reject and closeEvent also ignore the user.
    if (auto *cancelar = findChild<QPushButton *>("cmdCancelar")) cancelar->setEnabled(false);
    QApplication::processEvents();
}

void ProgresoImpresion::reject()
{
    if (!entregando_) cancel();
}

void ProgresoImpresion::closeEvent(QCloseEvent *e)
{
    if (entregando_) {
        e->ignore();
        return;
    }
    QProgressDialog::closeEvent(e);
}
