// The system's default printer as the report viewer uses it: text at a position in twips with
// font, size and bold, lines, new sheet, end of document, portrait or landscape. The sheets are
// drawn on the printer's own paper into a PDF document, which goes to the print queue at the end.
// A paper smaller than a report's page (A5) gets each page scaled down whole; A4, Letter and
// Legal print at full size.
//
// Use:
//   DestinoImpresion destino;
//   auto impresora = Impresora::Predeterminada(&destino, espera);   // nullptr: see destino.estado
//   impresora->Fija_Titulo("Vekt03 Consulta por tipo de operación");   // the job's name in the queue
//   impresora->Fija_Horizontal(true);                // before the first drawing
//   impresora->Texto(10, 175, "texto", "Courier New", 8, false);
//   impresora->Nueva_Hoja();                          // a sheet left empty is never printed
//   bool enviado = impresora->Termina(espera);        // true only when the queue took the job
//   if (!enviado) impresora->Rechazo().motivo;         // the queue's reason
// Every request to the queue runs on a thread of its own and is given up after the bound
// (Fija_Plazo) without an answer, so a hung print service never freezes the program; `espera`
// keeps the caller's window answering meanwhile (see PedidoAcotado.h).
// Tests send every document to a PDF file instead: Impresora::Fija_Pdf(ruta), or to a stand-in
// queue: Impresora::Fija_Cola(&cola); an empty path or nullptr is the system's queue again.
#pragma once

#include "ColaImpresion.h"
#include "PedidoAcotado.h"
#include "Superficie.h"

#include <QString>

#include <chrono>
#include <memory>

class QTemporaryDir;

class QPainter;
class QPdfWriter;

class Impresora : public Superficie {
public:
    // The default printer of the queue; nullptr when it has none ready, `destino` then tells
    // whether no printer is installed, none is the default, the service does not answer or the
    // user gave the search up.
    static std::unique_ptr<Impresora> Predeterminada(DestinoImpresion *destino = nullptr,
                                                     const EsperaPedido &espera = {});
    static void Fija_Pdf(const QString &ruta);
    static void Fija_Cola(ColaImpresion *cola);
    // How long a request waits for the service to take a step (5 seconds unless set).
    static void Fija_Plazo(std::chrono::milliseconds plazo);
    static std::chrono::milliseconds Plazo();

    ~Impresora() override;
    Impresora(const Impresora &) = delete;
    Impresora &operator=(const Impresora &) = delete;

    QString Nombre() const;
    // The job's name in the queue and the document's title ("Vekt" unless set).
    void Fija_Titulo(const QString &titulo);

    // Landscape or portrait; takes effect for a document not yet begun.
    void Fija_Horizontal(bool horizontal);
    bool Horizontal() const;

    // Positions and sizes in twips from the sheet's top-left corner; the text's top at y.
    void Texto(int x, int y, const QString &texto, const QString &fuente, int puntos, bool negrita) override;
    void Linea(int x1, int y1, int x2, int y2) override;
    // Ends the sheet; the next drawing starts a new one. Nothing happens on an empty sheet.
    void Nueva_Hoja();
    // Ends the document and hands it to the queue; true only when the queue accepted the job.
    // A document that drew nothing sends nothing.
    bool Termina(const EsperaPedido &espera = {});
    // Why the last document did not go out, or what holds it (a stopped printer).
    const TrabajoImpresion &Rechazo() const { return rechazo_; }
    // Drops the document begun.
    void Cancela();

    int Hojas() const { return hojas_; }   // sheets begun so far
    // The part of its size a report's page is drawn at: 1, or less on a paper smaller than the page.
    double Reduccion() const { return reduccion_; }

private:
    Impresora(ColaImpresion &cola, const DestinoImpresion &destino);
    bool prepara();
    double escala() const;

    ColaImpresion &cola_;
    QString nombre_;
    QString titulo_ = QStringLiteral("Vekt");
    std::unique_ptr<QTemporaryDir> carpeta_;   // holds the PDF document until the queue has it
    QString pdf_;
    std::unique_ptr<QPdfWriter> documento_;
    std::unique_ptr<QPainter> painter_;
    std::unique_ptr<SuperficiePintor> superficie_;
    double reduccion_ = 1.0;
    bool hojaConTinta_ = false;
    bool hojaPendiente_ = false;
    bool fallo_ = false;
    int hojas_ = 0;
    TrabajoImpresion rechazo_;
};
