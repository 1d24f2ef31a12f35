// 9572Rep: writes the proof of submission of one declarant's year, as the host requests it.
#include "Generador.h"

int main(int argc, char **argv)
{
    return submission_report::Main(argc, argv);
}
