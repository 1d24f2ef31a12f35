// Opening the shared database as the three programs do.
#include "BaseCompartida.h"

const std::vector<std::string> Tablas_Propias = {"param", "Cont", "CAB"};

std::unique_ptr<db::Database> Abre_Base_Compartida(const std::string &ruta)
{
    return db::Database::open(ruta, db::OpenMode::Shared, db::Database::defaultBusyTimeoutMs, Tablas_Propias);
}
