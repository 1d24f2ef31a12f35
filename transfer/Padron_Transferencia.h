// The counterpart directories during an import: the person-type test, the business-name test
// of counterparts without document, their correlative, and the Declarados entry of a new
// counterpart. Everything runs inside the kind's transaction.
#pragma once

#include "Statement.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace db {
class Database;
}

// A counterpart's Declarados entry, as the import reads it.
struct Entrada_Padron {
    long long tip_per = 0;
    db::Value Apellido_p, Apellido_m, Nombre_1, nombre_2, Razon;
};

// The names of a register row that the directory reads and replaces.
struct Nombres_Fila {
    db::Value ap_paterno, ap_materno, nombre1, nombre2, razon_social;
};

class Padron_Transferencia {
public:
    explicit Padron_Transferencia(db::Database &base);
    ~Padron_Transferencia();

    // True when the active declarant has a Declarados entry for the number and document type
    // under another person type than `sTipoPersona`.
    bool TipoDistinto(const std::string &sRucInd, const std::string &ptipodoc, const std::string &sTipoPersona);

    // True when the declarant has an EnSinRuc entry whose business name differs from this one.
    bool EncontroRuc(const std::string &sRazonSocial);

    // The correlative of the declarant's EnSinRuc entry with this person type and these names,
    // added when there is none.
    std::string Correl_EnSinRUC(const std::string &sRazonSocial, const std::string &sApPaterno,
                                const std::string &sApMaterno, const std::string &sNombre1,
                                const std::string &sNombre2, const std::string &sTipoPersona);

    // The directory step of a row with a document, in two halves around the row's write. Before
    // it: when the counterpart is registered, the row takes the registered names (by person
    // type, a missing name as one blank) and the answer is true. After a write without error:
    // a counterpart not yet registered is added with the row's names, the kind's indicator
    // position and the row's RUC state. The import never changes an existing entry.
    bool Nombres_Registrados(const std::string &sRucInd, const std::string &ptipodoc,
                             const std::string &sTipoPersona, Nombres_Fila &fila);
    // Adds the entry; false (and nothing written) when the directory holds it already. Any
    // other failure is raised.
    bool InsertaEnPadron(const std::string &sRucInd, const std::string &ptipodoc, const std::string &sTipoPersona,
                         const Nombres_Fila &fila, int sIndicador, int estado);

private:
    const std::optional<Entrada_Padron> &Busca(const std::string &numero, const std::string &tipodoc);

    db::Database &base_;
    db::Statement busca_, cuentaOtras_, agrega_;
    // The last entry looked up: the person-type test and the directory step of one row ask for
    // the same counterpart.
    std::string claveMemoria_;
    std::optional<Entrada_Padron> memoria_;
    bool hayMemoria_ = false;
};
