// The CUPS queue: the default destination, its default media and job submission.
#include "ColaCups.h"

#include <QByteArray>
#include <QFile>
#include <QSizeF>

#include <cups/cups.h>

#include <memory>
#include <optional>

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

// A PWG media size in hundredths of a millimetre as a page size (Letter, A4 ... when it is one).
QPageSize papelDe(int ancho, int largo)
{
    return QPageSize(QSizeF(ancho / 100.0, largo / 100.0), QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
}

std::optional<QPageSize> papelDeNombre(const char *nombre)
{
    if (!nombre || !*nombre) return std::nullopt;
    const pwg_media_t *m = pwgMediaForPWG(nombre);
    if (!m) m = pwgMediaForLegacy(nombre);
    // The service takes "letter" or "a4" for the PPD's "Letter" and "A4"; the library matches case.
    const QByteArray ppd = QByteArray(nombre).toLower();
    for (const QByteArray &forma : {QByteArray(nombre), ppd.left(1).toUpper() + ppd.mid(1), ppd.toUpper()})
        if (!m) m = pwgMediaForPPD(forma.constData());
    if (!m || m->width <= 0 || m->length <= 0) return std::nullopt;
    return papelDe(m->width, m->length);
}

// The paper the destination prints on unless told otherwise: the user's own "media" option,
// else the printer's media-default, else the size of its media-col-default.
std::optional<QPageSize> papelPredeterminado(http_t *http, cups_dest_t *destino)
{
    if (auto propio = papelDeNombre(cupsGetOption("media", destino->num_options, destino->options))) return propio;
    char local[1024];
    const char *uri = cupsGetOption("printer-uri-supported", destino->num_options, destino->options);
    if (!uri) {
        httpAssembleURIf(HTTP_URI_CODING_ALL, local, sizeof local, "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                         destino->name);
        uri = local;
    }
    ipp_t *pedido = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(pedido, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    static const char *const atributos[] = {"media-default", "media-col-default"};
    ippAddStrings(pedido, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr, atributos);
    ipp_t *respuesta = cupsDoRequest(http, pedido, "/");   // frees the request
    if (!respuesta) return std::nullopt;
    std::optional<QPageSize> papel;
    if (ipp_attribute_t *a = ippFindAttribute(respuesta, "media-default", IPP_TAG_ZERO))
        papel = papelDeNombre(ippGetString(a, 0, nullptr));
    if (!papel) {
        ipp_attribute_t *col = ippFindAttribute(respuesta, "media-col-default", IPP_TAG_BEGIN_COLLECTION);
        ipp_t *coleccion = col ? ippGetCollection(col, 0) : nullptr;
        ipp_attribute_t *medida = coleccion ? ippFindAttribute(coleccion, "media-size", IPP_TAG_BEGIN_COLLECTION) : nullptr;
        ipp_t *tamano = medida ? ippGetCollection(medida, 0) : nullptr;
        ipp_attribute_t *x = tamano ? ippFindAttribute(tamano, "x-dimension", IPP_TAG_INTEGER) : nullptr;
        ipp_attribute_t *y = tamano ? ippFindAttribute(tamano, "y-dimension", IPP_TAG_INTEGER) : nullptr;
        if (x && y && ippGetInteger(x, 0) > 0 && ippGetInteger(y, 0) > 0)
            papel = papelDe(ippGetInteger(x, 0), ippGetInteger(y, 0));
    }
    ippDelete(respuesta);
    return papel;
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
        d.nombre = impresoraSinServicio();
        d.estado = d.nombre.isEmpty() ? DestinoImpresion::SinImpresora : DestinoImpresion::SinServicio;
        return d;
    }
    const char *nombre = cupsGetDefault2(http.get());
    cups_dest_t *destino = nombre ? cupsGetNamedDest(http.get(), nombre, nullptr) : nullptr;
    if (!destino) return d;
    d.estado = DestinoImpresion::Lista;
    d.nombre = QString::fromUtf8(destino->name);
    if (const auto papel = papelPredeterminado(http.get(), destino)) d.papel = *papel;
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
