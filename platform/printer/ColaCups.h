// The system's print queue through the CUPS client library.
#pragma once

#include "ColaImpresion.h"

class ColaCups : public ColaImpresion {
public:
    // The user's default printer (their own choice, else the service's) and its default paper;
    // without one, the printers installed. A service that cannot be reached or does not answer
    // is never read as a system without printers.
    DestinoImpresion Predeterminada(PedidoCola &pedido) override;
    DestinoImpresion Destino(const QString &nombre, PedidoCola &pedido) override;
    // The job carries the document's title and paper. A refused job gives the printer's own state
    // message when it has one; an accepted job on a stopped printer says so.
    TrabajoImpresion Envia(const QString &impresora, const DocumentoImpresion &documento, PedidoCola &pedido) override;
    // LPDEST, PRINTER, then the "Default" of the user's lpoptions, then the system's.
    QString Elegida_Por_El_Usuario() override;
};

// The printer of the "Default" line of an lpoptions text ("Default name[/instance] options");
// empty without one.
QString Predeterminada_Lpoptions(const QString &texto);

// The "media" option an lpoptions text gives printer `impresora` ("A4"); empty without one.
QString Papel_Lpoptions(const QString &texto, const QString &impresora);

// The PWG media name of a paper ("iso_a4_210x297mm", "na_letter_8.5x11in"); empty for none.
QByteArray Nombre_Pwg(const QPageSize &papel);
