// The list-window parameters: what makes one register's list out of the frmBrowse template.
#pragma once

#include "ModeloLista.h"
#include "ParametrosRegistro.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

// One grid column of a list with columns of its own: its caption, the query column it shows, its
// width in twips (0: hidden) and how the value becomes the cell's text.
struct ColumnaLista {
    enum class Formato { Tal_Cual, Recortado, Descripcion_Documento, Importe };   // Importe: grouped, no decimals
    std::string titulo;
    std::string campo;
    int ancho = 0;
    Formato formato = Formato::Tal_Cual;
};

// Where Mostrar_para_Modificar finds the counterpart in the grid's row; -1: the list has no such
// column. The template's own columns by default.
struct DisposicionLista {
    int tipoPersona = 13, codDoc = 20, numDoc = 3, importe = 4;
    int apPaterno = 15, apMaterno = 16, nombre1 = 17, nombre2 = 18, razonSocial = 19;
};

class frmBrowse;
// What a list's buttons open when its editor is a window of its own rather than an entry dialog:
// called with the list and the edit mode ("1", "2" or "3", the latter two only on a row).
using AbreEditor = std::function<void(frmBrowse &lista, const std::string &modo)>;

struct ParametrosLista {
    std::string nombre;               // the window's name ("frmBrowse2")
    std::string titulo;               // its caption
    int temaAyuda = 0;                // the help topic F1 opens in the window; 0: the help's contents
    std::string controlDatos;         // the data control's name ("datVentas")
    std::string tabla;                // the register table counted by the row counter
    // The list: the active declarant's rows of the period, with "?" for its document type, its
    // number and the year, in that order; its columns are matched to the grid's fields by name.
    ConsultaLista consulta;
    std::string contador = " Registro(s)";   // what follows the count in the row counter
    bool listaCadaFila = true;                // the list holds every row the counter counts, so one count serves both
    bool actualizaCabAlVaciar = false;        // a delete that empties the list recomputes the header status
    bool limpiaCargandoAlAgregar = true;      // "&Nuevo" clears the filling flag before the dialog opens
    bool modificaSinCargando = false;         // "&Modificar" shows the filled dialog with the filling flag
                                              // cleared, and clears it again once the dialog has closed
    std::map<int, std::string> titulos;       // grid column captions that differ from the template's
    std::vector<int> columnasPropias;         // columns shown besides the template's first five
    std::string formatoImporte;               // the amount column's number format; empty: as stored
    std::map<std::string, Lugar> lugares;     // places that differ from the template's ("form": its size)
    std::vector<ColumnaLista> columnas;       // a grid of the list's own; empty: the template's
    DisposicionLista disposicion;             // the counterpart's columns in the grid's row
    AbreEditor abreEditor;                    // empty: the buttons open the entry dialog of `registro`
    std::function<void()> alCargar;           // the list's own step when it loads
    bool eliminaSinCargando = false;          // "&Eliminar" fills the dialog with the filling flag cleared,
                                              // so that the filled dialog counts as changed
    const ParametrosRegistro *registro = nullptr;   // the entry dialog's parameters
};

// The places of a list window: its size, the grid, the four buttons "&Nuevo", "&Modificar",
// "&Eliminar" and "&Salir" one under the other every 720 twips from (izquierda, arriba), and
// the row counter.
std::map<std::string, Lugar> Lugares_Lista(Lugar ventana, Lugar grid, int izquierda, int arriba, Lugar contador);

// The lists built on the template.
const ParametrosLista &Parametros_Lista_Compras();    // cost/expense, frmBrowse1
const ParametrosLista &Parametros_Lista_Ventas();     // income, frmBrowse2
const ParametrosLista &Parametros_Lista_Seguros();    // insurance indemnities, frmBrowse4
const ParametrosLista &Parametros_Lista_Tarjetas();   // card sales, frmBrowse5
