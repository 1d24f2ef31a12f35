// Behaviour of the window layer that every program and test linking it gets, without a call:
// this object file goes into every executable that links vekt_gui.
#include "DialogoFijo.h"
#include "Grillas.h"
#include "RetornoFoco.h"
#include "TeclasAcceso.h"
#include "Traducciones.h"
#include "VisorAyuda.h"

#include <QCoreApplication>

namespace {
void Arranque_Ventanas()
{
    plataforma::Instala_Traducciones();
    plataforma::Instala_Teclas_Acceso();
    plataforma::Instala_Tecla_Ayuda();
    plataforma::Instala_Grillas();
    plataforma::Instala_Dialogos_Fijos();
    plataforma::Instala_Retorno_Foco();
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(Arranque_Ventanas)
