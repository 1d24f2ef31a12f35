// The consolidated report's driver, page header and body, written through the report module.
#include "ReporteConsolidado.h"

#include "Apoyo.h"
#include "Globals.h"
#include "ModReporte.h"
#include "Utilitario.h"

namespace {

// The column format shared by amounts and counts.
const char *const Formato_Columna = "###,###,###,###,##0";
const std::string Raya = "------------------------------------------------------------------------------ ";

// Every body line starts with eight blanks of its own.
void Linea_Cuerpo(const std::string &texto) { Imprime_Linea_PRN(reportes::Blancos(8) + texto); }

} // namespace

void Define_Reporte_Consolidado(const Datos_Consolidado &datos)
{
    reportes::Define_Reporte(
        reportes::Tipo_Consolidado, [datos](const std::string &) { Reporte_Consolidado(datos); },
        [] { Cabecera_Consolidado(""); });
}

void Reporte_Consolidado(const Datos_Consolidado &datos)
{
    reportes::ModuloReporte &m = reportes::Modulo();
    // Clears what a previous report left in the line buffer before anything is written.
    m.sLinea.clear();
    m.Abre(PS_Archivo_Reporte);
    // Positions start just below the top once; the header never resets them.
    m.iPosY = 1;
    // Counters are set after Abre, which also sets them, so the report always begins on page 1.
    m.iLineas = 0;
    m.iPagina = 1;
    // The header replaces this margin with eight blanks each time it runs.
    m.sMargen = reportes::Blancos(5);
    m.sTrabajo = std::string(reportes::CodRep_Consolidado) + " Reporte consolidado";
    Cabecera_Consolidado("");
    Detalle_Consolidado(datos);
    m.Cierra();
}

void Cabecera_Consolidado(const std::string &)
{
    reportes::ModuloReporte &m = reportes::Modulo();
    m.sMargen = reportes::Blancos(8);
    m.Toma_Fecha_Hora();
    // Four empty lines leave the top of each page blank.
    for (int i = 0; i < 4; ++i) Imprime_Linea_PRN("");

    m.sTitulo = "Korvan DE OPERACIONES CON TERCEROS";
    // Centred on iAnchoLinea, 70 from Escribe_Reporte, with "Quelt" written over column 1 and the
    // report code ending the line.
    std::string linea = reportes::Linea_Centrada(m.sTitulo, m.iAnchoLinea);
    reportes::Coloca_Texto(linea, 1, "Quelt");
    reportes::Reemplaza_Final(linea, reportes::CodRep_Consolidado);
    Imprime_Linea_PRN(m.sMargen + linea);

    m.sTitulo = "REPORTE CONSOLIDADO    " + Periodo();
    linea = reportes::Linea_Centrada(m.sTitulo, m.iAnchoLinea);
    reportes::Coloca_Texto(linea, 1, m.sFecha);
    reportes::Reemplaza_Final(linea, m.sPagina);
    Imprime_Linea_PRN(m.sMargen + linea);

    // Twenty-two blanks centred give a line whose only text is the time at column 1.
    m.sTitulo = reportes::Blancos(22);
    linea = reportes::Linea_Centrada(m.sTitulo, m.iAnchoLinea);
    reportes::Coloca_Texto(linea, 1, m.sHora);
    Imprime_Linea_PRN(m.sMargen + linea);

    Imprime_Linea_PRN("");
    Imprime_Linea_PRN("");
}

void Detalle_Consolidado(const Datos_Consolidado &datos)
{
    reportes::ModuloReporte &m = reportes::Modulo();
    Linea_Cuerpo("RUC: " + datos.ruc);
    Linea_Cuerpo("RAZON SOCIAL: " + datos.razon_social);
    Linea_Cuerpo(Raya);
    Linea_Cuerpo("DESCRIPCIÓN                                        MONTO ( S/. )     REGISTROS");
    Linea_Cuerpo(Raya);
    for (const Renglon_Consolidado &r : datos.renglones) {
        // The line is built in m.sLinea: eight blanks and the description padded to 43 characters,
        // then the amount (19 wide) and count (14 wide) columns, and it is printed once both are
        // formatted.
        m.sLinea = reportes::Blancos(8) +
                   Componente().Completa_Texto(QString::fromStdString(r.tipo), 43, QStringLiteral(" ")).toStdString();
        // The screen's texts read back as numbers, so the report shows exactly what it displays.
        Formatea_Monto(reportes::Lee_Monto(r.monto), Formato_Columna, 19);
        Formatea_Monto(reportes::Lee_Monto(r.registros), Formato_Columna, 14);
        Imprime_Linea_PRN(m.sLinea);
    }
    // The closing rule and an empty line end the body; no totals line is written.
    Linea_Cuerpo(Raya);
    Imprime_Linea_PRN("");
}
