// The shared database's journal: write-ahead log, so that readers never wait for a writer.
#include "RegistroPrevio.h"

#include "DbError.h"
#include "Ejecucion.h"

#include <optional>

namespace installer {

void Activa_Registro_Previo(db::Database &base)
{
    std::optional<db::DbError> fallo;
    if (base.useWriteAheadLog(&fallo)) return;
    // The engine's own cause when it gave one that is not another program's lock: a folder
    // where the log cannot be made, a full disk... stop the run with their message and advice
    // (Informa_Fallo throws them again); any other failure of the statement is counted as it is.
    if (fallo && db::causaGeneral(*fallo) != db::Causa::EnUso) {
        Informa_Fallo(*fallo);
        return;
    }
    // Another connection holds the file in its old mode (a lock past the wait, or the engine
    // kept the mode without an error): the run goes on in that mode.
    Informa_Fallo(db::DbError(db::err::CannotOpen,
                              "No se pudo poner la base de datos en modo de registro previo (WAL): otro programa la "
                              "está usando. Ejecute la instalación de nuevo cuando ningún otro programa la use."));
}

} // namespace installer
