// The default printer: sheets drawn into a PDF document that goes to the print queue.
#include "Impresora.h"

#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSizeF>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace {
// Function-local static, so the pointer exists before any caller needs it. It holds the queue set
// by Fija_Cola, and nullptr selects the system queue through cola().
ColaImpresion *&colaFijada()
{
    static ColaImpresion *cola = nullptr;
    return cola;
}
// Owns the file queue made by Fija_Pdf. While it is set, colaFijada points at the object it holds.
std::unique_ptr<ColaArchivo> &colaPdf()
{
    static std::unique_ptr<ColaArchivo> cola;
    return cola;
}
// Every request and every new Impresora resolves the queue here, so a Fija_Cola or Fija_Pdf call
// affects whatever is created afterwards.
ColaImpresion &cola() { return colaFijada() ? *colaFijada() : ColaImpresion::Sistema(); }
std::chrono::milliseconds &plazo()
{
    static std::chrono::milliseconds p = std::chrono::seconds(5);
    return p;
}

// The page the reports are laid out for: whatever fits on A4 and on Letter alike, 210 mm by 11
// inches, in points. A paper smaller than it either way gets the page scaled down.
const QSizeF Pagina_Reporte(210 / 25.4 * 72, 11 * 72);
} // namespace

void Impresora::Fija_Plazo(std::chrono::milliseconds nuevo) { plazo() = nuevo; }

std::chrono::milliseconds Impresora::Plazo() { return plazo(); }

void Impresora::Fija_Cola(ColaImpresion *nueva)
{
    // Fija_Cola always discards the file queue, because the pointer just set no longer refers to
    // it.
    colaFijada() = nueva;
    colaPdf().reset();
}

void Impresora::Fija_Pdf(const QString &ruta)
{
    // An empty path gives nullptr, so Fija_Cola(nullptr) restores the system queue and colaPdf
    // stays empty. Otherwise Fija_Cola runs first and destroys any earlier file queue; the new one
    // is then moved in, and the object get() pointed to does not move.
    auto archivo = ruta.isEmpty() ? nullptr : std::make_unique<ColaArchivo>(ruta);
    Fija_Cola(archivo.get());
    colaPdf() = std::move(archivo);
}

namespace {
// One bounded request for a destination: the queue's answer, or what its silence or a cancel means.
DestinoImpresion pideDestino(ColaImpresion *c, const EsperaPedido &espera,
                             std::function<DestinoImpresion(ColaImpresion &, PedidoCola &)> pedido)
{
    // The answer slot is shared so the lambda can still write to it if Pide_Acotado leaves the
    // thread running past the bound.
    auto respuesta = std::make_shared<DestinoImpresion>();
    DestinoImpresion d;
    switch (Pide_Acotado(plazo(), espera,
                         [c, respuesta, pedido](PedidoCola &p) { *respuesta = pedido(*c, p); })) {
    case FinPedido::Respondido: d = *respuesta; break;
    case FinPedido::SinRespuesta:
        d.estado = DestinoImpresion::SinServicio;
        // With no answer, the queue is still asked which printer the user chose, so the caller can
        // name the printer that went silent.
        d.nombre = c->Elegida_Por_El_Usuario();
        break;
    case FinPedido::Cancelado: d.estado = DestinoImpresion::Cancelado; break;
    }
    return d;
}
} // namespace

std::unique_ptr<Impresora> Impresora::Predeterminada(DestinoImpresion *destino, const EsperaPedido &espera)
{
    ColaImpresion *c = &cola();
    DestinoImpresion d =
        pideDestino(c, espera, [](ColaImpresion &cola, PedidoCola &p) { return cola.Predeterminada(p); });
    // With no default, an empty list becomes SinImpresora. A single printer gets a second bounded
    // request for that printer. With two or more, the state stays SinPredeterminada.
    if (d.estado == DestinoImpresion::SinPredeterminada) {
        if (d.impresoras.isEmpty()) {
            d.estado = DestinoImpresion::SinImpresora;
        } else if (d.impresoras.size() == 1) {
            // Nobody chose a default, but there is only the one printer to print on.
            const QString unica = d.impresoras.front();
            d = pideDestino(c, espera, [unica](ColaImpresion &cola, PedidoCola &p) { return cola.Destino(unica, p); });
            // If that second request times out and the queue names nothing, the only printer's
            // name is reported instead.
            if (d.estado == DestinoImpresion::SinServicio && d.nombre.isEmpty()) d.nombre = unica;
        }
    }
    // The caller gets the outcome in every case, including Lista.
    if (destino) *destino = d;
    if (d.estado != DestinoImpresion::Lista) return nullptr;
    // The constructor is private, so std::make_unique cannot reach it.
    return std::unique_ptr<Impresora>(new Impresora(*c, d));
}

// Members are initialised in declaration order: carpeta_, then pdf_, then documento_. So the
// folder exists before the path is taken from it, and the path exists before the writer opens it.
Impresora::Impresora(ColaImpresion &cola, const DestinoImpresion &destino)
    : cola_(cola), nombre_(destino.nombre), carpeta_(std::make_unique<QTemporaryDir>()),
      pdf_(carpeta_->filePath(QStringLiteral("Vekt.pdf"))), documento_(std::make_unique<QPdfWriter>(pdf_))
{
    // At 1200 dpi, escala() gives 1200 / 1440 ≈ 0.833 device units per twip at full size.
    documento_->setResolution(1200);
    // No margins: positions count from the sheet's corner.
    documento_->setPageLayout(QPageLayout(destino.papel, QPageLayout::Portrait, QMarginsF()));
    documento_->setTitle(titulo_);
    documento_->setCreator(QStringLiteral("Vekt"));
}

// Cancela deletes the PDF of a document that was never ended. After Termina there is no painter,
// so only rechazo_ is reset.
Impresora::~Impresora() { Cancela(); }

QString Impresora::Nombre() const { return nombre_; }

void Impresora::Fija_Titulo(const QString &titulo)
{
    titulo_ = titulo.isEmpty() ? QStringLiteral("Vekt") : titulo;
    documento_->setTitle(titulo_);
}

void Impresora::Fija_Horizontal(bool horizontal)
{
    // Once drawing has begun, changes are ignored until Termina or Cancela ends the document.
    if (!painter_) documento_->setPageOrientation(horizontal ? QPageLayout::Landscape : QPageLayout::Portrait);
}

bool Impresora::Horizontal() const { return documento_->pageLayout().orientation() == QPageLayout::Landscape; }

double Impresora::escala() const { return documento_->resolution() / 1440.0 * reduccion_; }

// Begins the document, or the pending sheet, before the first drawing on it.
bool Impresora::prepara()
{
    // fallo_ is never cleared: after one failure every drawing is dropped and Termina reports
    // false.
    if (fallo_) return false;
    if (!painter_) {
        if (!carpeta_->isValid()) {
            fallo_ = true;
            rechazo_ = {};
            rechazo_.motivo = QStringLiteral("no se pudo crear la carpeta temporal del documento");
            return false;
        }
        // For A4 (595 × 842 pt) the width ratio is 1.0, and for Letter (612 × 792 pt) the height
        // ratio is 1.0, so both keep reduccion_ = 1. For A5 portrait (420 × 595 pt) the ratio is
        // min(0.705, 0.752) = 0.705. The 0.999 threshold keeps rounding from shrinking an equal
        // page.
        const QSizeF hoja = documento_->pageLayout().fullRectPoints().size();
        const QSizeF pagina = Horizontal() ? Pagina_Reporte.transposed() : Pagina_Reporte;
        const double cabe = qMin(hoja.width() / pagina.width(), hoja.height() / pagina.height());
        reduccion_ = cabe < 0.999 ? cabe : 1.0;
        painter_ = std::make_unique<QPainter>();
        // A failed begin leaves painter_ null. Termina then returns !fallo_, which is false.
        if (!painter_->begin(documento_.get())) {
            painter_.reset();
            fallo_ = true;
            return false;
        }
        // The surface takes the scale with the reduction included, so every coordinate and font
        // size shrinks together.
        superficie_ = std::make_unique<SuperficiePintor>(*painter_, escala());
        hojas_ = 1;
    } else if (hojaPendiente_) {
        // A new page is added only when the last sheet drew something and Nueva_Hoja followed. The
        // first sheet comes from begin.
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
    // Calls in a row, or a call before any drawing, leave at most one page break pending.
    if (hojaConTinta_) hojaPendiente_ = true;
    hojaConTinta_ = false;
}

bool Impresora::Termina(const EsperaPedido &espera)
{
    // Nothing was drawn, so nothing is sent and rechazo_ keeps its value.
    if (!painter_) return !fallo_;
    // end() finishes the PDF file. This must happen before the file is handed to the queue.
    bool bien = painter_->end() && !fallo_;
    superficie_.reset();
    painter_.reset();
    hojaPendiente_ = hojaConTinta_ = false;
    if (!bien) {
        if (rechazo_.motivo.isEmpty()) rechazo_.motivo = QStringLiteral("no se pudo preparar el documento");
        return false;
    }
    // Everything the request uses is copied by value, since its thread may outlive this call.
    ColaImpresion *c = &cola_;
    auto trabajo = std::make_shared<TrabajoImpresion>();
    const DocumentoImpresion documento{pdf_, titulo_, documento_->pageLayout().pageSize()};
    const QString nombre = nombre_;
    switch (Pide_Acotado(plazo(), espera,
                         [c, trabajo, nombre, documento](PedidoCola &p) { *trabajo = c->Envia(nombre, documento, p); })) {
    case FinPedido::Respondido: rechazo_ = *trabajo; break;
    case FinPedido::SinRespuesta:
        rechazo_ = {};
        rechazo_.sinServicio = true;
        break;
    case FinPedido::Cancelado:
        rechazo_ = {};
        rechazo_.cancelado = true;
        break;
    }
    // The file is removed whatever the outcome, so a later document can reuse the path.
    QFile::remove(pdf_);
    return rechazo_.aceptado();
}

void Impresora::Cancela()
{
    // Set even when nothing was begun, so Rechazo() reads cancelled afterwards.
    rechazo_ = {};
    rechazo_.cancelado = true;
    if (!painter_) return;
    // The painter is ended before the file is removed.
    painter_->end();
    superficie_.reset();
    painter_.reset();
    QFile::remove(pdf_);   // never handed to the queue
}
