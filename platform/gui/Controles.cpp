// Named labels, text boxes and buttons.
#include "Controles.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace plataforma {

QLabel *Etiqueta(QWidget *padre, const char *nombre, const QString &texto)
{
    // Made by Nombrado with `padre` as its Qt parent, so the window owns and deletes it.
    auto *etiqueta = Nombrado<QLabel>(padre, nombre);
    etiqueta->setText(texto);
    return etiqueta;
}

QLineEdit *Caja(QWidget *padre, const char *nombre, int largo)
{
    auto *caja = Nombrado<QLineEdit>(padre, nombre);
    // The box itself cuts typed or pasted text at `largo` characters.
    caja->setMaxLength(largo);
    return caja;
}

QPushButton *Boton(QWidget *padre, const char *nombre, const QString &texto)
{
    auto *boton = Nombrado<QPushButton>(padre, nombre);
    boton->setText(texto);
    // A dialog's push button is otherwise auto-default, so taking the focus would make it the
    // button Enter presses.
    boton->setAutoDefault(false);
    return boton;
}

} // namespace plataforma
