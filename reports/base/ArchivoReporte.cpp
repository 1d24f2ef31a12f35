// Report files: written under a temporary name and renamed when complete; read line by line.
#include "ArchivoReporte.h"

#include "Ansi.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace reportes {

namespace {
constexpr size_t Bloque = 1 << 16;

std::filesystem::filesystem_error errorArchivo(const std::string &ruta, int error, const char *que)
{
    return std::filesystem::filesystem_error(que, std::filesystem::path(ruta), std::error_code(error, std::generic_category()));
}
} // namespace

ArchivoReporte::ArchivoReporte(std::string ruta) : ruta_(std::move(ruta))
{
    // A temporary name of our own beside the final one, so the rename stays on one file system.
    // It is locked for its whole life: a cleaner removes only temporary files nobody holds. One
    // that a cleaner removed between its creation and its lock is made again.
    for (;;) {
        std::string plantilla = ruta_ + ".XXXXXX";
        fd_ = mkstemp(plantilla.data());
        if (fd_ < 0) throw errorArchivo(ruta_, errno, "No se pudo crear el archivo del reporte");
        struct stat st {};
        if (::flock(fd_, LOCK_EX) == 0 && ::fstat(fd_, &st) == 0 && st.st_nlink > 0) {
            temporal_ = plantilla;
            break;
        }
        ::close(fd_);
        fd_ = -1;
    }
    // mkstemp makes the file private; the host's report manager must be able to read it.
    const mode_t mascara = umask(0);
    umask(mascara);
    fchmod(fd_, 0666 & ~mascara);
    pendiente_.reserve(Bloque + 512);
}

ArchivoReporte::~ArchivoReporte() { Descarta(); }

void ArchivoReporte::Escribe(std::string_view linea)
{
    if (fd_ < 0) throw errorArchivo(ruta_, EBADF, "El archivo del reporte no está abierto");
    vb::Agrega_Ansi(pendiente_, linea);
    pendiente_ += "\r\n";
    if (pendiente_.size() >= Bloque) vacia();
}

void ArchivoReporte::Escribe_Bytes(std::string_view bytes)
{
    if (fd_ < 0) throw errorArchivo(ruta_, EBADF, "El archivo del reporte no está abierto");
    pendiente_ += bytes;
    if (pendiente_.size() >= Bloque) vacia();
}

void ArchivoReporte::vacia()
{
    size_t hecho = 0;
    while (hecho < pendiente_.size()) {
        const ssize_t n = ::write(fd_, pendiente_.data() + hecho, pendiente_.size() - hecho);
        if (n < 0) {
            if (errno == EINTR) continue;
            falla(errno);
        }
        hecho += static_cast<size_t>(n);
    }
    escritos_ += pendiente_.size();
    pendiente_.clear();
}

void ArchivoReporte::falla(int error)
{
    Descarta();
    throw errorArchivo(ruta_, error, "No se pudo escribir el archivo del reporte");
}

void ArchivoReporte::Completa()
{
    Termina();
    Coloca();
}

void ArchivoReporte::Termina()
{
    if (fd_ < 0) throw errorArchivo(ruta_, EBADF, "El archivo del reporte no está abierto");
    vacia();
}

void ArchivoReporte::Coloca()
{
    if (fd_ < 0) throw errorArchivo(ruta_, EBADF, "El archivo del reporte no está abierto");
    vacia();
    // The lock stays on a second descriptor until the file has its final name.
    const int guarda = ::dup(fd_);
    const int fd = fd_;
    fd_ = -1;
    const auto suelta = [guarda] { if (guarda >= 0) ::close(guarda); };
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temporal_.c_str());
        suelta();
        throw errorArchivo(ruta_, error, "No se pudo escribir el archivo del reporte");
    }
    if (::rename(temporal_.c_str(), ruta_.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporal_.c_str());
        suelta();
        throw errorArchivo(ruta_, error, "No se pudo reemplazar el archivo del reporte");
    }
    temporal_.clear();
    suelta();
}

void ArchivoReporte::Descarta()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temporal_.empty()) {
        ::unlink(temporal_.c_str());
        temporal_.clear();
    }
    pendiente_.clear();
}

void Copia_En(const std::string &origen, ArchivoReporte &copia)
{
    std::FILE *entrada = std::fopen(origen.c_str(), "rb");
    if (!entrada) throw errorArchivo(origen, errno, "No se pudo abrir el archivo");
    try {
        std::string bloque(Bloque, '\0');
        size_t leidos = 0;
        while ((leidos = std::fread(bloque.data(), 1, bloque.size(), entrada)) > 0)
            copia.Escribe_Bytes(std::string_view(bloque.data(), leidos));
        if (std::ferror(entrada)) throw errorArchivo(origen, EIO, "No se pudo leer el archivo");
    } catch (...) {
        std::fclose(entrada);
        throw;
    }
    std::fclose(entrada);
}

void Copia_Archivo(const std::string &origen, const std::string &destino)
{
    ArchivoReporte copia(destino);
    Copia_En(origen, copia);
    copia.Completa();
}

void Elimina_Temporales_Abandonados(const std::string &directorio,
                                    const std::function<bool(const std::string &nombreFinal)> &propio)
{
    std::error_code ec;
    for (std::filesystem::directory_iterator it(directorio, ec), fin; !ec && it != fin; it.increment(ec)) {
        const std::string nombre = it->path().filename().string();
        constexpr size_t Sufijo = 7;   // ".XXXXXX"
        if (nombre.size() <= Sufijo || nombre[nombre.size() - Sufijo] != '.') continue;
        const bool alfanumerico = std::all_of(nombre.end() - (Sufijo - 1), nombre.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c));
        });
        if (!alfanumerico || !propio(nombre.substr(0, nombre.size() - Sufijo))) continue;
        const int fd = ::open(it->path().c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st {};
        // Unlinked while locked: no writer can take it up in between.
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(it->path().c_str());
        ::close(fd);
    }
}

LectorLineas::LectorLineas(const std::string &ruta)
{
    f_ = std::fopen(ruta.c_str(), "rb");
    if (!f_) throw errorArchivo(ruta, errno, "No se pudo abrir el archivo del reporte");
}

LectorLineas::LectorLineas(int fd, std::vector<Tramo> tramos) : tramos_(std::move(tramos))
{
    const int copia = ::dup(fd);
    if (copia >= 0) f_ = ::fdopen(copia, "rb");
    if (!f_) {
        const int error = errno;
        if (copia >= 0) ::close(copia);
        throw errorArchivo("", error, "No se pudo abrir el archivo del reporte");
    }
    if (tramos_.empty()) tramos_.push_back({0, 0});   // nothing to read
    pos_ = tramos_.front().desde;
    if (::fseeko(f_, static_cast<off_t>(pos_), SEEK_SET) != 0)
        throw errorArchivo("", errno, "No se pudo leer el archivo del reporte");
}

LectorLineas::~LectorLineas()
{
    if (f_) std::fclose(f_);
}

int LectorLineas::leeByte()
{
    if (tramos_.empty()) return getc_unlocked(f_);
    // At the end of a stretch the next one is read; a line never runs across two.
    while (pos_ >= tramos_[tramo_].hasta) {
        if (++tramo_ >= tramos_.size()) {
            tramo_ = tramos_.size() - 1;
            return EOF;
        }
        pos_ = tramos_[tramo_].desde;
        if (::fseeko(f_, static_cast<off_t>(pos_), SEEK_SET) != 0) return EOF;
    }
    const int c = getc_unlocked(f_);
    if (c != EOF) ++pos_;
    return c;
}

bool LectorLineas::Siguiente(std::string &linea)
{
    linea.clear();
    int c = leeByte();
    if (c == EOF) return false;
    while (c != EOF && c != '\r' && c != '\n') {
        linea += static_cast<char>(c);
        c = leeByte();
    }
    // A line feed after the carriage return belongs to the line, within the stretch.
    if (c == '\r' && (tramos_.empty() || pos_ < tramos_[tramo_].hasta)) {
        const int d = leeByte();
        if (d != '\n' && d != EOF) {
            std::ungetc(d, f_);
            --pos_;
        }
    }
    return true;
}

} // namespace reportes
