// Pages are sought by the order's own expressions, so the database compares them with the
// collations the list is sorted by and its indexes hold: the model never compares texts itself.
#include "ModeloLista.h"

#include "Recordset.h"

#include <QMetaObject>

#include <algorithm>
#include <unordered_set>

namespace {

std::string Alias(size_t i) { return "vk_orden" + std::to_string(i); }

} // namespace

ModeloLista::ModeloLista(std::vector<ColumnaConsulta> columnas, QObject *parent)
    : ModeloColumnas(std::move(columnas), parent)
{
}

// ---------------------------------------------------------------------------------------------
// Reading

std::string ModeloLista::Despues(const db::Params &valores, bool adelante, db::Params &enlaces) const
{
    const std::vector<std::string> &k = consulta_.orden;
    std::string condicion;
    // Through the index: the leading expressions at or past the row's. A Null sorts first, so it
    // bounds nothing going forward and may lie anywhere behind.
    const size_t indice = std::min<size_t>(static_cast<size_t>(consulta_.enIndice), k.size());
    if (adelante && indice > 0 &&
        std::none_of(valores.begin(), valores.begin() + static_cast<long>(indice), [](const db::Value &v) { return v.isNull(); })) {
        std::string izquierda, derecha;
        for (size_t i = 0; i < indice; ++i) {
            izquierda += (i ? ", " : "") + k[i];
            derecha += i ? ", ?" : "?";
            enlaces.push_back(valores[i]);
        }
        condicion = "(" + izquierda + ") >= (" + derecha + ") AND ";
    }
    // Then exactly: equal on the first i expressions and past the row's on the next one.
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
    return condicion + (alguna.empty() ? "0" : "(" + alguna + ")");
}

std::vector<ModeloLista::Fila> ModeloLista::Lee(bool adelante, const db::Params *desde, const db::Params *hasta,
                                                int cuantas, int salto) const
{
    const std::vector<std::string> &k = consulta_.orden;
    std::string sql = "SELECT " + consulta_.campos;
    for (size_t i = 0; i < k.size(); ++i) sql += ", " + k[i] + " AS " + Alias(i);
    sql += " " + consulta_.origen;
    db::Params p = parametros_;
    if (desde) sql += " AND " + Despues(*desde, adelante, p);
    if (hasta) sql += " AND " + Despues(*hasta, !adelante, p);
    sql += " ORDER BY ";
    for (size_t i = 0; i < k.size(); ++i) sql += (i ? ", " : "") + k[i] + (adelante ? "" : " DESC");
    if (cuantas >= 0) {
        sql += " LIMIT ? OFFSET ?";
        p.push_back(cuantas);
        p.push_back(salto);
    }
    db::Recordset rs = base_->openRecordset(sql, db::RecordsetType::Snapshot, p);
    const std::vector<int> origen = Origen_Columnas(rs, columnas_);
    std::vector<int> claves;
    for (size_t i = 0; i < k.size(); ++i) claves.push_back(rs.fieldIndex(Alias(i)));
    std::vector<Fila> filas;
    for (; !rs.eof(); rs.moveNext()) {
        Fila f{Textos_Fila(rs, columnas_, origen), {}};
        for (int c : claves) f.claves.push_back(rs.field(c));
        filas.push_back(std::move(f));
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
    beginResetModel();
    tramos_.clear();
    total_ = 0;
    cuenta_leida_ = 0;
    avisado_ = false;
    try {
        const long cuenta = cuenta_ ? cuenta_()
                                    : static_cast<long>(base_->scalar("SELECT count(*) " + consulta_.origen, parametros_).toInt());
        cuenta_leida_ = cuenta;
        std::vector<Fila> primeras = Lee(true, nullptr, nullptr, TamanoPagina);
        const int leidas = static_cast<int>(primeras.size());
        // A short first page is the whole list, whatever the count said a moment before.
        total_ = leidas < TamanoPagina ? leidas : std::max<int>(static_cast<int>(cuenta), leidas);
        if (leidas > 0) tramos_.push_back({0, std::move(primeras)});
    } catch (...) {
        tramos_.clear();
        total_ = 0;
        endResetModel();
        throw;
    }
    endResetModel();
}

// ---------------------------------------------------------------------------------------------
// Pages on demand

const ModeloLista::Fila *ModeloLista::Busca(int fila) const
{
    auto t = std::upper_bound(tramos_.begin(), tramos_.end(), fila,
                              [](int f, const Tramo &tramo) { return f < tramo.inicio; });
    if (t == tramos_.begin()) return nullptr;
    --t;
    if (fila >= t->fin()) return nullptr;
    return &t->filas[static_cast<size_t>(fila - t->inicio)];
}

void ModeloLista::Asegura(int fila) const
{
    if (!base_ || fila < 0 || fila >= total_) return;
    try {
        for (;;) {
            if (Busca(fila)) return;
            const int leidas = Filas_Leidas();
            const size_t siguiente = static_cast<size_t>(
                std::upper_bound(tramos_.begin(), tramos_.end(), fila,
                                 [](int f, const Tramo &tramo) { return f < tramo.inicio; }) -
                tramos_.begin());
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

void ModeloLista::Extiende_Adelante(size_t t) const
{
    const bool hayDespues = t + 1 < tramos_.size();
    const int hueco = (hayDespues ? tramos_[t + 1].inicio : total_) - tramos_[t].fin();
    const db::Params desde = tramos_[t].filas.back().claves;
    const db::Params *hasta = hayDespues ? &tramos_[t + 1].filas.front().claves : nullptr;
    // A short way to the next tramo is read whole, so the two join.
    const bool entero = hayDespues && hueco <= 2 * TamanoPagina;
    std::vector<Fila> filas = Lee(true, &desde, hasta, entero ? -1 : TamanoPagina);
    const int leidas = static_cast<int>(filas.size());
    for (Fila &f : filas) tramos_[t].filas.push_back(std::move(f));
    if (entero || leidas < TamanoPagina) {
        if (hayDespues) Une(t, leidas - hueco);
        else if (tramos_[t].fin() != total_) Avisa_Desfase();   // the list ends before its count
    } else if (hayDespues ? tramos_[t].fin() >= tramos_[t + 1].inicio : tramos_[t].fin() > total_) {
        // More rows than their places: the rest keep a gap after these until the list is read again.
        if (hayDespues) Desplaza(t + 1, tramos_[t].fin() + 1 - tramos_[t + 1].inicio);
        Avisa_Desfase();
    }
}

void ModeloLista::Extiende_Atras(size_t t) const
{
    const bool hayAntes = t > 0;
    const int comienzo = hayAntes ? tramos_[t - 1].fin() : 0;
    const int hueco = tramos_[t].inicio - comienzo;
    const db::Params desde = tramos_[t].filas.front().claves;
    const db::Params *hasta = hayAntes ? &tramos_[t - 1].filas.back().claves : nullptr;
    const bool entero = hayAntes && hueco <= 2 * TamanoPagina;
    std::vector<Fila> filas = Lee(false, &desde, hasta, entero ? -1 : TamanoPagina);
    const int leidas = static_cast<int>(filas.size());
    Tramo &tramo = tramos_[t];
    tramo.filas.insert(tramo.filas.begin(), std::make_move_iterator(filas.begin()), std::make_move_iterator(filas.end()));
    tramo.inicio -= leidas;
    if (entero || leidas < TamanoPagina) {
        if (hayAntes) {
            tramo.inicio = comienzo;
            Desplaza(t + 1, leidas - hueco);
            if (leidas != hueco) Avisa_Desfase();
            Une(t - 1, 0);
        } else if (tramo.inicio != 0) {
            // The list starts elsewhere than its count said: every read row moves with it.
            Desplaza(t, -tramo.inicio);
            Avisa_Desfase();
        }
    } else if (tramo.inicio <= comienzo) {
        Desplaza(t, comienzo + 1 - tramo.inicio);
        Avisa_Desfase();
    }
}

void ModeloLista::Salta(int fila) const
{
    const size_t t = static_cast<size_t>(
        std::upper_bound(tramos_.begin(), tramos_.end(), fila, [](int f, const Tramo &tramo) { return f < tramo.inicio; }) -
        tramos_.begin());
    const int comienzo = t > 0 ? tramos_[t - 1].fin() : 0;
    const int final = t < tramos_.size() ? tramos_[t].inicio : total_;
    const int desde = std::clamp(fila - TamanoPagina / 2, comienzo, std::max(comienzo, final - TamanoPagina));
    const int hasta = std::min(final, desde + TamanoPagina);
    // From the nearer of the two rows (or ends) around the place, counting the rows in between.
    Tramo nuevo;
    if (desde - comienzo <= final - hasta) {
        nuevo.filas = Lee(true, t > 0 ? &tramos_[t - 1].filas.back().claves : nullptr, nullptr, hasta - desde,
                          desde - comienzo);
        nuevo.inicio = desde;
    } else {
        nuevo.filas = Lee(false, t < tramos_.size() ? &tramos_[t].filas.front().claves : nullptr, nullptr,
                          hasta - desde, final - hasta);
        nuevo.inicio = hasta - static_cast<int>(nuevo.filas.size());
    }
    if (static_cast<int>(nuevo.filas.size()) < hasta - desde) Avisa_Desfase();
    if (nuevo.filas.empty()) return;
    tramos_.insert(tramos_.begin() + static_cast<long>(t), std::move(nuevo));
}

void ModeloLista::Une(size_t t, int desfase) const
{
    Tramo &a = tramos_[t];
    Tramo &b = tramos_[t + 1];
    // A tramo placed by a jump may begin with rows its neighbour has read since others wrote.
    std::unordered_set<std::string> vistas;
    const size_t mira = std::min(a.filas.size(), static_cast<size_t>(2 * TamanoPagina));
    for (size_t i = a.filas.size() - mira; i < a.filas.size(); ++i) vistas.insert(a.filas[i].claves.back().toString());
    int repetidas = 0;
    for (Fila &f : b.filas) {
        if (vistas.count(f.claves.back().toString())) {
            ++repetidas;
            continue;
        }
        a.filas.push_back(std::move(f));
    }
    tramos_.erase(tramos_.begin() + static_cast<long>(t) + 1);
    desfase -= repetidas;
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

std::optional<int> ModeloLista::Posicion(const db::Value &clave) const
{
    if (!base_ || clave.isNull()) return std::nullopt;
    for (const Tramo &t : tramos_)
        for (size_t i = 0; i < t.filas.size(); ++i)
            if (t.filas[i].claves.back().toString() == clave.toString()) return t.inicio + static_cast<int>(i);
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
    db::Params enlaces = parametros_;
    const std::string antes = Despues(valores, false, enlaces);
    const int posicion =
        static_cast<int>(base_->scalar("SELECT count(*) " + consulta_.origen + " AND " + antes, enlaces).toInt());
    // Rows written since the count may have moved it past the end the grid knows of.
    return std::min(posicion, std::max(total_ - 1, 0));
}

int ModeloLista::Filas_Leidas() const
{
    size_t leidas = 0;
    for (const Tramo &t : tramos_) leidas += t.filas.size();
    return static_cast<int>(leidas);
}

int ModeloLista::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : total_; }
