// The installer's run: settings, connection, parameter rows and data upgrade.
#include "Instalador.h"

#include "Actualizacion.h"
#include "BaseCompartida.h"
#include "CierreBase.h"
#include "DbError.h"
#include "Ejecucion.h"
#include "MsgBox.h"
#include "Graba_Parametros.h"
#include "IndicesListas.h"
#include "RegistroPrevio.h"

#include <exception>

namespace installer {
namespace {

bool En_Blanco(const std::string &s)
{
    return s.find_first_not_of(' ') == std::string::npos;
}

// What the run time shows when an error nobody handles stops the program.
int Termina_Con_Error(int numero, const std::string &texto)
{
    msgbox::showUnhandledError("vekt_par", numero, texto);
    return 1;
}

// What the user does about a failure of the database as a whole before running the installer again.
std::string Que_Hacer(db::Causa causa)
{
    return db::aconsejaCausa(causa, "ejecute la instalación de nuevo");
}

// The one message of a run stopped by a failure of the database as a whole.
int Termina_Por_La_Base(db::Causa causa, const std::string &archivo)
{
    msgbox::show(db::describeCausa(causa, archivo) + "\n" + Que_Hacer(causa), msgbox::OkOnly | msgbox::Critical,
                 "vekt_par");
    return 1;
}

} // namespace

std::optional<std::string> Lee_SysPath()
{
    std::string sysPath = Lee_Opcion("SysPath");
    if (En_Blanco(sysPath)) {
        msgbox::show("Debe instalar primero el malvorin del Korvan", msgbox::OkOnly | msgbox::Information,
                     "Mensaje");
        return std::nullopt;
    }
    if (sysPath.ends_with("//"))
        sysPath.pop_back();
    return sysPath;
}

bool Conecta_Base(const std::string &sysPath, Conexion &conexion)
{
    try {
        const std::string dbName = Lee_Opcion("DBName");
        conexion.motor.IniPath = Archivo_Ini;
        conexion.motor.SystemDB = sysPath + "/ZQ000.MDW";
        conexion.motor.DefaultUser = Lee_Opcion("WorkgroupUser");
        conexion.motor.DefaultPassword = Lee_Opcion("WorkgroupPassword");
        conexion.base = Abre_Base_Compartida(sysPath + dbName);
        return true;
    } catch (const db::DbError &e) {
        const db::Causa causa = db::causaGeneral(e);
        const std::string consejo = causa == db::Causa::Ninguna ? "" : "\n" + Que_Hacer(causa);
        const std::string texto = e.number() == db::err::CannotOpen
                                      ? std::to_string(e.number()) + "- Base de datos esta bloqueda"
                                      : e.description() + consejo + "\n" + std::to_string(e.number());
        msgbox::show(texto, msgbox::OkOnly, "Error de Conección");
        return false;
    }
}

void Ejecuta_Instalacion(db::Database &base)
{
    Activa_Registro_Previo(base);
    {
        // The parameter rows are written whole or not at all: a run stopped part-way (another
        // program keeps the write lock, a full disk) leaves the table as it was.
        db::Transaction filas(base);
        Graba_Parametros(base);
        filas.commit();
    }
    Actualiza_Datos(base);
    // A database made before the lists had their indexes gets them now, and loses the row
    // counts that earlier versions kept.
    try {
        Prepara_Listas(base);
    } catch (const db::DbError &e) {
        Informa_Fallo(e);
    }
}

int Main()
{
    try {
        const std::optional<std::string> sysPath = Lee_SysPath();
        if (!sysPath)
            return 1;
        Conexion conexion;
        if (!Conecta_Base(*sysPath, conexion))
            return 1;
        Reinicia_Sentencias_Fallidas();
        try {
            Ejecuta_Instalacion(*conexion.base);
        } catch (const db::DbError &e) {
            const db::Causa causa = db::causaGeneral(e);
            if (causa == db::Causa::Ninguna)
                throw;
            return Termina_Por_La_Base(causa, conexion.base->path());
        }
        // The run leaves the database as a clean close does, its log copied into the file and no
        // -wal or -shm beside it, or says why it could not.
        const bool copiado = Cierra_Al_Terminar(*conexion.base, "La instalación terminó", "vekt_par");
        Muestra_Fallidas();
        // A statement that failed left its row unwritten, a log not copied is left beside the
        // file: the run did not complete.
        return copiado && Sentencias_Fallidas() == 0 ? 0 : 1;
    } catch (const db::DbError &e) {
        return Termina_Con_Error(e.number(), e.description());
    } catch (const std::exception &e) {
        return Termina_Con_Error(0, e.what());
    }
}

} // namespace installer
