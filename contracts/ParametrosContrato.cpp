// The parameters of the contract windows: texts, places, the list's query and the editor it opens.
#include "ParametrosContrato.h"

#include "Globals.h"
#include "TablaTrabajo.h"
#include "TemasAyuda.h"
#include "frmBrowse.h"
#include "frmIng.h"
#include "frmIngParticipantes.h"
#include "frmParticipantes.h"

#include <QGroupBox>

namespace {

// What both participant dialogs share: the caption, the person's hints, the indicator's place
// and the number's length.
ParametrosRegistro Participante(const char *nombre, const char *tabla, const char *tipoOperacion, int clavesCNumero,
                                const char *salir)
{
    // The base both participant dialogs start from; each builder then sets its own help topic,
    // texts, places and dialog.
    ParametrosRegistro p;
    p.nombre = nombre;
    p.titulo = "Participante";
    p.tabla = tabla;
    p.tipoOperacion = tipoOperacion;
    p.posicionIndicador = 7;
    p.clavesCNumero = clavesCNumero;
    p.ayudas = Ayudas_Persona("del participante");
    // Set after Ayudas_Persona, so each dialog's own exit hint replaces any cmdCancelar hint that
    // call gave.
    p.ayudas["cmdCancelar"] = salir;
    p.avanceNumero = 14;
    return p;
}

ParametrosRegistro Crea_Participante()
{
    // The contract participant: work table t784, operation type "07", seven for clavesCNumero, and
    // class "IE" both before and after saving.
    ParametrosRegistro p = Participante("frmIngParticipantes", "t784", "07", 7,
                                        "Salir de pantalla de participante del contrato de colaboración empresarial");
    p.temaAyuda = Ayuda_Contratos;
    p.claseRegistro = "IE";
    p.claseTrasGrabar = "IE";
    p.textos = {{"Label3", "Nro de documento de identidad:"},
                {"Label4", "Ingresos atribuidos en soles"},
                {"Label9", "Denominación/ Razón social:"}};
    // Only the form, the frames, the help box and the buttons are placed here; both person frames
    // share the rectangle below Frame2, which ends at 2370.
    p.lugares = {
        {"form", {0, 0, 7515, 4815}},
        {"Frame2", {120, 60, 7215, 2310}},
        {"fraPersonaNatural", {120, 2430, 7215, 1215}},
        {"fraPersonaJuridica", {120, 2430, 7215, 1215}},
        {"lblAyuda", {120, 3750, 4575, 900}},
        {"cmdGrabar", {4800, 4140, 1305, 375}},
        {"cmdCancelar", {6150, 4140, 1305, 375}},
    };
    p.creaDialogo = Crea_frmIngParticipantes;
    return p;
}

ParametrosRegistro Crea_Participante_Renta()
{
    // The rentas participant: table t782, operation type "06" and six for clavesCNumero; unlike
    // the contract participant its amount may carry a sign.
    ParametrosRegistro p = Participante("frmParticipantes", "t782", "06", 6,
                                        "Salir de pantalla del participante del contrato de colaboración empresarial");
    p.textos = {{"Label3", "Nro. de documento de identidad:"},
                {"Label4", "Rentas atribuidas en nuevos soles"},
                {"Label9", "Denominación/ Razón social:"}};
    // Only the form's size is given for this dialog.
    p.lugares = {{"form", {0, 0, 7575, 4500}}};
    p.temaAyuda = Ayuda_Rentas;
    p.montoConSigno = true;
    p.creaDialogo = Crea_frmParticipantes;
    return p;
}

// "1" gives "Nuevo" and "2" "Modificar"; any other mode, "3" included, gives "Eliminar". "2"
// yields "Modificar contrato de colaboración empresarial con contabilidad no independiente".
std::string Titulo_Contrato(const std::string &modo)
{
    const char *accion = modo == "1" ? "Nuevo" : modo == "2" ? "Modificar" : "Eliminar";
    return std::string(accion) + " contrato de colaboración empresarial con contabilidad no independiente";
}

// The editor in `modo`, prepared as the list's buttons leave it, until the user closes it.
void Abre_Contrato(frmBrowse &lista, const std::string &modo)
{
    // The global mode is set before the editor is built and stays set after it closes.
    PS_Modo_Edicion = modo;
    // The editor is local, parented to the list: exec below runs it modally, and it is destroyed
    // on return.
    frmIng editor(&lista);
    editor.setWindowTitle(QString::fromStdString(Titulo_Contrato(modo)));
    // Connected before the contract is loaded or the editor shown, so any Refresca_Lista it emits
    // from here on refreshes the list.
    QObject::connect(&editor, &frmIng::Refresca_Lista, &lista, &frmBrowse::Refresca_Datos);
    if (modo == "1") {
        // When a new contract cannot be started, the editor is destroyed without ever being shown.
        if (!editor.Nuevo_Contrato()) return;
    } else {
        // The number as stored, blanks included: the contract's own key.
        editor.Carga_Contrato(lista.Celda(0).toStdString());
        // In mode "3" Frame1 is disabled, so the contract is shown but its fields cannot be
        // changed before it is deleted.
        if (modo == "3") editor.Frame1->setEnabled(false);
    }
    editor.exec();
}

ParametrosLista Crea_Lista_Contratos()
{
    using F = ColumnaLista::Formato;
    ParametrosLista p;
    p.nombre = "frmBwIng";
    p.titulo = "Atribución de ingreso/costo/gasto (operador de contrato de colab. empres. con contabilidad no "
               "independiente)";
    p.controlDatos = "datTxxxcing";
    p.tabla = "t783cing";
    // Fields, source with the declarant's document type, number and year as placeholders, order by
    // number then rowid, and 1: only nro_contrato is in the index.
    p.consulta = {"nro_contrato, mto_con_ing, mto_con_egr, can_partic",
                  "FROM t783cing WHERE tip_doc_d = ? AND doc_id_d = ? AND periodo = ?", {"nro_contrato", "rowid"}, 1};
    p.temaAyuda = Ayuda_Contratos;
    p.contador = " Contrato(s)";
    // Columns 0 to 3 follow the query's four fields; column 0 is the number Abre_Contrato reads.
    p.columnas = {
        {"Nro contrato", "nro_contrato"},
        {"Ingreso", "mto_con_ing", 3000, F::Importe},
        {"Costo/Gasto", "mto_con_egr", 3000, F::Importe},
        {"Participantes", "can_partic", 1500},
        {"Opcion", "op_atrib"},   // a field the query does not return: always empty
    };
    p.abreEditor = Abre_Contrato;
    // Each load empties the participant work tables, the same call ParticipantesTrabajo::Vacia
    // makes, with t784 as the work table and t784ding as the permanent one.
    p.alCargar = [] { Vacia_Tabla_Trabajo("t784", "t784ding"); };
    // Wide enough for its long caption.
    p.lugares = Lugares_Lista({0, 0, 10515, 3405}, {120, 240, 8895, 2595}, 9120, 240, {120, 2970});
    return p;
}

} // namespace

// Each accessor returns a const reference from Una_Vez instantiated with its builder.
const ParametrosRegistro &Parametros_Participante() { return Una_Vez<Crea_Participante>(); }

const ParametrosRegistro &Parametros_Participante_Renta() { return Una_Vez<Crea_Participante_Renta>(); }

const ParametrosLista &Parametros_Lista_Contratos() { return Una_Vez<Crea_Lista_Contratos>(); }
