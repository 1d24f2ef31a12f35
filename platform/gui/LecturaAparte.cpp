// The reading thread and its connection, opened at the first read and closed with the object.
#include "LecturaAparte.h"

#include <QMetaObject>

std::function<void()> LecturaAparte::Antes_De_Leer;
std::function<void()> LecturaAparte::Tras_Adelanto;

namespace {
// Ends a read in parts at a part's hand-over when a newer read was asked for meanwhile.
struct Abandonada {};
} // namespace

LecturaAparte::LecturaAparte(std::string archivo, QObject *parent)
    : QObject(parent), archivo_(std::move(archivo)), hilo_([this] { Ciclo(); })
{
}

LecturaAparte::~LecturaAparte()
{
    {
        std::lock_guard<std::mutex> cierre(mutex_);
        fin_ = true;
        abandona_ = true;
    }
    aviso_.notify_all();
    hilo_.join();
}

void LecturaAparte::Pide(Trabajo trabajo, Entrega entrega)
{
    Pide([trabajo = std::move(trabajo)](db::Database &base, const Adelanto &) { return trabajo(base); }, {},
         std::move(entrega));
}

void LecturaAparte::Pide(TrabajoPorPartes trabajo, EntregaParte parte, Entrega entrega)
{
    entrega_ = std::move(entrega);
    entregaParte_ = std::move(parte);
    {
        std::lock_guard<std::mutex> cierre(mutex_);
        siguiente_ = Pedido{++ultimo_, std::move(trabajo)};
        abandona_ = true;   // the read under way, if any, is of an older text
    }
    aviso_.notify_all();
    if (!ocupada_) {
        ocupada_ = true;
        emit Cambia_Ocupada(true);
    }
}

int LecturaAparte::Interrumpidas() const
{
    std::lock_guard<std::mutex> cierre(mutex_);
    return interrumpidas_;
}

void LecturaAparte::Ciclo()
{
    std::unique_ptr<db::Database> base;
    for (;;) {
        Pedido pedido;
        {
            std::unique_lock<std::mutex> cierre(mutex_);
            aviso_.wait(cierre, [this] { return fin_ || siguiente_; });
            if (fin_) break;
            pedido = std::move(*siguiente_);
            siguiente_.reset();
            abandona_ = false;
        }
        std::any resultado;
        std::exception_ptr fallo;
        bool interrumpida = false;
        try {
            if (Antes_De_Leer) Antes_De_Leer();
            if (!base) {
                base = db::Database::open(archivo_);
                base->interruptWhen(&abandona_);
            }
            // A read given up before it reached the engine does not start.
            if (abandona_) {
                interrumpida = true;
            } else {
                const Adelanto adelanto = [this, numero = pedido.numero](std::any parte) {
                    QMetaObject::invokeMethod(
                        this, [this, numero, parte = std::move(parte)]() mutable { Entrega_Parte(numero, std::move(parte)); },
                        Qt::QueuedConnection);
                    if (Tras_Adelanto) Tras_Adelanto();
                    // What is left of a read no longer wanted does not start.
                    if (abandona_) throw Abandonada{};
                };
                resultado = pedido.trabajo(*base, adelanto);
            }
        } catch (const Abandonada &) {
            interrumpida = true;
        } catch (const db::DbError &e) {
            if (db::Database::isInterrupted(e)) interrumpida = true;
            else fallo = std::current_exception();
        } catch (...) {
            fallo = std::current_exception();
        }
        if (interrumpida) {
            std::lock_guard<std::mutex> cierre(mutex_);
            ++interrumpidas_;
            resultado.reset();
        }
        // Delivered on the object's thread; dropped there when a newer read was asked for.
        QMetaObject::invokeMethod(
            this,
            [this, numero = pedido.numero, resultado = std::move(resultado), fallo, interrumpida]() mutable {
                Entrega_Resultado(numero, interrumpida, std::move(resultado), fallo);
            },
            Qt::QueuedConnection);
    }
    base.reset();
}

bool LecturaAparte::Vigente(long numero) const
{
    std::lock_guard<std::mutex> cierre(mutex_);
    return numero == ultimo_;
}

void LecturaAparte::Entrega_Parte(long numero, std::any parte)
{
    if (Vigente(numero) && entregaParte_) entregaParte_(std::move(parte));
}

void LecturaAparte::Entrega_Resultado(long numero, bool interrumpida, std::any resultado, std::exception_ptr fallo)
{
    if (!Vigente(numero)) return;   // a newer read is on its way
    ocupada_ = false;
    emit Cambia_Ocupada(false);
    if (!interrumpida && entrega_) entrega_(std::move(resultado), fallo);
}
