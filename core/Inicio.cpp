// Main of Vekt and the start-up queries about the user.
#include "Inicio.h"

#include "Conexion.h"
#include "Globals.h"
#include "Mensajes.h"
#include "Recordset.h"
#include "Statement.h"
#include "SingleInstance.h"
#include "Utilitario.h"
#include "VbRuntime.h"
#include "cNumero.h"
#include "cWindows.h"
#include "VisorAyuda.h"
#include "MsgBox.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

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

namespace {

// The registrations' name columns and the taxpayer table's columns they take their names from.
constexpr std::pair<const char *, const char *> Nombres_Registro[] = {
    {"razon_social", "nombre"},   {"ap_paterno", "apellido_p"}, {"ap_materno", "apellido_m"},
    {"nombre1", "nombre_1"},      {"nombre2", "nombre_2"},
};

// The last of the taxpayer's rows in the taxpayer table, the one whose names its registrations
// take: a taxpayer that two users declare for stands there twice, perhaps with names typed apart,
// and the last row gives them always the same names, as the engine's joined update leaves them.
std::string Ultima_Fila_Cont(const std::string &tipo, const std::string &documento)
{
    return "(SELECT max(k.rowid) FROM Cont k WHERE k.tip_doc_d = " + tipo + " AND k.doc_id_d = " + documento + ")";
}

// A registration whose names or check number are not what the taxpayer table gives it now.
struct Registro_Cambiado {
    std::int64_t id;
    std::vector<db::Value> nombres;   // in the order of Nombres_Registro
    std::string cNumero;
};

size_t Posicion(const std::vector<std::string> &columnas, const std::string &nombre)
{
    for (size_t i = 0; i < columnas.size(); ++i)
        if (db::textEquals(columnas[i], nombre)) return i;
    throw db::DbError(db::err::ItemNotFound, "Elemento no encontrado en esta colección: " + nombre);
}

// Every registration of every user with the names of its taxpayer row (where one exists) and the
// check number computed over them; those that differ from what the row holds. The same row gives
// the names every time, so that a start after it finds nothing to write and takes no write lock.
std::vector<Registro_Cambiado> Registros_Cambiados(db::Database &base)
{
    const std::vector<std::string> columnas = base.columnNames("RegDeclarante");
    std::string sql = "SELECT r.rowid, r.*, c.rowid IS NOT NULL";
    for (const auto &[registro, contribuyente] : Nombres_Registro) sql += std::string(", c.") + contribuyente;
    sql += " FROM RegDeclarante r LEFT JOIN Cont c ON c.rowid = " + Ultima_Fila_Cont("r.tip_doc_d", "r.doc_id_d");
    std::vector<size_t> posiciones;
    for (const auto &[registro, contribuyente] : Nombres_Registro) posiciones.push_back(Posicion(columnas, registro));

    std::vector<Registro_Cambiado> cambiados;
    db::Statement lee(base, sql);
    const int primeroCont = 1 + static_cast<int>(columnas.size());
    for (bool hay = lee.query(); hay; hay = lee.next()) {
        std::vector<db::Value> fila;
        for (size_t c = 0; c < columnas.size(); ++c) fila.push_back(lee.column(1 + static_cast<int>(c)));
        const std::vector<db::Value> antes = fila;
        if (lee.column(primeroCont).toInt() != 0)
            for (size_t n = 0; n < posiciones.size(); ++n) fila[posiciones[n]] = lee.column(primeroCont + 1 + static_cast<int>(n));
        const std::string cNumero = Calcula_cNumero(fila, 4);
        if (fila == antes && antes.back() == db::Value(cNumero)) continue;
        Registro_Cambiado r{lee.column(0).toInt(), {}, cNumero};
        for (size_t p : posiciones) r.nombres.push_back(fila[p]);
        cambiados.push_back(std::move(r));
    }
    return cambiados;
}

} // namespace

std::vector<std::pair<std::string, db::Value>> Nombres_Del_Contribuyente(db::Database &base, int tipo,
                                                                         const std::string &documento)
{
    std::string sql;
    for (const auto &[registro, contribuyente] : Nombres_Registro)
        sql += std::string(sql.empty() ? "SELECT c." : ", c.") + contribuyente;
    sql += " FROM Cont c WHERE c.rowid = " + Ultima_Fila_Cont("?", "?");
    db::Statement lee(base, sql);
    std::vector<std::pair<std::string, db::Value>> nombres;
    if (!lee.query({tipo, documento})) return nombres;
    int c = 0;
    for (const auto &[registro, contribuyente] : Nombres_Registro) nombres.emplace_back(registro, lee.column(c++));
    return nombres;
}

void Actualiza_RegDeclarante()
{
    // Nothing changed (the usual start): no write, so no wait for another program's write lock.
    if (Registros_Cambiados(*PDb_Base).empty()) return;

    // Another program that writes (an import) keeps the lock for long: after a short wait the
    // refresh is left for a later start, which does it just as well. So is it on a disk too full
    // (or failing) to take it: the program starts, and the registrations keep their names until
    // then.
    const int espera = PDb_Base->busyTimeout();
    PDb_Base->setBusyTimeout(Espera_Registro_Ms);
    try {
        db::Transaction t(*PDb_Base);
        PDb_Base->setBusyTimeout(espera);
        std::string sql = "UPDATE RegDeclarante SET ";
        for (const auto &[registro, contribuyente] : Nombres_Registro) sql += std::string(registro) + " = ?, ";
        sql += "cNumero = ? WHERE rowid = ?";
        db::Statement escribe(*PDb_Base, sql);
        // Read again under the lock: another program may have changed a row since.
        for (Registro_Cambiado &r : Registros_Cambiados(*PDb_Base)) {
            db::Params valores = std::move(r.nombres);
            valores.push_back(r.cNumero);
            valores.push_back(r.id);
            escribe.execute(valores);
        }
        t.commit();
    } catch (const db::DbError &e) {
        PDb_Base->setBusyTimeout(espera);
        const db::Causa causa = db::causaGeneral(e);
        if (causa != db::Causa::EnUso && causa != db::Causa::DiscoLleno && causa != db::Causa::ErrorDisco) throw;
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
