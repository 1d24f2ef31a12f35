// The dBASE reader over shapelib's DBF API.
#include "TablaDbf.h"

#include "Ansi.h"

#include <shapefil.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

namespace dbf {

namespace {

// Unicode of the bytes 0x80 to 0xFF of the DOS code pages.
constexpr char16_t Cp437[128] = {0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};
constexpr char16_t Cp850[128] = {0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0, 0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4, 0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE, 0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580, 0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE, 0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4, 0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8, 0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0};

std::string Decodifica(std::string_view bytes, int pagina)
{
    if (pagina == 1252) return vb::De_Ansi(bytes);
    const char16_t *tabla = pagina == 437 ? Cp437 : Cp850;
    std::string s;
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        vb::Agrega_Utf8(s, b < 0x80 ? b : tabla[b - 0x80]);
    }
    return s;
}

// The code page a table declares: its language driver byte ("LDID/n") or a .cpg file.
int Pagina_De(const char *declarada)
{
    if (!declarada) return 1252;
    const std::string d = declarada;
    if (d == "LDID/1" || d == "437" || d == "IBM437" || d == "CP437") return 437;
    if (d == "LDID/2" || d == "850" || d == "IBM850" || d == "CP850") return 850;
    return 1252;
}

// A field's bytes without what pads them: blanks before and after, and the NULs that some
// programs pad with instead of blanks. A NUL inside the value stays, for the caller to judge.
std::string_view Recorta(std::string_view t)
{
    size_t fin = t.size();
    while (fin > 0 && (t[fin - 1] == ' ' || t[fin - 1] == '\0')) --fin;
    size_t inicio = 0;
    while (inicio < fin && t[inicio] == ' ') ++inicio;
    return t.substr(inicio, fin - inicio);
}

// shapelib reports damaged records on standard error: its complaints are dropped here and
// the failing call's result tells the caller instead.
void Calla(const char *) {}

// The sizes the header of a dBASE file gives, read from its first 12 bytes.
struct Cabecera {
    std::uint64_t registros = 0;
    std::uint64_t largoCabecera = 0;
    std::uint64_t largoRegistro = 0;
};

std::uint64_t Little_Endian(const unsigned char *b, int n)
{
    std::uint64_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = v << 8 | b[i];
    return v;
}

class TablaShp : public Tabla {
public:
    TablaShp(DBFHandle h, std::string ruta, std::uint64_t largoRegistro) : h_(h), ruta_(std::move(ruta))
    {
        pagina_ = Pagina_De(DBFGetCodePage(h_));
        const int n = DBFGetFieldCount(h_);
        // A record is its deletion flag and then the fields, one after another.
        std::uint64_t desplazamiento = 1;
        for (int i = 0; i < n; ++i) {
            char nombre[XBASE_FLDNAME_LEN_READ + 1] = {};
            int ancho = 0, decimales = 0;
            DBFGetFieldInfo(h_, i, nombre, &ancho, &decimales);
            campos_.push_back({nombre, DBFGetNativeFieldType(h_, i), ancho});
            desplazamientos_.push_back(static_cast<size_t>(desplazamiento));
            desplazamiento += static_cast<std::uint64_t>(std::max(ancho, 0));
        }
        if (desplazamiento > largoRegistro) {
            DBFClose(h_);
            throw std::runtime_error("La tabla " + ruta_ + " no tiene el formato dBASE");
        }
        registros_ = DBFGetRecordCount(h_);
    }
    ~TablaShp() override { DBFClose(h_); }

    const std::vector<Campo> &Campos() const override { return campos_; }
    int Registros() const override { return registros_; }
    bool Borrado(int registro) const override { return DBFIsRecordDeleted(h_, registro) != 0; }
    std::string Texto(int registro, int campo) const override
    {
        // The record's own bytes: shapelib's string reader would end a value at a NUL inside it.
        // No record at all means it could not be read.
        const char *bytes = DBFReadTuple(h_, registro);
        if (!bytes)
            throw std::system_error(std::make_error_code(std::errc::io_error),
                                    "No se pudo leer el registro " + std::to_string(registro + 1) + " de la tabla " +
                                        ruta_);
        const auto c = static_cast<size_t>(campo);
        const std::string_view valor(bytes + desplazamientos_[c], static_cast<size_t>(campos_[c].ancho));
        return Decodifica(Recorta(valor), pagina_);
    }
    int Pagina_Codigos() const override { return pagina_; }

private:
    DBFHandle h_;
    std::string ruta_;
    std::vector<Campo> campos_;
    std::vector<size_t> desplazamientos_;   // where each field starts in a record
    int registros_ = 0;
    int pagina_ = 1252;
};

} // namespace

std::unique_ptr<Tabla> Tabla::Abre(const std::string &ruta)
{
    // Opened without waiting, so that a FIFO cannot hold the caller, and measured before the
    // reader sees it.
    const int fd = ::open(ruta.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) throw std::system_error(errno, std::generic_category(), "No se pudo abrir la tabla " + ruta);
    struct stat datos {};
    unsigned char bytes[12] = {};
    const bool regular = ::fstat(fd, &datos) == 0 && S_ISREG(datos.st_mode);
    const bool leida = regular && ::pread(fd, bytes, sizeof bytes, 0) == static_cast<ssize_t>(sizeof bytes);
    ::close(fd);
    if (!regular) throw std::runtime_error("La tabla " + ruta + " no es un archivo");
    if (!leida) throw std::runtime_error("La tabla " + ruta + " no tiene el formato dBASE");
    const Cabecera cabecera{Little_Endian(bytes + 4, 4), Little_Endian(bytes + 8, 2), Little_Endian(bytes + 10, 2)};
    if (cabecera.largoCabecera + cabecera.registros * cabecera.largoRegistro > static_cast<std::uint64_t>(datos.st_size))
        throw Tabla_Incompleta("La tabla " + ruta + " tiene menos registros de los que declara su cabecera");

    SAHooks ganchos;
    SASetupDefaultHooks(&ganchos);
    ganchos.Error = Calla;
    DBFHandle h = DBFOpenLL(ruta.c_str(), "rb", &ganchos);
    if (!h) throw std::runtime_error("La tabla " + ruta + " no tiene el formato dBASE");
    return std::make_unique<TablaShp>(h, ruta, cabecera.largoRegistro);
}

} // namespace dbf
