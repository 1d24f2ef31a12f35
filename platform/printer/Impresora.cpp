// The default printer through QPrinter and QPainter, or a PDF file for tests.
#include "Impresora.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace {
QString &pdfDePrueba()
{
    static QString ruta;
    return ruta;
}
} // namespace

void Impresora::Fija_Pdf(const QString &ruta) { pdfDePrueba() = ruta; }

std::unique_ptr<Impresora> Impresora::Predeterminada()
{
    if (!pdfDePrueba().isEmpty()) {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(pdfDePrueba());
        p->setPageSize(QPageSize(QPageSize::A4));
        return std::unique_ptr<Impresora>(new Impresora(std::move(p)));
    }
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) return nullptr;
    auto p = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    if (!p->isValid()) return nullptr;
    return std::unique_ptr<Impresora>(new Impresora(std::move(p)));
}

Impresora::Impresora(std::unique_ptr<QPrinter> printer) : printer_(std::move(printer))
{
    printer_->setFullPage(true);   // positions count from the sheet's corner
    printer_->setPageOrientation(QPageLayout::Portrait);
    printer_->setDocName(QStringLiteral("Vekt"));
}

Impresora::~Impresora() { Cancela(); }

QString Impresora::Nombre() const
{
    return printer_->outputFormat() == QPrinter::PdfFormat ? printer_->outputFileName() : printer_->printerName();
}

void Impresora::Fija_Horizontal(bool horizontal)
{
    if (!painter_) printer_->setPageOrientation(horizontal ? QPageLayout::Landscape : QPageLayout::Portrait);
}

bool Impresora::Horizontal() const { return printer_->pageLayout().orientation() == QPageLayout::Landscape; }

double Impresora::escala() const { return printer_->resolution() / 1440.0; }

// Begins the document, or the pending sheet, before the first drawing on it.
bool Impresora::prepara()
{
    if (fallo_) return false;
    if (!painter_) {
        painter_ = std::make_unique<QPainter>();
        if (!painter_->begin(printer_.get())) {
            painter_.reset();
            fallo_ = true;
            return false;
        }
        superficie_ = std::make_unique<SuperficiePintor>(*painter_, escala());
        hojas_ = 1;
    } else if (hojaPendiente_) {
        if (!printer_->newPage()) {
            fallo_ = true;
            return false;
        }
        ++hojas_;
    }
    hojaPendiente_ = false;
    hojaConTinta_ = true;
    return true;
}

void Impresora::Texto(int x, int y, const QString &texto, const QString &fuente, int puntos, bool negrita)
{
    if (prepara()) superficie_->Texto(x, y, texto, fuente, puntos, negrita);
}

void Impresora::Linea(int x1, int y1, int x2, int y2)
{
    if (prepara()) superficie_->Linea(x1, y1, x2, y2);
}

void Impresora::Nueva_Hoja()
{
    if (hojaConTinta_) hojaPendiente_ = true;
    hojaConTinta_ = false;
}

bool Impresora::Termina()
{
    if (!painter_) return !fallo_;
    const bool bien = painter_->end() && !fallo_;
    superficie_.reset();
    painter_.reset();
    hojaPendiente_ = hojaConTinta_ = false;
    return bien;
}

void Impresora::Cancela()
{
    if (!painter_) return;
    printer_->abort();
    painter_->end();
    superficie_.reset();
    painter_.reset();
}
