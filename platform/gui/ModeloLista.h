// The grid model of a list window: as many rows as the list counts, each page read from where
// its neighbour ends in the list's order.
#pragma once

#include "MapaLista.h"
#include "ModeloConsulta.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A list's query in pieces, so that it can be counted and read a page at a time after or before
// a row already read.
struct ConsultaLista {
    std::string campos;   // the select list
    // "FROM ... WHERE ..." with "?" for the list's parameters, and nothing after the condition.
    std::string origen;
    // The order's expressions as ORDER BY takes them (a collation written with its expression);
    // the last one tells every row apart (the table's rowid), so "after this row" is exact.
    std::vector<std::string> orden;
    // How many of the first expressions an index holds in that order right after the list's fixed
    // columns: a page's start is sought through it rather than by reading the rows before it.
    int enIndice = 0;
    // The same rows' "FROM ... WHERE ..." with the same parameters where counting them costs less
    // (fewer columns, nothing read per row that the order does not need); empty: `origen`.
    std::string origenCuenta = {};
    const std::string &Origen_Cuenta() const { return origenCuenta.empty() ? origen : origenCuenta; }
    // Where the list's map counts the rows alike in the indexed expressions, through the index
    // alone: the same rows without what orders only rows alike in them (a join that adds no row
    // to the list); empty: the map reads every row in the list's order. A map whose count is not
    // the list's places nothing.
    std::string origenGrupos = {};
    // A query without parameters answering whether `origenGrupos` holds the list's rows now (the
    // join it leaves out adds none); empty: it always does.
    std::string gruposValen = {};
};

// rowCount() is the list's count when it was read, so the scroll bar and Ctrl+End reach every
// row; a row's page is read when a view first asks for it. Each page continues the rows next to
// it by their order keys, never by a position, so rows that other programs add or delete meanwhile
// shift nothing: every row is listed once. Only a jump far from anything read seeks its place by
// position: from the nearest row of the list's map (MapaLista) once a long list has one that still
// holds, else from the nearer end. When a page shows that the count no longer holds, or a jump finds
// the database written since the list was read (its count, and so every place counted from the
// list's end, may then be wrong: such a jump counts from the list's start), Desfasada() is raised
// (queued), so that the owner reads the list again. No statement stays open between pages.
class ModeloLista : public ModeloColumnas {
    Q_OBJECT
public:
    struct Fila {
        QStringList textos;
        db::Params claves;   // the values of the order's expressions
    };
    // A list's count and first page as a reading gives them.
    struct Inicio {
        long cuenta = 0;
        std::vector<Fila> filas;
    };

    explicit ModeloLista(std::vector<ColumnaConsulta> columnas, QObject *parent = nullptr);
    ~ModeloLista() override;

    // Counts a list (with `cuenta` when given, else its own query) and reads its first page, on
    // any connection: a thread of its own may read it on its own connection, for Muestra.
    // Touches nothing of a model. Throws db::DbError.
    static Inicio Lee_Inicio(db::Database &base, const std::vector<ColumnaConsulta> &columnas,
                             const ConsultaLista &consulta, const db::Params &parametros,
                             const std::function<long(db::Database &)> &cuenta = {});
    // Sets the query and its parameters with a count and first page read elsewhere (Lee_Inicio
    // with this model's columns), without reading anything; later pages come from `base`.
    // `sello` is `base`'s write stamp from before that reading began (by default, now).
    void Muestra(db::Database *base, ConsultaLista consulta, db::Params parametros, Inicio inicio,
                 std::optional<db::WriteStamp> sello = std::nullopt);
    // The grid's columns, for Lee_Inicio.
    const std::vector<ColumnaConsulta> &Columnas() const { return columnas_; }

    // A list's first page alone, on any connection, as Lee_Inicio reads it. Throws db::DbError.
    static std::vector<Fila> Lee_Pagina(db::Database &base, const std::vector<ColumnaConsulta> &columnas,
                                        const ConsultaLista &consulta, const db::Params &parametros);
    // Sets the query with its first page read elsewhere (Lee_Pagina) before the list is counted:
    // a page that is not full is the whole list; after a full one the model has the rows read so
    // far and more to fetch (canFetchMore), a page at a time, until Pon_Cuenta or the list's end.
    // `sello` as for Muestra.
    void Muestra_Pagina(db::Database *base, ConsultaLista consulta, db::Params parametros, std::vector<Fila> pagina,
                        std::optional<db::WriteStamp> sello = std::nullopt);
    // The list's count, read elsewhere after Muestra_Pagina: every counted row becomes reachable.
    // Nothing changes when the list's end was read first, or a count was given already.
    void Pon_Cuenta(long cuenta);
    // The list's count is known: rowCount() is the whole list.
    bool Cuenta_Conocida() const { return !sinCuenta_; }
    // A list's last page alone (at most TamanoPagina rows, in the list's order), on any connection:
    // read with its count, the list's end is at hand without a jump. Throws db::DbError.
    static std::vector<Fila> Lee_Final(db::Database &base, const std::vector<ColumnaConsulta> &columnas,
                                       const ConsultaLista &consulta, const db::Params &parametros);
    // The list's last rows (Lee_Final, read with the count the model shows) placed at its end, so
    // that Ctrl+End and a jump there read nothing. Nothing changes before the list is counted, nor
    // when they would reach the rows read from its start (reading on from those reaches them).
    void Pon_Final(std::vector<Fila> filas);
    // The row has been read: showing it costs nothing.
    bool Leida(int fila) const { return Busca(fila) != nullptr; }
    bool canFetchMore(const QModelIndex &parent = {}) const override;
    void fetchMore(const QModelIndex &parent = {}) override;

    // Sets the query and its parameters, counts the list and reads its first page.
    // Throws db::DbError when the query fails; the model is then empty.
    void Consulta(db::Database *base, ConsultaLista consulta, db::Params parametros = {});
    // Counts and reads the list again from its first page. Throws db::DbError.
    void Refresca();
    // Where the list's count comes from when the owner counts the same rows anyway (one count
    // instead of two); by default the model counts its own query.
    void Cuenta_Con(std::function<long()> cuenta) { cuenta_ = std::move(cuenta); }
    // The count of the last reading.
    long Cuenta() const { return cuenta_leida_; }
    // Something has been written to the database (by another program, or through `base`) since the
    // list shown was read: its rows and count may no longer be the list's. Throws db::DbError.
    bool Escrita_Tras_Lectura() const;

    // The text of a cell, reading its page when needed; empty outside the list.
    QString Texto(int fila, int columna) const override;

    // The row's own key (the order's last expression), Null outside the list.
    db::Value Clave(int fila) const;
    // Where the row with that key stands in the list now; nothing when it is no longer listed.
    // Throws db::DbError.
    std::optional<int> Posicion(const db::Value &clave) const;
    // The cells' texts of row `fila` as the grid shows them; empty outside the list.
    QStringList Textos(int fila) const;
    // The cells' texts of the row with that key as the list holds it now, read afresh; nothing
    // when the list no longer holds it. Throws db::DbError.
    std::optional<QStringList> Textos_Guardados(const db::Value &clave) const;

    // How many rows have been read so far.
    int Filas_Leidas() const;
    // The list's map, read away from the window after each reading of a long list.
    const MapaLista &Mapa() const { return *mapa_; }
    // Jumps and places the map has served so far.
    int Usos_Mapa() const { return usosMapa_; }

    int rowCount(const QModelIndex &parent = {}) const override;

signals:
    // Rows were added or deleted since the count: the list should be read again.
    void Desfasada();

private:
    // Rows read one after another, from list position `inicio`.
    struct Tramo {
        int inicio = 0;
        std::vector<Fila> filas;
        int fin() const { return inicio + static_cast<int>(filas.size()); }
    };

    // Rows in the list's order (`adelante`) or against it, after the row keyed `desde` as that
    // direction goes (or from the list's end), skipping `salto` rows; at most `cuantas`. Returned
    // in the list's order.
    // `soloClaves`: the rows' keys alone, without their cells' texts.
    std::vector<Fila> Lee(bool adelante, const db::Params *desde, int cuantas, int salto = 0,
                          bool soloClaves = false) const;
    // The conditions (each " AND ..." with its values) that give, one after another, the rows past
    // the row keyed `v` in that direction, each sought through the list's index. Not `exacto`:
    // the rows that share v's expressions the index holds count as after it (going forward they
    // are included, going back they are not). `apartados` (with `exacto`): the rows that share
    // every indexed expression with v come in a step of their own, the first, and only that step
    // reads expressions the index does not hold, so that the rest are counted through it alone
    // (reading rows, the steps as they stand read faster).
    std::vector<std::pair<std::string, db::Params>> Pasos(const db::Params &v, bool adelante, bool exacto,
                                                          bool apartados = false) const;
    // How many rows the steps `pasos` give together, each step counted through the index; with
    // `hasta`, counting stops there (the answer is then `hasta`: at least that many).
    // From step `porIndice` on, the steps read only the expressions the index holds (all of them
    // without `exacto`, all but the first with `apartados`): they are counted from Origen_Indice().
    long long Cuenta_Pasos(const std::vector<std::pair<std::string, db::Params>> &pasos, long long hasta = -1,
                           size_t porIndice = SIZE_MAX) const;
    // Where rows are counted by the expressions the index holds alone: the list's groups' source
    // while it holds the list's rows, else Origen_Cuenta().
    const std::string &Origen_Indice() const;
    // One query of the list's rows with `condicion` (and its values) added, in that direction.
    std::vector<Fila> Lee_Donde(const std::string &condicion, const db::Params &enlaces, bool adelante, int cuantas,
                                int salto, bool soloClaves = false) const;
    // The condition (" AND ...") that selects the row whose order keys are `valores` alone, with
    // its values added to `enlaces`.
    std::string La_Fila(const db::Params &valores, db::Params &enlaces) const;
    // The condition "comes after `valores` in the list's order" (or before it, !adelante), with
    // its values added to `enlaces`; exact, but no index seeks it alone.
    std::string Despues(const db::Params &valores, bool adelante, db::Params &enlaces) const;

    // The model shows a count and first page: every other page is read again on demand. While
    // `sinCuenta`, a full first page's rows are all the model has until it is counted.
    void Pon_Inicio(Inicio inicio, bool sinCuenta = false);
    // The stamp of the list's reading: `sello`, or base_'s now; false when it cannot be read.
    bool Toma_Sello(const std::optional<db::WriteStamp> &sello);
    void Asegura(int fila) const;
    void Extiende_Adelante(size_t t) const;
    void Extiende_Atras(size_t t) const;
    void Salta(int fila) const;
    // Asks for the map of a list long enough to want one; `sello` is the database's stamp from
    // before the list was read.
    void Pide_Mapa(db::WriteStamp sello) const;
    // The map's marks when they hold for the list as counted; empty otherwise.
    const std::vector<MapaLista::Marca> &Marcas() const;
    // A jump from the map's nearest mark to row `fila`, in the gap [comienzo, final) before tramo
    // t; false when no map holds or an end of the list is nearer than any mark.
    bool Salta_Con_Mapa(int fila, size_t t, int comienzo, int final) const;
    // The place of the row whose order keys are `valores`, counted from the map's nearest mark
    // before it; nothing when no map holds.
    std::optional<int> Posicion_Con_Mapa(const db::Params &valores) const;
    // Joins tramo t with the next one, which follows it directly now; `desfase` is how far that
    // one's rows moved, which the later tramos follow and which raises Desfasada.
    void Une(size_t t, int desfase) const;
    void Desplaza(size_t desde, int cuanto) const;
    void Avisa_Desfase() const;
    // The first tramo that starts after row `fila`; tramos_.size() when none does.
    size_t Tramo_Tras(int fila) const;
    const Fila *Busca(int fila) const;
    // Where the row with that key stands among the rows read; nothing when none read has it.
    std::optional<int> Posicion_Leida(const db::Value &clave) const;

    db::Database *base_ = nullptr;
    ConsultaLista consulta_;
    db::Params parametros_;
    db::WriteStamp sello_;   // base_'s write stamp from before the list shown was read
    std::function<long()> cuenta_;
    long cuenta_leida_ = 0;
    int total_ = 0;
    mutable std::vector<Tramo> tramos_;   // in list order, apart from one another
    mutable bool avisado_ = false;
    bool sinCuenta_ = false;   // shown before it was counted: the rows read are the list so far
    bool ocupado_ = false;     // rows are being taken in: no more are fetched meanwhile
    std::unique_ptr<MapaLista> mapa_;
    mutable int usosMapa_ = 0;
};
