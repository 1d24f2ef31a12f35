// Upgrade of data written by earlier versions: RUC states and check numbers, and the header version stamp.
#include "Actualizacion.h"

#include "FilasParametro.h"
#include "MsgBox.h"
#include "Recordset.h"
#include "Ruc.h"
#include "Statement.h"
#include "cNumero.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <exception>
#include <limits>
#include <utility>
#include <vector>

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

// Position of a column in the table's column order.
size_t Columna(const std::vector<std::string> &columnas, const std::string &nombre)
{
    const auto it = std::find_if(columnas.begin(), columnas.end(),
                                 [&nombre](const std::string &c) { return db::textEquals(c, nombre); });
    if (it == columnas.end())
        throw db::DbError(db::err::ItemNotFound, "Elemento no encontrado en esta colección: " + nombre);
    return static_cast<size_t>(it - columnas.begin());
}

// A row of the table as read: its row id and its columns in table order.
struct Fila {
    std::int64_t id;
    std::vector<db::Value> valores;
};

} // namespace

std::span<const TablaRuc> Tablas_EstadoRuc() { return kTablas; }

bool Existen_Pendientes(db::Database &base)
{
    const db::Value nReg = base.scalar(
        "SELECT COUNT(*) AS nReg FROM cab WHERE formulario = ? AND trim(nrocheque) = ''",
        {Formulario});
    return nReg.toInt() > 0;
}

void Actualiza_EstadoRuc(db::Database &base, const std::string &tabla, int n, int filasPorLote)
{
    const bool directorio = Es_Directorio(tabla);
    filasPorLote = std::max(1, filasPorLote);

    // The name comes from the fixed list of the pass, never from input. Rows are taken in the
    // table's own order, a batch at a time from the last row id done.
    db::Statement lee(base, "SELECT rowid, * FROM " + tabla + " WHERE rowid > ? ORDER BY rowid LIMIT ?");
    const std::vector<std::string> columnas = base.columnNames(tabla);
    const size_t colTipo = Columna(columnas, directorio ? "tip_doc_c" : "tipo_doc_ident");
    const size_t colNumero = Columna(columnas, directorio ? "doc_id_c" : "num_doc_ident");
    const size_t colEstado = Columna(columnas, directorio ? "estado" : "ruc_estado");
    db::Statement escribe(base, directorio ? "UPDATE " + tabla + " SET estado = ? WHERE rowid = ?"
                                           : "UPDATE " + tabla + " SET ruc_estado = ?, cNumero = ? WHERE rowid = ?");

    std::int64_t ultimo = std::numeric_limits<std::int64_t>::min();
    for (bool quedan = true; quedan;) {
        // The batch is read and written under the write lock, so no other program changes its
        // rows in between; it is saved whole or not at all.
        db::Transaction lote(base);
        std::vector<Fila> filas;
        filas.reserve(static_cast<size_t>(std::min(filasPorLote, Filas_Por_Lote)));
        for (bool hay = lee.query({ultimo, filasPorLote}); hay; hay = lee.next()) {
            Fila f{lee.column(0).toInt(), {}};
            f.valores.reserve(columnas.size());
            for (int c = 1; c < lee.columnCount(); ++c)
                f.valores.push_back(lee.column(c));
            filas.push_back(std::move(f));
        }
        lee.reset();
        quedan = static_cast<int>(filas.size()) == filasPorLote;

        for (Fila &f : filas) {
            if (f.valores[colTipo].toString() != "6")
                continue;
            const int estado = Estado_Ruc(Valida_Ruc(Recorta(f.valores[colNumero].toString())));
            f.valores[colEstado] = estado;
            if (directorio) {
                escribe.execute({estado, f.id});
            } else {
                // Computed on the row as edited, so that the new state is part of it.
                escribe.execute({estado, Calcula_cNumero(f.valores, n), f.id});
            }
        }
        lote.commit();
        if (!filas.empty())
            ultimo = filas.back().id;
    }
}

namespace {

void Error_Actualizacion()
{
    msgbox::show("Error en la actualizaciï¿½n del Korvan Vekt\n           Intente nuevamente",
                 msgbox::OkOnly | msgbox::Critical, "ERROR:");
}

} // namespace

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
    } catch (const db::DbError &e) {
        // The guard has rolled the stamp back. A database that cannot be worked on at all stops
        // the run with its own message.
        if (db::causaGeneral(e) != db::Causa::Ninguna)
            throw;
        Error_Actualizacion();
    } catch (const std::exception &) {
        // The guard has rolled the stamp back before the user is told.
        Error_Actualizacion();
    }
}

void Actualiza_Datos(db::Database &base, int filasPorLote)
{
    if (Existen_Pendientes(base)) {
        for (const TablaRuc &t : Tablas_EstadoRuc())
            Actualiza_EstadoRuc(base, t.tabla, t.n, filasPorLote);
    }
    Marca_Version_CAB(base);
}

} // namespace installer
