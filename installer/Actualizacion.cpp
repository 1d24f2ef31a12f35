// Upgrade of data written by earlier versions: RUC states and check numbers, and the header version stamp.
#include "Actualizacion.h"

#include "FilasParametro.h"
#include "MsgBox.h"
#include "Recordset.h"
#include "Ruc.h"
#include "cNumero.h"

#include <algorithm>
#include <cctype>
#include <exception>

namespace installer {
namespace {

constexpr TablaRuc kTablas[] = {
    {"compras", 6},       {"ventas", 6},   {"seguros", 6},  {"tarjetas", 7},
    {"arrendatarios", 7}, {"t782arta", 6}, {"t784ding", 7}, {"declarados", 4},
};

// Blanks removed on both sides, as the document numbers are compared.
std::string Recorta(const std::string &s)
{
    const auto inicio = s.find_first_not_of(' ');
    if (inicio == std::string::npos)
        return {};
    return s.substr(inicio, s.find_last_not_of(' ') - inicio + 1);
}

bool Es_Directorio(const std::string &tabla)
{
    std::string mayusculas = tabla;
    std::transform(mayusculas.begin(), mayusculas.end(), mayusculas.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return mayusculas == "DECLARADOS";
}

} // namespace

std::span<const TablaRuc> Tablas_EstadoRuc() { return kTablas; }

bool Existen_Pendientes(db::Database &base)
{
    const db::Value nReg = base.scalar(
        "SELECT COUNT(*) AS nReg FROM cab WHERE formulario = ? AND trim(nrocheque) = ''",
        {Formulario});
    return nReg.toInt() > 0;
}

void Actualiza_EstadoRuc(db::Database &base, const std::string &tabla, int n)
{
    const bool directorio = Es_Directorio(tabla);
    const char *colTipo = directorio ? "tip_doc_c" : "tipo_doc_ident";
    const char *colNumero = directorio ? "doc_id_c" : "num_doc_ident";
    const char *colEstado = directorio ? "estado" : "ruc_estado";

    // The name comes from the fixed list of the pass, never from input.
    db::Recordset rs = base.openRecordset("SELECT * FROM " + tabla, db::RecordsetType::Dynaset);
    for (; !rs.eof(); rs.moveNext()) {
        if (rs.field(colTipo).toString() != "6")
            continue;
        rs.edit();
        const int estado = Estado_Ruc(Valida_Ruc(Recorta(rs.field(colNumero).toString())));
        rs.setField(colEstado, estado);
        if (!directorio)
            rs.setField("cNumero", Calcula_cNumero(rs, n));
        rs.update();
    }
    rs.close();
}

void Marca_Version_CAB(db::Database &base)
{
    try {
        db::Transaction transaccion(base);
        db::Recordset rs = base.openRecordset(
            "SELECT * FROM CAB WHERE TIP_DOC_D = 6 AND FORMULARIO = ?", db::RecordsetType::Dynaset,
            {Formulario});
        for (; !rs.eof(); rs.moveNext()) {
            if (rs.field("nrocheque").toString() == Version_Datos)
                continue;
            rs.edit();
            rs.setField("nrocheque", Version_Datos);
            rs.setField("cNumero", Calcula_cNumero(rs, 5));
            rs.update();
        }
        rs.close();
        transaccion.commit();
    } catch (const std::exception &) {
        // The guard has rolled the stamp back before the user is told.
        msgbox::show("Error en la actualizaciï¿½n del Korvan Vekt\n           Intente nuevamente",
                     msgbox::OkOnly | msgbox::Critical, "ERROR:");
    }
}

void Actualiza_Datos(db::Database &base)
{
    if (Existen_Pendientes(base)) {
        for (const TablaRuc &t : Tablas_EstadoRuc())
            Actualiza_EstadoRuc(base, t.tabla, t.n);
    }
    Marca_Version_CAB(base);
}

} // namespace installer
