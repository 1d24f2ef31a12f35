// The map of a long list: the order keys of every K-th row, read in one pass away from the window,
// so that a jump into the list starts from the nearest mapped row instead of walking from an end.
#pragma once

#include "Database.h"

#include <memory>
#include <string>
#include <vector>

class LecturaAparte;

// A map holds only while nothing has been written to the database since it was asked for: it is
// read on a connection of its own, and the connection that uses it tells by its write stamp
// whether the file still is as the map saw it. A map that no longer holds is dropped, never used.
class MapaLista {
public:
    // A mapped row: its place in the list (from 0) and the values of the list's order keys.
    struct Marca {
        int posicion = 0;
        db::Params claves;
    };
    // Rows from one mark to the next; a jump walks at most half of them.
    static int Paso;
    // A list ordered first by expressions an index holds is mapped by its groups of rows alike in
    // them: `cuenta` gives one row per group in the list's order, those expressions' values and
    // then the group's rows, counted through the index alone; `dentro` gives one group's rows in
    // the list's order, their order keys, with the list's parameters, then the group's values,
    // then LIMIT and OFFSET. Only the groups that hold a mark are then read and sorted whole.
    // `vale`, when given, is asked first (without parameters): a false answer means the groups'
    // source may hold other rows than the list's, and the map is then read row by row.
    struct Grupos {
        std::string cuenta;
        std::string dentro;
        std::string vale;
        bool operator==(const Grupos &) const = default;
    };

    MapaLista();
    ~MapaLista();
    MapaLista(const MapaLista &) = delete;
    MapaLista &operator=(const MapaLista &) = delete;

    // Maps the rows of `sql` (ordered, its columns the order keys) with `parametros`, on a
    // connection of its own to the file of `base`. `sello` is `base`'s stamp from before the
    // list this map serves was read. With `grupos`, the map is read by groups (the same rows and
    // order as `sql`'s; the map counts the rows the groups hold). The same query asked again while the file is unchanged keeps
    // the map (or its reading); anything else gives up the reading under way and starts anew.
    void Lee(db::Database &base, const std::string &sql, const db::Params &parametros, db::WriteStamp sello,
             const Grupos &grupos = {});
    // Gives up the reading under way and drops the map.
    void Olvida();
    // The marks, when the map has been read and `base` has seen nothing written since it was
    // asked for; empty otherwise (a map that no longer holds is dropped). Throws db::DbError.
    const std::vector<Marca> &Vigente(db::Database &base);
    // The rows the map's reading counted (the list's length as the map saw it).
    int Filas() const { return filas_; }
    // A map has been asked for and not dropped: being read or read.
    bool Pedido() const { return pedido_; }
    // The map has been read.
    bool Listo() const { return listo_; }

private:
    // Drops the map; a reading under way goes on until a new one replaces it.
    void Suelta();

    std::unique_ptr<LecturaAparte> lectura_;
    std::string sql_;
    Grupos grupos_;
    db::Params parametros_;
    db::WriteStamp sello_;
    bool pedido_ = false;
    bool listo_ = false;
    std::vector<Marca> marcas_;
    int filas_ = 0;
};
