// 9572Rep: writes the proof of submission of one declarant's year, as the host requests it.
#include "Generador.h"
#include "MsgBox.h"

int main(int argc, char **argv)
{
    // The host starts the program without a terminal: on a desktop a failure is shown by the box
    // helper installed beside it, and goes to standard error where there is no display.
    msgbox::installHelperBesideProgram("vekt_caja");
    return submission_report::Main(argc, argv);
}
