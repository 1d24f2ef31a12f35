// The map's reading runs on a thread and connection of its own (LecturaAparte), given up when the
// map is dropped or its owner goes away.
#include "MapaLista.h"

#include "LecturaAparte.h"
#include "Statement.h"

int MapaLista::Paso = 1024;

namespace {

// What the reading hands back: every Paso-th row's keys and the rows counted.
struct Lectura {
    std::vector<MapaLista::Marca> marcas;
    int filas = 0;
};

} // namespace

MapaLista::MapaLista() = default;

MapaLista::~MapaLista() = default;

void MapaLista::Lee(db::Database &base, const std::string &sql, const db::Params &parametros, db::WriteStamp sello)
{
    if (pedido_ && sello == sello_ && sql == sql_ && parametros == parametros_) return;
    // A database in memory has no file to read from; while this connection holds a transaction
    // open, another connection would not see what it has written.
    if (base.path().empty() || base.transactionDepth() > 0) return Olvida();
    Suelta();   // the new reading replaces the one under way, whose result is then never delivered
    sql_ = sql;
    parametros_ = parametros;
    sello_ = sello;
    pedido_ = true;
    if (!lectura_) lectura_ = std::make_unique<LecturaAparte>(base.path());
    const int paso = std::max(Paso, 1);
    lectura_->Pide(
        [sql, parametros, paso](db::Database &otra) -> std::any {
            // One pass in the list's order; only the mapped rows' keys are kept.
            Lectura leida;
            db::Statement s(otra, sql);
            int fila = 0;
            for (bool hay = s.query(parametros); hay; hay = s.next(), ++fila) {
                if (fila == 0 || fila % paso != 0) continue;
                MapaLista::Marca marca{fila, {}};
                for (int c = 0; c < s.columnCount(); ++c) marca.claves.push_back(s.column(c));
                leida.marcas.push_back(std::move(marca));
            }
            leida.filas = fila;
            return leida;
        },
        [this](std::any resultado, std::exception_ptr fallo) {
            // A list the map cannot be read for (a failing read) is walked as before.
            if (fallo || !resultado.has_value()) return;
            Lectura leida = std::any_cast<Lectura>(std::move(resultado));
            marcas_ = std::move(leida.marcas);
            filas_ = leida.filas;
            listo_ = true;
        });
}

void MapaLista::Olvida()
{
    // The thread stops its reading at the engine's next step and is joined here; its connection
    // and what it cached go with it.
    lectura_.reset();
    Suelta();
}

void MapaLista::Suelta()
{
    pedido_ = false;
    listo_ = false;
    marcas_ = {};
    filas_ = 0;
    sql_.clear();
    parametros_.clear();
}

const std::vector<MapaLista::Marca> &MapaLista::Vigente(db::Database &base)
{
    static const std::vector<Marca> ninguna;
    if (!listo_) return ninguna;
    if (base.writeStamp() != sello_) {
        Olvida();
        return ninguna;
    }
    return marcas_;
}
