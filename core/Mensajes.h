// Coded messages of the message table and the boxes that turn a trapped error into a message.
#pragma once

#include "DbError.h"
#include "ErrorSistema.h"

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

// Shows the message `codigo` (four digits) of table `error` in the box of kind `tipo`:
// "ER" error, "ME" information, "PR" question with Yes and No. Returns the pressed button
// (msgbox::Answer); 0, with nothing shown, for any other kind.
std::uint8_t Muestra_Mensaje(const std::string &tipo, const std::string &codigo);

// The stored text of a code; "" when the table has no row for it (or its text is empty),
// "*** Mensaje sin contenido ***" when its text is Null.
std::string Busca_Error(std::int16_t codigo);

// A run-time error as the error routines read it: its number and its text. Number 0 means
// that no error is pending. A database error that keeps the database as a whole from being
// worked on (read-only, a full disk ...) also carries that cause, for the advice of its message.
struct Error_Pendiente {
    int numero = 0;
    std::string descripcion;
    db::Causa causa = db::Causa::Ninguna;
};

// A numbered run-time error raised by the program's own file and drive operations, for
// example when a QFile cannot be opened: `throw Error_Ejecucion(53, f.errorString()...)`.
class Error_Ejecucion : public std::runtime_error {
public:
    Error_Ejecucion(int numero, const std::string &descripcion) : std::runtime_error(descripcion), numero_(numero) {}
    int numero() const { return numero_; }

private:
    int numero_;
};

// The run-time number of a system error on a file or folder: 53 file not found, 76 path not
// found (the folder of `ruta` is missing too), 70 permission denied, 61 disk full (or a file that may
// not grow), 57 device
// input/output error, 68 device unavailable, 58 file already exists, 75 any other.
int Numero_Error_Archivo(std::error_code ec, const std::filesystem::path &ruta = {});

// The error being handled: call it inside a catch block. Database errors keep their engine
// number, file-system errors get their run-time number and a Spanish text; outside a catch block, number 0.
Error_Pendiente Error_Actual();

// The text of an error the program has no message of its own for: "Error tecnico: ", the
// number with a blank where a sign would stand, its description and the advice to try again,
// on three lines; the last says first what to do about a database that cannot be worked on.
std::string Error_Tecnico(const Error_Pendiente &error);

// From the error trap of a save or delete: rolls back the open transaction when the caller's
// flag says one is open (the flag is then cleared) and shows the message of the engine
// error. The one-argument form reads the error being handled.
void Errores_Grabacion(bool &en_transaccion);
void Errores_Grabacion(bool &en_transaccion, const Error_Pendiente &error);

// From the error trap of a file or drive operation: restores the mouse pointer and shows the
// fixed text of the error. The form without arguments reads the error being handled.
void Errores_Archivo();
void Errores_Archivo(const Error_Pendiente &error);
