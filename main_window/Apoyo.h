// Small services shared by the windows of this folder.
#pragma once

class Utilitario;

// Reports the error being handled (call it inside a catch block) with the message of the
// save-error routine. Any transaction of the caller has already been rolled back by its guard.
void Informa_Error();

// The input-validation component of the run; a spare instance after "Salir" has released it.
const Utilitario &Componente();
