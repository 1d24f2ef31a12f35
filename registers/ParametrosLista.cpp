// The list-window parameters of the income, cost/expense, insurance-indemnity and card-sales
// registers.
#include "ParametrosLista.h"

#include "Ayuda.h"
#include "IndicesListas.h"

namespace {

// Every row of the declarant and year of `tabla` is listed: a document type without its "044"
// row leaves only its description empty. coddoc is the row's own code, so such a row can still
// be shown for a change or a delete. `propias` adds the register's own columns. The register's
// list index gives the order up to the document type's description, so the first page is read
// without sorting the year's rows; the row's rowid ends the order, so rows alike in all else keep
// their places between pages.
ConsultaLista Consulta(const std::string &tabla, const std::string &propias = "")
{
    const std::string t = tabla + ".";
    ConsultaLista c;
    c.campos = Nombre_Contraparte(t) + " AS vNombRaz, doc.funcion AS vtipodoc, " + t + "tipo_doc_ident AS coddoc, " +
               t + "num_doc_ident, " + t + "importe_total," + propias +
               " (SELECT funcion FROM param WHERE param.argumento = " + t +
               "tipo_persona AND param.numero = '896') AS vtipo_persona, " + t + "tipo_persona, " + t +
               "ap_paterno, " + t + "ap_materno, " + t + "nombre1, " + t + "nombre2, " + t + "razon_social";
    const std::string donde = " WHERE " + t + "tip_doc_d = ? AND " + t + "doc_id_d = ? AND " + t + "periodo = ?";
    c.origen = "FROM " + tabla + " LEFT JOIN param doc ON doc.numero = '044' AND doc.argumento = " + t +
               "tipo_doc_ident" + donde;
    // The description's join orders only rows of one name among themselves: the list's map counts
    // its groups through the index without it, while no document type has two descriptions (the
    // join then adds no row).
    c.origenGrupos = "FROM " + tabla + donde;
    c.gruposValen = "SELECT NOT EXISTS (SELECT 1 FROM param WHERE numero = '044' GROUP BY argumento HAVING count(*) > 1)";
    c.orden = {t + "tipo_persona", Nombre_Ordenado(t), "doc.funcion", t + "num_doc_ident", t + "rowid"};
    c.enIndice = 2;
    return c;
}

ParametrosLista Lista(const std::string &nombre, const std::string &titulo, const std::string &controlDatos,
                      const std::string &tabla, const ParametrosRegistro &registro)
{
    ParametrosLista p;
    p.nombre = nombre;
    p.titulo = titulo;
    p.controlDatos = controlDatos;
    p.tabla = tabla;
    p.consulta = Consulta(tabla);
    p.registro = &registro;
    p.temaAyuda = Ayuda_Registros;
    return p;
}

ParametrosLista Crea_Lista_Compras()
{
    ParametrosLista p = Lista("frmBrowse1", "Operaciones que generen costo y/o gasto", "datCompras", "Compras",
                              Parametros_Compras());
    p.actualizaCabAlVaciar = true;
    p.modificaSinCargando = true;
    p.lugares = Lugares_Lista({330, 2355, 8925, 3405}, {120, 225, 7335, 2835}, 7560, 480, {120, 3120});
    return p;
}

ParametrosLista Crea_Lista_Ventas()
{
    ParametrosLista p = Lista("frmBrowse2", "Operaciones que generen ingresos", "datVentas", "Ventas",
                              Parametros_Ventas());
    p.actualizaCabAlVaciar = true;
    return p;
}

ParametrosLista Crea_Lista_Seguros()
{
    // The header status is not this register's: a delete leaves it alone.
    ParametrosLista p = Lista("frmBrowse4", "Pago de indemnizaciones", "datSeguros", "Seguros", Parametros_Seguros());
    p.titulos = {{1, "Nombre /Razón social"}, {3, "Num. documento"}};
    p.lugares = Lugares_Lista({360, 1995, 8940, 3360}, {120, 240, 7335, 2715}, 7560, 360, {120, 3000});
    return p;
}

ParametrosLista Crea_Lista_Tarjetas()
{
    ParametrosLista p =
        Lista("frmBrowse5", "Operaciones con tarjetas débito/crédito (sólo administradoras de tarjetas)",
              "datTarjetas", "Tarjetas", Parametros_Tarjetas());
    // The card dialog's activation clears the filling flag; its load leaves it alone.
    p.limpiaCargandoAlAgregar = false;
    p.consulta = Consulta("Tarjetas", " Tarjetas.num_transacc, Tarjetas.tipo_tarjeta,"
                                      " CASE Tarjetas.tipo_tarjeta WHEN '1' THEN 'Tarjeta de Crédito'"
                                      " WHEN '2' THEN 'Tarjeta de Débito' ELSE Tarjetas.tipo_tarjeta END"
                                      " AS vtipotarjeta,");
    p.columnasPropias = {11, 12};
    p.formatoImporte = "##,###,###,###,###";
    p.lugares = Lugares_Lista({0, 0, 8955, 3465}, {120, 240, 7335, 2835}, 7560, 480, {120, 3120});
    return p;
}

} // namespace

std::map<std::string, Lugar> Lugares_Lista(Lugar ventana, Lugar grid, int izquierda, int arriba, Lugar contador)
{
    return {
        {"form", ventana},
        {"gridConsultar", grid},
        {"cmdAgregar", {izquierda, arriba}},
        {"cmdModificar", {izquierda, arriba + 720}},
        {"cmdEliminar", {izquierda, arriba + 1440}},
        {"cmdCancelar", {izquierda, arriba + 2160}},
        {"lblContador", contador},
    };
}

const ParametrosLista &Parametros_Lista_Compras() { return Una_Vez<Crea_Lista_Compras>(); }

const ParametrosLista &Parametros_Lista_Ventas() { return Una_Vez<Crea_Lista_Ventas>(); }

const ParametrosLista &Parametros_Lista_Seguros() { return Una_Vez<Crea_Lista_Seguros>(); }

const ParametrosLista &Parametros_Lista_Tarjetas() { return Una_Vez<Crea_Lista_Tarjetas>(); }
