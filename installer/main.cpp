// vekt_par: installs the per-year parameter rows and upgrades the data of earlier versions.
#include "Instalador.h"
#include "MsgBox.h"

int main()
{
    // The host starts the program without a terminal: on a desktop its boxes are shown by the
    // box helper installed beside it.
    msgbox::installHelperBesideProgram("vekt_caja");
    return installer::Main();
}
