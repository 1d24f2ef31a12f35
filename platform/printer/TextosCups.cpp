// The print service's status codes and default state words, in Spanish.
#include "TextosCups.h"

#include <QStringList>

#include <cups/ipp.h>

// The raw int is cast to ipp_status_t, so callers can pass the status exactly as the service
// returned it. Codes that are not in the list fall through to a generic message carrying the
// number.
QString Texto_Estado_Ipp(int estado)
{
    switch (static_cast<ipp_status_t>(estado)) {
    case IPP_STATUS_ERROR_BAD_REQUEST: return QStringLiteral("el servicio de impresión no entendió el pedido");
    case IPP_STATUS_ERROR_FORBIDDEN: return QStringLiteral("no tiene permiso para imprimir en esta impresora");
    case IPP_STATUS_ERROR_NOT_AUTHENTICATED: return QStringLiteral("el servicio de impresión pide un usuario y una contraseña");
    case IPP_STATUS_ERROR_NOT_AUTHORIZED: return QStringLiteral("no está autorizado para imprimir en esta impresora");
    case IPP_STATUS_ERROR_NOT_POSSIBLE: return QStringLiteral("el servicio de impresión no puede atender el pedido");
    case IPP_STATUS_ERROR_TIMEOUT: return QStringLiteral("el documento no llegó a tiempo a la impresora");
    case IPP_STATUS_ERROR_NOT_FOUND: return QStringLiteral("la impresora no existe");
    case IPP_STATUS_ERROR_GONE: return QStringLiteral("la impresora ya no existe");
    case IPP_STATUS_ERROR_REQUEST_ENTITY: return QStringLiteral("el reporte es demasiado grande para la impresora");
    case IPP_STATUS_ERROR_DOCUMENT_FORMAT_NOT_SUPPORTED: return QStringLiteral("la impresora no acepta documentos PDF");
    case IPP_STATUS_ERROR_ATTRIBUTES_OR_VALUES: return QStringLiteral("la impresora no admite el papel o las opciones del reporte");
    case IPP_STATUS_ERROR_CONFLICTING: return QStringLiteral("las opciones del reporte se contradicen");
    case IPP_STATUS_ERROR_INTERNAL: return QStringLiteral("error interno del servicio de impresión");
    case IPP_STATUS_ERROR_OPERATION_NOT_SUPPORTED: return QStringLiteral("la impresora no admite el pedido");
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE: return QStringLiteral("el servicio de impresión no está disponible");
    case IPP_STATUS_ERROR_DEVICE: return QStringLiteral("error del dispositivo de impresión");
    case IPP_STATUS_ERROR_TEMPORARY: return QStringLiteral("error pasajero de la impresora");
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS: return QStringLiteral("la impresora no acepta trabajos");
    case IPP_STATUS_ERROR_BUSY: return QStringLiteral("la impresora está ocupada");
    // Covers a job that the service itself reports as cancelled, which is separate from a request
    // abandoned by the user.
    case IPP_STATUS_ERROR_JOB_CANCELED: return QStringLiteral("el trabajo fue cancelado");
    case IPP_STATUS_ERROR_PRINTER_IS_DEACTIVATED: return QStringLiteral("la impresora está desactivada");
    case IPP_STATUS_ERROR_TOO_MANY_JOBS: return QStringLiteral("la cola de la impresora está llena");
    // Every code not listed above, success codes included, reaches the generic text.
    default:
        break;
    }
    // Formatted as hex, padded with zeros to at least four digits, in lower case. For example,
    // estado 26 reads "0x001a" and 0x0410 reads "0x0410".
    return QStringLiteral("el servicio de impresión respondió con el error 0x%1")
        .arg(estado, 4, 16, QLatin1Char('0'));
}

// Compares the trimmed message without regard to case. "  paused " returns an empty string, while
// a reason the administrator typed is returned trimmed. Empty or whitespace-only input also
// returns empty, because the trimmed text is not in the list.
QString Mensaje_Propio(const QString &mensaje)
{
    // What the service writes when the administrator stops a printer or has it refuse jobs
    // without a reason of their own.
    static const QStringList Del_Servicio = {QStringLiteral("Rejecting Jobs"), QStringLiteral("Paused")};
    // Trimming first lets the service's words match even with surrounding spaces or a newline.
    const QString propio = mensaje.trimmed();
    return Del_Servicio.contains(propio, Qt::CaseInsensitive) ? QString() : propio;
}
