// The progress of a report being written, with "Cancelar": it shows once the writing has taken
// half a second, so a short report shows nothing. Genera_Reporte makes one for each report.
#pragma once

#include "VentanaProgreso.h"

#include <QElapsedTimer>

class ProgresoReporte : public VentanaProgreso {
public:
    explicit ProgresoReporte(QWidget *padre);

    // `hechos` of `total` rows written: the bar moves and the window takes the user's events (at
    // most every Intervalo_Eventos_ms). False once the user has cancelled.
    bool Escribiendo(long hechos, long total);

    // How often the writing lets the window take events; tests set 0 to have it at every call.
    static inline int Intervalo_Eventos_ms = 100;

private:
    QElapsedTimer desde_;
};
