// The openers of the query screens: each opening starts from a fresh screen.
#include "Consultas.h"

#include "Ventanas.h"
#include "frmConsultaNombreRazSocial.h"
#include "frmConsultaTipoOperacion.h"
#include "frmConsultasDocumIdentidad.h"

namespace {
template <typename Pantalla>
void Abre(QWidget *padre)
{
    Pantalla pantalla(padre);
    pantalla.exec();
}
} // namespace

void Registra_Consultas()
{
    Registra_Ventana(Ventana::frmConsultasDocumIdentidad, Abre<frmConsultasDocumIdentidad>);
    Registra_Ventana(Ventana::frmConsultaNombreRazSocial, Abre<frmConsultaNombreRazSocial>);
    Registra_Ventana(Ventana::frmConsultaTipoOperacion, Abre<frmConsultaTipoOperacion>);
}
