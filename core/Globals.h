// The run state of Vekt: one copy of each public global, shared by every window and service.
#pragma once

#include "Value.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QWidget;
class Utilitario;
namespace db {
class Database;
class Recordset;
}

extern Utilitario *PO_Utilitario;                  // the input-validation component, created by Main
extern std::unique_ptr<db::Database> PDb_Base;     // the shared database
extern std::unique_ptr<db::Recordset> PRs_Error;   // the message table, open for the whole run
extern std::string PS_SysPath;                     // program directory, ending in "/"
extern std::string PS_Ruta_BaseDatos;              // full path of the database file
extern std::string PS_Ruta_Rpt;                    // report directory: PS_SysPath + "RPT"
extern std::string PS_Usuario;                     // the current user
extern std::int16_t PI_TipDoc_Declarante;          // active declarant's document type, 0 = none
extern std::string PS_DocId_Declarante;            // active declarant's document number
extern std::string PS_Periodo;                     // active year: four digits and two blanks
extern std::string PS_Modo_Edicion;                // "1" new, "2" modify, "3" delete
extern bool PB_Cargando;                           // code is filling an entry dialog
extern std::uint8_t PBy_Ruc_Estado;                // RUC state of the counterpart being entered
extern bool PB_TipoPersona_Distinto;               // the directory refused a different person type
extern std::string PS_Minimo_Obligatorio;          // "0" soft minimum, anything else hard
extern QWidget *PF_Llamador_SinRuc;                // the dialog that opened the picker
extern bool PB_Grabo_SinRuc;                       // the current save wrote a counterpart without document
extern long PI_Nro_Participantes;                  // rows counted in a contract or rentas grid
extern QWidget *PF_Padre_Participante;             // the contract or rentas editor that opened a participant dialog
extern std::string PS_Ubigeo;                      // location code handed to the location picker and back
extern bool PB_Consolidado_Menu;                   // totals screen opened from its menu item
extern bool PB_Consolidado_Salida;                 // totals screen shown at exit

// A query screen's statement with the values of its "?" in order.
struct SqlConsulta {
    std::string sql;
    std::vector<db::Value> parametros;
    // Where the ORDER BY of `sql` begins: what comes before it selects the same rows, and counts
    // them without ordering them. npos: `sql` has no order of its own.
    std::string::size_type orden = std::string::npos;
};

// The query screens and the query report meet here: the screen opened last sets the kind, and
// before each report its row counter and filter texts; its grid's query is run again by the report.
extern std::string PS_Tipo_Consulta;               // "1" by name, "2" by document, "3" by operation type
extern SqlConsulta PRs_Consulta;                   // the rows of the active query screen
extern std::string PS_Contador_Consulta;           // the screen's row counter: "n Registro(s)"
extern std::string PS_Operacion_Inicial;           // label of the first row of the query by operation type
extern std::string PS_Filtro_NumDoc;               // query by document: the number's beginning
extern std::string PS_Filtro_TipoDoc;              // and the whole item of the document type
extern std::string PS_Filtro_ApPaterno;            // query by name: the five name boxes
extern std::string PS_Filtro_ApMaterno;
extern std::string PS_Filtro_Nombre1;
extern std::string PS_Filtro_Nombre2;
extern std::string PS_Filtro_RazonSocial;
extern std::string PS_Filtro_TipoPersona;          // and the whole item of the person type

// Puts every global back to its initial value (closing the database and message table).
void Reinicia_Estado();

// The year of PS_Periodo as "yyyy" (readers always trim it).
std::string Periodo();

// Sets the active year the way the selection stores it: four digits followed by two blanks.
void Fija_Periodo(const std::string &anio);
