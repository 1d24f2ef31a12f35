// The default printer through QPrinter and QPainter, or a PDF file for tests.
#include "Impresora.h"

#include <QFont>
#include <QFontMetrics>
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
    if (!prepara()) return;
    QFont f(fuente);
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    f.setBold(negrita);
    f.setPixelSize(qMax(1, qRound(puntos * printer_->resolution() / 72.0)));
    painter_->setFont(f);
    painter_->setPen(Qt::black);
    const QFontMetrics fm(f, printer_.get());
    painter_->drawText(QPointF(x * escala(), y * escala() + fm.ascent()), texto);
}

void Impresora::Linea(int x1, int y1, int x2, int y2)
{
    if (!prepara()) return;
    painter_->setPen(QPen(Qt::black, 1));
    painter_->drawLine(QPointF(x1 * escala(), y1 * escala()), QPointF(x2 * escala(), y2 * escala()));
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
    painter_.reset();
    hojaPendiente_ = hojaConTinta_ = false;
    return bien;
}

void Impresora::Cancela()
{
    if (!painter_) return;
    printer_->abort();
    painter_->end();
    painter_.reset();
}
