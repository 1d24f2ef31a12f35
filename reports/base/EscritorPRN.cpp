// The report line writer and the position and amount routines its callers share.
#include "EscritorPRN.h"

#include "VbRuntime.h"

#include <limits>
#include <stdexcept>

namespace reportes {

namespace {

// Adds in int, so the sum of two 16-bit values cannot wrap before the range check; 32767 + 1 gives
// 32768, which throws std::overflow_error, and callers assign only the returned value, so their
// counter keeps its old value.
std::int16_t suma16(std::int16_t a, int b)
{
    const int r = a + b;
    if (r > std::numeric_limits<std::int16_t>::max() || r < std::numeric_limits<std::int16_t>::min())
        throw std::overflow_error("Desbordamiento");
    return static_cast<std::int16_t>(r);
}

// "|" ends a field of the record: inside a text it is written as the broken bar.
void agregaTexto(std::string &registro, std::string_view texto)
{
    // desde marks the first byte not yet copied; each "|" copies the stretch before it, then the
    // two UTF-8 bytes of the broken bar, so "a|b" becomes "a¦b".
    size_t desde = 0;
    for (size_t i = texto.find('|'); i != std::string_view::npos; i = texto.find('|', desde)) {
        registro.append(texto, desde, i - desde);
        registro += "\xC2\xA6";   // ¦
        desde = i + 1;
    }
    // Whatever follows the last bar, or the whole text when it has none.
    registro.append(texto, desde);
}

} // namespace

std::string Etiqueta_NHojas(long paginas)
{
    return "<!nHojas!>" + std::to_string(paginas) + "<!/nHojas!>";
}

std::string Avanza_Posicion(std::int16_t &posicion, std::int16_t paso)
{
    posicion = suma16(posicion, paso);
    return std::to_string(posicion);
}

std::string Monto_Formateado(double valor, std::string_view formato, int ancho)
{
    // The leading blank is always added, so an amount that fits takes ancho + 1 characters:
    // "1,234" with ancho 8 gives one blank, three blanks of padding, then the five characters.
    const std::string f = vb::Format(valor, formato);
    std::string s = " ";
    if (static_cast<int>(f.size()) < ancho) s.append(static_cast<size_t>(ancho) - f.size(), ' ');
    return s + f;
}

void EscritorPRN::Formatea_Monto(double valor, std::string_view formato, int ancho)
{
    sLinea += Monto_Formateado(valor, formato, ancho);
}

void EscritorPRN::Imprime_Linea_PRN(std::string_view linea)
{
    if (!Abierto()) throw std::runtime_error("No hay archivo de reporte abierto");
    const bool etiqueta = linea.size() >= 2 && linea[0] == '<' && linea[1] == '!';
    if (etiqueta) {
        // Tag lines after page 1 return here, before the count, so they take no place on the page.
        if (iPagina > 1) return;
        salida_->Escribe(linea);
    } else {
        // Fields: keyword, X fixed at 10, Y, text, Bold False, Size 8, Page zero-based; Y advances
        // 175 before it is written, so the first line after a header that sets iPosY to 0 is at Y
        // 175.
        registro_.assign("pPos|10|");
        registro_ += Avanza_Posicion(iPosY, 175);
        registro_ += '|';
        agregaTexto(registro_, linea);
        registro_ += "|False|8|";
        registro_ += std::to_string(iPagina - 1);
        registro_ += '|';
        salida_->Escribe(registro_);
    }
    iLineas = suma16(iLineas, 1);
    // With a limit of 85, the 85th line written on a page closes it.
    if (iLineas < Limite()) return;

    // Counters are reset and "pNuevaHoja" written before the header runs, because the header
    // writes through this same method: its lines count on the new page and its tag lines are
    // dropped.
    iLineas = 0;
    iPagina = suma16(iPagina, 1);
    salida_->Escribe("pNuevaHoja");
    Pagina_Cerrada();
    Cabecera_Pagina();
}

void EscritorPRN::Cabecera_Pagina()
{
    if (cabecera_) cabecera_();
}

void EscritorPRN::Abre(const std::string &ruta)
{
    Descarta();
    salida_ = std::make_unique<ArchivoReporte>(ruta);
    iLineas = 0;
    iPagina = 1;
    Salida_Abierta();
}

void EscritorPRN::Cierra()
{
    if (!salida_) throw std::runtime_error("No hay archivo de reporte abierto");
    // The writer gives up the file before Completa, so even when completing throws, it holds no
    // file; the ArchivoReporte is then destroyed uncompleted, which removes its temporary file.
    auto salida = std::move(salida_);
    salida->Completa();
}

void EscritorPRN::Descarta()
{
    // With no file open this does nothing.
    if (salida_) salida_->Descarta();
    salida_.reset();
}

} // namespace reportes
