// The system's print queue as the printer uses it: which printer is the default and on what
// paper, and handing it a finished PDF document. A print has gone out only when the queue
// accepted the job (it gave a job number).
//
// Use (the printer makes each request on a thread of its own, see PedidoAcotado.h):
//   ColaImpresion &cola = ColaImpresion::Sistema();
//   PedidoCola pedido;
//   DestinoImpresion d = cola.Predeterminada(pedido);   // d.estado, d.nombre, d.papel, d.impresoras
//   TrabajoImpresion t = cola.Envia(d.nombre, {"/tmp/x.pdf", "Vekt01 Consulta", d.papel}, pedido);
//   // t.id > 0: accepted
// Tests put a stand-in queue in its place (Impresora::Fija_Cola).
#pragma once

#include <QPageSize>
#include <QString>
#include <QStringList>

#include <atomic>

struct DestinoImpresion {
    enum Estado {
        Lista,              // a default printer, ready to take jobs
        SinImpresora,       // no printer is installed
        SinServicio,        // the print service does not answer
        SinPredeterminada,  // several printers are installed and none is the default
        NoExiste,           // the printer the user chose as the default (`nombre`) does not exist
        Cancelado,          // the user gave the print up before the queue answered
    };
    Estado estado = SinImpresora;
    QString nombre;                           // the default printer, when known
    QPageSize papel{QPageSize::A4};           // its own paper
    QStringList impresoras;                   // SinPredeterminada, NoExiste: the printers to choose from
    // NoExiste: the environment variable that named the printer (LPDEST, PRINTER), which wins over
    // the desktop's and lpoptions' default; empty when the user's lpoptions named it.
    QString variable;
    // NoExiste named by a variable that hides another (LPDEST over PRINTER): the printer that other
    // variable names, where a print goes once `variable` is removed, and that variable's name;
    // empty when the print would then go to the desktop's default.
    QString siguiente;
    QString variableSiguiente;
};

// A finished document for the queue.
struct DocumentoImpresion {
    QString pdf;                       // the PDF file
    QString titulo;                    // the job's name in the queue
    QPageSize papel{QPageSize::A4};    // the paper its sheets were drawn on
};

struct TrabajoImpresion {
    int id = 0;                 // the queue's job number; 0: no job
    bool sinServicio = false;   // the print service stopped answering
    bool cancelado = false;     // the user gave the print up: nothing went out
    QString motivo;             // why there is no job: the administrator's reason, else in Spanish
    // An accepted job that waits: the printer is stopped, with its state message (may be empty).
    bool detenida = false;
    QString estadoImpresora;    // the administrator's reason; empty for the service's own words
    bool aceptado() const { return id > 0; }
};

// One request to the queue under way, shared by the thread that makes it and the caller that
// waits for it: the request tells each step the service took (the caller's bound starts again),
// and learns when the caller stopped waiting (it then ends as soon as it can, sending nothing more).
class PedidoCola {
public:
    void Avanza() { pasos_.fetch_add(1); }
    long Pasos() const { return pasos_.load(); }
    void Abandona() { abandonado_.store(true); }
    bool Abandonado() const { return abandonado_.load(); }

private:
    std::atomic<long> pasos_{0};
    std::atomic<bool> abandonado_{false};
};

class ColaImpresion {
public:
    virtual ~ColaImpresion() = default;
    // The user's default printer, else the service's. Without either: SinPredeterminada, with
    // every printer installed in `impresoras` (none: the list is empty). A printer the user chose
    // that does not exist: NoExiste, with its name and the printers installed.
    virtual DestinoImpresion Predeterminada(PedidoCola &pedido) = 0;
    // Printer `nombre` with its own paper, as a default printer is given.
    virtual DestinoImpresion Destino(const QString &nombre, PedidoCola &pedido) = 0;
    // Hands `documento` to the queue of `impresora` as one job.
    virtual TrabajoImpresion Envia(const QString &impresora, const DocumentoImpresion &documento, PedidoCola &pedido) = 0;
    // The printer the user chose for themselves, read without asking the service (it may not
    // answer); empty when there is none.
    virtual QString Elegida_Por_El_Usuario() { return {}; }

    // The system's print service.
    static ColaImpresion &Sistema();
};

// A queue that "prints" by copying each document to one PDF file, on A4: for tests and for
// keeping a report as a file. A file that cannot be written refuses the job.
class ColaArchivo : public ColaImpresion {
public:
    explicit ColaArchivo(QString ruta) : ruta_(std::move(ruta)) {}
    DestinoImpresion Predeterminada(PedidoCola &pedido) override;
    DestinoImpresion Destino(const QString &nombre, PedidoCola &pedido) override;
    TrabajoImpresion Envia(const QString &impresora, const DocumentoImpresion &documento, PedidoCola &pedido) override;

private:
    QString ruta_;
    std::atomic<int> trabajos_{0};
};
