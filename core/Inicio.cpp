// Main of Vekt and the start-up queries about the user.
#include "Inicio.h"

#include "Conexion.h"
#include "Globals.h"
#include "Mensajes.h"
#include "Recordset.h"
#include "SingleInstance.h"
#include "Utilitario.h"
#include "VbRuntime.h"
#include "cNumero.h"
#include "cWindows.h"
#include "VisorAyuda.h"
#include "MsgBox.h"

#include <memory>

const char *const Registro_Ruc_Interno =
    "REG. UNICO DE CONTRIBUYENTES   RUC           11 000110 01 000001000001100111011111"
    "                                           0 5 0";

namespace {
std::unique_ptr<Utilitario> utilitario;
std::unique_ptr<SingleInstance> instancia;
std::string archivo_ayuda;

// Characters `inicio` (1-based) to `inicio + largo - 1` of a fixed-position record.
std::string Posiciones(const std::string &registro, size_t inicio, size_t largo)
{
    if (registro.size() < inicio) return {};
    return registro.substr(inicio - 1, largo);
}
} // namespace

void Libera_Instancia() { instancia.reset(); }

void Inicializa_Ayuda()
{
    archivo_ayuda = PS_SysPath + "9572" + "/" + "VektHelp.htm";
    plataforma::Fija_Archivo_Ayuda(archivo_ayuda);
}
const std::string &Archivo_Ayuda() { return archivo_ayuda; }

Resultado_Inicio Main(const WindowList &ventanas)
{
    Resultado_Inicio r;
    try {
        utilitario = std::make_unique<Utilitario>();
        PO_Utilitario = utilitario.get();

        if (!cWindows(ventanas).CorreApp("Brennix")) {
            msgbox::show("Debe ejecutar este módulo desde el Malvorin del Korvan", msgbox::Critical,
                         "Error al ejecutar el módulo");
            Termina_Programa();
        }
        auto lock = std::make_unique<SingleInstance>("Vekt");
        if (lock->otherInstanceRunning()) {
            msgbox::show("La aplicación ya se encuentra en Ejecución", msgbox::Critical, "Error");
            Termina_Programa();
        }
        instancia = std::move(lock);

        Lee_Ini();
        Inicializa_Ayuda();
        Conecta_Base();
        PRs_Error = std::make_unique<db::Recordset>(PDb_Base->openRecordset("error", db::RecordsetType::Table));
        Actualiza_RegDeclarante();

        db::Recordset cuenta = PDb_Base->openRecordset(
            "SELECT count(*) as TotCont FROM Cont WHERE tip_doc_d IN (1, 2, 3, 4, 6, 7, 9) AND usuario = ?",
            db::RecordsetType::Dynaset, {PS_Usuario});
        const auto total = cuenta["TotCont"].toInt();
        cuenta.close();
        if (total == 0) {
            Muestra_Mensaje("ER", "0232");
            Termina_Programa();
        }
        r.titulo_seleccion = total == 1 ? "Seleccione ejercicio a informar" : "Seleccione informante y ejercicio";
        r.continuar = true;
    } catch (const Fin_Programa &fin) {
        r.continuar = false;
        r.codigo_salida = fin.codigo;
    }
    return r;
}

void Actualiza_RegDeclarante()
{
    PDb_Base->execute(
        "UPDATE RegDeclarante SET razon_social = Cont.nombre, ap_paterno = Cont.apellido_p, "
        "ap_materno = Cont.apellido_m, nombre1 = Cont.nombre_1, nombre2 = Cont.nombre_2 "
        "FROM Cont WHERE RegDeclarante.tip_doc_d = Cont.tip_doc_d AND RegDeclarante.doc_id_d = Cont.doc_id_d");
    db::Recordset rs = PDb_Base->openRecordset("SELECT * FROM RegDeclarante", db::RecordsetType::Dynaset);
    while (!rs.eof()) {
        rs.edit();
        rs.setField("cNumero", Calcula_cNumero(rs, 4));
        rs.update();
        rs.moveNext();
    }
}

std::string Tipo_Usuario()
{
    db::Recordset rs =
        PDb_Base->openRecordset("SELECT * FROM CLAVES WHERE Usuario = ?", db::RecordsetType::Snapshot, {PS_Usuario});
    if (rs.eof()) return "1";
    return rs["Tipo"].toString();
}

Consulta Sql_Contribuyentes(const std::string &)
{
    std::string registro;
    {
        db::Recordset rs = PDb_Base->openRecordset("SELECT * FROM PARAM WHERE Numero = '044' AND Argumento = '6'",
                                                   db::RecordsetType::Snapshot);
        registro = rs.eof() ? Registro_Ruc_Interno : rs["Funcion"].toString();
    }
    Consulta c;
    std::string condicion = " WHERE Tip_doc_d = 6 ";
    if (vb::Val(Posiciones(registro, 46, 2)) == 11 && vb::Val(Posiciones(registro, 130, 1)) == 1)
        condicion += " AND length(trim(Doc_id_d)) = 11 ";
    if (Tipo_Usuario() != "0") {
        condicion += " AND Usuario = ? ORDER BY Tip_doc_d, doc_id_d ";
        c.parametros.push_back(PS_Usuario);
    } else {
        condicion += " ORDER BY Tip_doc_d, doc_id_d ";
    }
    c.sql = " SELECT * FROM CONT " + condicion;
    return c;
}
