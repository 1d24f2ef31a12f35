// The import's log and error listing, and finding a source file in the chosen directory.
#include "Bitacora_Transferencia.h"

#include "Ansi.h"
#include "Database.h"
#include "Globals.h"
#include "Mensajes.h"
#include "VbRuntime.h"

#include <QDir>
#include <QString>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace {

[[noreturn]] void Falla_Archivo(const std::string &ruta)
{
    const int numero = Numero_Error_Archivo(std::error_code(errno, std::generic_category()), ruta);
    throw Error_Ejecucion(numero, Texto_Error_Archivo(numero));
}

// Appends one line ended by CR LF; the file is created when missing and emptied first when
// `vaciar` and it holds something.
void Agrega_Linea(const std::string &ruta, const std::string &bytes, bool vaciar)
{
    std::error_code ec;
    if (vaciar && std::filesystem::file_size(ruta, ec) > 0 && !ec) {
        if (!std::filesystem::remove(ruta, ec)) {
            errno = ec.value();
            Falla_Archivo(ruta);
        }
    }
    std::unique_ptr<std::FILE, int (*)(std::FILE *)> f(std::fopen(ruta.c_str(), "ab"), &std::fclose);
    if (!f) Falla_Archivo(ruta);
    const std::string linea = bytes + "\r\n";
    if (std::fwrite(linea.data(), 1, linea.size(), f.get()) != linea.size()) Falla_Archivo(ruta);
    if (std::fclose(f.release()) != 0) Falla_Archivo(ruta);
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
    QStringList iguales;
    for (const QString &f : encontrados)
        if (f.compare(QString::fromStdString(nombre), Qt::CaseInsensitive) == 0) iguales << f;
    if (iguales.isEmpty()) throw Error_Ejecucion(53, Texto_Error_Archivo(53));
    if (iguales.size() > 1) throw Archivo_Repetido(nombre, iguales.join(QStringLiteral(", ")).toStdString());
    return carpeta.filePath(iguales.front()).toStdString();
}
