// The declarant's counterpart directories: Declarados (counterparts with a document) and
// EnSinRuc (counterparts without one, numbered by an eight-digit correlative).
#pragma once

#include <string>

class QObject;
class QWidget;

// The entry dialogs keep their public PS_Arg_TipoPersona (the counterpart's person type code,
// "01" natural person, "02" ...) as a dynamic property of that name, so that code handed only
// the dialog can read it: dialogo->setProperty(Propiedad_TipoPersona, "01").
inline constexpr const char *Propiedad_TipoPersona = "PS_Arg_TipoPersona";
// The dialog's PS_Arg_TipoPersona; "" when it has none.
std::string Arg_TipoPersona(const QObject *dialogo);

// Register positions in the ten-character indicator of a Declarados entry.
enum Posicion_Indicador : int {
    Indicador_Compras = 2,
    Indicador_Ventas = 3,
    Indicador_Tarjetas = 4,
    Indicador_Seguros = 5,
    Indicador_Arrendatarios = 6,
    Indicador_Participantes = 7,
};

// The ten-character indicator with "1" at `posicion` (1-based); the other characters kept.
std::string Marca_Indicador(std::string indicador, int posicion);

// The active declarant's Declarados entry for the counterpart `numero` of document type
// `tipoDoc` (a parameter-044 code, "6" for a RUC). The name boxes of `dialogo`
// (txtApellidoPaterno, txtApellidoMaterno, txt1erNombre, txt2doNombre, txtRazonSocial) are
// reached by name: person type "01" uses the four names, "02" to "04" the business name.
//  modo "0" (save, inside the caller's transaction): adds the entry (result False) or, when it
//    exists under the same person type, rewrites its names and marks `posicion` in its
//    indicator (result True). PBy_Ruc_Estado is written into a new entry and takes the stored
//    estado of an existing one.
//  modo "2" (look-up): fills the dialog's name boxes and PBy_Ruc_Estado from the entry and
//    returns True; False when there is none. `posicion` is not used.
// An entry under another person type shows "No coincide tipo de persona", sets
// PB_TipoPersona_Distinto, changes nothing and returns True. Database errors are thrown
// (db::DbError) to the caller's save handler.
bool Graba_Declarado(const std::string &numero, const std::string &modo, const std::string &tipoDoc,
                     QWidget *dialogo, const std::string &tipoPersona, int posicion);

// Keeps the active declarant's EnSinRuc entry of a counterpart without document, inside the
// caller's transaction, and returns its correlative (also left in `correlativo`):
//  - the entry numbered `correlativo` (the one chosen in the picker) is rewritten;
//  - else an entry with the same person type and the same five names (compared trimmed and
//    without regard to case) is rewritten under its own correlative;
//  - else a new entry gets one more than the declarant's highest correlative, "0000000#".
// The names are stored as given. PB_Grabo_SinRuc is False while the row is written and True
// once it is stored. Database errors are thrown to the caller's save handler.
std::string Graba_EnSinRuc(std::string &correlativo, const std::string &razonSocial, const std::string &apPaterno,
                           const std::string &apMaterno, const std::string &nombre1, const std::string &nombre2,
                           const std::string &tipoPersona);

// After a register row was deleted: removes the counterpart's directory entry (EnSinRuc for
// document type "-", Declarados otherwise) when no row of any year in Arrendatarios, Compras,
// Seguros, Tarjetas, Ventas, t782arta or t784ding refers to it with this document type, number
// and person type. Runs in a transaction of its own (nested in the caller's when one is open);
// an error rolls it back silently.
void Depura_Declarado(const std::string &numero, const std::string &tipoPersona, const std::string &tipoDoc);

// The same for the contract editor, whose participants are still being edited: t784ding is
// not consulted.
void Depura_Declarado_Ing(const std::string &numero, const std::string &tipoPersona, const std::string &tipoDoc);
