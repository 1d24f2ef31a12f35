// The report viewer "Presentación Preliminar": the pages of a report file drawn from its
// records, paged with the toolbar, scrolled with its bars, and printed.
//
// Callers use Muestra_Reporte (below); tests reach the controls by name ("tlbPrevia",
// "HScroll1", "vsbPic0", "vsbPic1", "picFondo", "picPrevia") and the members.
#pragma once

#include "EscrituraAparte.h"
#include "Interprete.h"

#include <QDialog>

#include <cstdint>
#include <optional>
#include <string>

class QScrollBar;
class QToolBar;
class PaginaPrevia;

class frmPreview : public QDialog {
    Q_OBJECT
public:
    explicit frmPreview(QWidget *parent = nullptr);

    std::string sRut;                     // the report file name, inside the report directory
    std::string sObject = "PresPrevia";   // "PresPrevia", or "IMPRIMIR" once printed
    std::int16_t iNroHoja = 0;            // page image on show
    std::int16_t iTotHojas = 1;           // page images of the preview
    bool bImpreso = false;                // a print from this viewer went out
    // What the user should know of the last print that went out beyond its success (a stopped
    // printer holds it), as lines to add to the success message; empty otherwise.
    std::string sNota;
    // The pages of a report still being written (or just written) that this viewer reads in
    // place of the file sRut names (see reportes::EscrituraAparte).
    std::optional<reportes::ParteReporte> parte;

    // Reads the file: draws its pages for the preview ("PresPrevia") or prints it (any other
    // word). Returns false when the interpretation failed or nothing went to the printer.
    bool pDesencripta(const std::string &sNombreArchivo, const std::string &sTipo);
    // 0 first page, -2 previous, -1 next.
    void pMostrar(int Nrohoja);
    // Help topic, loading, toolbar, scroll bars.
    void Form_Load();
    void tlbPrevia_ButtonClick(int posicion);
    void vsbPic_Change(int indice);
    void HScroll1_Change();

    const reportes::Previa &Paginas() const { return previa_; }

protected:
    // The wheel and the arrow keys move the bars, as a user expects of a page on show.
    void wheelEvent(QWheelEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    QToolBar *tlbPrevia = nullptr;
    QScrollBar *HScroll1 = nullptr;
    QScrollBar *vsbPic[2] = {nullptr, nullptr};
    QWidget *picFondo = nullptr;
    PaginaPrevia *picPrevia = nullptr;
    reportes::Previa previa_;
    bool sincronizando_ = false;
};

// Shows report `archivo` of the report directory: "Vprevia" opens the modal viewer and returns
// when the user closes it; any other word prints it without a window, with its progress and
// "Cancelar". Returns true only when a print went out (from the viewer's "Imprimir" or the direct
// print); a missing file, a failed interpretation, no printer or a cancelled print gives false,
// with the viewer's messages (none for a cancel). A direct print that went out leaves in `nota`
// the lines its success message adds (frmPreview::sNota).
bool Muestra_Reporte(const std::string &archivo, const std::string &tipo, std::string *nota = nullptr);
