// Opens the help window of the platform layer at a topic of the application's help file.
#include "Ayuda.h"

#include "VisorAyuda.h"

#include <QWidget>

void Muestra_Ayuda(int contexto) { plataforma::Muestra_Tema_Ayuda(contexto); }

void Fija_Ayuda(QWidget *ventana, int contexto) { ventana->setProperty(plataforma::Propiedad_Tema_Ayuda, contexto); }
