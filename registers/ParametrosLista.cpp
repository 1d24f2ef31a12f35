// The list-window parameters of the income register.
#include "ParametrosLista.h"

#include "ParametrosRegistro.h"

namespace {

ParametrosLista Crea_Lista_Ventas()
{
    ParametrosLista p;
    p.nombre = "frmBrowse2";
    p.titulo = "Operaciones que generen ingresos";
    p.controlDatos = "datVentas";
    p.tabla = "Ventas";
    // Every row of the declarant and year is listed: a document type without its "044" row
    // leaves only its description empty. coddoc is the row's own code, so such a row can still
    // be shown for a change or a delete.
    p.consulta =
        "SELECT ifnull(Ventas.razon_social, '') || ifnull(Ventas.ap_paterno, '') || ' ' || "
        "ifnull(Ventas.ap_materno, '') || ' ' || ifnull(Ventas.nombre1, '') AS vNombRaz,"
        " doc.funcion AS vtipodoc, Ventas.tipo_doc_ident AS coddoc, Ventas.num_doc_ident, Ventas.importe_total,"
        " (SELECT funcion FROM param WHERE param.argumento = Ventas.tipo_persona AND param.numero = '896')"
        " AS vtipo_persona,"
        " Ventas.tipo_persona, Ventas.ap_paterno, Ventas.ap_materno, Ventas.nombre1, Ventas.nombre2, Ventas.razon_social"
        " FROM Ventas LEFT JOIN param doc ON doc.numero = '044' AND doc.argumento = Ventas.tipo_doc_ident"
        " WHERE Ventas.tip_doc_d = ? AND Ventas.doc_id_d = ? AND Ventas.periodo = ?"
        " ORDER BY Ventas.tipo_persona, vNombRaz COLLATE VEKT_NOCASE, doc.funcion, Ventas.num_doc_ident";
    p.actualizaCabAlVaciar = true;
    p.registro = &Parametros_Ventas();
    return p;
}

} // namespace

const ParametrosLista &Parametros_Lista_Ventas()
{
    static const ParametrosLista p = Crea_Lista_Ventas();
    return p;
}
