// The PDF-file queue.
#include "ColaImpresion.h"

#include <QFile>

DestinoImpresion ColaArchivo::Predeterminada()
{
    DestinoImpresion d;
    d.estado = DestinoImpresion::Lista;
    d.nombre = ruta_;
    return d;
}

TrabajoImpresion ColaArchivo::Envia(const QString &, const QString &pdf, const QString &)
{
    TrabajoImpresion t;
    QFile::remove(ruta_);
    QFile origen(pdf);
    if (!origen.copy(ruta_)) {
        t.motivo = origen.errorString();
        return t;
    }
    t.id = ++trabajos_;
    return t;
}
