// A request to the print service made on a thread of its own, waited for without freezing the
// program: the service may accept a connection and then never answer, and every libcups call
// would block until it does.
//
// Use:
//   auto destino = std::make_shared<DestinoImpresion>();
//   const FinPedido fin = Pide_Acotado(std::chrono::seconds(5), espera,
//       [&cola, destino](PedidoCola &p) { *destino = cola.Predeterminada(p); });
//   if (fin == FinPedido::Respondido) ... *destino
// The request owns what it captures by value: after a bound it may still run for a moment.
#pragma once

#include "ColaImpresion.h"

#include <chrono>
#include <functional>

enum class FinPedido {
    Respondido,    // the request ended by itself
    SinRespuesta,  // the service did nothing for the whole bound
    Cancelado,     // the caller gave it up
};

// What the caller does every few milliseconds while it waits: keeps its windows answering and
// tells whether the user still wants the request (false: give it up). Without one, the events
// are handled apart from the user's input, so nothing is started twice meanwhile.
using EsperaPedido = std::function<bool()>;

// Runs `pedido` away from the calling thread and waits until it ends, or until `plazo` passes
// without a step of it (PedidoCola::Avanza), or until `espera` gives it up. A request not
// ended is told it was abandoned and, once it stops, ends its thread.
FinPedido Pide_Acotado(std::chrono::milliseconds plazo, const EsperaPedido &espera,
                       std::function<void(PedidoCola &)> pedido);
