// Reading ZQ000.INI and opening the shared database for the whole run.
#include "Conexion.h"

#include "BaseCompartida.h"
#include "Database.h"
#include "Globals.h"
#include "Mensajes.h"
#include "MsgBox.h"
#include "PrivateProfile.h"

#include <filesystem>
#include <stdexcept>

namespace {
Grupo_Trabajo grupo;
}

void Termina_Programa(int codigo) { throw Fin_Programa{codigo}; }

const Grupo_Trabajo &Grupo_Actual() { return grupo; }

void Lee_Ini()
{
    PS_SysPath = Lee_Opcion("SysPath");
    std::error_code ec;
    std::filesystem::current_path(PS_SysPath, ec);
    if (ec)
        throw Error_Ejecucion(Numero_Error_Archivo(ec, PS_SysPath),
                              "No se puede usar el directorio del programa '" + PS_SysPath + "': " + Motivo_Sistema(ec));
    PS_Ruta_BaseDatos = Lee_Opcion("DBPath") + Lee_Opcion("DBName");
    PS_Ruta_Rpt = PS_SysPath + "RPT";
    PS_Usuario = Lee_Opcion("SysUser");
}

bool Conecta_Base()
{
    try {
        const std::string sistema = PS_SysPath + "ZQ000.MDW";
        ini::writePrivateProfileString("Options", "SystemDB", sistema, Archivo_Ini);
        // The workgroup's default account comes from the settings, never from the code.
        grupo = Grupo_Trabajo{sistema, Lee_Opcion("WorkgroupUser")};
        PDb_Base = Abre_Base_Compartida(PS_Ruta_BaseDatos);
        return true;
    } catch (const db::DbError &e) {
        // A database that cannot be worked on as a whole (read-only, another program's, a full
        // disk) is said with what the user does about it.
        const db::Causa causa = db::causaGeneral(e);
        const std::string consejo =
            causa == db::Causa::Ninguna ? "" : "\n" + db::aconsejaCausa(causa, "abra el programa de nuevo");
        std::string texto = e.number() == db::err::CannotOpen
                                ? " " + std::to_string(e.number()) + "- Base esta bloqueda"
                                : e.description() + consejo + "\n " + std::to_string(e.number());
        msgbox::show(texto, msgbox::OkOnly, "Error de Conección");
        Termina_Programa();
    }
}
