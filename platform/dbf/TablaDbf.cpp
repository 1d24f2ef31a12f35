// The dBASE reader over shapelib's DBF API.
#include "TablaDbf.h"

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

// The code page a table declares: its language driver byte ("LDID/n") or a .cpg file; the
// FoxPro driver reads a table that declares none in the system's DOS code page, 850.
int Pagina_De(const char *declarada)
{
    if (!declarada) return 850;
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
        declarada_ = DBFGetCodePage(h_) != nullptr;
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
    std::string Texto(int registro, int campo) const override { return Decodifica(Bytes(registro, campo), pagina_); }
    std::string_view Bytes(int registro, int campo) const override
    {
        // The record's own bytes: shapelib's string reader would end a value at a NUL inside it.
        // No record at all means it could not be read.
        const char *bytes = DBFReadTuple(h_, registro);
        if (!bytes)
            throw std::system_error(std::make_error_code(std::errc::io_error),
                                    "No se pudo leer el registro " + std::to_string(registro + 1) + " de la tabla " +
                                        ruta_);
        const auto c = static_cast<size_t>(campo);
        return Recorta(std::string_view(bytes + desplazamientos_[c], static_cast<size_t>(campos_[c].ancho)));
    }
    int Pagina_Codigos() const override { return pagina_; }
    bool Pagina_Declarada() const override { return declarada_; }
    void Lee_En(int pagina) override { pagina_ = pagina; }

private:
    DBFHandle h_;
    std::string ruta_;
    std::vector<Campo> campos_;
    std::vector<size_t> desplazamientos_;   // where each field starts in a record
    int registros_ = 0;
    int pagina_ = 850;
    bool declarada_ = false;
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
