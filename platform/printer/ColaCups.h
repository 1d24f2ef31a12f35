// The system's print queue through the CUPS client library.
#pragma once

#include "ColaImpresion.h"

class ColaCups : public ColaImpresion {
public:
    // The default printer and its default paper. When the service does not answer, the printer
    // is named from the user's own default or from the printer list the service leaves behind
    // (its printcap file, the default printer first); with neither, no printer is installed.
    DestinoImpresion Predeterminada() override;
    TrabajoImpresion Envia(const QString &impresora, const QString &pdf, const QString &titulo) override;
};

// The first printer of a printcap text ("name|description:options" lines, "#" comments).
QString Primera_Impresora_Printcap(const QString &texto);
