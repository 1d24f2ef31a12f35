// The delete of the income register with its cascade to the counterpart's leases.
#include "EliminarVentas.h"

#include "Database.h"
#include "Globals.h"
#include "Mantenimiento.h"
#include "Mensajes.h"
#include "MsgBox.h"
#include "Recordset.h"

namespace {

// The five columns that name a counterpart's row of the declarant and period.
const char *const Condicion_Inquilino =
    " tip_doc_d = ? AND doc_id_d = ? AND periodo = ? AND tipo_doc_ident = ? AND num_doc_ident = ?";

} // namespace

bool Eliminar_Ventas(db::Recordset &xRs, const std::string &xPs_Arg_Tipodoc, const std::string &vNumDocIdentidad,
                     const db::RowsAsRead &mostrada)
{
    // The order matches the five placeholders of Condicion_Inquilino: declarant document type,
    // declarant id, period, then the counterpart's document type and number.
    const db::Params clave{PI_TipDoc_Declarante, PS_DocId_Declarante, Periodo(), xPs_Arg_Tipodoc, vNumDocIdentidad};
    return Elimina_Mostrando_Error([&] {
        const long long inquilinos =
            PDb_Base->scalar(std::string("SELECT count(*) AS RegArrendatarios FROM Arrendatarios WHERE") +
                                 Condicion_Inquilino,
                             clave)
                .toInt();
        // The question comes before the transaction: no write lock is held while the user decides.
        if (inquilinos > 0) {
            // Declining returns true, so the caller treats the decline as a normal end and nothing
            // is written.
            if (msgbox::show("Existe información del arrendatario la cual se eliminará. ¿Desea confirmar la "
                             "eliminación?",
                             msgbox::Question | msgbox::YesNo | msgbox::DefaultButton2, "Confirmar") != msgbox::Yes)
                return true;
        } else if (msgbox::show("¿Está seguro que desea eliminar la información seleccionada?",
                                msgbox::Question | msgbox::YesNo, "Confirmar") != msgbox::Yes) {
            return true;
        }

        db::Transaction trans(*PDb_Base);
        // The check runs inside the transaction and after the question, so a change another user
        // made while the box was open is still caught.
        mostrada.requireUnchangedUnlessGone(*PDb_Base);
        Borra_Registro(xRs, xPs_Arg_Tipodoc, vNumDocIdentidad);
        // Uses the count taken before the question: when there were no tenant rows then, only the
        // income row is deleted.
        if (inquilinos > 0) {
            db::Params propiedades = clave;
            // This gives eight parameters: the five of the subquery's condition, then the
            // declarant and period again for the outer filter on Inmuebles.
            propiedades.insert(propiedades.end(), {PI_TipDoc_Declarante, PS_DocId_Declarante, Periodo()});
            // Inmuebles is deleted first because its subquery reads the Arrendatarios rows that
            // the next statement deletes.
            PDb_Base->execute(std::string("DELETE FROM Inmuebles WHERE cod_inm IN (SELECT A.cod_inm FROM "
                                          "Arrendatarios A WHERE") +
                                  Condicion_Inquilino + ") AND tip_doc_d = ? AND doc_id_d = ? AND periodo = ?",
                              propiedades);
            PDb_Base->execute(std::string("DELETE FROM Arrendatarios WHERE") + Condicion_Inquilino, clave);
        }
        trans.commit();
        return true;
    });
}
