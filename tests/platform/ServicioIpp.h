// A stand-in print service on a local socket that speaks IPP as the system's service does, for
// the requests the CUPS queue makes: the default printer, the printers installed, a printer's
// attributes, a job created, its document sent, a job cancelled. It keeps what the jobs asked
// for, so a test reads back the job's attributes.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <cups/cups.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// The constructor binds and listens on the socket and starts escucha; escucha accepts each
// connection and hands it to atiende on its own thread; atiende reads each IPP request and passes
// it to responde; responde answers from impresoras and predeterminada and records jobs in
// trabajos_ under m_. Destruction stops all threads before it closes and removes the socket.
class ServicioIpp {
public:
    // Get-Printer-Attributes reports these fields; Create-Job refuses with not-accepting-jobs when
    // aceptaTrabajos is false.
    struct Impresora {
        bool aceptaTrabajos = true;
        bool detenida = false;
        QString mensaje;                                 // printer-state-message
        QByteArray papel = "iso_a4_210x297mm";           // media-default
    };
    // One Trabajo is kept for each Create-Job that succeeds; its position in trabajos_ plus one is
    // its job-id.
    struct Trabajo {
        QString impresora;   // the printer named by the job's URI
        QByteArray media;    // the job's "media"; empty without one
        QString titulo;      // job-name
        qint64 bytes = 0;    // the document's size, once sent
    };

    // Listens on `ruta` (the path CUPS_SERVER names). Every connection is served on a thread of
    // its own, as the queue may open a second one while the first stays open.
    explicit ServicioIpp(const QString &ruta) : ruta_(QFile::encodeName(ruta))
    {
        // SOCK_CLOEXEC keeps the listening descriptor out of any program this process executes.
        fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un dir{};
        dir.sun_family = AF_UNIX;
        // qstrncpy copies at most sizeof sun_path - 1 bytes and always ends the path with a NUL.
        qstrncpy(dir.sun_path, ruta_.constData(), sizeof dir.sun_path);
        // If any of socket, bind or listen fails, ok_ stays false and no thread is started. The
        // destructor then only unlinks the path.
        ok_ = fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr *>(&dir), sizeof dir) == 0 && ::listen(fd_, 16) == 0;
        if (ok_) escucha_ = std::thread([this] { escucha(); });
    }
    ~ServicioIpp()
    {
        // fin_ is set first, so the listener and every connection notice it within one 20 ms wait
        // and return.
        fin_ = true;
        if (escucha_.joinable()) escucha_.join();
        // These threads are joined only after the listener has ended, because only the listener
        // appends to conexiones_.
        for (std::thread &t : conexiones_) t.join();
        if (fd_ >= 0) ::close(fd_);
        ::unlink(ruta_.constData());
    }
    bool ok() const { return ok_; }

    // What the service has; set before the queue asks.
    QMap<QString, Impresora> impresoras;
    QString predeterminada;   // the service's own default; empty: none
    // atiende checks this before each request, including on connections that were already open.
    std::atomic<bool> cuelga{false};   // every connection is closed before it is answered

    // This returns a copy taken under m_, so a test can read it while connection threads are still
    // appending.
    QList<Trabajo> trabajos() const
    {
        std::lock_guard<std::mutex> l(m_);
        return trabajos_;
    }

private:
    void escucha()
    {
        while (!fin_) {
            pollfd p{fd_, POLLIN, 0};
            // The 20 ms timeout lets the loop check fin_ at least that often, even when nobody
            // connects.
            if (::poll(&p, 1, 20) <= 0) continue;
            http_t *http = httpAcceptConnection(fd_, 1);
            if (http) conexiones_.emplace_back([this, http] { atiende(http); });
        }
    }

    // Serves the requests of one connection until the queue closes it.
    void atiende(http_t *http)
    {
        for (;;) {
            if (cuelga) break;
            // Waits in 20 ms steps so that a connection idle between requests still sees fin_.
            while (!fin_ && !httpWait(http, 20)) {
            }
            if (fin_) break;
            char recurso[HTTP_MAX_URI];
            // Each turn serves one POST on the kept-alive connection. Any other method, or a
            // closed connection, ends it.
            if (httpReadRequest(http, recurso, sizeof recurso) != HTTP_STATE_POST) break;
            http_status_t estado;
            // httpUpdate reads the header fields one call at a time until it returns the request's
            // final status.
            while ((estado = httpUpdate(http)) == HTTP_STATUS_CONTINUE) {
            }
            if (estado != HTTP_STATUS_OK) break;
            // A client that sent "Expect: 100-continue" holds back the body until it gets this
            // interim reply.
            if (httpGetExpect(http) == HTTP_STATUS_CONTINUE) httpWriteResponse(http, HTTP_STATUS_CONTINUE);
            ipp_t *pedido = ippNew();
            ipp_state_t leido;
            // ippRead is called until the whole IPP message has arrived or an error occurs.
            while ((leido = ippRead(http, pedido)) != IPP_STATE_DATA)
                if (leido == IPP_STATE_ERROR) break;
            if (leido == IPP_STATE_ERROR) {
                ippDelete(pedido);
                break;
            }
            // The document that follows a Send-Document.
            qint64 bytes = 0;
            char trozo[8192];
            // Whatever follows the IPP message is counted but not kept. For operations other than
            // Send-Document this is usually 0.
            for (ssize_t n; (n = httpRead2(http, trozo, sizeof trozo)) > 0;) bytes += n;
            ipp_t *respuesta = responde(pedido, bytes);
            ippDelete(pedido);
            httpSetField(http, HTTP_FIELD_CONTENT_TYPE, "application/ipp");
            // With the length set from ippLength, the reply goes out with a Content-Length header
            // instead of in chunks.
            httpSetLength(http, ippLength(respuesta));
            bool bien = httpWriteResponse(http, HTTP_STATUS_OK) == 0;
            if (bien) {
                // ippWrite writes from the message's current state; IDLE makes it start from the
                // header.
                ippSetState(respuesta, IPP_STATE_IDLE);
                bien = ippWrite(http, respuesta) == IPP_STATE_DATA;
            }
            ippDelete(respuesta);
            if (!bien) break;
        }
        httpClose(http);
    }

    static QString nombreDe(ipp_t *pedido, const char *atributo)
    {
        ipp_attribute_t *a = ippFindAttribute(pedido, atributo, IPP_TAG_ZERO);
        const QString uri = a ? QString::fromUtf8(ippGetString(a, 0, nullptr)) : QString();
        return uri.section('/', -1);
    }

    // The caller owns the returned response and deletes it.
    ipp_t *responde(ipp_t *pedido, qint64 bytes)
    {
        const ipp_op_t operacion = ippGetOperation(pedido);
        ipp_t *r = ippNewResponse(pedido);
        // falla sets the status and message on the same response and returns it, so each case can
        // return its result directly.
        auto falla = [r](ipp_status_t estado, const char *texto) {
            ippSetStatusCode(r, estado);
            ippAddString(r, IPP_TAG_OPERATION, IPP_TAG_TEXT, "status-message", nullptr, texto);
            return r;
        };
        // Only Get-Printer-Attributes and Create-Job use this name.
        const QString nombre = nombreDe(pedido, "printer-uri");
        switch (operacion) {
        case IPP_OP_CUPS_GET_DEFAULT:
            if (predeterminada.isEmpty()) return falla(IPP_STATUS_ERROR_NOT_FOUND, "No default destination.");
            ippAddString(r, IPP_TAG_PRINTER, IPP_TAG_NAME, "printer-name", nullptr, predeterminada.toUtf8().constData());
            return r;
        case IPP_OP_CUPS_GET_PRINTERS:
            if (impresoras.isEmpty()) return falla(IPP_STATUS_ERROR_NOT_FOUND, "No destinations added.");
            // ippAddSeparator starts a new printer group for each printer. QMap gives the printers
            // in name order.
            for (auto it = impresoras.cbegin(); it != impresoras.cend(); ++it) {
                ippAddSeparator(r);
                ippAddString(r, IPP_TAG_PRINTER, IPP_TAG_NAME, "printer-name", nullptr, it.key().toUtf8().constData());
            }
            return r;
        case IPP_OP_GET_PRINTER_ATTRIBUTES: {
            if (!impresoras.contains(nombre)) return falla(IPP_STATUS_ERROR_NOT_FOUND, "The printer or class does not exist.");
            const Impresora &i = impresoras[nombre];
            ippAddString(r, IPP_TAG_PRINTER, IPP_TAG_NAME, "printer-name", nullptr, nombre.toUtf8().constData());
            ippAddString(r, IPP_TAG_PRINTER, IPP_TAG_KEYWORD, "media-default", nullptr, i.papel.constData());
            ippAddInteger(r, IPP_TAG_PRINTER, IPP_TAG_ENUM, "printer-state", i.detenida ? IPP_PSTATE_STOPPED : IPP_PSTATE_IDLE);
            ippAddString(r, IPP_TAG_PRINTER, IPP_TAG_TEXT, "printer-state-message", nullptr, i.mensaje.toUtf8().constData());
            ippAddBoolean(r, IPP_TAG_PRINTER, "printer-is-accepting-jobs", i.aceptaTrabajos ? 1 : 0);
            return r;
        }
        case IPP_OP_CREATE_JOB: {
            if (!impresoras.contains(nombre)) return falla(IPP_STATUS_ERROR_NOT_FOUND, "The printer or class does not exist.");
            if (!impresoras[nombre].aceptaTrabajos)
                return falla(IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS,
                             QStringLiteral("Destination \"%1\" is not accepting jobs.").arg(nombre).toUtf8().constData());
            Trabajo t;
            t.impresora = nombre;
            if (ipp_attribute_t *a = ippFindAttribute(pedido, "media", IPP_TAG_ZERO)) t.media = ippGetString(a, 0, nullptr);
            if (ipp_attribute_t *a = ippFindAttribute(pedido, "job-name", IPP_TAG_ZERO))
                t.titulo = QString::fromUtf8(ippGetString(a, 0, nullptr));
            int id;
            {
                std::lock_guard<std::mutex> l(m_);
                trabajos_ << t;
                // The id is the new size of the list, so the first job is 1 and the second is 2;
                // Send-Document indexes with id - 1.
                id = static_cast<int>(trabajos_.size());
            }
            ippAddInteger(r, IPP_TAG_JOB, IPP_TAG_INTEGER, "job-id", id);
            ippAddInteger(r, IPP_TAG_JOB, IPP_TAG_ENUM, "job-state", IPP_JSTATE_PENDING);
            return r;
        }
        case IPP_OP_SEND_DOCUMENT: {
            ipp_attribute_t *a = ippFindAttribute(pedido, "job-id", IPP_TAG_INTEGER);
            std::lock_guard<std::mutex> l(m_);
            const int id = a ? ippGetInteger(a, 0) : 0;
            // For example, with two jobs, id 3 is refused and id 2 updates trabajos_[1]. A missing
            // job-id reads as 0 and is refused.
            if (id < 1 || id > trabajos_.size()) return falla(IPP_STATUS_ERROR_NOT_FOUND, "Job does not exist.");
            trabajos_[id - 1].bytes = bytes;
            return r;
        }
        // Cancel-Job is answered with success and leaves every recorded job unchanged.
        case IPP_OP_CANCEL_JOB: return r;
        default: return falla(IPP_STATUS_ERROR_OPERATION_NOT_SUPPORTED, "Operation not supported.");
        }
    }

    QByteArray ruta_;
    int fd_ = -1;
    bool ok_ = false;
    // fin_ is atomic because the listener and the connection threads read it while the destructor
    // writes it.
    std::atomic<bool> fin_{false};
    std::thread escucha_;
    std::vector<std::thread> conexiones_;
    // m_ guards trabajos_, which the connection threads and trabajos() share.
    mutable std::mutex m_;
    QList<Trabajo> trabajos_;
};
