// The system's default printer as the report viewer uses it: text at a position in twips with
// font, size and bold, lines, new sheet, end of document, portrait or landscape.
//
// Use:
//   auto impresora = Impresora::Predeterminada();   // nullptr: no printer installed
//   impresora->Fija_Horizontal(true);                // before the first drawing
//   impresora->Texto(10, 175, "texto", "Courier New", 8, false);
//   impresora->Nueva_Hoja();                          // a sheet left empty is never printed
//   bool enviado = impresora->Termina();              // the document goes to the printer
// Tests send every document to a PDF file instead: Impresora::Fija_Pdf(ruta) (empty: the
// system's printer again), and read it back with pdftotext.
#pragma once

#include "Superficie.h"

#include <QString>

#include <memory>

class QPainter;
class QPrinter;

class Impresora : public Superficie {
public:
    // The default printer, or the PDF file fixed by a test; nullptr when there is neither.
    static std::unique_ptr<Impresora> Predeterminada();
    static void Fija_Pdf(const QString &ruta);

    ~Impresora() override;
    Impresora(const Impresora &) = delete;
    Impresora &operator=(const Impresora &) = delete;

    QString Nombre() const;

    // Landscape or portrait; takes effect for a document not yet begun.
    void Fija_Horizontal(bool horizontal);
    bool Horizontal() const;

    // Positions and sizes in twips from the sheet's top-left corner; the text's top at y.
    void Texto(int x, int y, const QString &texto, const QString &fuente, int puntos, bool negrita) override;
    void Linea(int x1, int y1, int x2, int y2) override;
    // Ends the sheet; the next drawing starts a new one. Nothing happens on an empty sheet.
    void Nueva_Hoja();
    // Ends the document; false when the printer refused it. A document that drew nothing sends nothing.
    bool Termina();
    // Drops the document begun.
    void Cancela();

    int Hojas() const { return hojas_; }   // sheets begun so far

private:
    explicit Impresora(std::unique_ptr<QPrinter> printer);
    bool prepara();
    double escala() const;

    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QPainter> painter_;
    std::unique_ptr<SuperficiePintor> superficie_;
    bool hojaConTinta_ = false;
    bool hojaPendiente_ = false;
    bool fallo_ = false;
    int hojas_ = 0;
};
