// Reading section Options of the settings file.
#include "Opciones.h"

#include "PrivateProfile.h"

std::string Lee_Opcion(const std::string &clave)
{
    std::string valor;
    ini::getPrivateProfileString("Options", clave, "", valor, 255, Archivo_Ini);
    return valor;
}
