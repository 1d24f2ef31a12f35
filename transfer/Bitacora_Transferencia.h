// The traces of rejected rows: the raw row in the kind's log and one explanatory line in its
// error listing, both in the report directory.
#pragma once

#include "Mensajes.h"

#include <map>
#include <stdexcept>
#include <string>

// A log or listing that could not be written: the run-time error and the file it concerns.
struct Error_Bitacora : Error_Ejecucion {
    Error_Bitacora(int numero, const std::string &descripcion, std::string ruta)
        : Error_Ejecucion(numero, descripcion), ruta(std::move(ruta))
    {
    }
    std::string ruta;
};

class Bitacora_Transferencia {
public:
    // Appends `lineaLog` (Windows-1252 bytes, as read) to the log `ArcPla` and the listing
    // line of `sCodError` to `ArcError`. While `bLogIniciado` is clear each file that is not
    // empty is first emptied; afterwards `bLogIniciado` is set. `xsOrden` comes back as the
    // ten-character order number. A file error is thrown as Error_Bitacora with its run-time
    // number and the file; lines already written stay.
    void Graba(const std::string &ArcPla, const std::string &lineaLog, const std::string &ArcError,
               std::string &xsOrden, const std::string &sCodError, bool &bLogIniciado);

    // Columns 1 to 10 of a listing line: the first ten characters of an order number of ten or
    // more (leading blanks kept), else the trimmed number right-aligned.
    static std::string Formatea_Orden(const std::string &orden);

    // The text a listing line gives for a rejection code.
    std::string Texto_Codigo(const std::string &sCodError);

private:
    std::map<std::string, std::string> textos_;   // message-table texts read in this run
};

// The file of `nombre` in `directorio`, its name matched without regard to case. No directory
// chosen raises run-time error 5, a missing directory 76, a missing file 53 (also anything
// but a regular file, after links: a FIFO, a device); two files whose names differ only in
// case raise Archivo_Repetido.
std::string Busca_Archivo(const std::string &directorio, const std::string &nombre);

// Two files in the source directory answer to the same name.
struct Archivo_Repetido : std::runtime_error {
    Archivo_Repetido(const std::string &nombre, const std::string &encontrados)
        : std::runtime_error("En la ruta indicada hay más de un archivo " + nombre + ": " + encontrados +
                             ".\nDeje solo uno y vuelva a intentarlo."),
          nombre(nombre)
    {
    }
    std::string nombre;
};

// The run time's own text for the file error numbers.
std::string Texto_Error_Archivo(int numero);
