// The dBASE reader over shapelib's DBF API.
#include "TablaDbf.h"

#include "PaginaDeclarada.h"

#include <shapefil.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace dbf {

namespace {

// The first `n` bytes of a file, opened without waiting, so that a FIFO cannot hold the caller.
struct Inicio_Archivo {
    int error = 0;          // errno of a file that could not be opened
    bool regular = false;   // a regular file (after links)
    std::uint64_t tamano = 0;
    std::string bytes;      // fewer than `n` when the file is shorter or could not be read
};
Inicio_Archivo Lee_Inicio(const std::string &ruta, size_t n)
{
    Inicio_Archivo inicio;
    const int fd = ::open(ruta.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        inicio.error = errno;
        return inicio;
    }
    struct stat datos {};
    inicio.regular = ::fstat(fd, &datos) == 0 && S_ISREG(datos.st_mode);
    if (inicio.regular) {
        inicio.tamano = static_cast<std::uint64_t>(datos.st_size);
        inicio.bytes.resize(n);
        const ssize_t leidos = ::pread(fd, inicio.bytes.data(), n, 0);
        inicio.bytes.resize(leidos > 0 ? static_cast<size_t>(leidos) : 0);
    }
    ::close(fd);
    return inicio;
}

// The text of the table's .cpg file: its name with the extension .cpg, the case of the letters
// aside when no file has the name's own case; empty when there is none or it cannot be read.
std::string Texto_Cpg(const std::string &ruta)
{
    namespace fs = std::filesystem;
    const fs::path tabla(ruta);
    const fs::path carpeta = tabla.has_parent_path() ? tabla.parent_path() : fs::path(".");
    const std::string nombre = tabla.stem().string() + ".cpg";
    auto iguales = [](const std::string &a, const std::string &b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                          [](char x, char y) { return std::tolower(static_cast<unsigned char>(x)) ==
                                                      std::tolower(static_cast<unsigned char>(y)); });
    };
    fs::path cpg = carpeta / nombre;
    std::error_code ec;
    if (!fs::exists(cpg, ec)) {
        // Copied from Windows, the file may have another case than the table's name.
        std::vector<fs::path> otros;
        for (fs::directory_iterator it(carpeta, ec), fin; !ec && it != fin; it.increment(ec))
            if (iguales(it->path().filename().string(), nombre)) otros.push_back(it->path());
        if (otros.size() != 1) return {};
        cpg = otros.front();
    }
    const Inicio_Archivo inicio = Lee_Inicio(cpg.string(), 256);
    return inicio.regular ? inicio.bytes : std::string();
}

// The code page a table declares: the reading its .cpg file names, else the one its header's
// language-driver byte (`idioma`) names; 0 when neither names one the reader knows.
int Pagina_Declarada_En(const std::string &ruta, unsigned char idioma)
{
    const int cpg = Pagina_Del_Cpg(Texto_Cpg(ruta));
    return cpg ? cpg : Pagina_Del_Idioma(idioma);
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

// True when a field's value runs to its last byte, no padding after it.
bool Llega_Al_Final(std::string_view entero) { return !entero.empty() && entero.back() != ' ' && entero.back() != '\0'; }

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
    TablaShp(DBFHandle h, std::string ruta, std::uint64_t largoRegistro, int pagina) : h_(h), ruta_(std::move(ruta))
    {
        // A table that declares no code page is read in DOS 850, as the FoxPro driver reads it,
        // until the caller chooses another reading.
        declarada_ = pagina != 0;
        pagina_ = declarada_ ? pagina : 850;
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
        const std::string_view entero = Campo_Entero(registro, campo);
        std::string_view bytes = Recorta(entero);
        // Half a letter is no letter: the value keeps what the writer left whole.
        if (pagina_ == Utf8 && Llega_Al_Final(entero)) bytes = Sin_Letra_Cortada(bytes);
        return Decodifica(bytes, pagina_);
    }
    std::string_view Bytes(int registro, int campo) const override { return Recorta(Campo_Entero(registro, campo)); }
    bool Llena_El_Campo(int registro, int campo) const override { return Llega_Al_Final(Campo_Entero(registro, campo)); }
    int Pagina_Codigos() const override { return pagina_; }
    bool Pagina_Declarada() const override { return declarada_; }
    void Lee_En(int pagina) override { pagina_ = pagina; }

private:
    // The field's bytes in the record, padding and all.
    std::string_view Campo_Entero(int registro, int campo) const
    {
        // The record's own bytes: shapelib's string reader would end a value at a NUL inside it.
        // No record at all means it could not be read.
        const char *bytes = DBFReadTuple(h_, registro);
        if (!bytes)
            throw std::system_error(std::make_error_code(std::errc::io_error),
                                    "No se pudo leer el registro " + std::to_string(registro + 1) + " de la tabla " +
                                        ruta_);
        const auto c = static_cast<size_t>(campo);
        return std::string_view(bytes + desplazamientos_[c], static_cast<size_t>(campos_[c].ancho));
    }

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
    // Measured before the reader sees it.
    const Inicio_Archivo inicio = Lee_Inicio(ruta, 32);
    if (inicio.error) throw std::system_error(inicio.error, std::generic_category(), "No se pudo abrir la tabla " + ruta);
    if (!inicio.regular) throw std::runtime_error("La tabla " + ruta + " no es un archivo");
    if (inicio.bytes.size() < 32) throw std::runtime_error("La tabla " + ruta + " no tiene el formato dBASE");
    const auto *bytes = reinterpret_cast<const unsigned char *>(inicio.bytes.data());
    const Cabecera cabecera{Little_Endian(bytes + 4, 4), Little_Endian(bytes + 8, 2), Little_Endian(bytes + 10, 2)};
    if (cabecera.largoCabecera + cabecera.registros * cabecera.largoRegistro > inicio.tamano)
        throw Tabla_Incompleta("La tabla " + ruta + " tiene menos registros de los que declara su cabecera");

    SAHooks ganchos;
    SASetupDefaultHooks(&ganchos);
    ganchos.Error = Calla;
    DBFHandle h = DBFOpenLL(ruta.c_str(), "rb", &ganchos);
    if (!h) throw std::runtime_error("La tabla " + ruta + " no tiene el formato dBASE");
    return std::make_unique<TablaShp>(h, ruta, cabecera.largoRegistro, Pagina_Declarada_En(ruta, bytes[29]));
}

} // namespace dbf
