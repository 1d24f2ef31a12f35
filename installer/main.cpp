// vekt_par: installs the per-year parameter rows and upgrades the data of earlier versions.
#include "Instalador.h"

int main()
{
    return installer::Main();
}
