// The import-error report (report type 3): the error listing of one import kind under a page
// header, with a sub-total after every 68 listed lines and a total at the end.
//
// Use (the import, after a kind with rejected rows):
//   Define_Reporte_Errores([&] { return std::to_string(nRechazados) + " Rechazados"; });
//   PI_Tipo_Reporte = reportes::Tipo_Errores; PS_Destino = "ARCHIVO";
//   const std::string F = Registra_Spool(reportes::CodRep_Errores_Importacion, tipDoc, docId,
//       [&](const std::string &ruta) { PS_Archivo_Reporte = ruta; Genera_Reporte(listado); });
//   Muestra_Reporte(F, "Vprevia");
#pragma once

#include <functional>
#include <string>

// Makes report type 3 known. `rechazados` gives the caption of the import dialog's rejected
// counter ("12 Rechazados"); the page header estimates the page count from its number.
void Define_Reporte_Errores(std::function<std::string()> rechazados);

// Driver: writes the report of the listing at `listado` into PS_Archivo_Reporte.
void Reporte_Errores(const std::string &listado);
// The page header, on every page.
void Cabecera_Errores();
// The body: the listing's lines, the sub-totals and the total.
void Detalle_Errores(const std::string &listado);
