// Reads of the shared database run away from the window, so that typing never waits for them.
#pragma once

#include "Database.h"

#include <QObject>

#include <any>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

// One read at a time on a connection of its own to the database file, in a thread of its own.
// A read asked for while another still runs gives that one up (the engine stops it at its next
// step) and a read still waiting is replaced: only the last one asked for is delivered, on the
// thread of the object, through its `entrega`. Reads only: the connection never writes.
class LecturaAparte : public QObject {
    Q_OBJECT
public:
    // What runs on the reading thread, on its connection; its result goes to the delivery.
    using Trabajo = std::function<std::any(db::Database &)>;
    // What receives the result on the object's thread: the value, or the failure (then the value
    // is empty). Never called for a read that was given up.
    using Entrega = std::function<void(std::any resultado, std::exception_ptr fallo)>;
    // Hands over, from the reading thread, a part of the result before the read ends (a first page
    // before its count). Throws, so that the read ends there, when a newer read was asked for.
    using Adelanto = std::function<void(std::any parte)>;
    // A read that may hand over parts of its result on its way.
    using TrabajoPorPartes = std::function<std::any(db::Database &, const Adelanto &)>;
    // What receives a part on the object's thread. Never called for a read given up meanwhile.
    using EntregaParte = std::function<void(std::any parte)>;

    explicit LecturaAparte(std::string archivo, QObject *parent = nullptr);
    ~LecturaAparte() override;

    // Asks for a read of the database file, giving up the one under way.
    void Pide(Trabajo trabajo, Entrega entrega);
    // The same for a read in parts: each part reaches `parte` in its turn, the result `entrega`;
    // the read stays under way (Ocupada) until its result is delivered.
    void Pide(TrabajoPorPartes trabajo, EntregaParte parte, Entrega entrega);
    // A read has been asked for and not delivered yet.
    bool Ocupada() const { return ocupada_; }
    // Reads given up so far while the engine ran them.
    int Interrumpidas() const;

    // Tests only: runs on the reading thread just before each read starts on the engine.
    static std::function<void()> Antes_De_Leer;
    // Tests only: runs on the reading thread after a read handed over a part, before it goes on.
    static std::function<void()> Tras_Adelanto;

signals:
    // Ocupada() changed.
    void Cambia_Ocupada(bool ocupada);

private:
    struct Pedido {
        long numero = 0;
        TrabajoPorPartes trabajo;
    };
    void Ciclo();
    void Entrega_Resultado(long numero, bool interrumpida, std::any resultado, std::exception_ptr fallo);
    void Entrega_Parte(long numero, std::any parte);
    // The read numbered so is still the last one asked for.
    bool Vigente(long numero) const;

    std::string archivo_;
    mutable std::mutex mutex_;
    std::condition_variable aviso_;
    std::optional<Pedido> siguiente_;
    long ultimo_ = 0;              // the number of the last read asked for
    bool fin_ = false;
    std::atomic<bool> abandona_{false};   // the running read is no longer wanted
    int interrumpidas_ = 0;
    // Owned by the object's thread.
    Entrega entrega_;
    EntregaParte entregaParte_;
    bool ocupada_ = false;
    std::thread hilo_;
};
