// Upkeep of the register rows: duplicate and own-document checks, row counts, the confirmed
// delete, the declaration header's status and the totals of a participant grid.
#pragma once

#include "RowsAsRead.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class QWidget;
namespace db {
class Recordset;
}

// True, after coded message ER 0238, when the active declarant already has a row of the period
// in `tabla` for the counterpart. Class "T" (card sales) also matches tipo_tarjeta against
// `valorExtra`; any other class adds nothing.
bool Existe_Duplicado(const std::string &tabla, const std::string &tipoDoc, const std::string &numero,
                      const std::string &clase, const std::string &valorExtra);

// False, after "No se permite ingresar el número de documento del informante" and with the
// focus back on the dialog's txtNumDocIdentidad, when the document type and that box's text
// are the active declarant's own; True otherwise.
bool Valida_Informante(QWidget *dialogo, const std::string &tipoDoc);

// The active declarant's rows of the period in `tabla`.
long Cuenta_Registros(const std::string &tabla);

// Asks for confirmation and, on Yes, deletes from `rs` (an updatable recordset on the register
// or work table) the first row of the active declarant and period with this document type and
// number (and card type, when given), in a transaction of its own. True when the user
// confirmed and the delete ran, also when no row matched; False on No or after an error,
// which is shown and rolled back. With `mostrada`, the rows as the caller's window showed them,
// nothing is deleted once another user has changed them (error 3197).
bool Elimina_Registro(db::Recordset &rs, const std::string &tipoDoc, const std::string &numero,
                      const std::optional<std::string> &tipoTarjeta = std::nullopt,
                      const db::RowsAsRead &mostrada = db::RowsAsRead());

// Deletes from `rs` the first row of the active declarant and period with this document type
// and number (and card type, when given), inside the caller's transaction; nothing when none
// matches.
void Borra_Registro(db::Recordset &rs, const std::string &tipoDoc, const std::string &numero,
                    const std::optional<std::string> &tipoTarjeta = std::nullopt);

// Runs `eliminar`, a delete in a transaction of its own, and gives its result. An error it
// raises gives False, shown in the delete's error box once its transaction has rolled back; a
// row another user changed since it was shown (3197) is told with ER 0554, as a save tells it.
bool Elimina_Mostrando_Error(const std::function<bool()> &eliminar);

// Sets the status of the active declarant's header CAB of the period from its data: 9 when
// Compras, Ventas and Tarjetas hold no row of the period, 0 otherwise (insurance, lease and
// contract rows take no part). Does nothing without an active declarant.
void Actualiza_Estado_CAB();

// Sets the status of the active declarant's header CAB of the period; no header, nothing
// written.
void Graba_Estado_CAB(std::uint8_t estado);

// The total of the participant grid TDBGridRenta of `ventana` (found by name): column 4 when
// `columna` is "1", column 10 otherwise, over the rows whose column 0 is not "X"; an empty cell
// counts 0 and, in a grid that can be written, is set to "0". Rounded to whole units.
// PI_Nro_Participantes counts every row walked. Any error ends the walk with result 0. A query
// grid is walked to its end without keeping the rows it had not read.
double Suma_Grid(QWidget *ventana, const std::string &columna);
