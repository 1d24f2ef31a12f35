// The windows of the operation registers that the main window opens.
#pragma once

class QWidget;
struct ParametrosLista;

// Shows the list window of `parametros` modally over `padre`, loaded afresh, until the user
// leaves it.
void Abre_Lista(const ParametrosLista &parametros, QWidget *padre);

// Registers the openers of the register list windows (cost/expense frmBrowse1,
// income frmBrowse2, insurance frmBrowse4, card sales frmBrowse5) with the
// main window's table of windows. Call it once at start-up, before the main window is shown.
void Registra_Registros();
