// The lease register's parameters: texts, places, the list's query and its eighteen columns.
#include "ParametrosArrendamiento.h"

#include "IndicesListas.h"
#include "TemasAyuda.h"
#include "frmArrendamiento.h"

namespace {

// The lease dialog's parameters: the table Arrendatarios with operation type "04", its mode
// captions, label texts, help hints and places in twips, and the function that builds the dialog.
ParametrosRegistro Crea_Arrendamiento()
{
    ParametrosRegistro p;
    p.nombre = "frmArrendamiento";
    p.titulo = "Arrendamiento de inmuebles para uso empresarial";
    p.temaAyuda = Ayuda_Arrendamiento;
    p.tabla = "Arrendatarios";
    p.tipoOperacion = "04";
    p.posicionIndicador = 6;
    p.clavesCNumero = 7;
    p.grabaEstadoCab = true;
    p.estadoCabTrasFallo = true;
    p.claseRegistro = "A";
    p.claseTrasGrabar = "A";
    // The list window and the data control named here are the ones Crea_Lista_Arrendamiento gives
    // the lease list, which points back at these parameters.
    p.ventanaLista = "frmBrowArr";
    p.controlDatos = "datArrendatario";
    p.titulosModo = {"Nuevo - inmueble arrendado", "Modificar - datos del inmueble arrendado",
                     "Eliminar - datos del inmueble arrendado"};
    // Keyed by the control's object name; only these seven labels get their text from here.
    p.textos = {{"Label2", "Tipo de doc. de Identidad:"},
                {"Label3", "Nro. de documento de Identidad:"},
                {"Label5", "Apellido Paterno:"},
                {"Label6", "Apellido Materno:"},
                {"Label7", "Primer Nombre:"},
                {"Label8", "Segundo Nombre:"},
                {"Label9", "Denominación/ Razón social"}};
    // Each hint is keyed by the object name of the control it belongs to.
    p.ayudas = {{"txtNumDocIdentidad", "Registre el número de documento de identidad del inquilino"},
                {"cmdCancelar", "Salir de arrendamiento de inmuebles"},
                {"cmdUbicacion", "Seleccione ubicación geográfica del domicilio"},
                {"cboTipoZona", "Seleccione tipo de zona entre las opciones disponibles"},
                {"txtNombreZona", "Registre el nombre de zona"},
                {"cboTipoVia", "Seleccione tipo de vía entre las opciones disponibles"},
                {"txtNombreVia", "Registre el nombre de via"},
                {"txtNroKmLote", "Ingrese número de Nro/Km/Mza"},
                {"txtIntDptoLote", "Ingrese número de Int/Dpto/Lote"}};
    // Places in twips: four numbers give position and size, two give a position only. The two
    // person frames share one rectangle, just below Frame2, which ends at 1530; the help box and
    // the buttons sit near the foot of the 6405-twip form.
    p.lugares = {
        {"form", {0, 0, 8205, 6405}},
        {"Frame2", {120, 60, 7935, 1470}},
        {"Label1", {240, 345}},
        {"cboTipoPersona", {2880, 315, 4215, 315}},
        {"Label2", {240, 720}},
        {"cboTipoDocIdentidad", {2880, 690, 3300, 315}},
        {"lblTipoDoc", {2880, 705, 3345, 270}},
        {"Label3", {240, 1095}},
        {"txtNumDocIdentidad", {2880, 1065, 1935, 285}},
        {"Label4", {240, 1500}},
        {"txtImporteTotal", {2880, 1500}},
        {"fraPersonaNatural", {120, 1560, 7935, 1095}},
        {"Label5", {120, 315}},
        {"txtApellidoPaterno", {1560, 285, 2175, 285}},
        {"Label6", {3840, 315, 1575, 255}},
        {"txtApellidoMaterno", {5460, 285, 2175, 285}},
        {"Label7", {120, 690}},
        {"txt1erNombre", {1560, 660, 2175, 285}},
        {"Label8", {3840, 690, 1575, 255}},
        {"txt2doNombre", {5460, 660, 2175, 285}},
        {"fraPersonaJuridica", {120, 1560, 7935, 1095}},
        {"Label9", {240, 300}},
        {"txtRazonSocial", {1680, 390, 5895, 285}},
        {"lblAyuda", {120, 5040, 5055, 1095}},
        {"cmdGrabar", {5340, 5640, 1305, 375}},
        {"cmdCancelar", {6750, 5640, 1305, 375}},
    };
    p.preguntaGuardar = "¿Desea guardar la información?";
    p.cierraTrasError = true;
    p.refrescaTrasGrabar = true;
    // The dialog itself is made by this function when the register opens it.
    p.creaDialogo = Crea_frmArrendamiento;
    return p;
}

// One line per tenant row of the declarant and year, with its person type's description (a row
// whose person type has no "896" record is not listed). coddoc is the row's own document type,
// so that a type without a "044" record still finds its list entry.
ConsultaLista Consulta_Arrendatarios()
{
    ConsultaLista c;
    // The "044" subquery yields NULL when the document type has no record, so vtipodocident is
    // empty while the row is still listed; vNombRaz is built by Nombre_Contraparte over the alias
    // "a.".
    c.campos = "a.doc_id_d, a.tip_doc_d, a.periodo, a.formulario, a.cod_inm, a.tipo_persona, p.funcion AS vtipopersona,"
               " a.tipo_doc_ident, (SELECT funcion FROM param WHERE numero = '044' AND argumento = a.tipo_doc_ident)"
               " AS vtipodocident, a.num_doc_ident, a.tipo_doc_ident AS coddoc, " +
               Nombre_Contraparte("a.") + " AS vNombRaz, a.ap_paterno, a.ap_materno, a.nombre1, a.nombre2, a.razon_social";
    // The three placeholders take the declarant's document type, its number and the year, in that
    // order.
    c.origen = "FROM Arrendatarios a JOIN param p ON p.numero = '896' AND p.argumento = a.tipo_persona"
               " WHERE a.tip_doc_d = ? AND a.doc_id_d = ? AND a.periodo = ?";
    // The lease list's index holds the order up to the number; the rowid tells equal keys apart.
    c.orden = {"a.cod_inm", "a.tipo_persona", "a.tipo_doc_ident", "a.num_doc_ident", "a.rowid"};
    // The first four order terms, through a.num_doc_ident, are the ones the index holds; the rowid
    // is the fifth.
    c.enIndice = 4;
    return c;
}

// The lease list's parameters: the query above, eighteen grid columns and the dialog parameters
// its buttons use.
ParametrosLista Crea_Lista_Arrendamiento()
{
    using F = ColumnaLista::Formato;
    ParametrosLista p;
    p.nombre = "frmBrowArr";
    p.titulo = "Información de arrendatarios (inquilinos)";
    p.temaAyuda = Ayuda_Arrendamiento;
    p.controlDatos = "datArrendatario";
    p.tabla = "Arrendatarios";
    p.consulta = Consulta_Arrendatarios();
    p.listaCadaFila = false;   // a person type without its "896" row is counted, not listed
    p.actualizaCabAlVaciar = true;
    p.modificaSinCargando = true;
    p.eliminaSinCargando = true;
    // Positions here are grid columns: cod_inm is 4, tipo_persona 5, num_doc_ident 9, vNombRaz 11
    // and coddoc 17, the values of Columna_Arrendamiento, so a column added or moved must change
    // that enum too. Only the four titled columns have widths.
    p.columnas = {
        {"", "doc_id_d"},
        {"", "tip_doc_d"},
        {"", "periodo"},
        {"", "formulario"},
        {"", "cod_inm"},
        {"", "tipo_persona"},
        {"Tipo persona", "vtipopersona", 2699, F::Recortado},
        {"", "tipo_doc_ident"},
        {"Tipo documento", "vtipodocident", 3122, F::Descripcion_Documento},
        {"Nro. Documento", "num_doc_ident", 2725},
        {"", "campo_ausente"},   // a field the query does not return: always empty
        {"Nombre/ Denominación", "vNombRaz", 6403},
        {"", "ap_paterno"},
        {"", "ap_materno"},
        {"", "nombre1"},
        {"", "nombre2"},
        {"", "razon_social"},
        {"", "coddoc"},
    };
    // Columns by index: person type, document code and number through the enum, then -1, then 12
    // to 16, ap_paterno through razon_social.
    p.disposicion = {colArrTipoPersona, colArrCodDoc, colArrNumDoc, -1, 12, 13, 14, 15, 16};
    // The grid, 7335 by 2775 twips at 120,120, ends at 7455 across and 2895 down, inside the 8925
    // by 3435 form.
    p.lugares = Lugares_Lista({0, 0, 8925, 3435}, {120, 120, 7335, 2775}, 7560, 240, {120, 3000});
    // The list keeps the address of the object Parametros_Arrendamiento returns, not a copy of it.
    p.registro = &Parametros_Arrendamiento();
    return p;
}

} // namespace

// Both accessors return const references from Una_Vez instantiated with their builder.
const ParametrosRegistro &Parametros_Arrendamiento() { return Una_Vez<Crea_Arrendamiento>(); }

const ParametrosLista &Parametros_Lista_Arrendamiento() { return Una_Vez<Crea_Lista_Arrendamiento>(); }
