// The two renderings of the proof of submission: their line writers, page headers and bodies.
#include "Constancia.h"

#include "Ansi.h"
#include "VbRuntime.h"

#include <vector>

namespace submission_report {

namespace {

// Every amount uses this pattern padded to 23 characters, so all amounts have the same width after
// their labels.
constexpr const char *Formato_Monto = "###,###,###,###,###,##0";
constexpr int Ancho_Monto = 23;

// The 23 lines of the summary; the markup file prints "Atribución", the plain file "Atribucion".
std::vector<std::string> Lineas_Resumen(const Datos_Constancia &d, bool conAcentos)
{
    // total is an index into d.totales, named by the enum below.
    auto monto = [&](const char *etiqueta, size_t total) {
        return etiqueta + reportes::Monto_Formateado(d.totales[total], Formato_Monto, Ancho_Monto);
    };
    const std::string atribucion = conAcentos ? "Atribución" : "Atribucion";
    // The rule is 78 dashes between single blanks, 80 characters in all, which is the proof's
    // width.
    const std::string raya = " " + std::string(78, '-') + " ";
    // Totals by their place in Columnas_Totales.
    enum { Compras, Ventas, Seguros, Tarjetas, Rentas, Ingresos, Egresos };
    std::vector<std::string> l{
        std::string(37, ' ') + "RESUMEN",
        raya,
        monto("Operaciones que generan ingresos            S/.", Ventas),
        monto("Operaciones que generan costo y/o gasto     S/.", Compras),
        "Operaciones de Arrendamiento                   ",
        monto("Indemnizaciones pagadas                     S/.", Seguros),
        monto("Ventas de afiliadas con tarjetas de Cr./Db. S/.", Tarjetas),
        monto((atribucion + " de rentas                        S/.").c_str(), Rentas),
        monto((atribucion + " de ingresos                      S/.").c_str(), Ingresos),
        monto((atribucion + " de costos y/o gastos             S/.").c_str(), Egresos),
        raya,
        "DECLARO BAJO JURAMENTO QUE LOS DATOS CONSIGNADOS EN EL SOPORTE MAGNETICO QUE",
        "ACOMPAÑA A LA PRESENTE CONSTANCIA CORRESPONDE FIELMENTE A MIS REGISTROS",
    };
    // The 13 lines above, then 6 blanks, the reception line, 2 blanks and the closing rule make up
    // the 23 lines. The Arrendamiento line carries no amount.
    l.insert(l.end(), 6, "");
    l.push_back(std::string(19, ' ') + "    RECEPCION Quelt: ________________________ ");
    l.insert(l.end(), 2, "");
    l.push_back("  " + std::string(77, '-') + " ");
    return l;
}

// The declarant's identification that both page headers print.
std::vector<std::string> Lineas_Identificacion(const Datos_Constancia &d)
{
    // Both headers share these four lines, and ejercicio is printed trimmed.
    return {Linea_Documento(d.descripcion044, d.docId), "RAZON SOCIAL     : " + d.nombre,
            "FORMULARIO       : " + d.formulario, "EJERCICIO        : " + vb::Trim(d.ejercicio)};
}

} // namespace

std::string Linea_Documento(const std::string &descripcion044, const std::string &docId)
{
    // vb::Medio(…, 31, 12) cuts the 12-character short name out of the description. It is followed
    // by the document number exactly as received, blanks included.
    return "DOCUMENTO        : " + vb::Medio(descripcion044, 31, 12) + docId;
}

void Escritor_Texto::Imprime_Linea(const std::string &linea)
{
    // An empty string or an all-blank line counts as blank and is written as a single space.
    const bool enBlanco = linea.find_first_not_of(' ') == std::string::npos;
    salida_(enBlanco ? std::string(" ") : linea);
    // iLineas counts lines on the current page. At 80 it resets to 0, the page number advances, a
    // shift-in line is written, and the header is written again through this same writer, so the
    // header lines count toward the new page.
    if (++iLineas < Lineas_Por_Pagina) return;
    iLineas = 0;
    ++iPagina;
    salida_(std::string(1, '\x0F'));
    cabecera_(*this);
}

void Cabecera_Texto(Escritor_Texto &e, const Datos_Constancia &d)
{
    // The header is 8 lines: one blank, the four identification lines and three blanks.
    e.Imprime_Linea("");
    for (const std::string &linea : Lineas_Identificacion(d)) e.Imprime_Linea(linea);
    for (int i = 0; i < 3; ++i) e.Imprime_Linea("");
}

void Cabecera_PRN(reportes::EscritorPRN &w, const Datos_Constancia &d)
{
    // The position returns to the top before the tag lines, so each header starts a fresh page.
    w.iPosY = 0;
    w.Imprime_Linea_PRN(reportes::Etiqueta_Font);
    w.Imprime_Linea_PRN(reportes::Etiqueta_NHojas(1));   // the proof is always one page
    w.Imprime_Linea_PRN(reportes::Etiqueta_Orientacion);
    w.Imprime_Linea_PRN(reportes::Etiqueta_Color);
    for (int i = 0; i < 4; ++i) w.Imprime_Linea_PRN("");
    // The date comes first, then 65 blanks, then "Pag:" and the page number formatted with "##".
    w.Imprime_Linea_PRN(d.fecha + std::string(65, ' ') + "Pag:" + vb::Format(w.iPagina, "##"));
    w.Imprime_Linea_PRN(d.hora);
    w.Imprime_Linea_PRN(std::string(85, ' '));
    w.Imprime_Linea_PRN("     CONSTANCIA DE PRESENTACION DE LA INFORMACION DE OPERACIONES CON TERCEROS");
    w.Imprime_Linea_PRN("");
    for (const std::string &linea : Lineas_Identificacion(d)) w.Imprime_Linea_PRN(linea);
    for (int i = 0; i < 3; ++i) w.Imprime_Linea_PRN("");
}

void Resumen_PRN(reportes::EscritorPRN &w, const Datos_Constancia &d)
{
    for (const std::string &linea : Lineas_Resumen(d, true)) w.Imprime_Linea_PRN(linea);
}

void Resumen_Texto(Escritor_Texto &e, const Datos_Constancia &d)
{
    for (const std::string &linea : Lineas_Resumen(d, false)) e.Imprime_Linea(linea);
}

} // namespace submission_report
