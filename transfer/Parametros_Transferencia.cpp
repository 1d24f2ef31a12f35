// The parameter rows of one import kind, read at their first use.
#include "Parametros_Transferencia.h"

#include "Database.h"
#include "Globals.h"
#include "Parametros.h"
#include "VbRuntime.h"

// Assigning a fresh object clears every cached row, the codes, the UIT values and the saved
// PS_Minimo_Obligatorio, so nothing read for an earlier kind survives.
void Parametros_Transferencia::Inicia(const std::string &sCodOperacion)
{
    *this = Parametros_Transferencia();
    sCodOperacion_ = sCodOperacion;
}

const std::string &Parametros_Transferencia::Pares()
{
    // The argument joins the period, "00" and the operation code, "01" giving Periodo() + "0001";
    // an empty answer is cached as well.
    if (!pares_) pares_ = Obtiene_Funcion("899", Periodo() + "00" + sCodOperacion_, 71);
    return *pares_;
}

bool Parametros_Transferencia::Es_Codigo(const std::string &numero, const std::string &codigo)
{
    const std::string clave = numero + '\x1F' + codigo;
    auto it = codigos_.find(clave);
    if (it == codigos_.end()) {
        // Only whether a row exists matters, and a missing row is cached as false.
        const bool hay = !PDb_Base->scalar("SELECT 1 FROM param WHERE numero = ? AND argumento = ?", {numero, codigo})
                              .isNull();
        it = codigos_.emplace(clave, hay).first;
    }
    return it->second;
}

std::int16_t Parametros_Transferencia::Longitud_Documento(const std::string &tipo)
{
    auto it = longitudes_.find(tipo);
    if (it == longitudes_.end()) it = longitudes_.emplace(tipo, ::Longitud_Documento(tipo)).first;
    return it->second;
}

bool Parametros_Transferencia::Valida_NroDocumento(const std::string &tipo, const std::string &numero)
{
    // A blank type or number is refused without a query.
    if (vb::Trim(numero).empty() || vb::Trim(tipo).empty()) return false;
    // The type is looked up as the plain text of its number, as the registers store it.
    const std::string codigo = db::Value(vb::Val(tipo)).toString();
    auto it = funciones044_.find(codigo);
    if (it == funciones044_.end()) {
        const db::Value f =
            PDb_Base->scalar("SELECT ifnull(funcion, '') FROM param WHERE numero = '044' AND argumento = ?", {codigo});
        // A type with no "044" row is cached as absent and always fails; a row whose funcion is
        // null gives an empty string instead.
        it = funciones044_.emplace(codigo, f.isNull() ? std::nullopt : std::optional(f.toString())).first;
    }
    return it->second && Valida_NroDocumento_Funcion(*it->second, numero);
}

std::uint8_t Parametros_Transferencia::Minimo_UIT()
{
    if (!minimo_) {
        minimo_ = ::Minimo_UIT(sCodOperacion_);
        // The global is captured right after ::Minimo_UIT, which sets it.
        minimoObligatorio_ = PS_Minimo_Obligatorio;
    }
    // The global is restored on every call, cached or not, so each rule sees this kind's value
    // even if other code has changed it since.
    PS_Minimo_Obligatorio = minimoObligatorio_;
    return *minimo_;
}

double Parametros_Transferencia::Valor_UIT()
{
    if (!uit_) uit_ = ::Valor_UIT();
    return *uit_;
}
