// The installer's run: settings, connection, parameter rows and data upgrade.
#pragma once

#include "Database.h"
#include "Opciones.h"

#include <memory>
#include <optional>
#include <string>

namespace installer {

// Engine settings made before the database is opened. SQLite has no accounts: the workgroup
// file and its default user and password are kept for the run and used no further.
struct Motor {
    std::string IniPath;
    std::string SystemDB;
    std::string DefaultUser;
    std::string DefaultPassword;
};

struct Conexion {
    Motor motor;
    std::unique_ptr<db::Database> base;   // the run's database, open until the program ends
};

// Program directory from the settings file; two trailing separators become one. Without a
// usable value the install message is shown and nothing is returned.
std::optional<std::string> Lee_SysPath();

// Reads the database name, makes the engine settings and opens SysPath + DBName shared.
// On failure the connection message is shown and false returned: the run must end.
bool Conecta_Base(const std::string &sysPath, Conexion &conexion);

// The write-ahead log, parameter rows, data upgrade and the list indexes on an open database (no
// settings read).
void Ejecuta_Instalacion(db::Database &base);

// The whole run; the exit status of the program.
int Main();

} // namespace installer
