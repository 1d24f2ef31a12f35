// The default printer: sheets drawn into a PDF document that goes to the print queue.
#include "Impresora.h"

#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

namespace {
ColaImpresion *&colaFijada()
{
    static ColaImpresion *cola = nullptr;
    return cola;
}
std::unique_ptr<ColaArchivo> &colaPdf()
{
    static std::unique_ptr<ColaArchivo> cola;
    return cola;
}
ColaImpresion &cola() { return colaFijada() ? *colaFijada() : ColaImpresion::Sistema(); }
} // namespace

void Impresora::Fija_Cola(ColaImpresion *nueva)
{
    colaFijada() = nueva;
    colaPdf().reset();
}

void Impresora::Fija_Pdf(const QString &ruta)
{
    auto archivo = ruta.isEmpty() ? nullptr : std::make_unique<ColaArchivo>(ruta);
    Fija_Cola(archivo.get());
    colaPdf() = std::move(archivo);
}

std::unique_ptr<Impresora> Impresora::Predeterminada(DestinoImpresion *destino)
{
    ColaImpresion &c = cola();
    const DestinoImpresion d = c.Predeterminada();
    if (destino) *destino = d;
    if (d.estado != DestinoImpresion::Lista) return nullptr;
    return std::unique_ptr<Impresora>(new Impresora(c, d));
}

Impresora::Impresora(ColaImpresion &cola, const DestinoImpresion &destino)
    : cola_(cola), nombre_(destino.nombre), carpeta_(std::make_unique<QTemporaryDir>()),
      pdf_(carpeta_->filePath(QStringLiteral("Vekt.pdf"))), documento_(std::make_unique<QPdfWriter>(pdf_))
{
    documento_->setResolution(1200);
    // No margins: positions count from the sheet's corner.
    documento_->setPageLayout(QPageLayout(destino.papel, QPageLayout::Portrait, QMarginsF()));
    documento_->setTitle(QStringLiteral("Vekt"));
    documento_->setCreator(QStringLiteral("Vekt"));
}

Impresora::~Impresora() { Cancela(); }

QString Impresora::Nombre() const { return nombre_; }

void Impresora::Fija_Horizontal(bool horizontal)
{
    if (!painter_) documento_->setPageOrientation(horizontal ? QPageLayout::Landscape : QPageLayout::Portrait);
}

bool Impresora::Horizontal() const { return documento_->pageLayout().orientation() == QPageLayout::Landscape; }

double Impresora::escala() const { return documento_->resolution() / 1440.0; }

// Begins the document, or the pending sheet, before the first drawing on it.
bool Impresora::prepara()
{
    if (fallo_) return false;
    if (!painter_) {
        if (!carpeta_->isValid()) {
            fallo_ = true;
            rechazo_ = {0, false, carpeta_->errorString()};
            return false;
        }
        painter_ = std::make_unique<QPainter>();
        if (!painter_->begin(documento_.get())) {
            painter_.reset();
            fallo_ = true;
            return false;
        }
        superficie_ = std::make_unique<SuperficiePintor>(*painter_, escala());
        hojas_ = 1;
    } else if (hojaPendiente_) {
        if (!documento_->newPage()) {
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
    bool bien = painter_->end() && !fallo_;
    superficie_.reset();
    painter_.reset();
    hojaPendiente_ = hojaConTinta_ = false;
    if (!bien) {
        if (rechazo_.motivo.isEmpty()) rechazo_ = {0, false, QStringLiteral("no se pudo preparar el documento")};
        return false;
    }
    rechazo_ = cola_.Envia(nombre_, pdf_, QStringLiteral("Vekt"));
    QFile::remove(pdf_);
    return rechazo_.aceptado();
}

void Impresora::Cancela()
{
    if (!painter_) return;
    painter_->end();
    superficie_.reset();
    painter_.reset();
    QFile::remove(pdf_);   // never handed to the queue
}
