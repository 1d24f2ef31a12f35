// The CUPS queue: the default destination, its default media, job submission and the printer's state.
#include "ColaCups.h"

#include "TextosCups.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSizeF>

#include <cups/cups.h>

#include <initializer_list>
#include <memory>
#include <vector>
#include <optional>

namespace {

struct CierraHttp {
    void operator()(http_t *h) const { httpClose(h); }
};
using Conexion = std::unique_ptr<http_t, CierraHttp>;

// libcups asks this each time a wait on the service has lasted a quarter of a second: the
// request goes on waiting until its caller abandons it.
int sigueEsperando(http_t *, void *pedido) { return static_cast<PedidoCola *>(pedido)->Abandonado() ? 0 : 1; }

// A connection to the print service, or null when it cannot be reached. Every wait on it ends
// once `pedido` is abandoned, so a service that accepts and never answers cannot hold the thread.
// It is a blocking connection: on a non-blocking one the library calls the timeout callback
// without waiting at all, over and over.
Conexion conecta(PedidoCola &pedido)
{
    Conexion http(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 3000, nullptr));
    if (http) httpSetTimeout(http.get(), 0.25, sigueEsperando, &pedido);
    return http;
}

// Why the last request failed, in Spanish: the service's own status text is English.
QString ultimoError() { return Texto_Estado_Ipp(cupsLastError()); }

QByteArray uriDe(const char *impresora)
{
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                     impresora);
    return uri;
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

// The paper of a printer's attributes: its media-default, else the size of its media-col-default.
std::optional<QPageSize> papelDeAtributos(ipp_t *atributos)
{
    std::optional<QPageSize> papel;
    if (ipp_attribute_t *a = ippFindAttribute(atributos, "media-default", IPP_TAG_ZERO))
        papel = papelDeNombre(ippGetString(a, 0, nullptr));
    if (!papel) {
        ipp_attribute_t *col = ippFindAttribute(atributos, "media-col-default", IPP_TAG_BEGIN_COLLECTION);
        ipp_t *coleccion = col ? ippGetCollection(col, 0) : nullptr;
        ipp_attribute_t *medida = coleccion ? ippFindAttribute(coleccion, "media-size", IPP_TAG_BEGIN_COLLECTION) : nullptr;
        ipp_t *tamano = medida ? ippGetCollection(medida, 0) : nullptr;
        ipp_attribute_t *x = tamano ? ippFindAttribute(tamano, "x-dimension", IPP_TAG_INTEGER) : nullptr;
        ipp_attribute_t *y = tamano ? ippFindAttribute(tamano, "y-dimension", IPP_TAG_INTEGER) : nullptr;
        if (x && y && ippGetInteger(x, 0) > 0 && ippGetInteger(y, 0) > 0)
            papel = papelDe(ippGetInteger(x, 0), ippGetInteger(y, 0));
    }
    return papel;
}

// The attributes of printer (or class) `impresora`; null when it does not exist or the service
// did not answer (cupsLastError() tells which). The library's cupsGetNamedDest is not used: it
// opens connections of its own, which would wait on a silent service for a minute.
ipp_t *atributosDe(http_t *http, const QByteArray &impresora, std::initializer_list<const char *> nombres)
{
    const std::vector<const char *> lista(nombres);
    for (const char *ruta : {"/printers/%s", "/classes/%s"}) {
        char uri[HTTP_MAX_URI];
        httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), ruta,
                         impresora.constData());
        ipp_t *pedido = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
        ippAddString(pedido, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
        ippAddStrings(pedido, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", static_cast<int>(lista.size()),
                      nullptr, lista.data());
        ipp_t *respuesta = cupsDoRequest(http, pedido, "/");   // frees the request
        if (respuesta && cupsLastError() <= IPP_STATUS_OK_CONFLICTING) return respuesta;
        ippDelete(respuesta);
        if (cupsLastError() != IPP_STATUS_ERROR_NOT_FOUND) return nullptr;
    }
    return nullptr;
}

// The printers and classes the service has, in its order; nullopt when it did not answer.
std::optional<QStringList> impresorasInstaladas(http_t *http)
{
    ipp_t *pedido = ippNewRequest(IPP_OP_CUPS_GET_PRINTERS);
    ippAddString(pedido, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "printer-name");
    ipp_t *respuesta = cupsDoRequest(http, pedido, "/");
    QStringList nombres;
    if (!respuesta) {
        // The service answers "not found" when it has no printer at all.
        if (cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND) return nombres;
        return std::nullopt;
    }
    const ipp_status_t estado = static_cast<ipp_status_t>(ippGetStatusCode(respuesta));
    for (ipp_attribute_t *a = ippFindAttribute(respuesta, "printer-name", IPP_TAG_NAME); a;
         a = ippFindNextAttribute(respuesta, "printer-name", IPP_TAG_NAME))
        nombres << QString::fromUtf8(ippGetString(a, 0, nullptr));
    ippDelete(respuesta);
    if (estado > IPP_STATUS_OK_EVENTS_COMPLETE && estado != IPP_STATUS_ERROR_NOT_FOUND) return std::nullopt;
    return nombres;
}

// The service's own default printer; empty without one, nullopt when it did not answer.
std::optional<QString> predeterminadaDelServicio(http_t *http)
{
    ipp_t *pedido = ippNewRequest(IPP_OP_CUPS_GET_DEFAULT);
    ippAddString(pedido, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "printer-name");
    ipp_t *respuesta = cupsDoRequest(http, pedido, "/");
    if (!respuesta) {
        if (cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND) return QString();
        return std::nullopt;
    }
    QString nombre;
    if (ipp_attribute_t *a = ippFindAttribute(respuesta, "printer-name", IPP_TAG_NAME))
        nombre = QString::fromUtf8(ippGetString(a, 0, nullptr));
    ippDelete(respuesta);
    return nombre;
}

// Creates the job on our own connection (the library's cupsCreateJob opens connections of its
// own, which would wait on a silent service for a minute); 0 when the queue refuses it.
int creaTrabajo(http_t *http, const QByteArray &impresora, const DocumentoImpresion &documento)
{
    ipp_t *pedido = ippNewRequest(IPP_OP_CREATE_JOB);
    ippAddString(pedido, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uriDe(impresora.constData()).constData());
    ippAddString(pedido, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddString(pedido, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, documento.titulo.toUtf8().constData());
    // The paper the sheets were drawn on, so the service does not fit them to another one.
    if (const QByteArray media = Nombre_Pwg(documento.papel); !media.isEmpty())
        ippAddString(pedido, IPP_TAG_JOB, IPP_TAG_KEYWORD, "media", nullptr, media.constData());
    const QByteArray recurso = "/printers/" + impresora;
    ipp_t *respuesta = cupsDoRequest(http, pedido, recurso.constData());
    if (!respuesta) return 0;
    int id = 0;
    if (cupsLastError() <= IPP_STATUS_OK_CONFLICTING)
        if (ipp_attribute_t *a = ippFindAttribute(respuesta, "job-id", IPP_TAG_INTEGER)) id = ippGetInteger(a, 0);
    ippDelete(respuesta);
    return id;
}

// What the queue says of a printer: stopped or not, taking jobs or not, and its state message.
struct EstadoImpresora {
    bool detenida = false;
    bool aceptaTrabajos = true;
    QString mensaje;
};

std::optional<EstadoImpresora> estadoDe(http_t *http, const QByteArray &impresora)
{
    ipp_t *respuesta = atributosDe(http, impresora, {"printer-state", "printer-state-message", "printer-is-accepting-jobs"});
    if (!respuesta) return std::nullopt;
    EstadoImpresora e;
    if (ipp_attribute_t *a = ippFindAttribute(respuesta, "printer-state", IPP_TAG_ENUM))
        e.detenida = ippGetInteger(a, 0) == IPP_PSTATE_STOPPED;
    if (ipp_attribute_t *a = ippFindAttribute(respuesta, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN))
        e.aceptaTrabajos = ippGetBoolean(a, 0);
    if (ipp_attribute_t *a = ippFindAttribute(respuesta, "printer-state-message", IPP_TAG_TEXT))
        e.mensaje = QString::fromUtf8(ippGetString(a, 0, nullptr)).trimmed();
    ippDelete(respuesta);
    return e;
}

// Sends the PDF file as the one document of job `id`, a piece at a time, each piece a step of
// the request. False when the file cannot be read or the service stops taking it.
bool entregaDocumento(http_t *http, const QByteArray &impresora, int id, const DocumentoImpresion &documento,
                      PedidoCola &pedido, QString &motivo)
{
    QFile archivo(documento.pdf);
    if (!archivo.open(QIODevice::ReadOnly)) {
        motivo = QStringLiteral("no se pudo leer el documento preparado");
        return false;
    }
    if (cupsStartDocument(http, impresora.constData(), id, documento.titulo.toUtf8().constData(), CUPS_FORMAT_PDF,
                          1) != HTTP_STATUS_CONTINUE)
        return false;
    pedido.Avanza();
    QByteArray trozo(64 * 1024, '\0');
    for (;;) {
        const qint64 leidos = archivo.read(trozo.data(), trozo.size());
        if (leidos < 0) {
            motivo = QStringLiteral("no se pudo leer el documento preparado");
            cupsFinishDocument(http, impresora.constData());
            return false;
        }
        if (leidos == 0) break;
        if (cupsWriteRequestData(http, trozo.constData(), static_cast<size_t>(leidos)) != HTTP_STATUS_CONTINUE)
            return false;
        pedido.Avanza();
    }
    return cupsFinishDocument(http, impresora.constData()) == IPP_STATUS_OK;
}

QString leeArchivo(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The lpoptions files that apply, the system's first: a setting of the user's own file wins.
QStringList lpoptions()
{
    const QString raiz = qEnvironmentVariable("CUPS_SERVERROOT", QStringLiteral("/etc/cups"));
    return {leeArchivo(QDir(raiz).filePath(QStringLiteral("lpoptions"))),
            leeArchivo(QDir::home().filePath(QStringLiteral(".cups/lpoptions")))};
}

// The words of the lpoptions lines ("Dest name[/instance] options", "Default ..."), keyword first.
QList<QStringList> lineasLpoptions(const QString &texto)
{
    QList<QStringList> lineas;
    for (const QString &linea : texto.split('\n')) {
        const QStringList partes = linea.simplified().split(' ', Qt::SkipEmptyParts);
        if (partes.size() >= 2 && (partes[0].compare(QLatin1String("Default"), Qt::CaseInsensitive) == 0 ||
                                   partes[0].compare(QLatin1String("Dest"), Qt::CaseInsensitive) == 0))
            lineas << partes;
    }
    return lineas;
}

} // namespace

QString Predeterminada_Lpoptions(const QString &texto)
{
    QString nombre;
    // A later "Default" line replaces an earlier one, as the library reads the file.
    for (const QStringList &l : lineasLpoptions(texto))
        if (l[0].compare(QLatin1String("Default"), Qt::CaseInsensitive) == 0) nombre = l[1].section('/', 0, 0);
    return nombre;
}

QString Papel_Lpoptions(const QString &texto, const QString &impresora)
{
    QString papel;
    for (const QStringList &l : lineasLpoptions(texto)) {
        if (l[1] != impresora) continue;   // the printer itself, not one of its instances
        cups_option_t *opciones = nullptr;
        const int n = cupsParseOptions(l.mid(2).join(' ').toUtf8().constData(), 0, &opciones);
        if (const char *media = cupsGetOption("media", n, opciones)) papel = QString::fromUtf8(media);
        cupsFreeOptions(n, opciones);
    }
    return papel;
}

QByteArray Nombre_Pwg(const QPageSize &papel)
{
    if (!papel.isValid()) return {};
    const QSizeF mm = papel.size(QPageSize::Millimeter);
    const int ancho = qRound(qMin(mm.width(), mm.height()) * 100), largo = qRound(qMax(mm.width(), mm.height()) * 100);
    const pwg_media_t *m = pwgMediaForSize(ancho, largo);
    return m && m->pwg ? QByteArray(m->pwg) : QByteArray();
}

namespace {

// The printer the user chose for themselves and where the choice was read: an environment
// variable, else lpoptions (empty `variable`).
struct EleccionUsuario {
    QString nombre;
    QString variable;
};

// `sin`: the choice as it would be without that variable (the user removed it).
EleccionUsuario eleccionDelUsuario(const QString &sin = {})
{
    for (const char *variable : {"LPDEST", "PRINTER"}) {
        if (sin == QLatin1String(variable)) continue;
        const QString valor = qEnvironmentVariable(variable).trimmed();
        if (!valor.isEmpty() && !(qstrcmp(variable, "PRINTER") == 0 && valor == QLatin1String("lp")))
            return {valor.section('/', 0, 0), QString::fromLatin1(variable)};
    }
    EleccionUsuario eleccion;
    for (const QString &texto : lpoptions())
        if (const QString n = Predeterminada_Lpoptions(texto); !n.isEmpty()) eleccion.nombre = n;
    return eleccion;
}

} // namespace

QString ColaCups::Elegida_Por_El_Usuario() { return eleccionDelUsuario().nombre; }

namespace {

DestinoImpresion sinServicio(const QString &nombre)
{
    DestinoImpresion d;
    d.estado = DestinoImpresion::SinServicio;
    d.nombre = nombre;
    return d;
}

} // namespace

DestinoImpresion ColaCups::Predeterminada(PedidoCola &pedido)
{
    Conexion http = conecta(pedido);
    if (!http) return sinServicio(Elegida_Por_El_Usuario());
    // The user's own choice (environment, lpoptions), else the service's default.
    const EleccionUsuario eleccion = eleccionDelUsuario();
    const QString &elegida = eleccion.nombre;
    QString nombre = elegida;
    if (nombre.isEmpty()) {
        const std::optional<QString> delServicio = predeterminadaDelServicio(http.get());
        if (!delServicio) return sinServicio({});
        nombre = *delServicio;
    }
    bool noExiste = false;
    if (!nombre.isEmpty()) {
        DestinoImpresion d = Destino(nombre, pedido);
        if (d.estado != DestinoImpresion::SinImpresora) return d;
        // The printer the user chose is not there (deleted, or a name mistyped): the user is told
        // so, never sent to another printer. The service's own default deleted since it was
        // chosen counts as no default.
        noExiste = !elegida.isEmpty();
    }
    pedido.Avanza();
    const std::optional<QStringList> impresoras = impresorasInstaladas(http.get());
    DestinoImpresion d;
    if (noExiste) {
        d.estado = DestinoImpresion::NoExiste;
        d.nombre = elegida;
        d.variable = eleccion.variable;
        d.impresoras = impresoras.value_or(QStringList());
        // LPDEST hides PRINTER: without it, the print goes to PRINTER's printer, not to the
        // desktop's default.
        if (!d.variable.isEmpty())
            if (const EleccionUsuario luego = eleccionDelUsuario(d.variable); !luego.variable.isEmpty()) {
                d.siguiente = luego.nombre;
                d.variableSiguiente = luego.variable;
            }
        return d;
    }
    if (!impresoras) return sinServicio(elegida);
    d.estado = DestinoImpresion::SinPredeterminada;
    d.impresoras = *impresoras;
    return d;
}

DestinoImpresion ColaCups::Destino(const QString &nombre, PedidoCola &pedido)
{
    Conexion http = conecta(pedido);
    if (!http) return sinServicio(nombre);
    ipp_t *atributos = atributosDe(http.get(), nombre.toUtf8(), {"printer-name", "media-default", "media-col-default"});
    if (!atributos) {
        // Gone since it was chosen, or the service stopped answering.
        if (cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND && !pedido.Abandonado()) return {};
        return sinServicio(nombre);
    }
    pedido.Avanza();
    DestinoImpresion d;
    d.estado = DestinoImpresion::Lista;
    d.nombre = nombre;
    // The paper the user chose for this printer, else the printer's own.
    QString propio;
    for (const QString &texto : lpoptions())
        if (const QString p = Papel_Lpoptions(texto, nombre); !p.isEmpty()) propio = p;
    if (auto papel = papelDeNombre(propio.toUtf8().constData()))
        d.papel = *papel;
    else if (auto suyo = papelDeAtributos(atributos))
        d.papel = *suyo;
    ippDelete(atributos);
    return d;
}

TrabajoImpresion ColaCups::Envia(const QString &impresora, const DocumentoImpresion &documento, PedidoCola &pedido)
{
    TrabajoImpresion t;
    Conexion http = conecta(pedido);
    if (!http) {
        t.sinServicio = true;
        t.motivo = ultimoError();
        return t;
    }
    const QByteArray nombre = impresora.toUtf8();
    const int id = creaTrabajo(http.get(), nombre, documento);
    if (id > 0) {
        pedido.Avanza();
        if (entregaDocumento(http.get(), nombre, id, documento, pedido, t.motivo)) {
            t.id = id;
        } else if (!pedido.Abandonado()) {
            // An unfinished job is never left in the queue.
            const ipp_status_t error = cupsLastError();
            const QString texto = ultimoError();
            if (Conexion otra = conecta(pedido)) cupsCancelJob2(otra.get(), nombre.constData(), id, 0);
            if (t.motivo.isEmpty()) t.motivo = texto;
            t.sinServicio = error == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE;
            return t;
        }
    }
    if (!t.aceptado()) {
        const ipp_status_t error = cupsLastError();
        if (t.motivo.isEmpty()) t.motivo = ultimoError();
        t.sinServicio = pedido.Abandonado() || error == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE ||
                        (error == IPP_STATUS_ERROR_INTERNAL && !conecta(pedido));
        // A queue that refuses jobs says why in its state message ("Bandeja atascada") when the
        // administrator gave a reason; without one, the service's status says it in Spanish.
        if (!t.sinServicio)
            if (const auto e = estadoDe(http.get(), nombre); e && !e->aceptaTrabajos)
                if (const QString propio = Mensaje_Propio(e->mensaje); !propio.isEmpty()) t.motivo = propio;
        return t;
    }
    // A stopped printer holds the job: the user is told, so nobody waits at an idle printer.
    if (const auto e = estadoDe(http.get(), nombre); e && e->detenida) {
        t.detenida = true;
        t.estadoImpresora = Mensaje_Propio(e->mensaje);
    }
    return t;
}

ColaImpresion &ColaImpresion::Sistema()
{
    static ColaCups cola;
    return cola;
}
