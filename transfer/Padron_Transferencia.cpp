// The counterpart directories during an import, through statements prepared once per kind.
#include "Padron_Transferencia.h"

#include "Database.h"
#include "Directorios.h"
#include "Globals.h"
#include "VbRuntime.h"

namespace {

// vb::Val reads the code as a number, as the tables store type codes: "06" gives 6.
int Numero(const std::string &codigo) { return static_cast<int>(vb::Val(codigo)); }

// Person type "01" carries the four personal names, and "02" to "04" a business name; any other
// type carries neither.
bool Es_Natural(const std::string &t) { return t == "01"; }
bool Tiene_Razon(const std::string &t) { return t == "02" || t == "03" || t == "04"; }

// The directory keeps no empty name: a missing one is stored, and given back, as one blank.
db::Value Nombre_Padron(const db::Value &v)
{
    return (v.isNull() || v.toString().empty()) ? db::Value(" ") : v;
}

} // namespace

Padron_Transferencia::Padron_Transferencia(db::Database &base)
    : base_(base),
      busca_(base, "SELECT tip_per, Apellido_p, Apellido_m, Nombre_1, nombre_2, Razon FROM Declarados"
                   " WHERE doc_id_d = ? AND tip_doc_d = ? AND doc_id_c = ? AND tip_doc_c = ?"),
      cuentaOtras_(base, "SELECT count(*) FROM EnSinRuc WHERE razon_social <> ? AND tip_doc_d = ? AND doc_id_d = ?"),
      agrega_(base, "INSERT INTO Declarados (Doc_id_d, tip_doc_d, doc_id_c, tip_doc_c, Apellido_p, Apellido_m,"
                    " Nombre_1, nombre_2, Razon, tip_per, indicador, estado) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
{
}

Padron_Transferencia::~Padron_Transferencia() = default;

const std::optional<Entrada_Padron> &Padron_Transferencia::Busca(const std::string &numero, const std::string &tipodoc)
{
    // The unit separator keeps the parts apart: number "12" with type "3" and number "1" with type
    // "23" give different keys.
    const std::string clave = numero + '\x1F' + tipodoc;
    // A lookup that found nothing is remembered too, so asking again for an unknown counterpart
    // costs no query.
    if (hayMemoria_ && clave == claveMemoria_) return memoria_;
    memoria_.reset();
    // The declarant's number and type come from the globals, and the counterpart's type goes in as
    // its number.
    if (busca_.query({PS_DocId_Declarante, PI_TipDoc_Declarante, numero, Numero(tipodoc)})) {
        memoria_ = Entrada_Padron{busca_.column(0).toInt(), busca_.column(1), busca_.column(2),
                                  busca_.column(3),         busca_.column(4), busca_.column(5)};
    }
    // Resetting the statement lets the next lookup run it again.
    busca_.reset();
    claveMemoria_ = clave;
    hayMemoria_ = true;
    return memoria_;
}

bool Padron_Transferencia::TipoDistinto(const std::string &sRucInd, const std::string &ptipodoc,
                                        const std::string &sTipoPersona)
{
    const auto &entrada = Busca(sRucInd, ptipodoc);
    // An unregistered counterpart never counts as a different type; registered with tip_per 2 and
    // asked with "01", 1 differs from 2 and the answer is true.
    return entrada && entrada->tip_per != Numero(sTipoPersona);
}

bool Padron_Transferencia::EncontroRuc(const std::string &sRazonSocial)
{
    // Any EnSinRuc row of the active declarant whose name differs from the trimmed one counts.
    return cuentaOtras_.scalar({vb::Trim(sRazonSocial), PI_TipDoc_Declarante, PS_DocId_Declarante}).toInt() > 0;
}

std::string Padron_Transferencia::Correl_EnSinRUC(const std::string &sRazonSocial, const std::string &sApPaterno,
                                                  const std::string &sApMaterno, const std::string &sNombre1,
                                                  const std::string &sNombre2, const std::string &sTipoPersona)
{
    std::string correlativo;   // no entry chosen beforehand: found by person type and names
    return Graba_EnSinRuc(correlativo, sRazonSocial, sApPaterno, sApMaterno, sNombre1, sNombre2, sTipoPersona);
}

bool Padron_Transferencia::Nombres_Registrados(const std::string &sRucInd, const std::string &ptipodoc,
                                               const std::string &sTipoPersona, Nombres_Fila &fila)
{
    const auto &entrada = Busca(sRucInd, ptipodoc);
    // Unregistered: the row keeps its own names and the answer is false.
    if (!entrada) return false;
    // For a type outside both groups nothing is copied, yet the answer is still true.
    if (Tiene_Razon(sTipoPersona)) {
        fila.razon_social = Nombre_Padron(entrada->Razon);
    } else if (Es_Natural(sTipoPersona)) {
        fila.ap_paterno = Nombre_Padron(entrada->Apellido_p);
        fila.ap_materno = Nombre_Padron(entrada->Apellido_m);
        fila.nombre1 = Nombre_Padron(entrada->Nombre_1);
        fila.nombre2 = Nombre_Padron(entrada->nombre_2);
    }
    return true;
}

bool Padron_Transferencia::InsertaEnPadron(const std::string &sRucInd, const std::string &ptipodoc,
                                           const std::string &sTipoPersona, const Nombres_Fila &fila, int sIndicador,
                                           int estado)
{
    // Only the names of the row's person type are stored; the others stay default-constructed
    // values.
    db::Value apP, apM, n1, n2, razon;
    if (Tiene_Razon(sTipoPersona)) {
        razon = Nombre_Padron(fila.razon_social);
    } else if (Es_Natural(sTipoPersona)) {
        apP = Nombre_Padron(fila.ap_paterno);
        apM = Nombre_Padron(fila.ap_materno);
        n1 = Nombre_Padron(fila.nombre1);
        n2 = Nombre_Padron(fila.nombre2);
    }
    // The remembered lookup is dropped before the write, so the next Busca queries again and sees
    // the entry just added.
    hayMemoria_ = false;
    try {
        agrega_.execute({PS_DocId_Declarante, PI_TipDoc_Declarante, sRucInd, Numero(ptipodoc), apP, apM, n1, n2, razon,
                         Numero(sTipoPersona), Marca_Indicador("0000000000", sIndicador), estado});
    } catch (const db::DbError &error) {
        // Only an entry that is already there is passed over: the row stays written with the
        // names of the file, and the statement wrote nothing. Any other failure (a full disk,
        // a failed write) may have ended the kind's transaction with it: it stops the kind.
        if (error.number() != db::err::DuplicateKey) throw;
        return false;
    }
    return true;
}
