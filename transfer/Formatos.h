// The import sources: the four kinds with their files and registers, the two record layouts
// Estructura_Transferencia, and the structure check of a dBASE table.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One kind of operation that the import loads.
struct Clase_Transferencia {
    const char *sName;          // destination register: "Compras", "Ventas", "Seguros", "Tarjetas"
    const char *base;           // base name of the sources and listings: "Costos", "Ingresos" ...
    const char *sCodOperacion;  // operation code of the year's "899" row
    int iPosIndicador;          // position marked in a new Declarados entry's indicador
    bool tarjetas;              // card layout (15 fields), else purchases layout (13 fields)
    const char *titulo;         // caption of the kind's check box in the dialog
};

// The four kinds in the order a run takes them: Compras, Ventas, Seguros, Tarjetas.
const std::vector<Clase_Transferencia> &Clases_Transferencia();
// The kind of a register name ("Compras") or a base name ("Costos"), without regard to case;
// nullptr for any other name.
const Clase_Transferencia *Busca_Clase(const std::string &nombre);

// One field of a layout.
struct Campo_Estructura {
    const char *nombre;      // field name of the dBASE form
    int tamano;              // character width
    const char *columna;     // destination column, nullptr for CONTADOR
    bool vacioPermitido;     // may be empty in the text form
};

// Estructura_Transferencia: position 0 is CONTADOR, then the fields in layout order.
const std::vector<Campo_Estructura> &Estructura_Transferencia(bool tarjetas);

// Number of leading columns of the register's check-number group: 6, or 7 for cards.
inline int Grupo_cNumero(bool tarjetas) { return tarjetas ? 7 : 6; }

// A field of a dBASE table as the structure check sees it.
struct Campo_Tabla {
    std::string nombre;
    bool texto = false;   // a character field
    int tamano = 0;
};

// The structure check of a dBASE table: every field must be a character field whose name is one
// of the layouts' names, with that name's size, and no name may stand twice. Unlike the check
// it replaces, a table that lacks a field of its layout fails too, since its rows could never be
// read whole. Fields beyond the layout are ignored when their name is another layout's; any
// other name fails.
// On failure `sCodError` becomes "0229".
bool Valida_Estructura_Vekt(const std::vector<Campo_Tabla> &campos, bool tarjetas, std::string &sCodError);
