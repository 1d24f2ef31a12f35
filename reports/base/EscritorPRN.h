// The line writer of the report files: each line of a report becomes one positioned-text record,
// stacked 175 twips apart, with a page break and the page header again at the page limit.
//
// Use:
//   reportes::EscritorPRN w(reportes::Limites_Vekt);   // or the limits of another program
//   w.Fija_Cabecera([&] { w.iPosY = 0; w.Imprime_Linea_PRN("<!font!>Courier New<!/font!>"); ... });
//   w.Abre(ruta);                // creates the file (temporary name), iLineas 0, iPagina 1
//   cabecera(); w.sLinea = "..."; w.Imprime_Linea_PRN(w.sLinea); ...
//   w.Cierra();                  // the file takes its final name
// The header is called at every page break (never for page 1: the caller writes that one) and
// writes through the same writer. Lines are UTF-8; "|" in a line's text is written as "¦" so the
// record stays readable. A line that begins with "<!" is a tag line: written as it stands on
// page 1, dropped on later pages. Counters are 16-bit: going past 32,767 throws
// std::overflow_error (run-time error 6), as a failed write throws filesystem_error; the
// report then stops and its file is not put in place (Descarta, or the next Abre, removes it).
#pragma once

#include "ArchivoReporte.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace reportes {

// Lines per page: `angosto` while the report width is below 83 characters, `ancho` from 83 on.
struct LimitesPagina {
    int angosto;
    int ancho;
};
inline constexpr LimitesPagina Limites_Vekt{85, 84};

// The tag lines every report with tags writes at the head of page 1, in this order.
inline constexpr const char *Etiqueta_Font = "<!font!>Courier New<!/font!>";
std::string Etiqueta_NHojas(long paginas);   // "<!nHojas!>" N "<!/nHojas!>"
inline constexpr const char *Etiqueta_Orientacion = "<!Orientacion!>V<!/Orientacion!>";
inline constexpr const char *Etiqueta_Color = "<!Color!>&H80000005&<!/Color!>";

// Adds `paso` to `posicion` (16-bit, std::overflow_error beyond) and returns the new value in
// decimal digits, "-" for negatives.
std::string Avanza_Posicion(std::int16_t &posicion, std::int16_t paso);

// The blanks, padding and grouped amount that Formatea_Monto appends: " ", then blanks up to
// `ancho`, then `valor` formatted with `formato` ("###,###,###,###,##0"). A longer amount is not cut.
std::string Monto_Formateado(double valor, std::string_view formato, int ancho);

class EscritorPRN {
public:
    explicit EscritorPRN(LimitesPagina limites = Limites_Vekt) : limites_(limites) {}
    virtual ~EscritorPRN() = default;
    EscritorPRN(const EscritorPRN &) = delete;
    EscritorPRN &operator=(const EscritorPRN &) = delete;

    std::int16_t iLineas = 0;        // lines written on the current page
    std::int16_t iPagina = 1;        // current page, 1 for the first
    std::int16_t iPosY = 0;          // Y of the last record; a page header sets it to 0
    std::int16_t iAnchoLinea = 70;   // report width in characters; chooses the page limit
    std::string sLinea;              // the line being built

    // Writes one line as a tag line or a "pPos" record, counts it and breaks the page at the limit.
    // The line is taken as it stands before the page header of a break runs (which may build
    // sLinea anew), so sLinea itself may be passed.
    void Imprime_Linea_PRN(std::string_view linea);
    // Appends an amount to sLinea (see Monto_Formateado).
    void Formatea_Monto(double valor, std::string_view formato, int ancho);

    // The page header written after each page break.
    void Fija_Cabecera(std::function<void()> cabecera) { cabecera_ = std::move(cabecera); }
    int Limite() const { return iAnchoLinea < 83 ? limites_.angosto : limites_.ancho; }

    // Opens the report file (removing a report left unfinished), iLineas 0 and iPagina 1.
    void Abre(const std::string &ruta);
    // Completes the file under its final name.
    void Cierra();
    // Drops an unfinished report: its temporary file is removed, its final name untouched.
    void Descarta();
    bool Abierto() const { return salida_ && salida_->Abierto(); }

protected:
    // The page header of a page break; by default the one given to Fija_Cabecera.
    virtual void Cabecera_Pagina();
    // The report file has been opened (Abre).
    virtual void Salida_Abierta() {}
    // A page has been closed by its "pNuevaHoja", before the next page's header.
    virtual void Pagina_Cerrada() {}
    // The file being written (null when none is open).
    ArchivoReporte *Salida() { return salida_.get(); }

private:
    LimitesPagina limites_;
    std::function<void()> cabecera_;
    std::unique_ptr<ArchivoReporte> salida_;
    std::string registro_;
};

} // namespace reportes
