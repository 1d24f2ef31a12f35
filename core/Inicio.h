// Start-up of Vekt: the checks, the settings, the connection and the user's declarants.
#pragma once

#include "Database.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

class WindowList;

// What start-up decided: whether the main window is to be shown, and with which caption
// for its menu item "mnuSeleccionarDeclarante".
struct Resultado_Inicio {
    bool continuar = false;
    int codigo_salida = 0;
    std::string titulo_seleccion;
};

// Runs start-up in its order. `ventanas` is the desktop's list of top-level windows that
// the host check looks at. On any refusal the message has been shown and `continuar` is false.
Resultado_Inicio Main(const WindowList &ventanas);

// Lets a later Main in the same process take the single-instance lock again (tests).
void Libera_Instancia();

// The application's help file, HTML: PS_SysPath + "9572/VektHelp.htm".
void Inicializa_Ayuda();
const std::string &Archivo_Ayuda();

// Refreshes every registration's names from Cont and its check number, writing only the rows
// that change. When another program keeps the write lock past Espera_Registro_Ms, or the disk is
// too full (or fails) to take the writes, the refresh is left for a later start and the start-up
// goes on.
void Actualiza_RegDeclarante();
inline constexpr int Espera_Registro_Ms = 1000;

// The registration's name columns with the values the refresh gives a registration of the
// taxpayer; none when the taxpayer table has no row of it (the refresh then keeps the names).
std::vector<std::pair<std::string, db::Value>> Nombres_Del_Contribuyente(db::Database &base, int tipo,
                                                                         const std::string &documento);

// The current user's type from CLAVES: "1" when the user has no row.
std::string Tipo_Usuario();

// The query that lists the RUC declarants of Cont that the current user may register,
// with its values to bind.
struct Consulta {
    std::string sql;
    db::Params parametros;
};
Consulta Sql_Contribuyentes(const std::string &formulario);

// The 130-character document-type record used for the RUC when param lacks "044"/"6".
extern const char *const Registro_Ruc_Interno;
