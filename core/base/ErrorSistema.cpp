// Failed system operations on files and folders told in Spanish.
#include "ErrorSistema.h"

#include <cerrno>

namespace {

// The part of a system error's what() that its thrower wrote: the library puts its own prefix
// before it and the English reason and the paths after it.
std::string Operacion(std::string texto, const std::error_code &ec, const std::filesystem::path &p1 = {},
                      const std::filesystem::path &p2 = {})
{
    // The library's own prefix is removed only when the text starts with it, since rfind from
    // position 0 tests just the start.
    const std::string prefijo = "filesystem error: ";
    if (texto.rfind(prefijo, 0) == 0) texto.erase(0, prefijo.size());
    // The second path is stripped before the first because each bracketed path is appended in
    // turn, so the last one is at the end: "rename: No such file or directory [a] [b]" loses "
    // [b]", then " [a]". An empty path or one not at the end is left alone.
    for (const std::filesystem::path *p : {&p2, &p1}) {
        if (p->empty()) continue;
        const std::string cola = " [" + p->string() + "]";
        if (texto.size() >= cola.size() && texto.compare(texto.size() - cola.size(), cola.size(), cola) == 0)
            texto.erase(texto.size() - cola.size());
    }
    // With the paths gone, the reason is the text's tail after ": ". It is cut so that the Spanish
    // reason can take its place: "rename: No such file or directory" becomes "rename".
    const std::string razon = ": " + ec.message();
    if (texto.size() >= razon.size() && texto.compare(texto.size() - razon.size(), razon.size(), razon) == 0)
        texto.erase(texto.size() - razon.size());
    // The library's own operations are worded in English ("cannot open", "cannot remove" ...).
    if (texto.empty() || texto.rfind("cannot ", 0) == 0) return "No se pudo completar la operación con el archivo";
    // Whatever is left is the wording of whoever threw the error, kept as written.
    return texto;
}

// A period is added unless the text is empty or already ends in one: "Permiso denegado" becomes
// "Permiso denegado.", while "" stays "".
std::string Con_Punto(std::string texto)
{
    if (!texto.empty() && texto.back() != '.') texto += '.';
    return texto;
}

} // namespace

std::string Motivo_Sistema(std::error_code ec)
{
    // The values of other categories are not errno numbers, so the switch below would misread
    // them. Their own message is used instead.
    if (ec.category() != std::generic_category() && ec.category() != std::system_category()) return ec.message();
    switch (ec.value()) {
    case ENOENT: return "No existe el archivo o el directorio";
    case ENOTDIR: return "Una parte de la ruta no es un directorio";
    case EISDIR: return "Es un directorio";
    case EACCES: return "Permiso denegado";
    case EPERM: return "Operación no permitida";
    case EROFS: return "El sistema de archivos es de solo lectura";
    case ENOSPC: return "No queda espacio en el dispositivo";
    case EDQUOT: return "Se superó la cuota de disco";
    case EIO: return "Error de entrada/salida";
    case EEXIST: return "El archivo ya existe";
    case EBUSY: return "El dispositivo o recurso está ocupado";
    case ETXTBSY: return "El archivo está en uso";
    case EBADF: return "El archivo no está abierto";
    case EMFILE:
    case ENFILE: return "Hay demasiados archivos abiertos";
    case ENAMETOOLONG: return "El nombre del archivo es demasiado largo";
    case ELOOP: return "Demasiados niveles de enlaces simbólicos";
    case ENOTEMPTY: return "El directorio no está vacío";
    case EXDEV: return "El destino está en otro sistema de archivos";
    case ENODEV:
    case ENXIO: return "El dispositivo no está disponible";
    case EFBIG: return "El archivo es demasiado grande";
    case EINVAL: return "Argumento no válido";
    case ENOMEM: return "Memoria insuficiente";
    // Any other value gets only its number: 71 gives "Error del sistema 71".
    default: return "Error del sistema " + std::to_string(ec.value());
    }
}

std::string Texto_Error_Archivo_Sistema(const std::filesystem::filesystem_error &e)
{
    // The operation line ends with a period. The Archivo and Destino lines appear only for
    // non-empty paths, and the reason always comes last.
    std::string texto = Con_Punto(Operacion(e.what(), e.code(), e.path1(), e.path2()));
    if (!e.path1().empty()) texto += "\nArchivo: " + e.path1().string();
    if (!e.path2().empty()) texto += "\nDestino: " + e.path2().string();
    return texto + "\nMotivo: " + Con_Punto(Motivo_Sistema(e.code()));
}

std::string Texto_Error_Sistema(const std::system_error &e)
{
    // No paths are passed, so Operacion strips only the prefix and the trailing reason.
    return Con_Punto(Operacion(e.what(), e.code())) + "\nMotivo: " + Con_Punto(Motivo_Sistema(e.code()));
}
