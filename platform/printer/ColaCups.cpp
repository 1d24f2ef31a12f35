// The CUPS queue: the default destination, its default media and job submission.
#include "ColaCups.h"

#include <QFile>
#include <QSizeF>

#include <cups/cups.h>

#include <memory>

namespace {

struct CierraHttp {
    void operator()(http_t *h) const { httpClose(h); }
};
using Conexion = std::unique_ptr<http_t, CierraHttp>;

// A connection to the print service, or null when it does not answer.
Conexion conecta()
{
    return Conexion(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 5000, nullptr));
}

QString ultimoError() { return QString::fromUtf8(cupsLastErrorString()); }

// The printer the user would print on while the service is down.
QString impresoraSinServicio()
{
    // Without a connection this reads only the user's own settings (LPDEST, PRINTER, lpoptions).
    if (const char *propia = cupsGetDefault2(CUPS_HTTP_DEFAULT)) return QString::fromUtf8(propia);
    for (const char *ruta : {"/run/cups/printcap", "/var/run/cups/printcap", "/etc/printcap"}) {
        QFile f(QString::fromLatin1(ruta));
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QString nombre = Primera_Impresora_Printcap(QString::fromUtf8(f.readAll()));
        if (!nombre.isEmpty()) return nombre;
    }
    return {};
}

} // namespace

QString Primera_Impresora_Printcap(const QString &texto)
{
    for (const QString &linea : texto.split('\n')) {
        const QString l = linea.trimmed();
        if (l.isEmpty() || l.startsWith('#')) continue;
        qsizetype fin = l.size();
        for (QChar c : {QChar('|'), QChar(':')})
            if (const qsizetype i = l.indexOf(c); i >= 0 && i < fin) fin = i;
        return l.left(fin).trimmed();
    }
    return {};
}

DestinoImpresion ColaCups::Predeterminada()
{
    DestinoImpresion d;
    Conexion http = conecta();
    if (!http) {
        d.motivo = ultimoError();
        d.nombre = impresoraSinServicio();
        d.estado = d.nombre.isEmpty() ? DestinoImpresion::SinImpresora : DestinoImpresion::SinServicio;
        return d;
    }
    const char *nombre = cupsGetDefault2(http.get());
    cups_dest_t *destino = nombre ? cupsGetNamedDest(http.get(), nombre, nullptr) : nullptr;
    if (!destino) {
        d.motivo = ultimoError();
        return d;
    }
    d.estado = DestinoImpresion::Lista;
    d.nombre = QString::fromUtf8(destino->name);
    if (cups_dinfo_t *info = cupsCopyDestInfo(http.get(), destino)) {
        cups_size_t medida;
        if (cupsGetDestMediaDefault(http.get(), destino, info, 0, &medida) && medida.width > 0 && medida.length > 0)
            d.papel = QPageSize(QSizeF(medida.width / 100.0, medida.length / 100.0), QPageSize::Millimeter, QString(),
                                QPageSize::FuzzyMatch);   // hundredths of a millimetre
        cupsFreeDestInfo(info);
    }
    cupsFreeDests(1, destino);
    return d;
}

TrabajoImpresion ColaCups::Envia(const QString &impresora, const QString &pdf, const QString &titulo)
{
    TrabajoImpresion t;
    Conexion http = conecta();
    if (!http) {
        t.sinServicio = true;
        t.motivo = ultimoError();
        return t;
    }
    // Creates the job, sends the document and closes it; 0 when any step fails (the job is then cancelled).
    t.id = cupsPrintFile2(http.get(), impresora.toUtf8().constData(), QFile::encodeName(pdf).constData(),
                          titulo.toUtf8().constData(), 0, nullptr);
    if (!t.aceptado()) {
        t.motivo = ultimoError();
        t.sinServicio = cupsLastError() == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE || !conecta();
    }
    return t;
}

ColaImpresion &ColaImpresion::Sistema()
{
    static ColaCups cola;
    return cola;
}
