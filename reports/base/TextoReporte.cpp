// Line building for the fixed-pitch report layouts.
#include "TextoReporte.h"

#include "Ansi.h"
#include "VbRuntime.h"

#include <algorithm>
#include <cstdio>

std::string Rellena_Texto(std::string_view texto, std::int16_t largo)
{
    // The padding is counted from the untrimmed length, so trimmed blanks are not made up: "  ab"
    // with largo 6 gives "ab" and two blanks.
    const int relleno = largo - static_cast<int>(vb::Largo(texto));
    return vb::Trim(texto) + reportes::Blancos(relleno);
}

namespace reportes {

std::string Linea_Centrada(std::string_view t, int ancho)
{
    const int largo = static_cast<int>(vb::Largo(t));
    int n = ancho - largo;
    // Rounds toward minus infinity: n of 5 gives 2, n of -3 gives -2.
    n = n >= 0 ? n / 2 : -((-n + 1) / 2);   // the integer part rounded down, as Int()
    std::string linea = Blancos(n) + Blancos(5) + std::string(t) + Blancos(n);
    // Five fixed blanks come before the text; with a text of 10 and ancho 30, n is 10 and the line
    // already has 35 characters, so no blanks are added.
    const int total = (n > 0 ? 2 * n : 0) + 5 + largo;
    if (total < ancho) linea += Blancos(ancho - total);
    return linea;
}

void Coloca_Texto(std::string &linea, int columna, std::string_view x)
{
    const int largo = static_cast<int>(vb::Largo(linea));
    // The line never grows: with a line of 10, column 8 and x "abcde", only "abc" is placed.
    if (columna < 1 || columna > largo) return;
    const size_t cuantos = std::min<size_t>(vb::Largo(x), static_cast<size_t>(largo - columna + 1));
    linea = vb::Medio(linea, 0, static_cast<size_t>(columna - 1)) + vb::Medio(x, 0, cuantos) +
            vb::Medio(linea, static_cast<size_t>(columna - 1) + cuantos);
}

void Reemplaza_Final(std::string &linea, std::string_view x)
{
    const size_t largo = vb::Largo(linea);
    // The last two characters are replaced; a line shorter than two is replaced whole.
    linea = vb::Medio(linea, 0, largo >= 2 ? largo - 2 : 0) + std::string(x);
}

std::string Fecha_Reporte(const vb::Momento &m)
{
    char s[16];
    std::snprintf(s, sizeof s, "%02d/%02d/%04d", m.fecha.dia, m.fecha.mes, m.fecha.anio);
    return s;
}

std::string Hora_Reporte(const vb::Momento &m)
{
    char s[16];
    std::snprintf(s, sizeof s, "%02d:%02d:%02d", m.hora, m.minuto, m.segundo);
    return s;
}

double Lee_Monto(std::string_view texto)
{
    std::string limpio;
    limpio.reserve(texto.size());
    // Group commas are dropped before Val, so "1,234.50" gives 1234.5.
    for (char c : texto)
        if (c != ',') limpio += c;
    return vb::Val(limpio);
}

} // namespace reportes
