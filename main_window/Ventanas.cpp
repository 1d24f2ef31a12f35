// The registry of work-window openers and the end of the program.
#include "Ventanas.h"

#include <QCoreApplication>

#include <map>

namespace {
std::map<Ventana, Abridor> &Abridores()
{
    static std::map<Ventana, Abridor> abridores;
    return abridores;
}

std::function<void(int)> &Fin()
{
    static std::function<void(int)> fin = [](int codigo) { QCoreApplication::exit(codigo); };
    return fin;
}
} // namespace

void Registra_Ventana(Ventana ventana, Abridor abridor)
{
    if (abridor)
        Abridores()[ventana] = std::move(abridor);
    else
        Abridores().erase(ventana);
}

bool Abre_Ventana(Ventana ventana, QWidget *padre)
{
    const auto it = Abridores().find(ventana);
    if (it == Abridores().end()) return false;
    // A copy: the opener may register windows itself while it runs.
    const Abridor abrir = it->second;
    abrir(padre);
    return true;
}

void Termina_Aplicacion(int codigo) { Fin()(codigo); }

void Fija_Fin_Aplicacion(std::function<void(int)> fin)
{
    Fin() = fin ? std::move(fin) : [](int c) { QCoreApplication::exit(c); };
}
