// The run state of an import.
#include "Estado_Transferencia.h"

std::int64_t &Estado_Transferencia::Total(const std::string &sName)
{
    if (sName == "Ventas") return cyTotalVentas;
    if (sName == "Seguros") return cyTotalSeguros;
    if (sName == "Tarjetas") return cyTotalTarjetas;
    return cyTotalCompras;
}
