// The register parameters of the income, cost/expense, insurance-indemnity and card-sales dialogs.
#include "ParametrosRegistro.h"

#include "Ayuda.h"
#include "EliminarVentas.h"
#include "Mantenimiento.h"
#include "Recordset.h"
#include "VisorAyuda.h"
#include "frmComprasAdquisic.h"
#include "frmTarjetas.h"

#include <QDialog>
#include <QFont>

namespace {

// The hard minimum's texts, shared by the registers.
const char *const Prefijo_Duro = "Debe ser mayor a S/.";
// Starts with a space and a period. The hard minimum's two texts are the third and fourth entries
// of each register's ayudaMonto, and Seguros and Tarjetas also use this text as their second
// entry.
const char *const Sufijo_Duro = " .Si estuviesen gravadas con IGV consignar la base imponible, en los demás casos "
                                "consignar el importe total antes de tributos";

// Adapts Elimina_Registro to the eliminar signature by passing std::nullopt as its fourth
// argument. Compras and Seguros use it, Ventas uses Eliminar_Ventas with its lease cascade, and
// Tarjetas sets no eliminar here.
bool Elimina(db::Recordset &rs, const std::string &tipoDoc, const std::string &numero, const db::RowsAsRead &mostrada)
{
    return Elimina_Registro(rs, tipoDoc, numero, std::nullopt, mostrada);
}

ParametrosRegistro Crea_Ventas()
{
    ParametrosRegistro p;
    p.nombre = "frmVentasBienesPrest";
    p.temaAyuda = Ayuda_Operacion;
    p.titulo = "Operaciones que generen ingreso";
    p.tabla = "Ventas";
    // Each register has its own code here: "01" for Compras, "02" for Ventas, "03" for Seguros and
    // "05" for Tarjetas.
    p.tipoOperacion = "02";
    p.posicionIndicador = 3;
    p.clavesCNumero = 6;
    // True only for Ventas and Compras, the two registers whose lists also set
    // actualizaCabAlVaciar; Seguros and Tarjetas leave it false.
    p.grabaEstadoCab = true;
    p.adquirenteTicket = true;
    // These two must name the same window and data control as the list built in
    // ParametrosLista.cpp (frmBrowse2, datVentas), because each pair is written in both places.
    p.ventanaLista = "frmBrowse2";
    p.controlDatos = "datVentas";
    // Titulo indexes these entries: the first for mode "1", the second for "2" and the third for
    // "3".
    p.titulosModo = {"Nueva operación que genere ingreso", "Modificar operación que genere ingreso",
                     "Eliminar operación que genere ingreso"};
    p.ayudaMonto = {"La declaración es obligatoria, cuando el monto total de los ingresos es mayor a S/.",
                    " .Si las transacciones estuvieron gravadas con IGV, considere la base imponible. En los demás "
                    "casos, considere el importe total.",
                    Prefijo_Duro, Sufijo_Duro};
    // Keyed by the control's name, as lugares and ayudas are.
    p.textos = {{"Label4", "Total anual de ingresos en S/."}};
    p.ayudas = {{"cmdCancelar", "Salir de operaciones que generan ingreso"}};
    // Eliminar_Ventas matches the four-argument signature that Elimina has. Its default for the
    // shown row does not apply through this member, so every call through it passes all four
    // arguments.
    p.eliminar = Eliminar_Ventas;
    return p;
}

ParametrosRegistro Crea_Compras()
{
    ParametrosRegistro p;
    p.nombre = "frmComprasAdquisic";
    p.temaAyuda = Ayuda_Operacion;
    p.titulo = "Costo/Gasto";
    p.tabla = "Compras";
    p.tipoOperacion = "01";
    // The position differs for each register: 3 for Ventas, 2 for Compras, 5 for Seguros and 4 for
    // Tarjetas.
    p.posicionIndicador = 2;
    p.clavesCNumero = 6;
    p.grabaEstadoCab = true;
    p.ventanaLista = "frmBrowse1";
    p.controlDatos = "datCompras";
    p.titulosModo = {"Nueva operación que genere costo y/o gasto", "Modificar operación que genere costo y/o gasto",
                     "Eliminar operación que genere costo y/o gasto"};
    p.ayudaMonto = {"La declaración es obligatoria, cuando el monto total de las adquisiciones es mayor a S/.",
                    " .Si las adquisiciones estuvieron gravadas con IGV, considere la base imponible. En los demás "
                    "casos, considere el importe total",
                    Prefijo_Duro, Sufijo_Duro};
    p.textos = {{"Label2", "Tipo doc. de identidad:"}, {"Label4", "Total anual  de adquisiciones en S/."}};
    p.ayudas = {{"txtRazonSocial", "Registre la Denominación/Razón social del informado"},
                {"cmdCancelar", "Salir de operaciones que generan costo y/o gasto"}};
    // Only the listed controls are moved. Lugar_De takes each one's left and top from here and
    // keeps the template's width or height where an entry gives none, as with the two-number
    // labels.
    p.lugares = {
        {"form", {885, 2295, 7590, 4380}},
        {"Frame2", {150, 105, 7215, 1980}},
        {"Label1", {240, 360}},
        {"cboTipoPersona", {2880, 315, 4215, 315}},
        {"Label2", {240, 720}},
        {"cboTipoDocIdentidad", {2865, 690, 3375, 315}},
        {"lblTipoDoc", {2865, 705, 3345, 270}},
        {"Label3", {240, 1080}},
        {"txtNumDocIdentidad", {2880, 1080, 1935, 300}},
        {"Label4", {225, 1455, 2595}},
        {"txtImporteTotal", {2880, 1440, 1935, 285}},
        {"fraPersonaNatural", {165, 2160, 7215, 1215}},
        {"Label5", {120, 360}},
        {"txtApellidoPaterno", {1470, 390, 2130, 285}},
        {"Label6", {3660, 360}},
        {"txtApellidoMaterno", {5025, 360, 2055, 285}},
        {"Label7", {120, 720}},
        {"txt1erNombre", {1455, 720, 2130, 285}},
        {"Label8", {3660, 720}},
        {"txt2doNombre", {5010, 720, 2055, 285}},
        {"fraPersonaJuridica", {165, 2265, 7215, 1095}},
        {"Label9", {420, 480}},
        {"txtRazonSocial", {1680, 495, 4695, 285}},
        {"lblAyuda", {150, 3435, 4575, 900}},
        {"cmdGrabar", {4800, 3840, 1305, 375}},
        {"cmdCancelar", {6165, 3840, 1305, 375}},
    };
    p.eliminar = Elimina;
    p.avanceNumero = 14;
    p.cajasDeError = true;
    p.silenciaErroresNumero = true;
    p.cierraRegistroSiempre = true;
    // Compras and Tarjetas build dialogs of their own; Ventas and Seguros set no creaDialogo here.
    p.creaDialogo = Crea_frmComprasAdquisic;
    return p;
}

ParametrosRegistro Crea_Seguros()
{
    ParametrosRegistro p;
    p.nombre = "frmOperacionesSeguros";
    p.temaAyuda = Ayuda_Operacion;
    p.titulo = "Pago de indemnizaciones";
    p.tabla = "Seguros";
    p.tipoOperacion = "03";
    p.posicionIndicador = 5;
    p.clavesCNumero = 6;
    p.grabaEstadoCab = false;
    p.ventanaLista = "frmBrowse4";
    p.controlDatos = "datSeguros";
    p.titulosModo = {"Nuevo pago de indemnizaciones", "Modificar pago de indemnizaciones",
                     "Eliminar pago de indemnizaciones"};
    p.ayudaMonto = {"El monto mínimo obligatorio mayor a S/.", Sufijo_Duro, Prefijo_Duro, Sufijo_Duro};
    p.textos = {{"Label3", "Nro de documento de identidad:"},
                {"Label4", "Total anual indemnizaciones S/."},
                {"Label9", "Denominación/ Razón social"}};
    // Starts from the six shared person helps with "del beneficiario" appended, then adds the
    // cancel button's text as a seventh key.
    p.ayudas = Ayudas_Persona("del beneficiario");
    p.ayudas["cmdCancelar"] = "Salir de pago de indemnizaciones";
    // Label1, Label2 and Label3 are missing from this map, so Lugar_De returns the template's
    // place for them.
    p.lugares = {
        {"form", {900, 2250, 7515, 4275}},
        {"Frame2", {120, 120, 7215, 1935}},
        {"cboTipoPersona", {2880, 330, 4215, 315}},
        {"cboTipoDocIdentidad", {2880, 720, 3150, 315}},
        {"lblTipoDoc", {2880, 735, 3165, 270}},
        {"txtNumDocIdentidad", {2880, 1095, 1935, 285}},
        {"Label4", {240, 1440, 2655}},
        {"txtImporteTotal", {2880, 1440, 1935, 285}},
        {"fraPersonaNatural", {120, 2145, 7215, 1215}},
        {"Label5", {120, 360}},
        {"txtApellidoPaterno", {1440, 360, 2115, 285}},
        {"Label6", {3630, 330}},
        {"txtApellidoMaterno", {5010, 330, 2070, 285}},
        {"Label7", {120, 720}},
        {"txt1erNombre", {1440, 705, 2115, 285}},
        {"Label8", {3630, 690}},
        {"txt2doNombre", {5010, 690, 2070, 285}},
        {"fraPersonaJuridica", {120, 2145, 7185, 1215}},
        {"Label9", {480, 480}},
        {"txtRazonSocial", {1800, 480, 4695, 285}},
        {"lblAyuda", {105, 3465, 4605, 780}},
        {"cmdGrabar", {4785, 3630, 1305, 375}},
        {"cmdCancelar", {6135, 3630, 1305, 375}},
    };
    p.eliminar = Elimina;
    return p;
}

ParametrosRegistro Crea_Tarjetas()
{
    ParametrosRegistro p;
    p.nombre = "frmTarjetas";
    p.temaAyuda = Ayuda_Operacion;
    p.titulo = "Operaciones con tarjetas de crédito y/o débito (administradora)";
    p.tabla = "Tarjetas";
    p.tipoOperacion = "05";
    p.posicionIndicador = 4;
    // Tarjetas is the only register with 7 here; the other three use 6.
    p.clavesCNumero = 7;
    p.grabaEstadoCab = false;
    p.claseRegistro = "T";
    p.claseTrasGrabar = "T";
    p.ventanaLista = "frmBrowse5";
    p.controlDatos = "datTarjetas";
    p.titulosModo = {"Nuevo establecimiento afiliado", "Modificar información del establecimiento afiliado",
                     "Eliminar información del establecimiento afiliado"};
    p.ayudaMonto = {"El monto mínimo obligatorio mayor a S/.", Sufijo_Duro, Prefijo_Duro, Sufijo_Duro};
    p.textos = {{"Label4", "Importe total en S/."},
                {"Label5", "Apellido Paterno:"},
                {"Label6", "Apellido Materno:"},
                {"Label7", "1er Nombre:"},
                {"Label8", "2do Nombre:"}};
    // The help texts are written out in full instead of calling Ayudas_Persona, and they add the
    // card-type and transaction-count boxes.
    p.ayudas = {{"cboTipoTarjeta", "Seleccione tipo de tarjeta entre las opciones disponibles"},
                {"txtNumDocIdentidad", "Registre número de documento de identidad"},
                {"txtTransacciones", "Número de ordenes de pago (vouchers) por establecimiento afiliado"},
                {"txtApellidoPaterno", "Apellido paterno del propietario del establecimiento afiliado"},
                {"txtApellidoMaterno", "Apellido materno del propietario del establecimiento afiliado"},
                {"txt1erNombre", "Primer nombre del propietario del establecimiento afiliado"},
                {"txt2doNombre", "Segundo nombre del propietario del establecimiento afiliado"},
                {"txtRazonSocial", "Denominación/ Razón social del establecimiento afiliado"},
                {"cmdCancelar", "Salir de operaciones con tarjetas"}};
    // Here both person frames sit at the same top, 2880, below Frame2.
    p.lugares = {
        // Two lines of help: its texts do not fit one line of the desktop's font.
        {"form", {0, 0, 7500, 4860}},
        {"Frame2", {120, 90, 7215, 2760}},
        {"Label1", {240, 360}},
        {"cboTipoPersona", {2880, 360, 4215, 315}},
        {"Label2", {240, 720}},
        {"cboTipoDocIdentidad", {2880, 720, 3210, 315}},
        {"lblTipoDoc", {2910, 765, 3150, 270}},
        {"Label3", {255, 1515}},
        {"txtNumDocIdentidad", {2880, 1545, 2055, 285}},
        {"Label4", {255, 2250}},
        {"txtImporteTotal", {2880, 2265, 2055, 285}},
        {"fraPersonaJuridica", {120, 2880, 7230, 1230}},
        {"Label9", {720, 480}},
        {"txtRazonSocial", {1920, 480, 4695, 285}},
        {"fraPersonaNatural", {120, 2880, 7215, 1215}},
        {"Label5", {120, 360}},
        {"txtApellidoPaterno", {1440, 360, 1935, 285}},
        {"Label6", {3480, 360}},
        {"txtApellidoMaterno", {4890, 360, 1935, 285}},
        {"Label7", {120, 720}},
        {"txt1erNombre", {1440, 720, 1935, 285}},
        {"Label8", {3480, 720}},
        {"txt2doNombre", {4890, 720, 1935, 285}},
        {"lblAyuda", {90, 4230, 4320, 480}},
        {"cmdGrabar", {4545, 4185, 1305, 375}},
        {"cmdCancelar", {6060, 4200, 1305, 375}},
    };
    p.tipoDocInformante = "6";
    p.minimoAlSalir = true;
    p.preguntaGuardar = "¿Desea guardar la información?";
    p.cierraTrasError = true;
    p.repiteTipoPersona = false;
    // Lists the four name boxes of a natural person; the company-name box is not among them.
    p.pegadoSoloTeclado = {"txtApellidoPaterno", "txtApellidoMaterno", "txt1erNombre", "txt2doNombre"};
    p.refrescaTrasGrabar = true;
    p.juridicaResaltada = true;
    p.creaDialogo = Crea_frmTarjetas;
    return p;
}

} // namespace

// Sets the dialog's object name and caption from the parameters. The help-topic property is set
// only for a nonzero topic, so 0 leaves it absent. The font keeps its family and takes a size of
// 8.25 points.
void Prepara_Ventana(QDialog *ventana, const std::string &nombre, const std::string &titulo, int temaAyuda)
{
    ventana->setObjectName(QString::fromStdString(nombre));
    ventana->setWindowTitle(QString::fromStdString(titulo));
    if (temaAyuda != 0) ventana->setProperty(plataforma::Propiedad_Tema_Ayuda, temaAyuda);
    QFont letra = ventana->font();
    letra.setPointSizeF(8.25);
    ventana->setFont(letra);
}

// Starts from the template's place, which must exist, because at throws std::out_of_range for an
// unknown name. An own entry always replaces left and top, and replaces width and height only
// where they are nonzero. For example, template {100, 200, 3000, 300} with own {225, 1455, 2595}
// and a height of 0 gives {225, 1455, 2595, 300}.
Lugar Lugar_De(const std::string &nombre, const std::map<std::string, Lugar> &plantilla,
               const std::map<std::string, Lugar> &propios)
{
    Lugar l = plantilla.at(nombre);
    const auto propio = propios.find(nombre);
    if (propio == propios.end()) return l;
    l.izquierda = propio->second.izquierda;
    l.arriba = propio->second.arriba;
    if (propio->second.ancho) l.ancho = propio->second.ancho;
    if (propio->second.alto) l.alto = propio->second.alto;
    return l;
}

// Each text ends with a space and `deQuien`, so "del beneficiario" gives "Registre apellido
// paterno del beneficiario". The document-number text takes no `deQuien`.
std::map<std::string, std::string> Ayudas_Persona(const std::string &deQuien)
{
    return {{"txtNumDocIdentidad", "Registre número de documento de identidad"},
            {"txtApellidoPaterno", "Registre apellido paterno " + deQuien},
            {"txtApellidoMaterno", "Registre apellido materno " + deQuien},
            {"txt1erNombre", "Registre primer nombre " + deQuien},
            {"txt2doNombre", "Registre segundo nombre " + deQuien},
            {"txtRazonSocial", "Registre Denominación/Razón social " + deQuien}};
}

// Any mode other than "1", "2" or "3", the empty string included, falls back to the dialog's plain
// title.
std::string ParametrosRegistro::Titulo(const std::string &modo) const
{
    if (modo == "1") return titulosModo[0];
    if (modo == "2") return titulosModo[1];
    if (modo == "3") return titulosModo[2];
    return titulo;
}

const ParametrosRegistro &Parametros_Ventas() { return Una_Vez<Crea_Ventas>(); }

const ParametrosRegistro &Parametros_Compras() { return Una_Vez<Crea_Compras>(); }

const ParametrosRegistro &Parametros_Seguros() { return Una_Vez<Crea_Seguros>(); }

const ParametrosRegistro &Parametros_Tarjetas() { return Una_Vez<Crea_Tarjetas>(); }
