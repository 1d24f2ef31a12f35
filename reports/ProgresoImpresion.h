// The progress of a print: the sheets being drawn, with "Cancelar", then the hand-over to the
// print queue. A modal window, so nothing else of the program is started meanwhile.
//
// Use: `ProgresoImpresion progreso(padre); auto impresora = Impresora::Predeterminada(&d, progreso.Espera());`
//      then `reportes::Interpreta_Impresion(registros, rango, *impresora, &progreso)`.
#pragma once

#include "Interprete.h"
#include "PedidoAcotado.h"
#include "VentanaProgreso.h"

class ProgresoImpresion : public VentanaProgreso, public reportes::SeguimientoImpresion {
public:
    explicit ProgresoImpresion(QWidget *padre);

    bool Dibujando(std::size_t hechos, std::size_t total) override;
    void Entregando(const QString &impresora) override;
    bool Esperando() override;
    // The wait while the queue looks for the default printer, which the user may give up.
    EsperaPedido Espera();

protected:
    // Esc and the window's close act as "Cancelar" only while the print can still be cancelled.
    void reject() override;
    void closeEvent(QCloseEvent *e) override;

private:
    bool entregando_ = false;
};
