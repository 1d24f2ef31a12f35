// The report written away from the window, and what a viewer reads of it meanwhile.
#include "EscrituraAparte.h"

#include "Globals.h"
#include "ModReporte.h"
#include "ProgresoReporte.h"

#include <QEventLoop>
#include <QMetaObject>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <filesystem>
#include <map>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace reportes {

std::function<void(int, const std::atomic<bool> &)> EscrituraAparte::Tras_Pagina;

namespace {

// The writings alive, by the path of their report file; window thread only.
std::map<std::string, EscrituraAparte *> &vivas()
{
    static std::map<std::string, EscrituraAparte *> v;
    return v;
}

std::int64_t ahoraMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::int64_t Modificado(const struct stat &st)
{
    return static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

} // namespace

DescriptorLectura::~DescriptorLectura()
{
    if (fd_ >= 0) ::close(fd_);
}

// The report module of the writing thread: it tells the writing where each page ends.
class EscrituraAparte::Modulo : public ModuloReporte {
public:
    explicit Modulo(EscrituraAparte &e) : e_(e) {}

protected:
    void Salida_Abierta() override { e_.Abierta(*Salida()); }
    void Pagina_Cerrada() override { e_.Cerrada(*Salida(), sTrabajo); }

private:
    EscrituraAparte &e_;
};

EscrituraAparte::EscrituraAparte(const std::string &parametro, std::string declarante, QObject *parent)
    : QObject(parent), ruta_(PS_Archivo_Reporte)
{
    if (!PDb_Base) throw std::runtime_error("La base de datos no está abierta");
    // A folder that is missing or cannot be written is told now, as writing the report would.
    { ArchivoReporte prueba(ruta_); }
    vivas()[ruta_] = this;
    hilo_ = std::thread([this, parametro, declarante = std::move(declarante), base = PDb_Base->path()]() mutable {
        Escribe(std::move(parametro), std::move(declarante), std::move(base));
    });
}

EscrituraAparte::~EscrituraAparte()
{
    cancela_ = true;
    hilo_.join();
    const auto v = vivas().find(ruta_);
    if (v != vivas().end() && v->second == this) vivas().erase(v);
}

EscrituraAparte *EscrituraAparte::De(const std::string &ruta)
{
    const auto v = vivas().find(ruta);
    return v == vivas().end() ? nullptr : v->second;
}

EscrituraAparte::Estado EscrituraAparte::estado() const
{
    std::lock_guard<std::mutex> cierre(mutex_);
    return estado_;
}

std::exception_ptr EscrituraAparte::Fallo() const
{
    std::lock_guard<std::mutex> cierre(mutex_);
    return fallo_;
}

int EscrituraAparte::Paginas_Escritas() const
{
    std::lock_guard<std::mutex> cierre(mutex_);
    return static_cast<int>(finPagina_.size());
}

void EscrituraAparte::Escribe(std::string parametro, std::string declarante, std::string base)
{
    Estado fin = Estado::Completa;
    std::exception_ptr fallo;
    try {
        const std::unique_ptr<db::Database> conexion = db::Database::open(base);
        conexion->interruptWhen(&cancela_);
        // The report reads the year's rows in the screen's order, away from the table's order.
        conexion->keepPagesInCache(64 * 1024);
        Modulo m(*this);
        m.base = conexion.get();
        m.sDeclarante = std::move(declarante);
        m.avance = [this](long, long) { return !cancela_; };
        const Modulo_Del_Hilo propio(m);
        Escribe_Reporte(parametro);
    } catch (const Reporte_Cancelado &) {
        fin = Estado::Cancelada;
    } catch (...) {
        // A statement the engine gave up because the writing was stopped is no failure.
        fin = cancela_ ? Estado::Cancelada : Estado::Fallida;
        if (fin == Estado::Fallida) fallo = std::current_exception();
    }
    struct stat st {};
    {
        std::lock_guard<std::mutex> cierre(mutex_);
        if (fin == Estado::Completa && lectura_ && ::fstat(lectura_->fd(), &st) == 0) {
            total_ = static_cast<std::uint64_t>(st.st_size);
            dispositivo_ = static_cast<std::uint64_t>(st.st_dev);
            nodo_ = static_cast<std::uint64_t>(st.st_ino);
            modificado_ = Modificado(st);
        }
        estado_ = fin;
        fallo_ = fallo;
    }
    Avisa(true);
}

void EscrituraAparte::Abierta(const ArchivoReporte &salida)
{
    // Read through a descriptor of its own, the file stays readable when it takes its final name.
    const int fd = ::open(salida.Temporal().c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw std::filesystem::filesystem_error("No se pudo abrir el archivo del reporte",
                                                std::filesystem::path(salida.Ruta()),
                                                std::error_code(errno, std::generic_category()));
    std::lock_guard<std::mutex> cierre(mutex_);
    lectura_ = std::make_shared<DescriptorLectura>(fd);
    finPagina_.clear();
}

void EscrituraAparte::Cerrada(ArchivoReporte &salida, const std::string &trabajo)
{
    // The page's bytes go to the file now, so a viewer can read it.
    salida.Termina();
    int paginas;
    {
        std::lock_guard<std::mutex> cierre(mutex_);
        finPagina_.push_back(salida.Escritos());
        if (trabajo_.empty()) trabajo_ = trabajo;
        paginas = static_cast<int>(finPagina_.size());
    }
    Avisa(paginas == espera_);
    if (Tras_Pagina) Tras_Pagina(paginas, cancela_);
}

void EscrituraAparte::Avisa(bool siempre)
{
    // The window hears of the pages it waits for at once, of the others a few times a second.
    const std::int64_t ahora = ahoraMs();
    if (!siempre && ahora - ultimoAviso_ < 100) return;
    ultimoAviso_ = ahora;
    QMetaObject::invokeMethod(this, [this] { emit Avanza(); }, Qt::QueuedConnection);
}

bool EscrituraAparte::Lista(int hasta) const
{
    std::lock_guard<std::mutex> cierre(mutex_);
    return estado_ != Estado::Escribiendo || static_cast<int>(finPagina_.size()) >= hasta;
}

std::optional<ParteReporte> EscrituraAparte::Parte(const RangoPaginas &rango) const
{
    std::lock_guard<std::mutex> cierre(mutex_);
    if (!lectura_) return std::nullopt;
    if (estado_ == Estado::Completa) {
        // Read here only while the file under the report's name is still the one written here.
        struct stat st {};
        if (::stat(ruta_.c_str(), &st) != 0 || static_cast<std::uint64_t>(st.st_dev) != dispositivo_ ||
            static_cast<std::uint64_t>(st.st_ino) != nodo_ || static_cast<std::uint64_t>(st.st_size) != total_ ||
            Modificado(st) != modificado_)
            return std::nullopt;
    }
    // Where page k (from 1) ends: its mark, or the end of the finished file for the last page.
    const auto fin = [this](int k) -> std::uint64_t {
        if (k >= 1 && static_cast<size_t>(k) <= finPagina_.size()) return finPagina_[static_cast<size_t>(k) - 1];
        return estado_ == Estado::Completa ? total_ : (finPagina_.empty() ? 0 : finPagina_.back());
    };
    ParteReporte p;
    p.archivo = lectura_;
    p.trabajo = trabajo_;
    const int desde = rango.activo ? std::max<int>(rango.desde, 1) : 1;
    const int hasta = rango.activo ? std::max<int>(rango.hasta, desde) : INT_MAX;
    // The tags stand at the head of page 1; the pages before the range hold nothing to show or
    // print, and no page after it does either.
    if (desde <= 2) {
        p.tramos.push_back({0, fin(hasta)});
    } else {
        p.tramos.push_back({0, fin(1)});
        p.tramos.push_back({fin(desde - 1), std::max(fin(desde - 1), fin(hasta))});
    }
    return p;
}

EscrituraAparte::Lectura EscrituraAparte::Para_Leer(const std::string &ruta, const RangoPaginas &rango, QWidget *padre)
{
    EscrituraAparte *e = De(ruta);
    if (!e) return {};
    const int hasta = rango.activo ? std::max<int>(rango.hasta, 1) : INT_MAX;
    if (!e->Lista(hasta)) {
        ProgresoReporte ventana(padre);
        QEventLoop bucle;
        const auto mira = [&] {
            if (e->Lista(hasta)) {
                bucle.quit();
                return;
            }
            if (hasta != INT_MAX) ventana.setValue(std::min(e->Paginas_Escritas(), hasta) * 1000 / hasta);
        };
        QObject::connect(e, &EscrituraAparte::Avanza, &bucle, mira);
        QObject::connect(&ventana, &QProgressDialog::canceled, &bucle, &QEventLoop::quit);
        e->espera_ = hasta;
        // Checked again once waiting: the page may have come in between.
        QMetaObject::invokeMethod(&bucle, mira, Qt::QueuedConnection);
        bucle.exec();
        e->espera_ = 0;
        if (!e->Lista(hasta)) return {true, std::nullopt};
    }
    const Estado estado = e->estado();
    if (estado == Estado::Fallida || estado == Estado::Cancelada) return {true, std::nullopt};
    return {false, e->Parte(rango)};
}

} // namespace reportes
