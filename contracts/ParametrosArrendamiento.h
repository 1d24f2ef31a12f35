// The lease register's parameters: the lease dialog and the lease list on the register templates.
#pragma once

#include "ParametrosLista.h"
#include "ParametrosRegistro.h"

// The lease dialog frmArrendamiento.
const ParametrosRegistro &Parametros_Arrendamiento();
// The lease list frmBrowArr.
const ParametrosLista &Parametros_Lista_Arrendamiento();

// The lease list's grid columns that its dialog reads.
enum Columna_Arrendamiento {
    colArrCodInm = 4,
    colArrTipoPersona = 5,
    colArrNumDoc = 9,
    colArrNombRaz = 11,
    colArrCodDoc = 17,
};
