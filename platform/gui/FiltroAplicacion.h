// An event filter over every object of the application, installed once.
#pragma once

#include <QCoreApplication>
#include <QVariant>

namespace plataforma {

// Installs a `Filtro` over every event of the application, unless one was already installed under
// `clave` (the application's property that marks it); nothing before the application exists.
template <class Filtro>
void Instala_Filtro_Aplicacion(const char *clave)
{
    auto *app = QCoreApplication::instance();
    if (!app || app->property(clave).toBool()) return;
    app->setProperty(clave, true);
    auto *filtro = new Filtro;
    filtro->setParent(app);
    app->installEventFilter(filtro);
}

} // namespace plataforma
