// The register parameters: what makes one register's entry dialog out of the frmInformado template.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <map>
#include <set>
#include <string>

namespace db {
class Recordset;
class RowsAsRead;
}
class QWidget;
class frmInformado;
struct ParametrosRegistro;

// A place in twips (1440 an inch): left, top, width, height. A width or height of 0 keeps the
// template's.
struct Lugar {
    int izquierda = 0;
    int arriba = 0;
    int ancho = 0;
    int alto = 0;
};

// The place of `nombre`: the register's own where it has one (its width and height only when not
// 0), else the template's.
Lugar Lugar_De(const std::string &nombre, const std::map<std::string, Lugar> &plantilla,
               const std::map<std::string, Lugar> &propios);

// Names a register window, captions it, gives it the 8.25-point font its twip places were
// designed in and, when not 0, the help topic F1 opens in it.
class QDialog;
void Prepara_Ventana(QDialog *ventana, const std::string &nombre, const std::string &titulo, int temaAyuda = 0);

// The amount box's hint: prefix, the minimum N x UIT, suffix; soft or hard minimum.
struct TextosMonto {
    std::string prefijoSuave;
    std::string sufijoSuave;
    std::string prefijoDuro;
    std::string sufijoDuro;
};

// What mode "3" runs: the register's recordset, the document type code, the trimmed number and
// the row as the dialog showed it (the delete is refused once another user has changed it);
// True when the operation ended normally.
using RutinaEliminar = std::function<bool(db::Recordset &rs, const std::string &tipoDoc, const std::string &numero,
                                          const db::RowsAsRead &mostrada)>;

// Builds (and so loads) the register's entry dialog; a register with fields of its own builds
// its own member of the template.
using CreaDialogo = std::function<std::unique_ptr<frmInformado>(const ParametrosRegistro &, QWidget *parent)>;

struct ParametrosRegistro {
    std::string nombre;            // the dialog's name ("frmVentasBienesPrest")
    std::string titulo;            // the design caption, replaced by the opener
    int temaAyuda = 0;             // the help topic F1 opens in the dialog; 0: the help's contents
    std::string tabla;             // register table opened for the dialog's life and written by the save
    std::string tipoOperacion;     // two-digit kind of the year's "899" row and of Minimo_UIT
    int posicionIndicador = 0;     // Posicion_Indicador passed to Graba_Declarado
    int clavesCNumero = 6;         // leading key columns of Calcula_cNumero
    bool grabaEstadoCab = false;   // a successful save sets the declaration header's status to 0
    bool estadoCabTrasFallo = false;   // so does a save that failed after passing the checks
    std::string claseRegistro;     // Clase_Registro of the checks and of the clearing after them
    std::string claseTrasGrabar = "G";   // Clase_Registro of the clearing after a save
    bool adquirenteTicket = false; // person type "04" is the ticket buyer with a fixed business name
    std::string ventanaLista;      // the list window that opens the dialog
    std::string controlDatos;      // that window's data control, refreshed when the dialog closes
    std::array<std::string, 3> titulosModo;   // captions the list window sets for modes "1", "2", "3"
    TextosMonto ayudaMonto;        // the amount box's hint
    std::map<std::string, std::string> textos;   // captions of labels that differ from the template's
    std::map<std::string, std::string> ayudas;   // hints that differ from the template's
    std::map<std::string, Lugar> lugares;        // places that differ from the template's
    RutinaEliminar eliminar;       // the delete of mode "3"
    int avanceNumero = 0;          // a number of this many characters (not type "1" or "6") moves on
                                   // to the next box as one more key is typed; 0: only Enter does
    std::string tipoDocInformante; // document type that the declarant's own-number check compares;
                                   // empty: the chosen one
    bool minimoAlSalir = false;    // the minimum is asked about when the amount is left, never by
                                   // "&Aceptar"
    std::string preguntaGuardar = "La información ha sido modificada. ¿Desea guardar los cambios?";
    bool cierraTrasError = false;  // a save error closes the dialog instead of clearing it
    bool cajasDeError = false;     // an error in "&Salir" or in the closing is shown in a critical box
                                   // ("cmdCancelar", "unload") titled with the caption, not raised
    bool silenciaErroresNumero = false;   // an error in the number's LostFocus checks ends them quietly
    bool repiteTipoPersona = true; // a duplicate without document (types "02", "03") found by the
                                   // final document check runs the person-type Click again
    std::set<std::string> pegadoSoloTeclado;   // boxes where only Shift+Insert keeps text from being
                                               // pasted; the right button is left alone
    bool refrescaTrasGrabar = false;   // each save by "&Aceptar" has the list read again at once,
                                       // not only when the dialog closes
    bool cierraRegistroSiempre = false;   // every close of the dialog closes rsRegistro, not only the
                                          // one that saves first
    bool juridicaResaltada = false;   // the business-name frame has the bold dark-blue font of Frame2
                                      // and fraPersonaNatural too
    bool montoConSigno = false;    // the amount takes a "-" too (Solo_Numeros): a renta may be negative
    CreaDialogo creaDialogo;       // empty: the template itself

    // The caption of an edit mode ("1", "2" or "3"); the design caption for any other.
    std::string Titulo(const std::string &modo) const;
};

// Parameters that `crea` builds, built on first use and kept for the whole run.
template <auto crea>
const auto &Una_Vez()
{
    static const auto parametros = crea();
    return parametros;
}

// The hints of the document number and the name boxes, which name whom the dialog enters
// (`deQuien`: "del participante").
std::map<std::string, std::string> Ayudas_Persona(const std::string &deQuien);

// The registers built on the template.
const ParametrosRegistro &Parametros_Ventas();    // income, frmVentasBienesPrest
const ParametrosRegistro &Parametros_Compras();   // cost/expense, frmComprasAdquisic
const ParametrosRegistro &Parametros_Seguros();   // insurance indemnities, frmOperacionesSeguros
const ParametrosRegistro &Parametros_Tarjetas();  // card sales, frmTarjetas
