// The PDF-file queue.
#include "ColaImpresion.h"

#include <QFile>

DestinoImpresion ColaArchivo::Predeterminada(PedidoCola &)
{
    DestinoImpresion d;
    d.estado = DestinoImpresion::Lista;
    d.nombre = ruta_;
    return d;
}

DestinoImpresion ColaArchivo::Destino(const QString &, PedidoCola &pedido) { return Predeterminada(pedido); }

TrabajoImpresion ColaArchivo::Envia(const QString &, const DocumentoImpresion &documento, PedidoCola &)
{
    TrabajoImpresion t;
    // The old file is removed first because QFile::copy does not overwrite an existing file.
    QFile::remove(ruta_);
    QFile origen(documento.pdf);
    if (!origen.copy(ruta_)) {
        t.motivo = origen.errorString();
        return t;
    }
    // Job numbers start at 1, so the first copy already counts as accepted.
    t.id = ++trabajos_;
    return t;
}
