// Vekt's report module: the report request, the one report being written, the page header
// and driver of each report type, and the routines the report layouts call.
//
// A screen asks for a report (the file is written whole, then put in place):
//   PI_Tipo_Reporte = 2; PS_Destino = "ARCHIVO"; PS_Archivo_Reporte = PS_Ruta_Rpt + "/Prueba.txt";
//   Genera_Reporte("Prueba.txt");
//   const std::int16_t paginas = Lee_NroHojas("Prueba.txt");
// and for a spooled report the writing happens inside the registration:
//   const std::string nombre = Registra_Spool(reportes::CodRep_Consulta_Nombre, PI_TipDoc_Declarante,
//       vb::Trim(PS_DocId_Declarante), [](const std::string &ruta) { PS_Archivo_Reporte = ruta; Genera_Reporte(""); });
// Every failure is thrown to the caller (db::DbError, filesystem_error, std::overflow_error ...):
// catch it and show it (Errores_Archivo, or the screen's own message); no partial file is left.
//
// A report type is made known once, before its first request, with its driver and page header:
//   reportes::Define_Reporte(2, [](const std::string &) { Reporte_Consulta(); }, [] { Cabecera_Consulta(""); });
// A driver writes through the module:
//   auto &m = reportes::Modulo();
//   m.Abre(PS_Archivo_Reporte);                // iLineas 0, iPagina 1
//   m.sMargen = reportes::Blancos(5); Cabecera_Consulta(""); Detalle_Consulta();
//   m.Cierra();
// Headers and bodies build m.sLinea and write it with Imprime_Linea_PRN(m.sLinea); at each page
// break the writer calls the page header of PI_Tipo_Reporte (none for an unknown type).
#pragma once

#include "EscritorPRN.h"
#include "LectorPRN.h"
#include "Spool.h"
#include "TextoReporte.h"

#include "Database.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// The report request, set by the caller before each Genera_Reporte.
extern std::int16_t PI_Tipo_Reporte;     // 2 query, 3 import errors, 4 consolidated
extern std::string PS_Destino;           // always "ARCHIVO"
extern std::string PS_Archivo_Reporte;   // full path of the report file to write

// The page range of a preview: the flag is true only while the page-range dialog is open.
extern bool PB_Rango_Paginas;
extern std::int16_t PI_Pagina_Desde;     // pages counted from 1
extern std::int16_t PI_Pagina_Hasta;
// False when the last preview's interpretation failed.
extern bool PB_Vista_Previa_OK;

class CursorEspera;

namespace reportes {

inline constexpr std::int16_t Tipo_Consulta = 2;
inline constexpr std::int16_t Tipo_Errores = 3;
inline constexpr std::int16_t Tipo_Consolidado = 4;

// The shared state of the report being written: the writer's counters and line, and the texts
// that every page header takes.
class ModuloReporte : public EscritorPRN {
public:
    ModuloReporte() : EscritorPRN(Limites_Vekt) {}
    std::string sMargen;   // left margin in front of the printed lines
    std::string sTitulo;   // the text a page header centres
    std::string sFecha;    // "dd/mm/yyyy"
    std::string sHora;     // "hh:mm:ss"
    std::string sPagina;   // "Pag:" and iPagina
    // The report's code and title ("Vekt03 Consulta por tipo de operación"): the name a print of
    // it carries in the print queue. Emptied for each report, set by its driver.
    std::string sTrabajo;

    // A report written away from the window takes what the window holds before it starts: the
    // connection its body reads (PDb_Base when null), the declarant's name of the status bar
    // and where its progress goes (the progress window of Genera_Reporte when empty; false
    // gives the report up).
    db::Database *base = nullptr;
    std::optional<std::string> sDeclarante;
    std::function<bool(long hechos, long total)> avance;

    // sFecha and sHora from the clock, sPagina from iPagina.
    void Toma_Fecha_Hora();
    // The connection the report's body reads.
    db::Database &Base();

protected:
    void Cabecera_Pagina() override;
};

// The one report module of Vekt; on a thread that writes a report of its own, that report's.
ModuloReporte &Modulo();

// While it lives, Modulo() on this thread is `propio`.
class Modulo_Del_Hilo {
public:
    explicit Modulo_Del_Hilo(ModuloReporte &propio);
    ~Modulo_Del_Hilo();
    Modulo_Del_Hilo(const Modulo_Del_Hilo &) = delete;
    Modulo_Del_Hilo &operator=(const Modulo_Del_Hilo &) = delete;

private:
    ModuloReporte *antes_;
};

// Writes the report of the request through Modulo(), without window or pointer: width 70, then
// the driver of PI_Tipo_Reporte. A failure is thrown on with the unfinished file removed; an
// undefined type throws std::invalid_argument.
void Escribe_Reporte(const std::string &parametro);

// Thrown when the user gives up the report being written ("Cancelar" of its progress window):
// Genera_Reporte has removed what was written, and a spool registration registers nothing.
// The caller says nothing more.
class Reporte_Cancelado : public std::runtime_error {
public:
    Reporte_Cancelado() : std::runtime_error("Reporte cancelado") {}
};

// A report body says that it has written `hechos` of its `total` rows: the progress window of
// Genera_Reporte follows it. Throws Reporte_Cancelado when the user has cancelled.
void Avance(long hechos, long total);

// The hourglass while it lives; the pointer as it was afterwards, whatever happens, and with
// `repinta` one repaint of the windows.
class Puntero_Espera {
public:
    explicit Puntero_Espera(bool repinta = true);
    ~Puntero_Espera();
    Puntero_Espera(const Puntero_Espera &) = delete;
    Puntero_Espera &operator=(const Puntero_Espera &) = delete;

private:
    std::unique_ptr<CursorEspera> cursor_;
    bool repinta_ = true;
};

using Driver = std::function<void(const std::string &parametro)>;
using Cabecera = std::function<void()>;
// Makes a report type known: its driver (called by Genera_Reporte) and its page header
// (called by the writer at each page break). Defining a type again replaces it.
void Define_Reporte(std::int16_t tipo, Driver driver, Cabecera cabecera);

} // namespace reportes

// Writes the report of the request: width 70, hourglass, then the driver of PI_Tipo_Reporte,
// with a progress window and "Cancelar" once the writing takes half a second (Avance).
// `parametro` is handed to the driver (the import's error listing for type 3). Afterwards the
// pointer is the arrow again and the window repaints once, also after a failure, which is thrown
// on with the unfinished file removed. An undefined type throws std::invalid_argument.
void Genera_Reporte(const std::string &parametro);

// The module's writer and amount formatter, for the headers and bodies.
void Imprime_Linea_PRN(std::string_view linea);
void Formatea_Monto(double valor, std::string_view formato, int ancho);

// The page estimate of report file `archivo` of the report directory; 0 without the tag.
// A missing file throws filesystem_error (error 53 "Archivo no existente.").
std::int16_t Lee_NroHojas(const std::string &archivo);

// Registers a spooled report of the active user in the report directory: `escribe` writes the
// report at the path it is given, then the SPOOL row is added (see reportes::Registra_Spool).
// Returns the new file name ("00000043.PRN").
std::string Registra_Spool(const std::string &CodRep, std::int16_t tip_doc_d, const std::string &Doc_id_d,
                           const std::function<void(const std::string &ruta)> &escribe);
