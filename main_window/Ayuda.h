// The application's help file, shown in the program's help window.
#pragma once

class QWidget;

// Help command 3 of the original: the contents of the help file.
constexpr int Ayuda_Contenido = 0;
// The main window's help topic (F1 while its picture box has the focus).
constexpr int Ayuda_Menu_Principal = 1017;
// The consolidated totals: the screen and its report.
constexpr int Ayuda_Consolidado = 1015;
// Topics of the help file's sections for windows that have no topic number of the original:
// numbers of our own, apart from the original's, each the anchor of its section.
constexpr int Ayuda_Seleccion = 3001;      // the choice of declarant and fiscal year
constexpr int Ayuda_Ejercicio = 3002;      // the registration of a fiscal year
constexpr int Ayuda_Registros = 3003;      // the lists of the four operation registers
constexpr int Ayuda_Operacion = 3004;      // their entry dialogs
constexpr int Ayuda_Sin_Documento = 3005;  // the picker of counterparts without document
constexpr int Ayuda_Transferencia = 3006;  // the import from files

// Opens the help window at topic `contexto` of the help file (Ayuda_Contenido for the
// contents). A missing help file gets a message instead.
void Muestra_Ayuda(int contexto);

// Makes F1 anywhere in `ventana` open topic `contexto`, unless a control of it has a topic of its own.
void Fija_Ayuda(QWidget *ventana, int contexto);
