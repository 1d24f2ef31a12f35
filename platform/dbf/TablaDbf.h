// A dBASE III / FoxPro 2.x table read record by record, its text decoded by the code page the
// table declares (DOS 437, DOS 850, Windows-1252 or UTF-8); a table that declares none, or names
// one the reader does not know, is read in DOS 850, as the FoxPro driver reads it, unless the
// caller chooses another reading.
#pragma once

#include "Paginas.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace dbf {

struct Tabla_Incompleta : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Campo {
    std::string nombre;   // as stored, upper case in practice
    char tipo = 'C';      // the native type letter: 'C' character, 'N' numeric, 'D' date ...
    int ancho = 0;
};

class Tabla {
public:
    // Opens the table read-only. A file that holds fewer records than its header counts (a copy
    // that broke off) throws Tabla_Incompleta before anything else is read. A file that cannot
    // be opened, is no regular file or is no dBASE table throws std::system_error (with the
    // system's error, when there is one) or std::runtime_error. The reader writes nothing on
    // standard error.
    static std::unique_ptr<Tabla> Abre(const std::string &ruta);
    virtual ~Tabla() = default;

    virtual const std::vector<Campo> &Campos() const = 0;
    virtual int Registros() const = 0;
    // Marked deleted; a deleted record is not part of the table's data.
    virtual bool Borrado(int registro) const = 0;
    // The value of a field as UTF-8 text, blanks around it and NULs after it (some programs pad
    // with them) removed; a null value is empty. Any other character, a NUL inside the value
    // among them, is kept as the table holds it, except that a table read in UTF-8 drops the
    // letter that the end of a full field cuts (see Llena_El_Campo). A record that cannot be read
    // throws std::system_error (input/output error).
    virtual std::string Texto(int registro, int campo) const = 0;
    // The same value's bytes as the table holds them, without what pads them; valid until the
    // next record is read. Throws as Texto does.
    virtual std::string_view Bytes(int registro, int campo) const = 0;
    // True when the value runs to the field's last byte: a writer that cuts values at the field's
    // width in bytes may have cut its last letter there. Throws as Texto does.
    virtual bool Llena_El_Campo(int registro, int campo) const = 0;
    // How Texto reads: 1252, 437, 850 or Utf8.
    virtual int Pagina_Codigos() const = 0;
    // True when the table names its code page: the language-driver byte of its header, or a
    // .cpg file beside it, which takes precedence when it names a reading the reader knows (see
    // Pagina_Del_Cpg); an empty .cpg or one naming another code page leaves the header's say, and
    // a header's byte that names none the reader knows declares nothing (see Pagina_Del_Idioma).
    virtual bool Pagina_Declarada() const = 0;
    // Texto reads in `pagina` from now on (1252, 437, 850 or Utf8).
    virtual void Lee_En(int pagina) = 0;
};

} // namespace dbf
