// The installer's statement executor and parameter-row writer.
#include "Ejecucion.h"

#include "DbError.h"
#include "MsgBox.h"

namespace installer {
namespace {

// Engine numbers the executor passes over without a message.
bool Error_Ignorado(int numero)
{
    return numero == 3283 || numero == 3372 || numero == 3380;
}

int fallidas = 0;

} // namespace

int Sentencias_Fallidas() { return fallidas; }
void Reinicia_Sentencias_Fallidas() { fallidas = 0; }

void Ejecuta_Sql(db::Database &base, const std::string &sql, const db::Params &params)
{
    try {
        base.execute(sql, params, db::ExecMode::SkipRefused);
    } catch (const db::DbError &e) {
        if (Error_Ignorado(e.number()))
            return;
        Informa_Fallo(e);
    }
}

void Informa_Fallo(const db::DbError &e)
{
    ++fallidas;
    msgbox::show("Error Número : " + std::to_string(e.number()) + "\n" + e.description(),
                 msgbox::OkOnly | msgbox::Critical, "Error al Ejecutar Sentencia SQL");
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
