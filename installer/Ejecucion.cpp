// The installer's statement executor and parameter-row writer.
#include "Ejecucion.h"

#include "DbError.h"
#include "MsgBox.h"

#include <optional>

namespace installer {
namespace {

// Engine numbers the executor passes over without a message.
bool Error_Ignorado(int numero)
{
    return numero == 3283 || numero == 3372 || numero == 3380;
}

int fallidas = 0;
std::optional<db::DbError> primera;

} // namespace

int Sentencias_Fallidas() { return fallidas; }
void Reinicia_Sentencias_Fallidas()
{
    fallidas = 0;
    primera.reset();
}

void Ejecuta_Sql(db::Database &base, const std::string &sql, const db::Params &params)
{
    try {
        base.execute(sql, params, db::ExecMode::SkipRefused);
    } catch (const db::DbError &e) {
        // A failure with which the engine ended the run's transaction leaves no statement to go
        // on with: the run stops at it, whatever its number.
        if (base.transactionEndedByEngine())
            throw;
        if (Error_Ignorado(e.number()))
            return;
        Informa_Fallo(e);
    }
}

void Informa_Fallo(const db::DbError &e)
{
    // Every later statement would fail the same way: the run stops at this one.
    if (db::causaGeneral(e) != db::Causa::Ninguna)
        throw e;
    if (fallidas++ == 0)
        primera = e;
}

void Muestra_Fallidas()
{
    if (fallidas == 0)
        return;
    std::string texto = "Error Número : " + std::to_string(primera->number()) + "\n" + primera->description();
    if (fallidas > 1)
        texto = "No se pudieron ejecutar " + std::to_string(fallidas) +
                " sentencias: sus filas no se escribieron. La primera falló así:\n\n" + texto;
    msgbox::show(texto, msgbox::OkOnly | msgbox::Critical, "Error al Ejecutar Sentencia SQL");
}

bool Existe_Param(db::Database &base, const std::string &numero, const std::string &argumento)
{
    return !base.scalar("SELECT 1 FROM param WHERE numero = ? AND argumento = ?", {numero, argumento}).isNull();
}

void Graba_Param(db::Database &base, const std::string &numero, const std::string &argumento,
                 const std::string &funcion, const std::string &correl)
{
    if (Existe_Param(base, numero, argumento))
        Ejecuta_Sql(base, "UPDATE param SET funcion = ?, Correl_param = ? WHERE numero = ? AND argumento = ?",
                    {funcion, correl, numero, argumento});
    else
        Ejecuta_Sql(base, "INSERT INTO param VALUES (?, ?, ?, ?)", {numero, argumento, funcion, correl});
}

} // namespace installer
