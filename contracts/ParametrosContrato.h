// The parameters of the contract windows: the participant dialog and the contract list on the register templates.
#pragma once

#include "ParametrosLista.h"
#include "ParametrosRegistro.h"

// The contract participant dialog frmIngParticipantes.
const ParametrosRegistro &Parametros_Participante();
// The rentas participant dialog frmParticipantes.
const ParametrosRegistro &Parametros_Participante_Renta();
// The contract list frmBwIng, whose buttons open the contract editor frmIng.
const ParametrosLista &Parametros_Lista_Contratos();
