// Behaviour of the window layer that every program and test linking it gets, without a call:
// this object file goes into every executable that links vekt_gui.
#include "DialogoFijo.h"
#include "TeclasAcceso.h"
#include "Grillas.h"
#include "VisorAyuda.h"

#include <QCoreApplication>

namespace {
void Arranque_Ventanas()
{
    plataforma::Instala_Teclas_Acceso();
    plataforma::Instala_Tecla_Ayuda();
    plataforma::Instala_Grillas();
    plataforma::Instala_Dialogos_Fijos();
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(Arranque_Ventanas)
