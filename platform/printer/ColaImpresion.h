// The system's print queue as the printer uses it: which printer is the default and on what
// paper, and handing it a finished PDF document. A print has gone out only when the queue
// accepted the job (it gave a job number).
//
// Use:
//   ColaImpresion &cola = ColaImpresion::Sistema();
//   DestinoImpresion d = cola.Predeterminada();   // d.estado, d.nombre, d.papel
//   TrabajoImpresion t = cola.Envia(d.nombre, "/tmp/x.pdf", "Vekt");   // t.id > 0: accepted
// Tests put a stand-in queue in its place (Impresora::Fija_Cola).
#pragma once

#include <QPageSize>
#include <QString>

struct DestinoImpresion {
    enum Estado {
        Lista,         // a default printer, ready to take jobs
        SinImpresora,  // no printer is installed
        SinServicio,   // the print service does not answer
    };
    Estado estado = SinImpresora;
    QString nombre;                           // the default printer, when known
    QPageSize papel{QPageSize::A4};           // its own paper
};

struct TrabajoImpresion {
    int id = 0;                 // the queue's job number; 0: no job
    bool sinServicio = false;   // the print service stopped answering
    QString motivo;             // why there is no job, in the queue's words
    bool aceptado() const { return id > 0; }
};

class ColaImpresion {
public:
    virtual ~ColaImpresion() = default;
    virtual DestinoImpresion Predeterminada() = 0;
    // Hands the PDF file `pdf` to the queue of `impresora` as one job titled `titulo`.
    virtual TrabajoImpresion Envia(const QString &impresora, const QString &pdf, const QString &titulo) = 0;

    // The system's print service.
    static ColaImpresion &Sistema();
};

// A queue that "prints" by copying each document to one PDF file, on A4: for tests and for
// keeping a report as a file. A file that cannot be written refuses the job.
class ColaArchivo : public ColaImpresion {
public:
    explicit ColaArchivo(QString ruta) : ruta_(std::move(ruta)) {}
    DestinoImpresion Predeterminada() override;
    TrabajoImpresion Envia(const QString &impresora, const QString &pdf, const QString &titulo) override;

private:
    QString ruta_;
    int trabajos_ = 0;
};
