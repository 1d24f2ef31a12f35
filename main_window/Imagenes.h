// The pictures of the main window and the About box, drawn in code.
#pragma once

#include <QIcon>
#include <QPixmap>

// The toolbar's image list ImageList1: 1 selection of the declarant and year, 2 exit,
// 3 transfer from files, 4 help. Any other index gives a null icon.
QIcon ImageList1(int indice);

// The background picture of the main window (Image1 in Picture1).
QPixmap Imagen_Fondo();

// The banner of the About box.
QPixmap Imagen_Banner();
