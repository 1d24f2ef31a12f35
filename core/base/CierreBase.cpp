// The close of the shared database at a program's end.
#include "CierreBase.h"

#include "DbError.h"
#include "MsgBox.h"

namespace {

// The program's changes are stored, but the last copy of the log into the database file failed:
// they wait in the log, which the next program that opens the database copies.
std::string Texto_Copia_Pendiente(const std::string &terminado, db::Causa causa, const std::string &archivo)
{
    const std::string registro = archivo + "-wal";
    return terminado + " y sus cambios están guardados.\n" + db::describeCausa(causa, archivo) +
           "\nLos cambios esperan en el archivo '" + registro +
           "' hasta que se copien en la base de datos: no borre ese archivo, y si copia la base de datos, copie "
           "también ese archivo con ella.\nEl próximo programa que abra la base de datos completará la copia." +
           (causa == db::Causa::DiscoLleno ? " Libere espacio en el disco antes de abrirla." : "");
}

} // namespace

bool Cierra_Al_Terminar(db::Database &base, const std::string &terminado, const std::string &titulo)
{
    const std::string archivo = base.path();
    try {
        base.closeCleanly();
        return true;
    } catch (const db::DbError &e) {
        const db::Causa causa = db::causaGeneral(e);
        if (causa == db::Causa::Ninguna) throw;
        msgbox::show(Texto_Copia_Pendiente(terminado, causa, archivo), msgbox::OkOnly | msgbox::Exclamation, titulo);
        return false;
    }
}
