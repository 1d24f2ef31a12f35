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

std::int16_t PI_Tipo_Reporte = 0;
std::string PS_Destino;
std::string PS_Archivo_Reporte;
bool PB_Rango_Paginas = false;
std::int16_t PI_Pagina_Desde = 0;
std::int16_t PI_Pagina_Hasta = 0;
bool PB_Vista_Previa_OK = false;

namespace reportes {

namespace {

struct TipoReporte {
    Driver driver;
    Cabecera cabecera;
};

std::map<std::int16_t, TipoReporte> &tipos()
{
    static std::map<std::int16_t, TipoReporte> t;
    return t;
}

// The progress window of the report being written, if it has one.
ProgresoReporte *&progreso()
{
    static ProgresoReporte *p = nullptr;
    return p;
}

} // namespace

Puntero_Espera::Puntero_Espera(bool repinta) : cursor_(std::make_unique<CursorEspera>()), repinta_(repinta) {}

Puntero_Espera::~Puntero_Espera()
{
    cursor_.reset();
    if (repinta_ && QCoreApplication::instance()) QCoreApplication::processEvents();
}

void Avance(long hechos, long total)
{
    if (progreso() && !progreso()->Escribiendo(hechos, total)) throw Reporte_Cancelado();
}

void ModuloReporte::Toma_Fecha_Hora()
{
    const vb::Momento m = vb::Ahora();
    sFecha = Fecha_Reporte(m);
    sHora = Hora_Reporte(m);
    sPagina = "Pag:" + std::to_string(iPagina);
}

void ModuloReporte::Cabecera_Pagina()
{
    const auto t = tipos().find(PI_Tipo_Reporte);
    if (t != tipos().end() && t->second.cabecera) t->second.cabecera();
}

ModuloReporte &Modulo()
{
    static ModuloReporte m;
    return m;
}

void Define_Reporte(std::int16_t tipo, Driver driver, Cabecera cabecera)
{
    tipos()[tipo] = {std::move(driver), std::move(cabecera)};
}

} // namespace reportes

void Genera_Reporte(const std::string &parametro)
{
    auto &m = reportes::Modulo();
    m.iAnchoLinea = 70;
    const auto t = reportes::tipos().find(PI_Tipo_Reporte);
    if (t == reportes::tipos().end() || !t->second.driver)
        throw std::invalid_argument("Tipo de reporte no definido: " + std::to_string(PI_Tipo_Reporte));
    reportes::Puntero_Espera espera;
    std::unique_ptr<ProgresoReporte> ventana;
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        ventana = std::make_unique<ProgresoReporte>(QApplication::activeWindow());
    reportes::progreso() = ventana.get();
    struct Suelta {
        ~Suelta() { reportes::progreso() = nullptr; }
    } suelta;
    m.sTrabajo.clear();
    try {
        t->second.driver(parametro);
        // A driver that left its file open has finished writing it.
        if (m.Abierto()) m.Cierra();
    } catch (...) {
        m.Descarta();
        throw;
    }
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
    if (!PDb_Base) throw std::runtime_error("La base de datos no está abierta");
    return reportes::Registra_Spool(*PDb_Base, CodRep, tip_doc_d, Doc_id_d, PS_Usuario, PS_Ruta_Rpt, escribe);
}
