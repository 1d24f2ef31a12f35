// The import-error report: page header, listing body with sub-totals and total, and its driver.
#include "ReporteErrores.h"

#include "Ansi.h"
#include "BarradeEstadoKorvan.h"
#include "Globals.h"
#include "ModReporte.h"
#include "Mensajes.h"
#include "VbRuntime.h"
#include "frmmenu.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace {

// A function-local static holds the rejected-count caption source, so it exists before first use;
// it stays empty until Define_Reporte_Errores sets it, and the header then reads an empty caption.
std::function<std::string()> &Rechazados()
{
    static std::function<std::string()> f;
    return f;
}

const std::string Raya_Larga(91, '_');
const std::string Raya_Corta(89, '_');

// A whole number with its sign position: a blank for zero and positive numbers.
std::string Con_Signo(long n) { return (n >= 0 ? " " : "") + std::to_string(n); }

// The declarant's name as the main window's status bar shows it.
std::string Nombre_Declarante()
{
    // Without the main window or its status bar the name is empty, and the INFORMANTE line shows
    // only the document number.
    frmmenu *menu = frmmenu::instancia();
    return menu && menu->BarradeEstadoKorvan1() ? menu->BarradeEstadoKorvan1()->razonsocial().toStdString()
                                               : std::string();
}

void Escribe(const std::string &linea) { Imprime_Linea_PRN(linea); }

} // namespace

void Define_Reporte_Errores(std::function<std::string()> rechazados)
{
    Rechazados() = std::move(rechazados);
    // The header is registered apart from the driver, so the report module can call it again for
    // each new page.
    reportes::Define_Reporte(reportes::Tipo_Errores, [](const std::string &listado) { Reporte_Errores(listado); },
                             [] { Cabecera_Errores(); });
}

void Reporte_Errores(const std::string &listado)
{
    // The module's line count, page, margin and title are reset before the header, because
    // Cabecera_Errores reads them.
    auto &m = reportes::Modulo();
    m.sLinea.clear();
    m.Abre(PS_Archivo_Reporte);
    m.iLineas = 0;
    m.iPagina = 1;
    m.sMargen = reportes::Blancos(5);
    m.sTrabajo = std::string(reportes::CodRep_Errores_Importacion) + " Reporte de errores de transferencia";
    Cabecera_Errores();
    Detalle_Errores(listado);
    m.Cierra();
}

void Cabecera_Errores()
{
    auto &m = reportes::Modulo();
    m.iPosY = 0;

    // The page estimate from the rejected count: the caption less its last ten characters.
    std::string leyenda = Rechazados() ? Rechazados()() : std::string();
    const size_t largo = vb::Largo(leyenda);
    // Cutting the last ten characters leaves the number and its blank: "130 Rechazados" (14
    // characters) gives "130 ", so 130 rejected rows.
    const double rechazados = vb::Val(vb::Medio(leyenda, 0, largo > 10 ? largo - 10 : 0));
    // A page holds 68 listing lines, so 130 rejected rows give 130 / 68 = 1, plus 1, for 2 pages;
    // zero rows still give one page.
    const long paginas = static_cast<long>(rechazados / 68) + 1;

    Escribe(reportes::Etiqueta_Font);
    Escribe(reportes::Etiqueta_NHojas(paginas));
    Escribe(reportes::Etiqueta_Orientacion);
    Escribe(reportes::Etiqueta_Color);
    // The four control labels above count as the page's first line.
    m.iLineas = 1;
    m.Toma_Fecha_Hora();

    for (int i = 0; i < 4; ++i) Escribe("");
    std::string linea = reportes::Linea_Centrada("Korvan DE OPERACIONES CON TERCEROS", m.iAnchoLinea);
    reportes::Coloca_Texto(linea, 1, "Quelt");
    Escribe(m.sMargen + linea);

    linea = reportes::Linea_Centrada("REPORTE DE ERRORES DE TRANSFERENCIA " + vb::Medio(Periodo(), 0, 4), m.iAnchoLinea);
    reportes::Coloca_Texto(linea, 1, m.sFecha);
    // The page text is placed at 75 less its length, so its end stays in the same column however
    // many digits it has.
    reportes::Coloca_Texto(linea, 75 - static_cast<int>(vb::Largo(m.sPagina)), m.sPagina);
    Escribe(m.sMargen + linea);

    linea = reportes::Linea_Centrada("", m.iAnchoLinea);
    reportes::Coloca_Texto(linea, 1, m.sHora);
    Escribe(m.sMargen + linea);
    Escribe("");

    linea = m.sMargen + "INFORMANTE: " + PS_DocId_Declarante + "  " + Nombre_Declarante();
    const size_t ancho = vb::Largo(linea);
    // The line is padded with blanks to 110 characters; a longer one is written as it is.
    if (ancho < 110) linea += reportes::Blancos(static_cast<int>(110 - ancho));
    Escribe(linea);
    Escribe("");
    Escribe(reportes::Blancos(8) + Raya_Larga);
    Escribe(reportes::Blancos(10) + "CORRELATIVO        DESCRIPCION DEL ERROR  ");
    Escribe(reportes::Blancos(8) + Raya_Larga);
}

void Detalle_Errores(const std::string &listado)
{
    std::ifstream archivo(listado, std::ios::binary);
    if (!archivo) {
        const int numero = Numero_Error_Archivo(std::error_code(errno, std::generic_category()), listado);
        throw Error_Ejecucion(numero, "No se puede leer el listado de errores " + listado);
    }
    // The progress window follows the bytes of the listing read so far.
    std::error_code sinTamano;
    const auto tamano = std::filesystem::file_size(listado, sinTamano);
    // When the size cannot be read, the total is 0.
    const long total = sinTamano ? 0 : static_cast<long>(tamano);
    long bytes = 0;
    reportes::Avance(0, total);
    int bloque = 1;
    long leidas = 0;
    std::string linea;
    while (std::getline(archivo, linea)) {
        // The count adds one byte for the newline that getline drops, and it is taken before any
        // trailing carriage return is removed, so it follows the file's real bytes.
        bytes += static_cast<long>(linea.size()) + 1;
        if (!linea.empty() && linea.back() == '\r') linea.pop_back();
        ++leidas;
        // Progress is reported only every 256 lines, which keeps the window's updates rare on long
        // listings.
        if (leidas % 256 == 0) reportes::Avance(bytes, total);
        Escribe(reportes::Blancos(5) + vb::De_Ansi(linea));
        // The counter starts at 1, so it reaches 69 after 68 lines. The sub-total then shows the
        // running count (68, 136, …), not the block's own count.
        if (++bloque == 69) {
            bloque = 1;
            Escribe(reportes::Blancos(8) + Raya_Larga);
            Escribe(reportes::Blancos(13) + "Sub-Total de Errores:  " + Con_Signo(leidas));
            Escribe(reportes::Blancos(8) + Raya_Larga);
        }
    }
    // The end of the file also stops the loop, so only bad() marks a real read failure.
    if (archivo.bad()) throw Error_Ejecucion(57, "Error de E/S al leer el listado de errores " + listado);
    Escribe(reportes::Blancos(8) + Raya_Corta);
    Escribe(reportes::Blancos(13) + "Total de Errores:      " + Con_Signo(leidas));
    Escribe(reportes::Blancos(8) + Raya_Corta);
}
