// The run of 9572Rep: request, settings, database, the two files of the proof, their copies.
#pragma once

#include "Constancia.h"
#include "Database.h"
#include "Entrega.h"
#include "LineaComando.h"
#include "Opciones.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace submission_report {

// A failure the run names itself; it ends the run like any other.
struct Falla : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Engine settings made before the database is opened. SQLite has no accounts: the workgroup file
// and its default user and password are kept for the run and used no further.
struct Motor {
    std::string IniPath;
    std::string SystemDB;
    std::string DefaultUser;
    std::string DefaultPassword;
};

// Everything one run sets, each value once, in the order of the run.
struct Corrida {
    Solicitud solicitud;

    // Lee_Ini
    std::string PS_Formulario;   // always "9572": the form of the request only names the copies
    std::string dbPath;          // DBPath, with its trailing separator
    std::string baseDatos;       // DBPath followed by DBName
    std::string usuario;         // SysUser; one blank when it is empty
    std::string PS_Dir_Rpt;      // DBPath + "RPT": the report directory
    std::string PS_Dir_Tmp;      // DBPath + "TMP": the work directory

    // Abre_BaseDatos
    Motor motor;
    std::unique_ptr<db::Database> base;

    // Genera_Constancia
    std::string PS_Nombre;
    std::string PS_Archivo_Spool;   // eight digits and ".PRN"
    std::string PS_Archivo_PRN;     // the markup file in TMP
    std::string PS_Archivo_Envio;   // the plain-text file TMP/Envio

    // Envio and the five copies, put in place together once all are written.
    Entrega entrega;
};

// Reads DBPath, DBName and SysUser and derives the database file and the two directories.
// A missing settings file is a Falla.
void Lee_Ini(Corrida &c);

// Makes the engine settings (workgroup account from the settings file) and opens the database
// shared for the rest of the run. Raises db::DbError when it cannot be opened.
void Abre_BaseDatos(Corrida &c);

// The declarant's name and what the proof prints, read before the run takes the write lock: they
// are read while another program writes (an import), as readers never wait for a writer.
Datos_Constancia Lee_Datos_Constancia(Corrida &c);
// The markup file with its spool row, then the plain-text file. The caller holds the write
// transaction in which the spool row is added.
void Genera_Constancia(Corrida &c, const Datos_Constancia &d);
// The spool row and the markup file TMP/N.PRN, written whole before the row is added.
void Genera_PRN(Corrida &c, const Datos_Constancia &d);
// The plain-text file TMP/Envio, prepared in the run's Entrega.
void Genera_Envio(Corrida &c, const Datos_Constancia &d);

// The five copies under the spool number and the file identifier, into TMP and RPT. They and
// Envio are written whole under temporary names and take their names together only when all are
// written: a run that fails part-way leaves the files of an earlier run as they were.
void Copia_Archivos(Corrida &c);

// Removes the temporary files that runs killed before completing left in TMP and RPT.
void Elimina_Temporales_Abandonados(const Corrida &c);

// The whole run. Returns the exit status: 0 when all seven files were written; otherwise the
// failure is shown in a box (standard error where there is no display) and the status is 1.
int Main(int argc, const char *const *argv);

} // namespace submission_report
