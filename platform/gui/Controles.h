// Controls made under the name by which their window, its layout and its tests find them.
#pragma once

#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace plataforma {

// A control of type `Control` in `padre`, named `nombre`.
template <class Control>
Control *Nombrado(QWidget *padre, const char *nombre)
{
    auto *control = new Control(padre);
    control->setObjectName(QString::fromUtf8(nombre));
    return control;
}

// A label showing `texto`.
QLabel *Etiqueta(QWidget *padre, const char *nombre, const QString &texto);
// A text box that takes at most `largo` characters.
QLineEdit *Caja(QWidget *padre, const char *nombre, int largo);
// A button that never becomes the window's default: Enter presses it only while it has the focus.
QPushButton *Boton(QWidget *padre, const char *nombre, const QString &texto);

} // namespace plataforma
