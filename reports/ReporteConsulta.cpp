// The query report's layout: page header, row lines and notes blocks, through the report module.
#include "ReporteConsulta.h"

#include "Ansi.h"
#include "BarradeEstadoKorvan.h"
#include "Globals.h"
#include "ModReporte.h"
#include "Statement.h"
#include "VbRuntime.h"
#include "frmmenu.h"

#include <utility>
#include <vector>

namespace {

using reportes::Blancos;

// After each 61 rows a nine-line notes block is written.
constexpr int Filas_Por_Bloque = 61;
const char *const Formato_Importe = "###,###,###,###,##0";
const std::string Regla(95, '_');

// The report code, the page header's subtitle and the query screen's caption of each kind of query.
struct Clase_Consulta {
    const char *codigo;
    const char *subtitulo;
    const char *titulo;
};

const Clase_Consulta &Clase_Actual()
{
    // PS_Tipo_Consulta "2" picks documento, "3" operacion; any other value, empty included, picks
    // nombre.
    static const Clase_Consulta nombre{"Vekt01", "CONSULTA POR NOMBRE / RAZON SOCIAL ", "Consulta por Nombre/Razón Social"};
    static const Clase_Consulta documento{"Vekt02", "CONSULTA POR TIPO DE DOCUMENTO    ",
                                          "Consultas por documento de identidad"};
    static const Clase_Consulta operacion{"Vekt03", "CONSULTA POR TIPO DE OPERACION    ", "Consulta por tipo de operación"};
    if (PS_Tipo_Consulta == "2") return documento;
    if (PS_Tipo_Consulta == "3") return operacion;
    return nombre;
}

bool Es_Contrato(const std::string &etiqueta)
{
    return etiqueta == "Atrib Ingresos" || etiqueta == "Atrib Costo/Gasto";
}

// The declarant's name as the main window's status bar shows it.
std::string Nombre_Declarante()
{
    // A name taken in advance wins over the status bar; with no menu window the name is empty.
    if (const auto &tomado = reportes::Modulo().sDeclarante) return *tomado;
    const frmmenu *menu = frmmenu::instancia();
    return menu ? menu->BarradeEstadoKorvan1()->razonsocial().toStdString() : std::string();
}

// A heading line: each word at its column (from 1), blanks between.
std::string Encabezado(std::initializer_list<std::pair<int, const char *>> palabras)
{
    std::string linea;
    for (const auto &[columna, palabra] : palabras) {
        // The blanks make each word start at its column: for {2,"NRO."},{9,"NOMBRE /"} that is 1
        // blank and "NRO." (5 characters), then 9-1-5 = 3 blanks.
        linea += Blancos(columna - 1 - static_cast<int>(linea.size()));
        linea += palabra;
    }
    return linea;
}

// The rows the report's count announces: the screen's counter without its " Registro(s)".
long Filas_Contador()
{
    const size_t largo = vb::Largo(PS_Contador_Consulta);
    // Drops the last 12 characters: "1234 Registro(s)" (16) keeps "1234" and gives 1234; a text of
    // 12 characters or fewer gives 0.
    return static_cast<long>(vb::Val(vb::Medio(PS_Contador_Consulta, 0, largo > 12 ? largo - 12 : 0)));
}

// Escribe puts the current margin in front; Vacia prints an empty line without it.
void Escribe(const std::string &linea) { Imprime_Linea_PRN(reportes::Modulo().sMargen + linea); }
void Vacia() { Imprime_Linea_PRN(""); }

// `texto` trimmed, filled with blanks to `ancho` characters or cut to its first `ancho`.
std::string Ajusta(const std::string &texto, int ancho)
{
    const std::string t = vb::Trim(texto);
    const int largo = static_cast<int>(vb::Largo(t));
    // For example "  ABC " at width 5 gives "ABC  ", and "ABCDEFG" gives "ABCDE".
    return largo < ancho ? t + Blancos(ancho - largo) : vb::Medio(t, 0, static_cast<size_t>(ancho));
}

// The notes block: the rule, the kind's lines, then empty lines up to `lineas`.
void Notas(int lineas, const std::string &etiqueta, double total)
{
    std::vector<std::string> notas;
    const std::string nota = "   Nota: Incluye todos los Contribuyentes ";
    const std::string conFiltros = "   Nota: Incluye todos los Contribuyentes que cumplen los siguientes filtros:";
    // Name query: any filter chooses the filtered note, and a company-name filter is shown instead
    // of the four name filters.
    if (PS_Tipo_Consulta == "1") {
        const bool sinFiltro = PS_Filtro_ApPaterno.empty() && PS_Filtro_ApMaterno.empty() &&
                               PS_Filtro_Nombre1.empty() && PS_Filtro_Nombre2.empty() && PS_Filtro_RazonSocial.empty();
        notas.push_back(sinFiltro ? nota : conFiltros);
        notas.push_back("   Tipo  Persona: " + PS_Filtro_TipoPersona);
        if (!sinFiltro && !PS_Filtro_RazonSocial.empty()) {
            notas.push_back("   Razón Social: " + Rellena_Texto(PS_Filtro_RazonSocial, 40));
        } else if (!sinFiltro) {
            notas.push_back("   1er Apellido: " + Rellena_Texto(PS_Filtro_ApPaterno, 20) + "2do Apellido: " +
                            Rellena_Texto(PS_Filtro_ApMaterno, 20));
            notas.push_back("   1er Nombre  : " + Rellena_Texto(PS_Filtro_Nombre1, 20) + "2do Nombre: " +
                            Rellena_Texto(PS_Filtro_Nombre2, 20));
        }
    } else if (PS_Tipo_Consulta == "2") {
        // Takes 35 characters from position 7 of the document-type text, trimmed.
        const std::string documento = vb::Trim(vb::Medio(PS_Filtro_TipoDoc, 7, 35));
        notas.push_back(PS_Filtro_NumDoc.empty() ? nota : conFiltros);
        notas.push_back("   Tipo Documento  : " + documento);
        if (!PS_Filtro_NumDoc.empty()) notas.push_back("   Número Documento: " + Rellena_Texto(PS_Filtro_NumDoc, 16));
    } else {
        // Leases carry no amount, contract rows are totalled by the contracts' own report.
        if (etiqueta == "Arrendamiento" || Es_Contrato(etiqueta)) {
            notas.push_back("");
        } else {
            const std::string t = vb::Format(total, "###,###,###,###,###,##0");
            // The total is right-aligned so that it ends at column 73: "1,234" takes 59 blanks
            // after " Totales:".
            notas.push_back(" Totales:" + Blancos(64 - static_cast<int>(vb::Largo(t))) + t + " ");
        }
        notas.push_back(Regla);
    }
    Escribe(Regla);
    for (const std::string &n : notas) Escribe(n);
    // The rule counts as the first line, so lineas 9 with two notes gives the rule, 2 notes and 6
    // empty lines.
    for (int i = 1 + static_cast<int>(notas.size()); i < lineas; ++i) Vacia();
}

} // namespace

// For example 130 rows gives 130 / 61 + 1 = 3 pages.
long Paginas_Estimadas_Consulta() { return Filas_Contador() / Filas_Por_Bloque + 1; }

std::string Declarante_Del_Reporte() { return Nombre_Declarante(); }

void Define_Reporte_Consulta()
{
    reportes::Define_Reporte(reportes::Tipo_Consulta, [](const std::string &) { Reporte_Consulta(); },
                             [] { Cabecera_Consulta(""); });
}

void Reporte_Consulta()
{
    auto &m = reportes::Modulo();
    m.sLinea.clear();
    m.Abre(PS_Archivo_Reporte);
    m.sMargen = Blancos(5);
    // The current kind's code and caption become the print-queue name.
    m.sTrabajo = std::string(Clase_Actual().codigo) + " " + Clase_Actual().titulo;
    Cabecera_Consulta("");
    Detalle_Consulta();
    m.Cierra();
}

void Cabecera_Consulta(const std::string &)
{
    auto &m = reportes::Modulo();
    // Each header resets the vertical position and prints the four tag lines, the page-count tag
    // from the screen's counter.
    m.iPosY = 0;
    Imprime_Linea_PRN(reportes::Etiqueta_Font);
    Imprime_Linea_PRN(reportes::Etiqueta_NHojas(Paginas_Estimadas_Consulta()));
    Imprime_Linea_PRN(reportes::Etiqueta_Orientacion);
    Imprime_Linea_PRN(reportes::Etiqueta_Color);
    // Width 86 is set on every header, replacing the 70 of Escribe_Reporte before any title is
    // centred.
    m.iAnchoLinea = 86;
    m.Toma_Fecha_Hora();
    for (int i = 0; i < 4; ++i) Vacia();

    const Clase_Consulta &clase = Clase_Actual();
    std::string linea = reportes::Linea_Centrada("Korvan DE OPERACIONES CON TERCEROS", m.iAnchoLinea);
    reportes::Coloca_Texto(linea, 1, "Quelt");
    reportes::Reemplaza_Final(linea, clase.codigo);
    Escribe(linea);

    m.sTitulo = clase.subtitulo + Periodo();
    linea = reportes::Linea_Centrada(m.sTitulo, m.iAnchoLinea);
    reportes::Coloca_Texto(linea, 1, m.sFecha);
    reportes::Reemplaza_Final(linea, m.sPagina);
    Escribe(linea);

    linea = reportes::Linea_Centrada(Blancos(22), m.iAnchoLinea);
    reportes::Coloca_Texto(linea, 1, m.sHora);
    Escribe(linea);
    Vacia();
    Vacia();

    // The margin is already in the line, so it is printed directly. A line under 90 characters is
    // padded to 120, e.g. 60 characters get 60 blanks, so the currency text can be placed at
    // column 80.
    linea = m.sMargen + "INFORMANTE: " + PS_DocId_Declarante + "  " + Nombre_Declarante();
    const int largo = static_cast<int>(vb::Largo(linea));
    if (largo < 90) linea += Blancos(120 - largo);
    reportes::Coloca_Texto(linea, 80, "MONEDA: NUEVOS SOLES");
    Imprime_Linea_PRN(linea);

    std::string titulo1, titulo2;
    // Operation queries of a contract kind get a CONT column, which moves the other headings
    // right.
    if (PS_Tipo_Consulta != "3") {
        titulo1 = Encabezado({{2, "NRO."}, {9, "NOMBRE /"}, {39, "NUMERO"}, {65, "IMPORTE"}, {77, "TIPO DE OPERAC."}});
        titulo2 = Encabezado({{2, "REG."}, {9, "RAZON SOCIAL"}, {39, "DOCUMENTO"}, {65, "TOTAL"}});
    } else if (Es_Contrato(PS_Operacion_Inicial)) {
        titulo1 = Encabezado(
            {{2, "NRO."}, {7, "CONT"}, {13, "NOMBRE /"}, {43, "NUMERO"}, {68, "IMPORTE"}, {78, "TIPO DE OPERAC."}});
        titulo2 = Encabezado({{2, "REG."}, {13, "RAZON SOCIAL"}, {43, "DOCUMENTO"}, {68, "TOTAL"}});
    } else {
        titulo1 = Encabezado({{2, "NRO."}, {9, "NOMBRE /"}, {39, "NUMERO"}, {65, "IMPORTE"}, {76, "TIPO DE OPERAC."}});
        titulo2 = Encabezado({{2, "REG."}, {9, "RAZON SOCIAL"}, {39, "DOCUMENTO"}, {66, "TOTAL"}});
    }
    Escribe(Regla);
    Escribe(titulo1);
    Escribe(titulo2);
    Escribe(Regla);
}

void Detalle_Consulta()
{
    auto &m = reportes::Modulo();
    m.sLinea.clear();
    // Read as it is written: a year of many rows is never held whole.
    db::Statement rs(m.Base(), PRs_Consulta.sql);
    // Only the operation-type query groups contract rows.
    const bool porTipo = PS_Tipo_Consulta == "3";
    long n = 0;
    int g = 1;
    double total = 0;
    std::string etiqueta, contrato;
    // The target comes from the screen's counter, not from the rows read, so it may differ from
    // them; Escribiendo clamps the ratio.
    const long filas = Filas_Contador();
    reportes::Avance(0, filas);
    for (bool hay = rs.query(PRs_Consulta.parametros); hay; hay = rs.next()) {
        // Progress is reported at row 0 and every 256 rows, which is where a cancellation can
        // throw.
        if (n % 256 == 0) reportes::Avance(n, filas);
        std::string linea = " " + Ajusta(rs.column(0).toString(), 30) + " " + Ajusta(rs.column(2).toString(), 15);
        const db::Value importe = rs.column(3);
        const std::string monto = vb::Trim(importe.toString());
        // An empty amount leaves blanks and is not added to the total.
        if (monto.empty()) {
            linea += Blancos(20);
        } else {
            linea += reportes::Monto_Formateado(importe.toDouble(), Formato_Importe, 19);
            // The running total is rounded half-even after each addition and is never reset
            // between blocks.
            total = vb::RoundHalfEven(total + importe.toDouble());
        }
        etiqueta = vb::Trim(rs.column(5).toString());
        linea += "  " + etiqueta;
        if (porTipo && Es_Contrato(etiqueta)) {
            const std::string k = vb::Trim(rs.column(10).toString());
            // The first row of each contract carries its code in front, and later rows of it get
            // four blanks; an empty line separates groups but never comes before the first.
            if (k != contrato) {
                if (!contrato.empty()) Vacia();   // a new contract group
                contrato = k;
                linea = k + " " + linea;
            } else {
                linea = Blancos(4) + linea;
            }
        }
        const std::string numero = std::to_string(++n);
        // The row number is right-aligned in 5 characters: row 42 gives "   42 ".
        Escribe(Blancos(5 - static_cast<int>(numero.size())) + numero + " " + linea);
        // g starts at 1, so it reaches 62 after 61 rows; the notes use the last row's kind and the
        // total so far.
        if (++g == Filas_Por_Bloque + 1) {
            Notas(9, etiqueta, total);
            g = 1;
        }
    }
    // The final notes block has 7 lines and is written even when there were no rows; then the kind
    // is empty and the total 0.
    Notas(7, etiqueta, total);
    m.sLinea.clear();
}
