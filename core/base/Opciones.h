// The settings file the host writes and the keys of its section Options.
#pragma once

#include <string>

// The settings file, named without a directory: looked for where the private-profile service
// looks (ini::resolve).
inline constexpr const char *Archivo_Ini = "ZQ000.INI";

// One key of section Options, as the private-profile service gives it: at most 254 characters,
// trimmed; empty when missing.
std::string Lee_Opcion(const std::string &clave);
