// Vekt's report module: request, module state, report types and the generator.
#include "ModReporte.h"

#include "CursorEspera.h"
#include "Globals.h"
#include "ProgresoReporte.h"
#include "Reloj.h"

#include <QApplication>
#include <QCoreApplication>

#include <map>
#include <memory>
#include <stdexcept>

// The report request starts empty: type 0 has no driver until a Define_Reporte call for 0, so a
// Genera_Reporte before the caller sets PI_Tipo_Reporte throws std::invalid_argument.
std::int16_t PI_Tipo_Reporte = 0;
std::string PS_Destino;
std::string PS_Archivo_Reporte;
bool PB_Rango_Paginas = false;
std::int16_t PI_Pagina_Desde = 0;
std::int16_t PI_Pagina_Hasta = 0;
bool PB_Vista_Previa_OK = false;

namespace reportes {

namespace {

// Pairs a type's driver with its page header. Either may be empty: Driver_Pedido rejects an empty
// driver, and Cabecera_Pagina skips an empty header.
struct TipoReporte {
    Driver driver;
    Cabecera cabecera;
};

std::map<std::int16_t, TipoReporte> &tipos()
{
    // A function-local static is built on its first call, so the registry exists whenever
    // Define_Reporte is first used, whatever the order in which other static objects are set up.
    static std::map<std::int16_t, TipoReporte> t;
    return t;
}

// The progress window of the report being written, if it has one.
ProgresoReporte *&progreso()
{
    // Null except while Genera_Reporte runs under a QApplication; it is read by Avance.
    static ProgresoReporte *p = nullptr;
    return p;
}

} // namespace

Puntero_Espera::Puntero_Espera(bool repinta) : cursor_(std::make_unique<CursorEspera>()), repinta_(repinta) {}

Puntero_Espera::~Puntero_Espera()
{
    // The cursor is released before the events are processed, so the repaint already shows the
    // restored pointer; without an application object there is nothing to process.
    cursor_.reset();
    if (repinta_ && QCoreApplication::instance()) QCoreApplication::processEvents();
}

// Each thread sees its own override; null means the shared static module of Modulo().
thread_local ModuloReporte *moduloDelHilo = nullptr;

void Avance(long hechos, long total)
{
    // A module's own callback takes precedence over the progress window; a false answer from it
    // cancels. With neither, Avance does nothing.
    if (const auto &avance = Modulo().avance) {
        if (!avance(hechos, total)) throw Reporte_Cancelado();
        return;
    }
    if (progreso() && !progreso()->Escribiendo(hechos, total)) throw Reporte_Cancelado();
}

// The previous override is kept, so nested overrides on one thread are undone in reverse order.
Modulo_Del_Hilo::Modulo_Del_Hilo(ModuloReporte &propio) : antes_(moduloDelHilo) { moduloDelHilo = &propio; }

Modulo_Del_Hilo::~Modulo_Del_Hilo() { moduloDelHilo = antes_; }

// The module's own connection comes first, then the global PDb_Base; with neither it throws.
db::Database &ModuloReporte::Base()
{
    if (base) return *base;
    if (!PDb_Base) throw std::runtime_error("La base de datos no está abierta");
    return *PDb_Base;
}

void ModuloReporte::Toma_Fecha_Hora()
{
    const vb::Momento m = vb::Ahora();
    sFecha = Fecha_Reporte(m);
    sHora = Hora_Reporte(m);
    // Uses iPagina as it stands at the call, e.g. iPagina 3 gives "Pag:3".
    sPagina = "Pag:" + std::to_string(iPagina);
}

void ModuloReporte::Cabecera_Pagina()
{
    // The type is looked up again at each page break, so it is the current PI_Tipo_Reporte, not
    // the one the report started with, that picks the header.
    const auto t = tipos().find(PI_Tipo_Reporte);
    if (t != tipos().end() && t->second.cabecera) t->second.cabecera();
}

ModuloReporte &Modulo()
{
    if (moduloDelHilo) return *moduloDelHilo;
    static ModuloReporte m;
    return m;
}

void Define_Reporte(std::int16_t tipo, Driver driver, Cabecera cabecera)
{
    // operator[] inserts a new type or overwrites the pair of an existing one.
    tipos()[tipo] = {std::move(driver), std::move(cabecera)};
}

namespace {

// The driver of the report type of the request; std::invalid_argument for an undefined type.
const Driver &Driver_Pedido()
{
    const auto t = tipos().find(PI_Tipo_Reporte);
    if (t == tipos().end() || !t->second.driver)
        throw std::invalid_argument("Tipo de reporte no definido: " + std::to_string(PI_Tipo_Reporte));
    return t->second.driver;
}

} // namespace

void Escribe_Reporte(const std::string &parametro)
{
    // The driver is copied out of the registry, so a Define_Reporte call made while it runs cannot
    // destroy the function being executed.
    const Driver driver = Driver_Pedido();
    auto &m = Modulo();
    // Each report starts at width 70, and headers may widen it. sTrabajo is emptied so that a
    // driver which sets no name leaves no stale one.
    m.iAnchoLinea = 70;
    m.sTrabajo.clear();
    try {
        driver(parametro);
        // A driver that left its file open has finished writing it.
        if (m.Abierto()) m.Cierra();
    } catch (...) {
        // Any failure, Reporte_Cancelado included, discards the unfinished file and rethrows the
        // same exception.
        m.Descarta();
        throw;
    }
}

} // namespace reportes

void Genera_Reporte(const std::string &parametro)
{
    // The type is checked before the cursor or window exist, so an undefined type throws without
    // showing either.
    reportes::Driver_Pedido();
    reportes::Puntero_Espera espera;
    std::unique_ptr<ProgresoReporte> ventana;
    // The window is made only under a GUI application; otherwise only the module's own callback
    // reports progress.
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        ventana = std::make_unique<ProgresoReporte>(QApplication::activeWindow());
    reportes::progreso() = ventana.get();
    // Suelta is declared after ventana and so is destroyed first: the pointer is cleared before
    // the window is deleted, on return and on a throw alike, and the cursor is restored last.
    struct Suelta {
        ~Suelta() { reportes::progreso() = nullptr; }
    } suelta;
    reportes::Escribe_Reporte(parametro);
}

void Imprime_Linea_PRN(std::string_view linea) { reportes::Modulo().Imprime_Linea_PRN(linea); }

void Formatea_Monto(double valor, std::string_view formato, int ancho)
{
    reportes::Modulo().Formatea_Monto(valor, formato, ancho);
}

std::int16_t Lee_NroHojas(const std::string &archivo)
{
    return reportes::Paginas_Anunciadas(PS_Ruta_Rpt + "/" + archivo);
}

std::string Registra_Spool(const std::string &CodRep, std::int16_t tip_doc_d, const std::string &Doc_id_d,
                           const std::function<void(const std::string &ruta)> &escribe)
{
    // Only the global connection is used here, never the module's own base.
    if (!PDb_Base) throw std::runtime_error("La base de datos no está abierta");
    return reportes::Registra_Spool(*PDb_Base, CodRep, tip_doc_d, Doc_id_d, PS_Usuario, PS_Ruta_Rpt, escribe);
}
