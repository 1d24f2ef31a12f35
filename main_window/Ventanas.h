// The work windows of the other subsystems that the main window opens, and the end of the
// program. Each subsystem registers the opener of its windows; the main window only asks.
#pragma once

#include <functional>

class QWidget;

enum class Ventana {
    frmBrowse1,                   // cost/expense list
    frmBrowse2,                   // income list
    frmBrowArr,                   // lease list
    frmBrowse4,                   // insurance list
    frmBrowse5,                   // card-sales list
    frmRenta,                     // rentas of contracts with independent accounting
    frmBwIng,                     // contracts without independent accounting
    frmConsultasDocumIdentidad,   // query by identity document
    frmConsultaNombreRazSocial,   // query by name or business name
    frmConsultaTipoOperacion,     // query by kind of operation
    FrmConsolidado,               // consolidated totals (also the closing review)
    frmTransferencia,             // bulk import
};

// Shows the window modally over `padre` and returns when the user has closed it. The opener
// decides whether it keeps one instance for the run or makes a new one each time.
using Abridor = std::function<void(QWidget *padre)>;

// Registers (or, with an empty function, removes) the opener of a window.
void Registra_Ventana(Ventana ventana, Abridor abridor);

// Runs the window's opener; false, with nothing shown, while no opener is registered.
bool Abre_Ventana(Ventana ventana, QWidget *padre);

// Ends the program at once, without the main window's closing steps, as after an error that
// the program cannot go on from. By default it leaves the event loop with `codigo`; tests
// put a function of their own in its place.
void Termina_Aplicacion(int codigo);
void Fija_Fin_Aplicacion(std::function<void(int)> fin);
