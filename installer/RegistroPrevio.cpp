// The shared database's journal: write-ahead log, so that readers never wait for a writer.
#include "RegistroPrevio.h"

#include "DbError.h"
#include "Ejecucion.h"

namespace installer {

void Activa_Registro_Previo(db::Database &base)
{
    if (base.useWriteAheadLog()) return;
    Informa_Fallo(db::DbError(db::err::CannotOpen,
                              "No se pudo poner la base de datos en modo de registro previo (WAL): otro programa la "
                              "está usando. Ejecute la instalación de nuevo cuando ningún otro programa la use."));
}

} // namespace installer
