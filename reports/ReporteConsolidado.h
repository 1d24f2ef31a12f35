// The consolidated report: a page header, the declarant's number and name, and the rows of the
// consolidated-totals screen as they are shown (description, amount, count).
#pragma once

#include <string>
#include <vector>

// One row of the totals screen as displayed: amount and count carry its grouping and trailing blank.
struct Renglon_Consolidado {
    std::string tipo, monto, registros;
};

// What the report prints besides its header: the declarant and the screen's rows.
struct Datos_Consolidado {
    std::string ruc;            // the active declarant's document number
    std::string razon_social;   // the declarant's name as the status bar shows it
    std::vector<Renglon_Consolidado> renglones;
};

// Makes report type 4 known to the report generator with these rows; the screen calls it
// before each request, so the report prints what the screen shows at that moment.
void Define_Reporte_Consolidado(const Datos_Consolidado &datos);

// The driver: writes the whole report into PS_Archivo_Reporte.
void Reporte_Consolidado(const Datos_Consolidado &datos);
// The page header: margin, title with the report code, subtitle with the year, date, page and time.
void Cabecera_Consolidado(const std::string &);
// The body: the declarant, the column heading and one line per row, amounts and counts
// read back from the screen's texts.
void Detalle_Consolidado(const Datos_Consolidado &datos);
