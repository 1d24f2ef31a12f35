// The application's help file, opened with the desktop's viewer.
#pragma once

// Help command 3 of the original: the contents of the help file.
constexpr int Ayuda_Contenido = 0;
// The main window's help topic (F1 while its picture box has the focus).
constexpr int Ayuda_Menu_Principal = 1017;

// Opens the help file Archivo_Ayuda() at `contexto` (Ayuda_Contenido for the contents). The
// desktop's viewer opens the whole file: it cannot be told a topic. A missing file, or a
// desktop without a viewer for it, gets a message instead.
void Muestra_Ayuda(int contexto);
