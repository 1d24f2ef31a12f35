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

    explicit LecturaAparte(std::string archivo, QObject *parent = nullptr);
    ~LecturaAparte() override;

    // Asks for a read of the database file, giving up the one under way.
    void Pide(Trabajo trabajo, Entrega entrega);
    // A read has been asked for and not delivered yet.
    bool Ocupada() const { return ocupada_; }
    // Reads given up so far while the engine ran them.
    int Interrumpidas() const;

    // Tests only: runs on the reading thread just before each read starts on the engine.
    static std::function<void()> Antes_De_Leer;

signals:
    // Ocupada() changed.
    void Cambia_Ocupada(bool ocupada);

private:
    struct Pedido {
        long numero = 0;
        Trabajo trabajo;
    };
    void Ciclo();
    void Entrega_Resultado(long numero, bool interrumpida, std::any resultado, std::exception_ptr fallo);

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
    bool ocupada_ = false;
    std::thread hilo_;
};
