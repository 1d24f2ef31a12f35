// The participants an editor keeps in its work table: t784 for a contract, t782 for the rentas.
#pragma once

#include "Database.h"
#include "RowsAsRead.h"
#include "RowsReadAside.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class ModeloConsulta;
class frmParticipante;

// Reads and writes an editor's participants: the work table filled from the permanent one, the
// grid's query, the participant dialog filled from a grid row, the removal of a row and the copy
// of every work row back to the permanent table. The rows are those of one key, whose columns
// (`claves`) the caller's parameters give in order.
class ParticipantesTrabajo {
public:
    // The grid columns the dialog is filled from.
    struct Columnas {
        int tipoPersona, numDoc, importe, apPaterno, apMaterno, nombre1, nombre2, razonSocial, rucEstado, codDoc;
    };
    // A participant taken out of the work table: number, person type and document type.
    struct Quitado {
        std::string numero, tipoPersona, tipoDoc;
    };

    ParticipantesTrabajo(std::string trabajo, std::string permanente, std::vector<std::string> claves,
                         std::vector<std::string> importes, int clavesCNumero, Columnas columnas);

    // The number of the key's participants and the sum of their first amount, each amount
    // rounded to whole units as the grid shows it.
    struct Suma {
        long partes = 0;
        double importe = 0;
    };

    // " tip_doc_d = ? AND ...": the key's columns, each compared with a parameter.
    std::string Condicion() const;
    // The grid's query of the key's participants in the work table: the name, the document type's
    // description and code, the number, the amounts, the person type's description (its bare code
    // when it has no "896" record) and the stored fields; also a participant whose document type
    // has no "044" record.
    std::string Consulta() const;
    // The same query of the key's participants as the permanent table holds them.
    std::string Consulta_Permanentes() const;
    // Counts and adds up the key's participants of the work table, or of the permanent one, in
    // the engine: no row is read into the program. Throws db::DbError.
    Suma Suma_Trabajo(const db::Params &clave) const;
    Suma Suma_Permanentes(const db::Params &clave) const;

    // How many of the key's participants of the work table, or of the permanent one, the grid
    // would show with the person type's text `tipoPersona`, the document type `tipoDoc` and the
    // number `numero`, each compared without the blanks around it: one look-up of the number,
    // whatever the number of participants. Throws db::DbError.
    long Cuenta_Listados(const db::Params &clave, bool permanentes, const std::string &tipoPersona,
                         const std::string &tipoDoc, const std::string &numero) const;

    // Empties the work table, this connection's own (Vacia_Tabla_Trabajo). Throws db::DbError.
    void Vacia() const;
    // The key's rows of the permanent table as they stand now, each kept as a digest of its values.
    db::RowsAsRead Lee_Permanentes(const db::Params &clave) const;
    // The same, read on a connection and a thread of their own while the window goes on; the
    // rows are those of the moment this returns, or of before. Throws db::DbError.
    std::unique_ptr<db::RowsReadAside> Lee_Permanentes_Aparte(const db::Params &clave) const;
    // Empties the work table and copies into it the key's rows of the permanent table. Throws db::DbError.
    void Copia(const db::Params &clave) const;
    // Lee_Permanentes, then Copia (read before the copy, so that a change saved in between is
    // taken for another user's). Throws db::DbError.
    db::RowsAsRead Carga(const db::Params &clave) const;
    // Replaces the key's rows of the permanent table by every row of the work table, inside the
    // caller's transaction: a later row of the same document replaces an earlier one, a
    // participant of person type "07" is stored with the document type "-", and each row's
    // cNumero is computed anew. When the permanent rows are no longer `leidas` (another user
    // saved them since the editor read them) nothing is written and 3197 is raised. Throws
    // db::DbError.
    void Graba(const db::Params &clave, const db::RowsAsRead &leidas) const;

    // Fills the dialog of a change from the grid's row `fila`: the person and document types
    // chosen as the dialog's own handlers choose them, the number, the amount and the names; the
    // types and the number locked, PBy_Ruc_Estado from the row.
    void Llena_Dialogo(frmParticipante &dialogo, const ModeloConsulta &grid, int fila) const;
    // Locks the name boxes of a dialog opened for a change.
    static void Bloquea_Nombres(frmParticipante &dialogo);

    // Asks and deletes the participant of the grid's row `fila` from the work table
    // (Elimina_Registro); an error is shown. The participant deleted, if any.
    std::optional<Quitado> Quita(const ModeloConsulta &grid, int fila, const db::Params &clave) const;

private:
    std::string Consulta(const std::string &tabla) const;
    // The columns of a work row as the permanent table stores it, in table order: the document
    // type "-" for a participant of person type "07", and cNumero computed over the columns before it.
    std::vector<std::string> Fila_A_Grabar() const;
    Suma Suma_De(const std::string &tabla, const db::Params &clave) const;

    std::string trabajo_, permanente_;
    std::vector<std::string> claves_, importes_;
    int clavesCNumero_;
    Columnas col_;
};
