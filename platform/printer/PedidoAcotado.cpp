// The bounded request: a thread for the request, the caller's events turning while it waits.
#include "PedidoAcotado.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace {

// What the request's thread and the waiting caller share; it lives as long as either needs it.
struct Compartido {
    PedidoCola pedido;
    std::mutex m;
    std::condition_variable hecho;
    bool terminado = false;
};

constexpr auto Intervalo = std::chrono::milliseconds(15);
// How long an abandoned request is given to stop before its thread is left to end alone.
constexpr auto Gracia = std::chrono::seconds(2);

} // namespace

FinPedido Pide_Acotado(std::chrono::milliseconds plazo, const EsperaPedido &espera,
                       std::function<void(PedidoCola &)> pedido)
{
    auto c = std::make_shared<Compartido>();
    std::thread hilo([c, pedido = std::move(pedido)] {
        pedido(c->pedido);
        std::lock_guard<std::mutex> l(c->m);
        c->terminado = true;
        c->hecho.notify_all();
    });

    using Reloj = std::chrono::steady_clock;
    long pasos = c->pedido.Pasos();
    Reloj::time_point limite = Reloj::now() + plazo;
    FinPedido fin = FinPedido::Respondido;
    for (;;) {
        {
            std::unique_lock<std::mutex> l(c->m);
            if (c->hecho.wait_for(l, Intervalo, [&] { return c->terminado; })) break;
        }
        if (espera) {
            if (!espera()) {
                fin = FinPedido::Cancelado;
                break;
            }
        } else if (QCoreApplication::instance()) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
        if (const long ahora = c->pedido.Pasos(); ahora != pasos) {
            pasos = ahora;
            limite = Reloj::now() + plazo;
        } else if (Reloj::now() >= limite) {
            fin = FinPedido::SinRespuesta;
            break;
        }
    }
    if (fin == FinPedido::Respondido) {
        hilo.join();
        return fin;
    }
    bool detenido;
    {
        std::unique_lock<std::mutex> l(c->m);
        if (c->terminado) {   // it ended as the bound passed: its answer stands
            l.unlock();
            hilo.join();
            return FinPedido::Respondido;
        }
        c->pedido.Abandona();
        detenido = c->hecho.wait_for(l, Gracia, [&] { return c->terminado; });
    }
    if (detenido)
        hilo.join();
    else
        hilo.detach();   // a call that ignores the abandonment; it holds only what it shares
    return fin;
}
