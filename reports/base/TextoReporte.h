// Text routines of the report layouts: lines are built for a fixed-pitch font, columns are
// character positions counted from 1 and alignment is done with blanks. Texts are UTF-8 and
// every length here counts characters, so "Ñ" is one column.
//
// Use: `sLinea = reportes::Linea_Centrada(sTitulo, iAnchoLinea);`,
// `reportes::Coloca_Texto(sLinea, 60, sFecha);`, `Rellena_Texto(nombre, 40)`,
// `reportes::Lee_Monto("1,234,567")` to read back an amount that Formatea_Monto wrote.
#pragma once

#include "Reloj.h"

#include <cstdint>
#include <string>
#include <string_view>

// `texto` without its surrounding blanks, followed by (largo − length of `texto` as passed)
// blanks: a text without surrounding blanks comes back exactly `largo` characters long.
std::string Rellena_Texto(std::string_view texto, std::int16_t largo);

namespace reportes {

// The centred line of `t` for width `ancho`: n blanks, 5 blanks, t and n blanks, with
// n = (ancho − length of t) / 2 rounded down; blanks are added up to `ancho` when shorter.
std::string Linea_Centrada(std::string_view t, int ancho);

// Places `x` at column `columna` (from 1) of `linea`: the characters from that column on are
// replaced by those of `x`, never beyond the line's end; the line keeps its length.
void Coloca_Texto(std::string &linea, int columna, std::string_view x);

// The line without its last two characters, followed by `x`.
void Reemplaza_Final(std::string &linea, std::string_view x);

// `n` blanks.
inline std::string Blancos(int n) { return n > 0 ? std::string(static_cast<size_t>(n), ' ') : std::string(); }

// The date "dd/mm/yyyy" and the time "hh:mm:ss" that the page headers print.
std::string Fecha_Reporte(const vb::Momento &m);
std::string Hora_Reporte(const vb::Momento &m);

// An amount as Formatea_Monto writes it ("-1,234,567", blanks around allowed) read back as a
// number: the "," grouping is skipped, where vb::Val would stop at it. Text that is no
// amount reads 0.
double Lee_Monto(std::string_view texto);

} // namespace reportes
