// The query report: the rows of the query screen that asks for it, numbered, with the screen's
// filters (queries by name and by document) or the running total (query by operation type) in a
// notes block after every 61 rows and at the end. 86 characters wide, 84 lines a page.
#pragma once

#include <string>

// Makes the query report (report type 2) known to Genera_Reporte; call it before requesting one.
void Define_Reporte_Consulta();

// The page estimate of the report's page-count tag: the rows of the screen's counter
// (PS_Contador_Consulta) in groups of 61, plus one. Every group of 61 rows and its notes block
// fills a page after the first, so it is known before a line is written.
long Paginas_Estimadas_Consulta();
// The declarant's name the page headers print (the main window's status bar).
std::string Declarante_Del_Reporte();

// The driver: opens PS_Archivo_Reporte, writes the first page header and the body, closes it.
void Reporte_Consulta();
// The page header, on page 1 and at every page break: the page-count tag line on page 1, the
// titles of the kind PS_Tipo_Consulta, the informant and the column headings.
void Cabecera_Consulta(const std::string &parametro);
// The body: a line per row of PRs_Consulta and the notes blocks.
void Detalle_Consulta();
