// The report writing's progress window.
#include "ProgresoReporte.h"

#include <QApplication>

ProgresoReporte::ProgresoReporte(QWidget *padre)
    : VentanaProgreso(padre, QStringLiteral("Reporte"), QStringLiteral("Escribiendo el reporte…"), 500)
{
    setObjectName("ProgresoReporte");
    setRange(0, 1000);
    setValue(0);
}

bool ProgresoReporte::Escribiendo(long hechos, long total)
{
    // Within the interval it answers without repainting or taking events; the first call only
    // starts the timer.
    if (desde_.isValid() && desde_.elapsed() < Intervalo_Eventos_ms) return !wasCanceled();
    desde_.start();
    // hechos is clamped to total: 300 of 1200 gives 250, and a total of 0 or less gives 0.
    setValue(total > 0 ? static_cast<int>(std::min(hechos, total) * 1000 / total) : 0);
    QApplication::processEvents();
    return !wasCanceled();
}
