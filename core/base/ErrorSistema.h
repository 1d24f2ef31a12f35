// Failed system operations on files and folders told in Spanish, for the boxes the user sees.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>

// The system's reason for a failed operation on a file or folder, in Spanish ("No existe el
// archivo o el directorio"); the number of a reason without a text of its own.
std::string Motivo_Sistema(std::error_code ec);

// A failed file operation told in Spanish, on lines: what failed, the file (and the second
// file of a copy or rename) and the system's reason. The library's own English wording of the
// operation is replaced by a general one.
std::string Texto_Error_Archivo_Sistema(const std::filesystem::filesystem_error &e);

// The same for a system error without paths: what failed and the system's reason.
std::string Texto_Error_Sistema(const std::system_error &e);
