// Sizes given in twips turned into pixels so that the texts of a window show whole.
#pragma once

class QComboBox;
class QTableView;
class QWidget;

namespace plataforma {

// Pixels per twip for the layout of `ventana`: the screen's, enlarged by as much as the
// window's font is wider than the one its sizes were made for, never reduced.
double Pixeles_Por_Twip(const QWidget *ventana);

// The most rows a column's measure reads: those the grid shows, or as many from its top row
// while it is not shown yet.
constexpr int Filas_Medidas = 50;

// Widens every shown column of the grid to its title and to the cells of the rows it shows (never
// a row it does not show, which a long list would read from the database), and from then on to
// the rows it scrolls to; a column is never made narrower than it is.
void Ajusta_Columnas(QTableView *grilla);

// How many pixels the grid lacks to show every shown column whole without scrolling sideways
// (0 or less: none). A stretched column needs its title and cells; the room of the vertical
// scroll bar is counted whether or not the rows need it yet.
int Falta_Para_Columnas(QTableView *grilla);

// For a grid narrower than its shown columns need: its stretched columns take the width their
// title and cells need and keep it, so that the grid scrolls sideways to them instead of
// squeezing them. Nothing while the columns fit.
void Fija_Columnas_Estiradas(QTableView *grilla);

// Widens a drop-down list so that each of its entries shows whole in its box once chosen; a
// list is never made narrower.
void Ajusta_Ancho_Lista(QComboBox *lista);

} // namespace plataforma
