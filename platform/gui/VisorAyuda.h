// The help window: the application's help file in HTML, one section per help topic number.
#pragma once

#include <string>

class QWidget;

namespace plataforma {

// The dynamic property through which a window or control names its help topic.
inline constexpr const char *Propiedad_Tema_Ayuda = "HelpContextID";
// The contents of the help file (no topic of its own).
inline constexpr int Tema_Contenido = 0;

// The application's help file: a file on disk, or one compiled into the program (":/..."). Its
// title names the help window. An empty name until start-up sets it: the program has no help.
void Fija_Archivo_Ayuda(const std::string &archivo);
const std::string &Archivo_Ayuda();

// The topic F1 opens for a control: its own topic, else that of the nearest window or frame
// around it that has one; the contents when none has.
int Tema_De(const QWidget *control);

// Shows the help window at `tema` (its section; the contents for 0 or a topic the file lacks),
// over the window the user works in so that it can be read and scrolled beside a modal
// dialog. A missing help file gets a message instead; without a help file nothing shows. Null is
// returned when no help window shows.
QWidget *Muestra_Tema_Ayuda(int tema);

// The help window while it is open (null otherwise) and the topic it was opened at.
QWidget *Ventana_Ayuda();
int Tema_Mostrado();

// F1 anywhere but in a message box opens the topic of the control that has the focus, once
// however long it is held. Installed once for the
// application, like the access keys.
void Instala_Tecla_Ayuda();

} // namespace plataforma
