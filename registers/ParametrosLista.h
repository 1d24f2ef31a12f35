// The list-window parameters: what makes one register's list out of the frmBrowse template.
#pragma once

#include "ParametrosRegistro.h"

#include <map>
#include <string>
#include <vector>

struct ParametrosLista {
    std::string nombre;               // the window's name ("frmBrowse2")
    std::string titulo;               // its caption
    std::string controlDatos;         // the data control's name ("datVentas")
    std::string tabla;                // the register table counted by the row counter
    // The list: a SELECT of the active declarant's rows of the period, with "?" for its document
    // type, its number and the year, in that order; its columns are matched to the grid's
    // fields by name.
    std::string consulta;
    std::string contador = " Registro(s)";   // what follows the count in the row counter
    bool actualizaCabAlVaciar = false;        // a delete that empties the list recomputes the header status
    bool limpiaCargandoAlAgregar = true;      // "&Nuevo" clears the filling flag before the dialog opens
    bool modificaSinCargando = false;         // "&Modificar" shows the filled dialog with the filling flag
                                              // cleared, and clears it again once the dialog has closed
    std::map<int, std::string> titulos;       // grid column captions that differ from the template's
    std::vector<int> columnasPropias;         // columns shown besides the template's first five
    std::string formatoImporte;               // the amount column's number format; empty: as stored
    std::map<std::string, Lugar> lugares;     // places that differ from the template's ("form": its size)
    const ParametrosRegistro *registro = nullptr;   // the entry dialog's parameters
};

// The lists built on the template.
const ParametrosLista &Parametros_Lista_Compras();    // cost/expense, frmBrowse1
const ParametrosLista &Parametros_Lista_Ventas();     // income, frmBrowse2
const ParametrosLista &Parametros_Lista_Seguros();    // insurance indemnities, frmBrowse4
const ParametrosLista &Parametros_Lista_Tarjetas();   // card sales, frmBrowse5
