// The application's help file, shown in the program's help window.
#pragma once

// Help command 3 of the original: the contents of the help file.
constexpr int Ayuda_Contenido = 0;
// The main window's help topic (F1 while its picture box has the focus).
constexpr int Ayuda_Menu_Principal = 1017;

// Opens the help window at topic `contexto` of the help file (Ayuda_Contenido for the
// contents). A missing help file gets a message instead.
void Muestra_Ayuda(int contexto);
