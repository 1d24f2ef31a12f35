// Writes keys <prefix>0 .. <prefix>N-1 (each with its number) into section [Options] of a settings
// file, one write at a time, as a program sharing the file with others would.
#include "PrivateProfile.h"

#include <cstdlib>
#include <string>

int main(int argc, char *argv[])
{
    if (argc != 4) return 2;
    const std::string archivo = argv[1], prefijo = argv[2];
    const int claves = std::atoi(argv[3]);
    for (int i = 0; i < claves; ++i)
        if (!ini::writePrivateProfileString("Options", prefijo + std::to_string(i), std::to_string(i), archivo)) return 1;
    return 0;
}
