// The openers of the lease and contract windows.
#include "Contratos.h"

#include "ParametrosArrendamiento.h"
#include "ParametrosContrato.h"
#include "Registros.h"
#include "Ventanas.h"
#include "frmRenta.h"

#include "Apoyo.h"

// Each opener is registered under its window's name; the lease and contract lists both open
// through Abre_Lista, each with its own parameter set.
void Registra_Contratos()
{
    Registra_Ventana(Ventana::frmBrowArr, [](QWidget *padre) { Abre_Lista(Parametros_Lista_Arrendamiento(), padre); });
    Registra_Ventana(Ventana::frmRenta, [](QWidget *padre) {
        // An error while the rentas editor is built or runs is reported here, so it does not leave
        // this handler for the application's, which would end the program.
        try {
            frmRenta rentas(padre);
            rentas.exec();
        } catch (...) {
            Informa_Error();
        }
    });
    Registra_Ventana(Ventana::frmBwIng, [](QWidget *padre) { Abre_Lista(Parametros_Lista_Contratos(), padre); });
}
