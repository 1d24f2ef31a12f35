// The openers of the register list windows.
#include "Registros.h"

#include "ParametrosLista.h"
#include "Ventanas.h"
#include "frmBrowse.h"

void Abre_Lista(const ParametrosLista &parametros, QWidget *padre)
{
    // A new window per call builds its controls and reads the list in its constructor, so each
    // opening shows the rows as stored now; exec blocks until the user closes it.
    frmBrowse lista(parametros, padre);
    lista.exec();
}

void Registra_Registros()
{
    // The lambdas fetch each list's parameters only when its window is opened, not here at
    // registration.
    Registra_Ventana(Ventana::frmBrowse1, [](QWidget *padre) { Abre_Lista(Parametros_Lista_Compras(), padre); });
    Registra_Ventana(Ventana::frmBrowse2, [](QWidget *padre) { Abre_Lista(Parametros_Lista_Ventas(), padre); });
    Registra_Ventana(Ventana::frmBrowse4, [](QWidget *padre) { Abre_Lista(Parametros_Lista_Seguros(), padre); });
    Registra_Ventana(Ventana::frmBrowse5, [](QWidget *padre) { Abre_Lista(Parametros_Lista_Tarjetas(), padre); });
}
