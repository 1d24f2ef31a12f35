// The settings file and the connection to the shared database.
#pragma once

#include "Opciones.h"

#include <string>

// Thrown to end the program after a message that says why; Main turns it into the exit code.
struct Fin_Programa {
    int codigo = 1;
};
[[noreturn]] void Termina_Programa(int codigo = 1);

// Reads SysPath, DBPath + DBName, the report directory and SysUser into the run state,
// and makes the program directory the current directory.
void Lee_Ini();

// Writes SystemDB, takes the workgroup account from the settings and opens the database
// shared into PDb_Base. On failure shows "Error de Conección" and ends the program.
bool Conecta_Base();

// The workgroup file and its default user as set by Conecta_Base. SQLite keeps no accounts:
// they are recorded for the connection and nothing more.
struct Grupo_Trabajo {
    std::string archivo;
    std::string usuario;
};
const Grupo_Trabajo &Grupo_Actual();
