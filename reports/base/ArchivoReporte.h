// The files of the report layer: a report written whole under a temporary name and then put in
// place, and the lines of a report file read back.
//
// Writing: `reportes::ArchivoReporte f(ruta); f.Escribe("linea"); ...; f.Completa();`
// Each line is UTF-8 in memory and Windows-1252 ended by CR LF on disk. Until Completa() the
// file at `ruta` is untouched (an older report stays whole); an ArchivoReporte destroyed
// without Completa() (an exception while writing) removes its temporary file and leaves nothing.
// Failures throw std::filesystem::filesystem_error carrying `ruta`, so the callers' error
// routines give the run-time number (53, 70, 76 ...).
//
// Reading: `reportes::LectorLineas l(ruta); std::string linea; while (l.Siguiente(linea)) ...`
// gives each line as the Windows-1252 bytes on disk, without its line end (CR LF, LF or CR).
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace reportes {

class ArchivoReporte {
public:
    explicit ArchivoReporte(std::string ruta);
    ~ArchivoReporte();
    ArchivoReporte(const ArchivoReporte &) = delete;
    ArchivoReporte &operator=(const ArchivoReporte &) = delete;

    // One line of UTF-8 text, written in Windows-1252 and ended by CR LF.
    void Escribe(std::string_view linea);
    // Bytes written as they are, without conversion or line end.
    void Escribe_Bytes(std::string_view bytes);
    // Writes what is pending, closes the file and renames it to its final name.
    void Completa();
    // Writes what is pending; the whole file stays under its temporary name until Coloca().
    void Termina();
    // Closes the finished file and renames it to its final name.
    void Coloca();
    // Where the bytes are until the file takes its final name.
    const std::string &Temporal() const { return temporal_; }
    // Closes and removes the temporary file; the final name is left as it was.
    void Descarta();

    const std::string &Ruta() const { return ruta_; }
    bool Abierto() const { return fd_ >= 0; }
    // Bytes handed to the system so far, which a reader of the temporary file can see.
    std::uint64_t Escritos() const { return escritos_; }
    // Bytes of the report so far, those still pending included: where the next line starts.
    std::uint64_t Posicion() const { return escritos_ + pendiente_.size(); }

private:
    void vacia();
    [[noreturn]] void falla(int error);

    std::string ruta_;
    std::string temporal_;
    std::string pendiente_;   // bytes not yet handed to the system
    std::uint64_t escritos_ = 0;
    int fd_ = -1;
};

// The temporary name of a report file is its final name followed by a dot and six letters or
// digits. The writer holds a lock on it for as long as it lives, so a temporary file that nobody
// holds was left by a program that ended before completing it. This removes those of `directorio`
// whose final name `propio` accepts; what cannot be removed stays.
void Elimina_Temporales_Abandonados(const std::string &directorio,
                                    const std::function<bool(const std::string &nombreFinal)> &propio);

// Copies the bytes of the file `origen` into `copia`, which is left to complete.
void Copia_En(const std::string &origen, ArchivoReporte &copia);

// Copies the file `origen` to `destino` byte for byte, written as a report file is: under a
// temporary name, then renamed, so that a copy that fails (a full disk) leaves `destino` as it
// was and nothing half-written. Throws std::filesystem::filesystem_error.
void Copia_Archivo(const std::string &origen, const std::string &destino);

// A stretch of a file's bytes, [desde, hasta), beginning and ending at line ends.
struct Tramo {
    std::uint64_t desde = 0;
    std::uint64_t hasta = 0;
};

class LectorLineas {
public:
    // Opens the file; a missing file throws filesystem_error (no such file: error 53).
    explicit LectorLineas(const std::string &ruta);
    // Reads only the stretches `tramos`, in their order, of the file open on `fd` (which stays
    // the caller's: the reader works on a copy of it).
    LectorLineas(int fd, std::vector<Tramo> tramos);
    ~LectorLineas();
    LectorLineas(const LectorLineas &) = delete;
    LectorLineas &operator=(const LectorLineas &) = delete;

    // The next line without its end; false at the end of the file.
    bool Siguiente(std::string &linea);

private:
    int leeByte();

    std::FILE *f_ = nullptr;
    std::vector<Tramo> tramos_;   // empty: the whole file
    size_t tramo_ = 0;
    std::uint64_t pos_ = 0;
};

} // namespace reportes
