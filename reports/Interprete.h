// The interpretation of a report file for the viewer: the page images of a preview, or the
// sheets of a print, with the page range of the page-range dialog.
//
// Use: `reportes::Previa p = reportes::Interpreta_Previa(ruta, rango);` then draw p.imagenes[i]
// when page image i is shown; `reportes::Interpreta_Impresion(reportes::Lee_Impresion(ruta), rango, impresora)`
// prints.
// Both throw on a file that breaks the grammar (FormatoInvalido), a missing file
// (filesystem_error) or lack of memory (std::bad_alloc); the caller gives the whole file up.
#pragma once

#include "LectorPRN.h"

#include "ArchivoReporte.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class Impresora;
class QString;
class Superficie;

namespace reportes {

struct RangoPaginas {
    bool activo = false;         // false: the whole report
    std::int16_t desde = 1;      // pages counted from 1
    std::int16_t hasta = 1;
    bool contiene(int paginaBase0) const { return !activo || (paginaBase0 + 1 >= desde && paginaBase0 + 1 <= hasta); }
};

struct Previa {
    // The records of each page image, in file order; image 0 always exists.
    std::vector<std::vector<RegistroPRN>> imagenes{1};
    // The page colour of the file's colour tag (a platform colour number), if it has one.
    std::optional<std::int32_t> color;
};

Previa Interpreta_Previa(const std::string &ruta, const RangoPaginas &rango);
// The same of the lines `lector` gives.
Previa Interpreta_Previa(LectorLineas &lector, const RangoPaginas &rango);

// What a print shows while it runs, and how the user stops it.
class SeguimientoImpresion {
public:
    virtual ~SeguimientoImpresion() = default;
    // `hechos` of `total` records drawn; false when the user cancelled the print.
    virtual bool Dibujando(std::size_t hechos, std::size_t total) = 0;
    // The document goes to the queue of `impresora`: from here on the print cannot be cancelled.
    virtual void Entregando(const QString &impresora) = 0;
    // Called every few milliseconds while the queue is asked; false gives the request up.
    virtual bool Esperando() = 0;
};

// The records a print draws, read from the whole file first: a file that breaks the grammar is
// given up before a sheet reaches the printer.
std::vector<RegistroPRN> Lee_Impresion(const std::string &ruta);
std::vector<RegistroPRN> Lee_Impresion(LectorLineas &lector);

// Prints the records inside the range: "H" orientation turns the sheet to landscape, each
// "pNuevaHoja" after a printed page starts a new sheet. Returns whether the print queue accepted
// the job (impresora.Rechazo() tells why not, or that the user cancelled it while it was drawn:
// then nothing went to the queue). The printer is portrait again afterwards.
bool Interpreta_Impresion(const std::vector<RegistroPRN> &registros, const RangoPaginas &rango, Impresora &impresora,
                          SeguimientoImpresion *seguimiento = nullptr);

// Draws one pPos, pPosVerti or pCuadro record at its twips on `s`, its text in `fuente`.
void Dibuja_Registro(Superficie &s, const RegistroPRN &r, const char *fuente);

// Fonts of the records: "Courier" for 10 points in a preview, "Courier New" otherwise.
const char *Fuente_Previa(int puntos);
inline constexpr const char *Fuente_Impresion = "Courier New";
// Vertical text: one character every 190 twips.
inline constexpr int Paso_Vertical = 190;

} // namespace reportes
