// The message table's texts: the entry dialogs' checks, the save errors and the import's rejections.
#include "HostMessages.h"

namespace host {

// Texts that the import copies into its error listings stay on one line.
const std::vector<Message> &messageTexts()
{
    // Built once, on the first call (C++ guarantees that initialization of a function-local static
    // runs once, even with threads), and kept until the program ends. Each code must appear only
    // once: seedReferenceRows inserts every entry into table `error`, whose CodError column has
    // the unique index PK_ERROR, so a repeated code would make that insert fail and the reference
    // seeding would not commit. The codes are listed in ascending order, four digits each, so a
    // new message goes where its number falls.
    static const std::vector<Message> texts = {
        {"0003", "Debe ingresar la razón social o denominación."},
        {"0008", "Debe ingresar el apellido paterno y el primer nombre."},
        {"0009", "Tipo de documento de identidad no seleccionado o no permitido para el tipo de persona."},
        {"0010", "Número de documento de identidad no ingresado o no válido."},
        {"0014", "Seleccione el tipo de vía del inmueble."},
        {"0015", "Ingrese el nombre de la vía del inmueble."},
        {"0019", "Seleccione la ubicación geográfica (ubigeo) del inmueble."},
        {"0200", "Número de orden no ingresado o no numérico."},
        {"0201", "Campo obligatorio vacío o registro incompleto."},
        {"0202", "Tipo de persona no válido para la operación."},
        {"0210", "Ingrese el número, kilómetro o manzana del inmueble."},
        {"0212", "Importe no válido: de 1 a 15 dígitos y mayor a cero."},
        {"0214", "Apellido materno o segundo nombre no válido."},
        {"0216", "Número de transacciones no válido: de 1 a 9 dígitos y mayor a cero."},
        {"0217", "Tipo de tarjeta no válido: 1 crédito, 2 débito."},
        {"0220", "El importe no supera el monto mínimo obligatorio del ejercicio."},
        {"0221", "El número de documento es el del propio informante."},
        {"0223", "El tipo de documento del informante no corresponde."},
        {"0224", "El número de documento del informante no es válido."},
        {"0225", "El número de documento del informante no corresponde."},
        {"0226", "El periodo es posterior al año en curso."},
        {"0227", "El periodo no corresponde al ejercicio seleccionado."},
        {"0228", "Registro duplicado: el declarado ya fue informado en el ejercicio."},
        {"0229", "La estructura de la tabla a transferir no es válida."},
        {"0230", "El importe total debe ser mayor a cero."},
        {"0231", "La razón social no se puede ingresar en esta ventana. | Regístrela primero con la operación de ingresos."},
        {"0232", "El usuario no tiene informantes asignados. | Registre sus contribuyentes en el Malvorin."},
        {"0233", "El ejercicio ya se encuentra registrado para este RUC."},
        {"0236", "Seleccione el tipo de persona."},
        {"0238", "El documento ya se encuentra registrado para el informante en este ejercicio."},
        {"0239", "El nombre o razón social contiene caracteres no permitidos."},
        {"0534", "Ya existe un registro con los mismos datos. | No se grabó la información."},
        {"0548", "El RUC seleccionado no se encuentra en la tabla de contribuyentes."},
        {"0552", "El registro está siendo actualizado por otro usuario. | Intente nuevamente."},
        {"0553", "No se pudo grabar: el registro está bloqueado por otro usuario. | Intente nuevamente."},
        {"0554", "Otro usuario modificó los datos al mismo tiempo. | Vuelva a cargar la información."},
        {"0555", "El registro ya no existe: | fue eliminado por otro usuario."},
        {"0563", "Seleccione el número de RUC del informante."},
        {"0566", "Ingrese el ejercicio a informar."},
        {"0571", "El ejercicio no puede ser posterior al año en curso."},
        {"0572", "El ejercicio debe ser posterior a 1997."},
        {"0581", "El ejercicio debe tener cuatro dígitos (aaaa)."},
    };
    // Returns a reference to the static table rather than a copy, so callers may keep it for the
    // life of the program and looping over it costs nothing extra per call.
    return texts;
}

} // namespace host
