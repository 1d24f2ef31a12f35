// Writes the parameter rows, the UIT rows, the report catalogue entry and the send-state reset.
#include "Graba_Parametros.h"

#include "Ejecucion.h"
#include "FilasParametro.h"

namespace installer {
namespace {

const std::string Inserta_Param = "INSERT INTO param VALUES (?, ?, ?, ?)";

void Inserta(db::Database &base, const FilaParametro &fila)
{
    Ejecuta_Sql(base, Inserta_Param,
                {fila.numero, fila.argumento, fila.funcion, fila.correl});
}

} // namespace

void Graba_Parametros(db::Database &base)
{
    // Rows of the early years: added when missing, an existing row keeps what it has.
    for (const FilaParametro &fila : Filas_Insercion())
        Inserta(base, fila);

    // Rows of the later years: always end with these values.
    for (const FilaParametro &fila : Filas_Escritura())
        Graba_Param(base, std::string(fila.numero), std::string(fila.argumento),
                    std::string(fila.funcion), std::string(fila.correl));

    for (const FilaParametro &fila : Filas_UIT())
        Inserta(base, fila);

    Ejecuta_Sql(base, "INSERT INTO reportes VALUES (?, ?, ?)",
                {Reporte_Consolidado.codigo, Reporte_Consolidado.titulo, Reporte_Consolidado.valor});

    // The host sends the declaration header again.
    Ejecuta_Sql(base, "UPDATE envio_t SET c_estado = ? WHERE formulario = ? AND tabla_o = ?",
                {"0", Formulario, "CAB"});
}

} // namespace installer
