// Small services shared by the windows of this folder.
#include "Apoyo.h"

#include "Globals.h"
#include "Mensajes.h"
#include "Utilitario.h"

void Informa_Error()
{
    bool sin_transaccion = false;
    Errores_Grabacion(sin_transaccion);
}

const Utilitario &Componente()
{
    static const Utilitario repuesto;
    return PO_Utilitario ? *PO_Utilitario : repuesto;
}
