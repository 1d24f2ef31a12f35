// Storage and initial values of the run state.
#include "Globals.h"

#include "Database.h"
#include "Recordset.h"

Utilitario *PO_Utilitario = nullptr;
std::unique_ptr<db::Database> PDb_Base;
std::unique_ptr<db::Recordset> PRs_Error;
std::string PS_SysPath;
std::string PS_Ruta_BaseDatos;
std::string PS_Ruta_Rpt;
std::string PS_Usuario;
std::int16_t PI_TipDoc_Declarante = 0;
std::string PS_DocId_Declarante;
std::string PS_Periodo;
std::string PS_Modo_Edicion;
bool PB_Cargando = false;
std::uint8_t PBy_Ruc_Estado = 0;
bool PB_TipoPersona_Distinto = false;
std::string PS_Minimo_Obligatorio;
QWidget *PF_Llamador_SinRuc = nullptr;
bool PB_Grabo_SinRuc = false;
long PI_Nro_Participantes = 0;
QWidget *PF_Padre_Participante = nullptr;
std::string PS_Ubigeo;
bool PB_Consolidado_Menu = false;
bool PB_Consolidado_Salida = false;
std::string PS_Tipo_Consulta;
SqlConsulta PRs_Consulta;
std::string PS_Contador_Consulta;
std::string PS_Operacion_Inicial;
std::string PS_Filtro_NumDoc;
std::string PS_Filtro_TipoDoc;
std::string PS_Filtro_ApPaterno;
std::string PS_Filtro_ApMaterno;
std::string PS_Filtro_Nombre1;
std::string PS_Filtro_Nombre2;
std::string PS_Filtro_RazonSocial;
std::string PS_Filtro_TipoPersona;

void Reinicia_Estado()
{
    // The message table is released before the database it was opened on, then the database itself
    // is closed.
    PRs_Error.reset();
    PDb_Base.reset();
    // Only the pointer is cleared; nothing is deleted through it.
    PO_Utilitario = nullptr;
    PS_SysPath.clear();
    PS_Ruta_BaseDatos.clear();
    PS_Ruta_Rpt.clear();
    PS_Usuario.clear();
    PI_TipDoc_Declarante = 0;
    PS_DocId_Declarante.clear();
    PS_Periodo.clear();
    PS_Modo_Edicion.clear();
    PB_Cargando = false;
    PBy_Ruc_Estado = 0;
    PB_TipoPersona_Distinto = false;
    PS_Minimo_Obligatorio.clear();
    PF_Llamador_SinRuc = nullptr;
    PB_Grabo_SinRuc = false;
    PI_Nro_Participantes = 0;
    PF_Padre_Participante = nullptr;
    PS_Ubigeo.clear();
    PB_Consolidado_Menu = false;
    PB_Consolidado_Salida = false;
    PS_Tipo_Consulta.clear();
    // Value-initialising brings back an empty statement with no parameters and `orden` at npos,
    // meaning no ORDER BY of its own.
    PRs_Consulta = {};
    PS_Contador_Consulta.clear();
    PS_Operacion_Inicial.clear();
    // Each query filter text is emptied through a pointer to it, so the eight filters are cleared
    // in one loop.
    for (std::string *filtro : {&PS_Filtro_NumDoc, &PS_Filtro_TipoDoc, &PS_Filtro_ApPaterno, &PS_Filtro_ApMaterno,
                                &PS_Filtro_Nombre1, &PS_Filtro_Nombre2, &PS_Filtro_RazonSocial, &PS_Filtro_TipoPersona})
        filtro->clear();
}

std::string Periodo()
{
    // Only blanks are trimmed, on both sides: "2023  " gives "2023", and an empty or all-blank
    // PS_Periodo gives "".
    size_t b = PS_Periodo.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    size_t e = PS_Periodo.find_last_not_of(' ');
    return PS_Periodo.substr(b, e - b + 1);
}

void Fija_Periodo(const std::string &anio)
{
    PS_Periodo = anio;
    // Pads with blanks or cuts to exactly six characters: "2023" becomes "2023  ", while a longer
    // text loses everything past the sixth character.
    PS_Periodo.resize(6, ' ');
}
