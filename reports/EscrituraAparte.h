// A report written on a thread and a database connection of its own while the window goes on:
// the query screens' "Preliminar" opens its page-range dialog at once, and a preview waits only
// until the pages it shows are written.
//
// Use (the report request set as for Genera_Reporte):
//   reportes::EscrituraAparte escritura("Prueba.txt", Declarante_Del_Reporte());
//   ... the viewer of PS_Ruta_Rpt + "/Prueba.txt" reads it through Para_Leer ...
// Destroying it stops a writing still under way: nothing of it is left, an earlier file of the
// same name stays whole. A finished report has taken its final name, byte for byte what
// Genera_Reporte writes.
#pragma once

#include "ArchivoReporte.h"
#include "Interprete.h"

#include <QObject>

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class QWidget;

namespace reportes {

// An open file descriptor, closed with the last holder.
class DescriptorLectura {
public:
    explicit DescriptorLectura(int fd) : fd_(fd) {}
    ~DescriptorLectura();
    DescriptorLectura(const DescriptorLectura &) = delete;
    DescriptorLectura &operator=(const DescriptorLectura &) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

// The pages of a report being written, or just written, that a viewer reads: its open file and
// the stretches of it that hold the page-count and colour tags and the pages asked for.
struct ParteReporte {
    std::shared_ptr<DescriptorLectura> archivo;
    std::vector<Tramo> tramos;
    std::string trabajo;   // the report's code and title, for the print queue
};

class EscrituraAparte : public QObject {
    Q_OBJECT
public:
    enum class Estado { Escribiendo, Completa, Fallida, Cancelada };

    // Starts writing the report of the request (PI_Tipo_Reporte into PS_Archivo_Reporte) with
    // `parametro` as Genera_Reporte hands it to the driver, and `declarante` as the name the page
    // headers print. A report file that cannot be made is thrown here, before anything starts.
    EscrituraAparte(const std::string &parametro, std::string declarante, QObject *parent = nullptr);
    ~EscrituraAparte() override;

    // The writing of the report file `ruta`, if one lives.
    static EscrituraAparte *De(const std::string &ruta);

    Estado estado() const;
    // Why the writing failed (Estado::Fallida).
    std::exception_ptr Fallo() const;
    // Pages closed so far.
    int Paginas_Escritas() const;

    // What a viewer reads of report `ruta` for `rango`. Without a writing of that file, nothing
    // (the file is read as it stands). Otherwise the viewer waits, with a progress window and
    // "Cancelar" over `padre`, until the last page of the range is written (the whole report
    // without a range); then it gets those pages, or nothing once the finished file is no longer
    // the one written here. `abandonada` when the user gave the wait up or the writing failed or
    // stopped: nothing is to be shown.
    struct Lectura {
        bool abandonada = false;
        std::optional<ParteReporte> parte;
    };
    static Lectura Para_Leer(const std::string &ruta, const RangoPaginas &rango, QWidget *padre);

    // Tests only: runs on the writing thread after each page is closed and can be read, with the
    // number of pages closed and whether the writing has been stopped meanwhile.
    static std::function<void(int paginas, const std::atomic<bool> &detenida)> Tras_Pagina;

signals:
    // More pages can be read, or the writing ended.
    void Avanza();

private:
    class Modulo;
    void Escribe(std::string parametro, std::string declarante, std::string base);
    void Abierta(const ArchivoReporte &salida);
    void Cerrada(ArchivoReporte &salida, const std::string &trabajo);
    void Avisa(bool siempre);
    bool Lista(int hasta) const;
    std::optional<ParteReporte> Parte(const RangoPaginas &rango) const;

    const std::string ruta_;
    mutable std::mutex mutex_;
    Estado estado_ = Estado::Escribiendo;
    std::exception_ptr fallo_;
    std::shared_ptr<DescriptorLectura> lectura_;
    std::vector<std::uint64_t> finPagina_;   // where each closed page ends, its "pNuevaHoja" included
    std::uint64_t total_ = 0;                // the finished file's size
    std::uint64_t dispositivo_ = 0, nodo_ = 0;   // the finished file's identity
    std::int64_t modificado_ = 0;                // and the time of its last write, in ns
    std::string trabajo_;
    std::atomic<bool> cancela_{false};
    std::atomic<int> espera_{0};   // the page a viewer waits for; 0 none
    std::int64_t ultimoAviso_ = 0;   // writing thread only: when the window was last told, in ms
    std::thread hilo_;
};

} // namespace reportes
