// The import's log and error listing, and finding a source file in the chosen directory.
#include "Bitacora_Transferencia.h"

#include "Ansi.h"
#include "Database.h"
#include "Globals.h"
#include "Mensajes.h"
#include "VbRuntime.h"

#include <QDir>
#include <QString>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace {

[[noreturn]] void Falla_Archivo(const std::string &ruta)
{
    const int numero = Numero_Error_Archivo(std::error_code(errno, std::generic_category()), ruta);
    throw Error_Bitacora(numero, Texto_Error_Archivo(numero), ruta);
}

// Appends one line ended by CR LF, whole or not at all: a write that stops short (a full
// disk) is cut back to where the file ended. The file is created when missing and emptied
// first when `vaciar` and it holds something.
void Agrega_Linea(const std::string &ruta, const std::string &bytes, bool vaciar)
{
    std::error_code ec;
    if (vaciar && std::filesystem::file_size(ruta, ec) > 0 && !ec) {
        if (!std::filesystem::remove(ruta, ec)) {
            errno = ec.value();
            Falla_Archivo(ruta);
        }
    }
    const int fd = ::open(ruta.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) Falla_Archivo(ruta);
    struct stat datos {};
    if (::fstat(fd, &datos) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        Falla_Archivo(ruta);
    }
    const std::string linea = bytes + "\r\n";
    size_t escritos = 0;
    int error = 0;
    while (escritos < linea.size()) {
        const ssize_t n = ::write(fd, linea.data() + escritos, linea.size() - escritos);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = n < 0 ? errno : ENOSPC;
            break;
        }
        escritos += static_cast<size_t>(n);
    }
    // A line cut short is taken back: the file ends where it ended before the write.
    if (error != 0 && escritos > 0 && ::ftruncate(fd, datos.st_size) != 0) {
        // The part line stays; the write's own error is still the one reported.
    }
    if (::close(fd) != 0 && error == 0) {
        error = errno;
        if (::truncate(ruta.c_str(), datos.st_size) != 0) {
            // As above.
        }
    }
    if (error != 0) {
        errno = error;
        Falla_Archivo(ruta);
    }
}

} // namespace

std::string Texto_Error_Archivo(int numero)
{
    switch (numero) {
    case 5: return "Llamada a procedimiento o argumento no válido";
    case 52: return "Nombre o número de archivo incorrecto";
    case 53: return "No se encontró el archivo";
    case 57: return "Error de E/S en el dispositivo";
    case 61: return "Disco lleno";
    case 68: return "Dispositivo no disponible";
    case 70: return "Permiso denegado";
    case 75: return "Error de acceso a la ruta o el archivo";
    case 76: return "No se encontró la ruta de acceso";
    default: return "Error definido por la aplicación o por el objeto";
    }
}

std::string Bitacora_Transferencia::Formatea_Orden(const std::string &orden)
{
    const QString texto = QString::fromStdString(orden);
    const QString recortado = QString::fromStdString(vb::Trim(orden));
    if (recortado.size() >= 10) return texto.left(10).toStdString();
    return recortado.rightJustified(10, u' ').toStdString();
}

std::string Bitacora_Transferencia::Texto_Codigo(const std::string &sCodError)
{
    if (sCodError == "000") return "No coincide el tipo de persona o registro ya fue ingresado";
    if (sCodError == "001") return "No coincide el tipo de persona";
    auto it = textos_.find(sCodError);
    if (it == textos_.end()) {
        const db::Value texto = PDb_Base->scalar(
            "SELECT ifnull(DescError, '') FROM error WHERE CodError = ?", {sCodError});
        it = textos_
                 .emplace(sCodError, texto.isNull() ? "Otro Error : Verifique Estructura de Tablas y datos a transferir"
                                                    : texto.toString())
                 .first;
    }
    return it->second;
}

void Bitacora_Transferencia::Graba(const std::string &ArcPla, const std::string &lineaLog,
                                   const std::string &ArcError, std::string &xsOrden, const std::string &sCodError,
                                   bool &bLogIniciado)
{
    const std::string texto = Texto_Codigo(sCodError);
    Agrega_Linea(ArcPla, lineaLog, !bLogIniciado);
    xsOrden = Formatea_Orden(xsOrden);
    Agrega_Linea(ArcError, vb::A_Ansi(xsOrden + std::string(14, ' ') + texto), !bLogIniciado);
    bLogIniciado = true;
}

std::string Busca_Archivo(const std::string &directorio, const std::string &nombre)
{
    if (directorio.empty()) throw Error_Ejecucion(5, Texto_Error_Archivo(5));
    const QDir carpeta(QString::fromStdString(directorio));
    if (!carpeta.exists()) throw Error_Ejecucion(76, Texto_Error_Archivo(76));
    const QStringList encontrados =
        carpeta.entryList(QStringList{QString::fromStdString(nombre)}, QDir::Files | QDir::Hidden | QDir::System,
                          QDir::Name | QDir::IgnoreCase);
    // Only a regular file (a link to one included) is a source: a FIFO would hold the import
    // and a device would feed it without end, so they count as missing.
    QStringList iguales;
    for (const QString &f : encontrados) {
        std::error_code ec;
        if (f.compare(QString::fromStdString(nombre), Qt::CaseInsensitive) == 0 &&
            std::filesystem::is_regular_file(carpeta.filePath(f).toStdString(), ec))
            iguales << f;
    }
    if (iguales.isEmpty()) throw Error_Ejecucion(53, Texto_Error_Archivo(53));
    if (iguales.size() > 1) throw Archivo_Repetido(nombre, iguales.join(QStringLiteral(", ")).toStdString());
    return carpeta.filePath(iguales.front()).toStdString();
}
