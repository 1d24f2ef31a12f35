// Pages are sought by the order's own expressions, so the database compares them with the
// collations the list is sorted by and its indexes hold: the model never compares texts itself.
#include "ModeloLista.h"

#include "Recordset.h"

#include <QMetaObject>

#include <algorithm>
#include <unordered_map>

namespace {

std::string Alias(size_t i) { return "vk_orden" + std::to_string(i); }

} // namespace

ModeloLista::ModeloLista(std::vector<ColumnaConsulta> columnas, QObject *parent)
    : ModeloColumnas(std::move(columnas), parent), mapa_(std::make_unique<MapaLista>())
{
}

// The map's reading, if any, is given up and its thread joined before the model goes.
ModeloLista::~ModeloLista() = default;

// ---------------------------------------------------------------------------------------------
// Reading

std::string ModeloLista::Despues(const db::Params &valores, bool adelante, db::Params &enlaces) const
{
    const std::vector<std::string> &k = consulta_.orden;
    // Equal on the first i expressions and past the row's on the next one. A Null sorts first.
    std::string alguna;
    for (size_t i = 0; i < k.size(); ++i) {
        std::string termino;
        db::Params propios;
        for (size_t j = 0; j < i; ++j) {
            termino += k[j] + " IS ? AND ";
            propios.push_back(valores[j]);
        }
        if (adelante) {
            if (valores[i].isNull()) {
                termino += k[i] + " IS NOT NULL";
            } else {
                termino += k[i] + " > ?";
                propios.push_back(valores[i]);
            }
        } else {
            if (valores[i].isNull()) continue;   // nothing comes before a Null
            termino += "(" + k[i] + " < ? OR " + k[i] + " IS NULL)";
            propios.push_back(valores[i]);
        }
        alguna += (alguna.empty() ? "(" : " OR (") + termino + ")";
        enlaces.insert(enlaces.end(), propios.begin(), propios.end());
    }
    return alguna.empty() ? "0" : "(" + alguna + ")";
}

std::string ModeloLista::La_Fila(const db::Params &valores, db::Params &enlaces) const
{
    // Every expression, not the key alone: through the list's index, or into each source of a
    // list made of several, where the key alone is sought nowhere.
    std::string condicion;
    for (size_t i = 0; i < consulta_.orden.size(); ++i) {
        condicion += " AND " + consulta_.orden[i] + " IS ?";
        enlaces.push_back(valores[i]);
    }
    return condicion;
}

namespace {

// One query of a list's rows with `condicion` (and its values) added, in that direction, on `base`.
std::vector<ModeloLista::Fila> Lee_Filas(db::Database &base, const std::vector<ColumnaConsulta> &columnas,
                                         const ConsultaLista &consulta, const db::Params &parametros,
                                         const std::string &condicion, const db::Params &enlaces, bool adelante,
                                         int cuantas, int salto)
{
    const std::vector<std::string> &k = consulta.orden;
    std::string sql = "SELECT " + consulta.campos;
    for (size_t i = 0; i < k.size(); ++i) sql += ", " + k[i] + " AS " + Alias(i);
    sql += " " + consulta.origen + condicion + " ORDER BY ";
    for (size_t i = 0; i < k.size(); ++i) sql += (i ? ", " : "") + k[i] + (adelante ? "" : " DESC");
    sql += " LIMIT ? OFFSET ?";
    db::Params p = parametros;
    p.insert(p.end(), enlaces.begin(), enlaces.end());
    p.push_back(cuantas);
    p.push_back(salto);
    db::Recordset rs = base.openRecordset(sql, db::RecordsetType::Snapshot, p);
    const std::vector<int> origen = Origen_Columnas(rs, columnas);
    std::vector<int> claves;
    for (size_t i = 0; i < k.size(); ++i) claves.push_back(rs.fieldIndex(Alias(i)));
    std::vector<ModeloLista::Fila> filas;
    for (; !rs.eof(); rs.moveNext()) {
        ModeloLista::Fila f{Textos_Fila(rs, columnas, origen), {}};
        for (int c : claves) f.claves.push_back(rs.field(c));
        filas.push_back(std::move(f));
    }
    return filas;
}

} // namespace

std::vector<ModeloLista::Fila> ModeloLista::Lee_Donde(const std::string &condicion, const db::Params &enlaces,
                                                      bool adelante, int cuantas, int salto, bool soloClaves) const
{
    if (soloClaves) {
        ConsultaLista claves = consulta_;
        claves.campos = "NULL AS vk_nada";
        return Lee_Filas(*base_, {}, claves, parametros_, condicion, enlaces, adelante, cuantas, salto);
    }
    return Lee_Filas(*base_, columnas_, consulta_, parametros_, condicion, enlaces, adelante, cuantas, salto);
}

ModeloLista::Inicio ModeloLista::Lee_Inicio(db::Database &base, const std::vector<ColumnaConsulta> &columnas,
                                            const ConsultaLista &consulta, const db::Params &parametros,
                                            const std::function<long(db::Database &)> &cuenta)
{
    Inicio inicio;
    inicio.cuenta = cuenta ? cuenta(base)
                           : static_cast<long>(base.scalar("SELECT count(*) " + consulta.Origen_Cuenta(), parametros).toInt());
    inicio.filas = Lee_Pagina(base, columnas, consulta, parametros);
    return inicio;
}

std::vector<ModeloLista::Fila> ModeloLista::Lee_Pagina(db::Database &base, const std::vector<ColumnaConsulta> &columnas,
                                                       const ConsultaLista &consulta, const db::Params &parametros)
{
    return Lee_Filas(base, columnas, consulta, parametros, "", {}, true, TamanoPagina, 0);
}

std::vector<ModeloLista::Fila> ModeloLista::Lee_Final(db::Database &base, const std::vector<ColumnaConsulta> &columnas,
                                                      const ConsultaLista &consulta, const db::Params &parametros)
{
    std::vector<Fila> filas = Lee_Filas(base, columnas, consulta, parametros, "", {}, false, TamanoPagina, 0);
    std::reverse(filas.begin(), filas.end());
    return filas;
}

std::vector<std::pair<std::string, db::Params>> ModeloLista::Pasos(const db::Params &v, bool adelante, bool exacto,
                                                                  bool apartados) const
{
    // The rows past `v` in steps an index can seek: first those that share its leading
    // expressions up to the last one the index holds, then those past it on one expression fewer,
    // and so on; each step's rows follow the previous step's in the list's order.
    const std::vector<std::string> &k = consulta_.orden;
    const size_t indice = std::clamp<size_t>(static_cast<size_t>(consulta_.enIndice), 1, k.size());
    std::vector<std::pair<std::string, db::Params>> pasos;
    for (size_t nivel = indice; nivel-- > 0;) {
        std::string prefijo;
        db::Params enlaces;
        for (size_t j = 0; j < nivel; ++j) {
            prefijo += " AND " + k[j] + " IS ?";
            enlaces.push_back(v[j]);
        }
        auto paso = [&](const std::string &condicion, const db::Params &propios) {
            db::Params todos = enlaces;
            todos.insert(todos.end(), propios.begin(), propios.end());
            pasos.push_back({prefijo + condicion, todos});
        };
        const std::string &e = k[nivel];
        if (nivel + 1 == indice && !exacto) {
            // The rows that share the indexed expressions with `v` count as after it.
            if (adelante) paso(v[nivel].isNull() ? std::string() : " AND " + e + " >= ?",
                               v[nivel].isNull() ? db::Params{} : db::Params{v[nivel]});
            else if (!v[nivel].isNull()) paso(" AND " + e + " < ?", {v[nivel]});
            if (!adelante && !v[nivel].isNull()) paso(" AND " + e + " IS NULL", {});
            continue;
        }
        if (nivel + 1 == indice && !apartados) {
            // Sought from the row's own value of the expression, then exactly past the row.
            db::Params resto;
            std::string desdeValor;
            if (!v[nivel].isNull()) {
                desdeValor = " AND " + e + (adelante ? " >= ?" : " <= ?");
                resto.push_back(v[nivel]);
            }
            const std::string tras = Despues(v, adelante, resto);
            paso(desdeValor + " AND " + tras, resto);
            if (!adelante && !v[nivel].isNull()) paso(" AND " + e + " IS NULL", {});
            continue;
        }
        if (nivel + 1 == indice) {
            // First the rows that share every indexed expression with `v`, exactly past it; then,
            // as on the levels before, those past it on this expression, through the index alone.
            db::Params resto{v[nivel]};
            const std::string tras = Despues(v, adelante, resto);
            paso(" AND " + e + " IS ? AND " + tras, resto);
        }
        if (adelante) {
            if (v[nivel].isNull()) paso(" AND " + e + " IS NOT NULL", {});
            else paso(" AND " + e + " > ?", {v[nivel]});
        } else if (!v[nivel].isNull()) {
            paso(" AND " + e + " < ?", {v[nivel]});
        }
        // Going back, the Nulls of the expression come last.
        if (!adelante && !v[nivel].isNull()) paso(" AND " + e + " IS NULL", {});
    }
    return pasos;
}

long long ModeloLista::Cuenta_Pasos(const std::vector<std::pair<std::string, db::Params>> &pasos, long long hasta,
                                    size_t porIndice) const
{
    long long filas = 0;
    for (size_t i = 0; i < pasos.size(); ++i) {
        const auto &[condicion, enlaces] = pasos[i];
        if (hasta >= 0 && filas >= hasta) break;
        const std::string &origen = i >= porIndice ? Origen_Indice() : consulta_.Origen_Cuenta();
        db::Params todos = parametros_;
        todos.insert(todos.end(), enlaces.begin(), enlaces.end());
        if (hasta < 0) {
            filas += base_->scalar("SELECT count(*) " + origen + condicion, todos).toInt();
        } else {
            todos.push_back(hasta - filas);
            filas += base_->scalar("SELECT count(*) FROM (SELECT 1 " + origen + condicion + " LIMIT ?)", todos).toInt();
        }
    }
    return filas;
}

const std::string &ModeloLista::Origen_Indice() const
{
    // Asked at each use: the answer holds for the file as it is now, whatever was written before.
    if (consulta_.origenGrupos.empty()) return consulta_.Origen_Cuenta();
    if (!consulta_.gruposValen.empty() && base_->scalar(consulta_.gruposValen).toInt() == 0) return consulta_.Origen_Cuenta();
    return consulta_.origenGrupos;
}

std::vector<ModeloLista::Fila> ModeloLista::Lee(bool adelante, const db::Params *desde, int cuantas, int salto,
                                                bool soloClaves) const
{
    std::vector<Fila> filas;
    if (!desde) {
        filas = Lee_Donde("", {}, adelante, cuantas, salto, soloClaves);
    } else {
        for (const auto &[condicion, enlaces] : Pasos(*desde, adelante, true)) {
            if (static_cast<int>(filas.size()) >= cuantas) break;
            if (salto > 0) {
                // A step with no more rows than are left to skip is passed over whole, its rows
                // counted only as far as that.
                const long long hay = Cuenta_Pasos({{condicion, enlaces}}, salto);
                if (hay < salto) {
                    salto -= static_cast<int>(hay);
                    continue;
                }
            }
            for (Fila &f : Lee_Donde(condicion, enlaces, adelante, cuantas - static_cast<int>(filas.size()), salto,
                                     soloClaves))
                filas.push_back(std::move(f));
            salto = 0;
        }
    }
    if (!adelante) std::reverse(filas.begin(), filas.end());
    return filas;
}

void ModeloLista::Consulta(db::Database *base, ConsultaLista consulta, db::Params parametros)
{
    base_ = base;
    consulta_ = std::move(consulta);
    parametros_ = std::move(parametros);
    Refresca();
}

void ModeloLista::Refresca()
{
    if (!base_) return;
    Inicio inicio;
    db::WriteStamp sello;
    try {
        sello = base_->writeStamp();
        inicio = Lee_Inicio(*base_, columnas_, consulta_, parametros_,
                            cuenta_ ? [this](db::Database &) { return cuenta_(); } : std::function<long(db::Database &)>());
    } catch (...) {
        mapa_->Olvida();
        Pon_Inicio({});
        throw;
    }
    Pon_Inicio(std::move(inicio));
    sello_ = sello;
    Pide_Mapa(sello);
}

void ModeloLista::Muestra(db::Database *base, ConsultaLista consulta, db::Params parametros, Inicio inicio,
                          std::optional<db::WriteStamp> sello)
{
    base_ = base;
    consulta_ = std::move(consulta);
    parametros_ = std::move(parametros);
    Pon_Inicio(std::move(inicio));
    if (Toma_Sello(sello)) Pide_Mapa(sello_);
    else mapa_->Olvida();   // jumps walk from an end, as without a map
}

bool ModeloLista::Toma_Sello(const std::optional<db::WriteStamp> &sello)
{
    try {
        sello_ = sello ? *sello : base_->writeStamp();
        return true;
    } catch (const db::DbError &) {
        return false;   // the stamp of an earlier reading stays: a jump then counts from the start
    }
}

bool ModeloLista::Escrita_Tras_Lectura() const { return base_ && base_->writeStamp() != sello_; }

void ModeloLista::Pon_Inicio(Inicio inicio, bool sinCuenta)
{
    ocupado_ = true;
    beginResetModel();
    tramos_.clear();
    avisado_ = false;
    cuenta_leida_ = inicio.cuenta;
    const int leidas = static_cast<int>(inicio.filas.size());
    // A short first page is the whole list, whatever the count said a moment before.
    total_ = leidas < TamanoPagina ? leidas : std::max<int>(static_cast<int>(inicio.cuenta), leidas);
    sinCuenta_ = sinCuenta && leidas >= TamanoPagina;
    if (leidas > 0) tramos_.push_back({0, std::move(inicio.filas)});
    endResetModel();
    ocupado_ = false;
}

void ModeloLista::Muestra_Pagina(db::Database *base, ConsultaLista consulta, db::Params parametros,
                                 std::vector<Fila> pagina, std::optional<db::WriteStamp> sello)
{
    base_ = base;
    consulta_ = std::move(consulta);
    parametros_ = std::move(parametros);
    Toma_Sello(sello);
    const long leidas = static_cast<long>(pagina.size());
    // The last query's map lists other rows: this one's is read at its first jump, once counted.
    mapa_->Olvida();
    Pon_Inicio({leidas, std::move(pagina)}, true);
}

void ModeloLista::Pon_Cuenta(long cuenta)
{
    if (!sinCuenta_) return;
    sinCuenta_ = false;
    cuenta_leida_ = cuenta;
    // A count below the rows read is older than they are: the rows stay, and reading past them
    // finds where the list ends.
    const int total = std::max<int>(static_cast<int>(cuenta), total_);
    if (total == total_) return;
    ocupado_ = true;
    beginInsertRows({}, total_, total - 1);
    total_ = total;
    endInsertRows();
    ocupado_ = false;
}

void ModeloLista::Pon_Final(std::vector<Fila> filas)
{
    const int n = static_cast<int>(filas.size());
    if (sinCuenta_ || n == 0 || tramos_.empty() || n > total_) return;
    // A short page is the whole list: it says nothing of rows after those read.
    if (n < TamanoPagina) return;
    const int inicio = total_ - n;
    if (inicio < tramos_.back().fin()) return;
    tramos_.push_back({inicio, std::move(filas)});
    emit dataChanged(index(inicio, 0), index(total_ - 1, columnCount() - 1));
}

bool ModeloLista::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && sinCuenta_ && base_ && !ocupado_;
}

void ModeloLista::fetchMore(const QModelIndex &parent)
{
    // Before the count every row read stands in one stretch from the list's start.
    if (!canFetchMore(parent) || tramos_.size() != 1) return;
    std::vector<Fila> filas;
    try {
        const db::Params desde = tramos_.back().filas.back().claves;
        filas = Lee(true, &desde, TamanoPagina);
    } catch (const db::DbError &) {
        return;   // the grid shows what it has; the count's reading reports the failure
    }
    const int leidas = static_cast<int>(filas.size());
    if (leidas < TamanoPagina) {
        // The list ends here: its rows are its count.
        sinCuenta_ = false;
        cuenta_leida_ = total_ + leidas;
    }
    if (leidas == 0) return;
    ocupado_ = true;   // a view that asks for more while it takes these rows in must wait
    beginInsertRows({}, total_, total_ + leidas - 1);
    for (Fila &f : filas) tramos_.back().filas.push_back(std::move(f));
    total_ += leidas;
    endInsertRows();
    ocupado_ = false;
}

// ---------------------------------------------------------------------------------------------
// Pages on demand

size_t ModeloLista::Tramo_Tras(int fila) const
{
    return static_cast<size_t>(
        std::upper_bound(tramos_.begin(), tramos_.end(), fila, [](int f, const Tramo &tramo) { return f < tramo.inicio; }) -
        tramos_.begin());
}

const ModeloLista::Fila *ModeloLista::Busca(int fila) const
{
    const size_t siguiente = Tramo_Tras(fila);
    if (siguiente == 0) return nullptr;
    const Tramo &t = tramos_[siguiente - 1];
    if (fila >= t.fin()) return nullptr;
    return &t.filas[static_cast<size_t>(fila - t.inicio)];
}

void ModeloLista::Asegura(int fila) const
{
    if (!base_ || fila < 0 || fila >= total_) return;
    try {
        for (;;) {
            if (Busca(fila)) return;
            const int leidas = Filas_Leidas();
            const size_t siguiente = Tramo_Tras(fila);
            if (siguiente > 0 && fila < tramos_[siguiente - 1].fin() + TamanoPagina)
                Extiende_Adelante(siguiente - 1);
            else if (siguiente < tramos_.size() && fila >= tramos_[siguiente].inicio - TamanoPagina)
                Extiende_Atras(siguiente);
            else
                Salta(fila);
            if (Filas_Leidas() == leidas) return;   // nothing more to read there: the row stays empty
        }
    } catch (const db::DbError &) {
        // The grid shows what it has; the list's next reading reports the failure.
    }
}

namespace {

// The rowids of up to `cuantas` rows of `filas`, from its start or from its end, with their places.
template <typename Filas>
std::unordered_map<std::string, size_t> Rowids(const Filas &filas, size_t cuantas, bool alFinal)
{
    std::unordered_map<std::string, size_t> lugares;
    const size_t n = std::min(cuantas, filas.size());
    for (size_t i = 0; i < n; ++i) {
        const size_t j = alFinal ? filas.size() - 1 - i : i;
        lugares.emplace(filas[j].claves.back().toString(), j);
    }
    return lugares;
}

} // namespace

void ModeloLista::Extiende_Adelante(size_t t) const
{
    const bool hayDespues = t + 1 < tramos_.size();
    const int hueco = (hayDespues ? tramos_[t + 1].inicio : total_) - tramos_[t].fin();
    // A short way to the next tramo is read whole, and a page past it, so that the two meet.
    const int cuantas = hayDespues && hueco <= 2 * TamanoPagina ? hueco + TamanoPagina : TamanoPagina;
    const db::Params desde = tramos_[t].filas.back().claves;
    std::vector<Fila> filas = Lee(true, &desde, cuantas);
    const int leidas = static_cast<int>(filas.size());
    if (hayDespues) {
        // Where the rows read reach the next tramo's, told by the rowid, the two are one.
        const auto siguientes = Rowids(tramos_[t + 1].filas, 2 * TamanoPagina, false);
        for (size_t i = 0; i < filas.size(); ++i) {
            const auto encontrada = siguientes.find(filas[i].claves.back().toString());
            if (encontrada == siguientes.end()) continue;
            Tramo &siguiente = tramos_[t + 1];
            const int antes = siguiente.inicio + static_cast<int>(encontrada->second);
            // Rows of the next tramo before the one met were deleted meanwhile.
            siguiente.filas.erase(siguiente.filas.begin(), siguiente.filas.begin() + static_cast<long>(encontrada->second));
            for (size_t j = 0; j < i; ++j) tramos_[t].filas.push_back(std::move(filas[j]));
            Une(t, tramos_[t].fin() - antes);
            return;
        }
    }
    for (Fila &f : filas) tramos_[t].filas.push_back(std::move(f));
    if (hayDespues) {
        if (tramos_[t].fin() >= tramos_[t + 1].inicio) {
            // More rows than their places: the rest keep a gap after these until the list is read again.
            Desplaza(t + 1, tramos_[t].fin() + 1 - tramos_[t + 1].inicio);
            Avisa_Desfase();
        }
    } else if (leidas < cuantas ? tramos_[t].fin() != total_ : tramos_[t].fin() > total_) {
        Avisa_Desfase();   // the list ends elsewhere than its count said
    }
}

void ModeloLista::Extiende_Atras(size_t t) const
{
    const bool hayAntes = t > 0;
    const int comienzo = hayAntes ? tramos_[t - 1].fin() : 0;
    const int hueco = tramos_[t].inicio - comienzo;
    const int cuantas = hayAntes && hueco <= 2 * TamanoPagina ? hueco + TamanoPagina : TamanoPagina;
    const db::Params desde = tramos_[t].filas.front().claves;
    std::vector<Fila> filas = Lee(false, &desde, cuantas);
    const int leidas = static_cast<int>(filas.size());
    if (hayAntes) {
        const auto anteriores = Rowids(tramos_[t - 1].filas, 2 * TamanoPagina, true);
        for (size_t i = filas.size(); i-- > 0;) {
            const auto encontrada = anteriores.find(filas[i].claves.back().toString());
            if (encontrada == anteriores.end()) continue;
            Tramo &anterior = tramos_[t - 1];
            // Rows of the previous tramo after the one met were deleted meanwhile.
            anterior.filas.resize(encontrada->second + 1);
            Tramo &tramo = tramos_[t];
            const int viejo = tramo.inicio;
            tramo.filas.insert(tramo.filas.begin(), std::make_move_iterator(filas.begin() + static_cast<long>(i) + 1),
                               std::make_move_iterator(filas.end()));
            const int desfase = anterior.fin() + static_cast<int>(filas.size() - i - 1) - viejo;
            tramo.inicio = anterior.fin();
            Desplaza(t + 1, desfase);
            if (desfase != 0) Avisa_Desfase();
            Une(t - 1, 0);
            return;
        }
    }
    Tramo &tramo = tramos_[t];
    tramo.filas.insert(tramo.filas.begin(), std::make_move_iterator(filas.begin()), std::make_move_iterator(filas.end()));
    tramo.inicio -= leidas;
    if (!hayAntes && leidas < cuantas) {
        if (tramo.inicio != 0) {
            // The list starts elsewhere than its count said: every read row moves with it.
            Desplaza(t, -tramo.inicio);
            Avisa_Desfase();
        }
    } else if (tramo.inicio <= comienzo - (hayAntes ? 0 : 1)) {
        Desplaza(t, comienzo + (hayAntes ? 1 : 0) - tramo.inicio);
        Avisa_Desfase();
    }
}

void ModeloLista::Salta(int fila) const
{
    const size_t t = Tramo_Tras(fila);
    const int comienzo = t > 0 ? tramos_[t - 1].fin() : 0;
    const int final = t < tramos_.size() ? tramos_[t].inicio : total_;
    // Written since the list was read: its count may no longer say where the list ends, nor a map
    // where its rows stand. The place is counted from the list's start, among the rows as they are
    // now, and the owner reads the list again.
    const bool escrita = Escrita_Tras_Lectura();
    if (escrita) {
        Avisa_Desfase();
        mapa_->Vigente(*base_);   // drops a map read before the write
    } else if (Salta_Con_Mapa(fila, t, comienzo, final)) {
        return;
    }
    const int desde = std::clamp(fila - TamanoPagina / 2, comienzo, std::max(comienzo, final - TamanoPagina));
    const int hasta = std::min(final, desde + TamanoPagina);
    // By its place, counted from the nearer end of the list: the tramos around join it by key.
    Tramo nuevo;
    const bool delPrincipio = escrita || desde <= total_ - hasta;
    if (consulta_.enIndice > 0) {
        // A row near that place is found by counting the index's entries alone (the order's
        // leading expressions); the page starts with the first row that shares them, placed by
        // counting, through the index, the rows before it.
        const std::vector<std::string> &k = consulta_.orden;
        std::string orden, campos;
        for (size_t i = 0; i < std::min<size_t>(static_cast<size_t>(consulta_.enIndice), k.size()); ++i) {
            orden += (i ? ", " : "") + k[i] + (delPrincipio ? "" : " DESC");
            campos += ", " + k[i] + " AS " + Alias(i);
        }
        db::Params p = parametros_;
        p.push_back(delPrincipio ? desde : total_ - 1 - desde);
        db::Params claves;
        // Over a list of one table the rows skipped are counted in its index alone. A list counted
        // from a union of sources selects the expressions it orders by too: only so are the
        // sources' rows merged from their indexes instead of all sorted together.
        const std::string seleccion = k.back() + " AS vk_clave" + (consulta_.origenCuenta.empty() ? "" : campos);
        const db::Value clave = base_->scalar(
            "SELECT " + seleccion + " " + Origen_Indice() + " ORDER BY " + orden + " LIMIT 1 OFFSET ?", p);
        if (!clave.isNull())
            for (Fila &f : Lee_Donde(" AND " + k.back() + " = ?", {clave}, true, 1, 0)) claves = f.claves;
        if (claves.empty()) return Avisa_Desfase();
        // Counted from the nearer end: the rows before the first that shares them, or those from it on.
        const long long contadas = Cuenta_Pasos(Pasos(claves, !delPrincipio, false), -1, 0);
        const long long antes = delPrincipio ? contadas : total_ - contadas;
        if (antes < comienzo || antes >= final) {
            // Rows alike in what the index holds stretch back into the rows read: read on from them.
            if (t > 0) Extiende_Adelante(t - 1);
            return;
        }
        for (const auto &[condicion, enlaces] : Pasos(claves, true, false)) {
            const int faltan = std::min(final, static_cast<int>(antes) + TamanoPagina) - static_cast<int>(antes) -
                               static_cast<int>(nuevo.filas.size());
            if (faltan <= 0) break;
            for (Fila &f : Lee_Donde(condicion, enlaces, true, faltan, 0)) nuevo.filas.push_back(std::move(f));
        }
        nuevo.inicio = static_cast<int>(antes);
        if (nuevo.filas.empty()) return Avisa_Desfase();
        tramos_.insert(tramos_.begin() + static_cast<long>(t), std::move(nuevo));
        return;
    } else if (delPrincipio) {
        nuevo.filas = Lee(true, nullptr, hasta - desde, desde);
        nuevo.inicio = desde;
    } else {
        nuevo.filas = Lee(false, nullptr, hasta - desde, total_ - hasta);
        nuevo.inicio = hasta - static_cast<int>(nuevo.filas.size());
    }
    if (static_cast<int>(nuevo.filas.size()) < hasta - desde) Avisa_Desfase();
    if (nuevo.filas.empty()) return;
    tramos_.insert(tramos_.begin() + static_cast<long>(t), std::move(nuevo));
}

// ---------------------------------------------------------------------------------------------
// The list's map

void ModeloLista::Pide_Mapa(db::WriteStamp sello) const
{
    // A short list is walked from its nearer end in about what a page costs.
    if (!base_ || total_ < 4 * MapaLista::Paso) return mapa_->Olvida();
    // The order's expressions alone, in the list's order: every mark is a row's place and keys.
    const std::vector<std::string> &k = consulta_.orden;
    std::string claves, orden;
    for (size_t i = 0; i < k.size(); ++i) {
        claves += (i ? ", " : "") + k[i] + " AS " + Alias(i);
        orden += (i ? ", " : "") + k[i];
    }
    const std::string sql = "SELECT " + claves + " " + consulta_.Origen_Cuenta() + " ORDER BY " + orden;
    // Read by the groups the index holds, where the list gives their source: sorting every row by
    // the expressions the index does not hold costs several times what counting the groups
    // through it does. (Over a union of sources, grouping would sort all their rows together.)
    MapaLista::Grupos grupos;
    const size_t enIndice = static_cast<size_t>(std::max(consulta_.enIndice, 0));
    if (!consulta_.origenGrupos.empty() && enIndice > 0 && enIndice < k.size()) {
        std::string indexadas, mismas;
        for (size_t i = 0; i < enIndice; ++i) {
            indexadas += (i ? ", " : "") + k[i];
            mismas += " AND " + k[i] + " IS ?";
        }
        grupos.cuenta = "SELECT " + indexadas + ", count(*) " + consulta_.origenGrupos + " GROUP BY " + indexadas +
                        " ORDER BY " + indexadas;
        grupos.dentro = "SELECT " + claves + " " + consulta_.Origen_Cuenta() + mismas + " ORDER BY " + orden +
                        " LIMIT ? OFFSET ?";
        grupos.vale = consulta_.gruposValen;
    }
    mapa_->Lee(*base_, sql, parametros_, sello, grupos);
}

const std::vector<MapaLista::Marca> &ModeloLista::Marcas() const
{
    static const std::vector<MapaLista::Marca> ninguna;
    if (!base_) return ninguna;
    const std::vector<MapaLista::Marca> &marcas = mapa_->Vigente(*base_);
    // A map dropped because something was written since is read again for the list as it is now.
    if (!mapa_->Pedido()) Pide_Mapa(base_->writeStamp());
    // A map that found other rows than the list's count places nothing: the walk from the
    // nearer end tells how the count no longer holds.
    if (marcas.empty() || mapa_->Filas() != total_) return ninguna;
    return marcas;
}

bool ModeloLista::Salta_Con_Mapa(int fila, size_t t, int comienzo, int final) const
{
    const std::vector<MapaLista::Marca> &marcas = Marcas();
    if (marcas.empty()) return false;
    const auto siguiente = std::lower_bound(marcas.begin(), marcas.end(), fila,
                                            [](const MapaLista::Marca &m, int f) { return m.posicion < f; });
    const MapaLista::Marca *marca = nullptr;
    if (siguiente != marcas.end()) marca = &*siguiente;
    if (siguiente != marcas.begin() && (!marca || fila - std::prev(siguiente)->posicion < marca->posicion - fila))
        marca = &*std::prev(siguiente);
    // Near an end of the list the walk from that end costs no more.
    if (std::abs(marca->posicion - fila) >= std::min(fila, total_ - 1 - fila)) return false;

    const int a = marca->posicion;
    int desde = std::clamp(fila - TamanoPagina / 2, comienzo, std::max(comienzo, final - TamanoPagina));
    int hasta = std::min(final, desde + TamanoPagina);
    // The page starts at the mark or ends before it: read on from the mark either way.
    if (desde < a && a < hasta) {
        if (fila >= a) {
            desde = a;
            hasta = std::min(final, a + TamanoPagina);
        } else {
            hasta = a;
            desde = std::max(comienzo, a - TamanoPagina);
        }
    }
    const int cuantas = hasta - desde;
    Tramo nuevo{desde, {}};
    if (desde >= a) {
        if (desde == a) {
            db::Params enlaces;
            const std::string esta = La_Fila(marca->claves, enlaces);
            nuevo.filas = Lee_Donde(esta, enlaces, true, 1, 0);
        }
        for (Fila &f : Lee(true, &marca->claves, cuantas - static_cast<int>(nuevo.filas.size()), std::max(0, desde - a - 1)))
            nuevo.filas.push_back(std::move(f));
    } else {
        nuevo.filas = Lee(false, &marca->claves, cuantas, a - hasta);
        nuevo.inicio = hasta - static_cast<int>(nuevo.filas.size());
    }
    // The map held for the file as it is: fewer rows than it placed there mean the list changed.
    if (static_cast<int>(nuevo.filas.size()) < cuantas) Avisa_Desfase();
    if (!nuevo.filas.empty()) tramos_.insert(tramos_.begin() + static_cast<long>(t), std::move(nuevo));
    ++usosMapa_;
    return true;
}

std::optional<int> ModeloLista::Posicion_Con_Mapa(const db::Params &valores) const
{
    const std::vector<MapaLista::Marca> &marcas = Marcas();
    if (marcas.empty()) return std::nullopt;
    const std::string clave = valores.back().toString();
    auto esLaFila = [&clave](const db::Params &claves) { return claves.back().toString() == clave; };
    // Whether the row is the mark's or comes after it, as the database orders them.
    auto desdeMarca = [&](const MapaLista::Marca &m) {
        if (esLaFila(m.claves)) return true;
        db::Params p = parametros_;
        const std::string esta = La_Fila(valores, p);
        const std::string tras = Despues(m.claves, true, p);
        return !base_->scalar("SELECT 1 " + consulta_.Origen_Cuenta() + esta + " AND " + tras, p).isNull();
    };
    // The marks at or before the row: a binary search over them.
    size_t antes = 0, tras = marcas.size();
    while (antes < tras) {
        const size_t medio = antes + (tras - antes) / 2;
        if (desdeMarca(marcas[medio])) antes = medio + 1;
        else tras = medio;
    }
    const MapaLista::Marca *marca = antes > 0 ? &marcas[antes - 1] : nullptr;
    if (marca && esLaFila(marca->claves)) {
        ++usosMapa_;
        return marca->posicion;
    }
    // The row is among those between that mark (or the list's start) and the next one.
    const int desde = marca ? marca->posicion : -1;
    const int hasta = antes < marcas.size() ? marcas[antes].posicion : total_;
    const std::vector<Fila> filas = Lee(true, marca ? &marca->claves : nullptr, hasta - desde - 1, 0, true);
    ++usosMapa_;
    for (size_t i = 0; i < filas.size(); ++i)
        if (esLaFila(filas[i].claves)) return desde + 1 + static_cast<int>(i);
    return std::nullopt;   // not where the map puts it: counted from the nearer end instead
}

void ModeloLista::Une(size_t t, int desfase) const
{
    Tramo &a = tramos_[t];
    for (Fila &f : tramos_[t + 1].filas) a.filas.push_back(std::move(f));
    tramos_.erase(tramos_.begin() + static_cast<long>(t) + 1);
    if (desfase != 0) {
        Desplaza(t + 1, desfase);
        Avisa_Desfase();
    }
}

void ModeloLista::Desplaza(size_t desde, int cuanto) const
{
    for (size_t i = desde; i < tramos_.size(); ++i) tramos_[i].inicio += cuanto;
}

void ModeloLista::Avisa_Desfase() const
{
    if (avisado_) return;
    avisado_ = true;
    QMetaObject::invokeMethod(const_cast<ModeloLista *>(this), &ModeloLista::Desfasada, Qt::QueuedConnection);
}

// ---------------------------------------------------------------------------------------------
// Rows and keys

QString ModeloLista::Texto(int fila, int columna) const
{
    if (columna < 0 || columna >= static_cast<int>(columnas_.size())) return {};
    Asegura(fila);
    const Fila *f = Busca(fila);
    return f ? f->textos[columna] : QString();
}

db::Value ModeloLista::Clave(int fila) const
{
    Asegura(fila);
    const Fila *f = Busca(fila);
    return f ? f->claves.back() : db::Value();
}

std::optional<int> ModeloLista::Posicion_Leida(const db::Value &clave) const
{
    const std::string buscada = clave.toString();
    for (const Tramo &t : tramos_)
        for (size_t i = 0; i < t.filas.size(); ++i)
            if (t.filas[i].claves.back().toString() == buscada) return t.inicio + static_cast<int>(i);
    return std::nullopt;
}

std::optional<int> ModeloLista::Posicion(const db::Value &clave) const
{
    if (!base_ || clave.isNull()) return std::nullopt;
    if (const std::optional<int> leida = Posicion_Leida(clave)) return leida;
    const std::vector<std::string> &k = consulta_.orden;
    std::string sql = "SELECT ";
    for (size_t i = 0; i < k.size(); ++i) sql += (i ? ", " : "") + k[i] + " AS " + Alias(i);
    db::Params p = parametros_;
    p.push_back(clave);
    db::Recordset rs = base_->openRecordset(sql + " " + consulta_.origen + " AND " + k.back() + " = ?",
                                            db::RecordsetType::Snapshot, p);
    if (rs.eof()) return std::nullopt;
    db::Params valores;
    for (size_t i = 0; i < k.size(); ++i) valores.push_back(rs.field(Alias(i)));
    // Written since the list was read: only the rows before it tell its place in the list as it is
    // now (the count says nothing of where the list ends), and the owner reads the list again.
    const bool escrita = Escrita_Tras_Lectura();
    if (escrita) Avisa_Desfase();
    else if (const std::optional<int> cerca = Posicion_Con_Mapa(valores)) return cerca;
    // The rows on its nearer side, counted a step at a time through the index: a row near the
    // list's end (the one just saved after Ctrl+End) costs as little as one near its start.
    const long long mitad = total_ / 2 + 1;
    const long long despues = escrita ? mitad : Cuenta_Pasos(Pasos(valores, true, true, true), mitad, 1);
    const long long posicion = despues < mitad ? static_cast<long long>(total_) - 1 - despues
                                               : Cuenta_Pasos(Pasos(valores, false, true, true), -1, 1);
    // Rows written since the count may have moved it past either end the grid knows of.
    return static_cast<int>(std::clamp<long long>(posicion, 0, std::max(total_ - 1, 0)));
}

QStringList ModeloLista::Textos(int fila) const
{
    Asegura(fila);
    const Fila *f = Busca(fila);
    return f ? f->textos : QStringList();
}

std::optional<QStringList> ModeloLista::Textos_Guardados(const db::Value &clave) const
{
    if (!base_ || clave.isNull()) return std::nullopt;
    std::vector<Fila> filas = Lee_Donde(" AND " + consulta_.orden.back() + " = ?", {clave}, true, 1, 0);
    if (filas.empty()) return std::nullopt;
    return std::move(filas.front().textos);
}

int ModeloLista::Filas_Leidas() const
{
    size_t leidas = 0;
    for (const Tramo &t : tramos_) leidas += t.filas.size();
    return static_cast<int>(leidas);
}

int ModeloLista::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : total_; }
