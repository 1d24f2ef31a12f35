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

namespace {

// The mark of the row at `posicion` whose order keys the statement stands on.
MapaLista::Marca Marca_De(const db::Statement &s, int posicion)
{
    MapaLista::Marca marca{posicion, {}};
    for (int c = 0; c < s.columnCount(); ++c) marca.claves.push_back(s.column(c));
    return marca;
}

// One pass in the list's order; only the mapped rows' keys are kept.
Lectura Lee_Todas(db::Database &otra, const std::string &sql, const db::Params &parametros, int paso)
{
    Lectura leida;
    db::Statement s(otra, sql);
    int fila = 0;
    for (bool hay = s.query(parametros); hay; hay = s.next(), ++fila) {
        if (fila == 0 || fila % paso != 0) continue;
        leida.marcas.push_back(Marca_De(s, fila));
    }
    leida.filas = fila;
    return leida;
}

// The groups counted in order give each mark's group and its place in it; then each group that
// holds marks is read in the list's order up to its last mark. Any write between the two steps
// changes the file's stamp, and the map is then dropped before it is used.
Lectura Lee_Por_Grupos(db::Database &otra, const MapaLista::Grupos &grupos, const db::Params &parametros, int paso)
{
    struct Grupo {
        db::Params valores;
        int inicio = 0;
        int filas = 0;
    };
    std::vector<Grupo> conMarcas;
    Lectura leida;
    int fila = 0;
    {
        db::Statement s(otra, grupos.cuenta);
        for (bool hay = s.query(parametros); hay; hay = s.next()) {
            const int ultima = s.columnCount() - 1;
            const int filas = static_cast<int>(s.column(ultima).toInt());
            // The first mark at or after the group's start, when the group reaches it.
            const int marca = fila == 0 ? paso : (fila + paso - 1) / paso * paso;
            if (marca < fila + filas) {
                Grupo g{{}, fila, filas};
                for (int c = 0; c < ultima; ++c) g.valores.push_back(s.column(c));
                conMarcas.push_back(std::move(g));
            }
            fila += filas;
        }
    }
    leida.filas = fila;
    db::Statement d(otra, grupos.dentro);
    for (const Grupo &g : conMarcas) {
        const int primera = g.inicio == 0 ? paso : (g.inicio + paso - 1) / paso * paso;
        const int ultima = (g.inicio + g.filas - 1) / paso * paso;
        db::Params p = parametros;
        p.insert(p.end(), g.valores.begin(), g.valores.end());
        p.push_back(ultima - primera + 1);
        p.push_back(primera - g.inicio);
        int posicion = primera;
        for (bool hay = d.query(p); hay; hay = d.next(), ++posicion) {
            if (posicion % paso != 0) continue;
            leida.marcas.push_back(Marca_De(d, posicion));
        }
        // A group with fewer rows than it counted: the file changed meanwhile, and the map's
        // count no longer agrees with its marks. A map that cannot place rows places none.
        if (posicion != ultima + 1) return {};
    }
    return leida;
}

} // namespace

void MapaLista::Lee(db::Database &base, const std::string &sql, const db::Params &parametros, db::WriteStamp sello,
                    const Grupos &grupos)
{
    if (pedido_ && sello == sello_ && sql == sql_ && grupos == grupos_ && parametros == parametros_) return;
    // A database in memory has no file to read from; while this connection holds a transaction
    // open, another connection would not see what it has written.
    if (base.path().empty() || base.transactionDepth() > 0) return Olvida();
    Suelta();   // the new reading replaces the one under way, whose result is then never delivered
    sql_ = sql;
    grupos_ = grupos;
    parametros_ = parametros;
    sello_ = sello;
    pedido_ = true;
    if (!lectura_) lectura_ = std::make_unique<LecturaAparte>(base.path());
    const int paso = std::max(Paso, 1);
    lectura_->Pide(
        [sql, grupos, parametros, paso](db::Database &otra) -> std::any {
            const bool porGrupos = !grupos.cuenta.empty() && (grupos.vale.empty() || otra.scalar(grupos.vale).toInt() != 0);
            return porGrupos ? Lee_Por_Grupos(otra, grupos, parametros, paso) : Lee_Todas(otra, sql, parametros, paso);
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
    grupos_ = {};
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
