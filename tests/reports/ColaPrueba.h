// A stand-in for the system's print queue, and what the tests read back from printed PDF files.
#pragma once

#include "ColaImpresion.h"
#include "Impresora.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QThread>

#include <atomic>

// Takes the place of the print queue while it lives. It has a default printer "Oficina" on A4
// that accepts every job (a copy of each document goes to `copia`), unless a test changes
// `destino`, `impresoras` or `respuesta`. Its requests run on the printer's request thread; a
// service that never answers keeps the request until the printer abandons it.
class ColaPrueba : public ColaImpresion {
public:
    enum class Respuesta { Acepta, Rechaza, Cae, Calla, Detenida };

    explicit ColaPrueba(QString copia) : copia_(std::move(copia))
    {
        destino.estado = DestinoImpresion::Lista;
        destino.nombre = QStringLiteral("Oficina");
        Impresora::Fija_Cola(this);
    }
    ~ColaPrueba() override { Impresora::Fija_Cola(nullptr); }

    DestinoImpresion destino;                 // what Predeterminada answers
    QList<DestinoImpresion> impresoras;       // what Destino answers, by name
    bool callaAlBuscar = false;               // Predeterminada never answers
    // A request that does not answer still takes steps, which keep the printer's bound from running
    // out, until a test sets this; from then on it is silent. Left true, it is silent at once.
    std::atomic<bool> callada{true};
    std::atomic<bool> esperando{false};       // a request that does not answer is under way
    QString elegida;                          // the user's own choice, read without the service
    Respuesta respuesta = Respuesta::Acepta;
    QString motivo = QStringLiteral("la impresora no acepta trabajos");
    int enviados = 0;
    QString impresora;                        // the printer named by the last job
    DocumentoImpresion documento;             // the last job's document

    DestinoImpresion Predeterminada(PedidoCola &pedido) override
    {
        if (callaAlBuscar) return calla(pedido), DestinoImpresion{};
        return destino;
    }
    DestinoImpresion Destino(const QString &nombre, PedidoCola &) override
    {
        for (const DestinoImpresion &d : impresoras)
            if (d.nombre == nombre) return d;
        return {};
    }
    QString Elegida_Por_El_Usuario() override { return elegida; }
    TrabajoImpresion Envia(const QString &nombre, const DocumentoImpresion &doc, PedidoCola &pedido) override
    {
        ++enviados;
        impresora = nombre;
        documento = doc;
        TrabajoImpresion t;
        switch (respuesta) {
        case Respuesta::Acepta:
        case Respuesta::Detenida:
            QFile::remove(copia_);
            QFile::copy(doc.pdf, copia_);
            t.id = 100 + enviados;
            t.detenida = respuesta == Respuesta::Detenida;
            if (t.detenida) t.estadoImpresora = QStringLiteral("Bandeja atascada");
            return t;
        case Respuesta::Rechaza: t.motivo = motivo; return t;
        case Respuesta::Cae: t.sinServicio = true; t.motivo = QStringLiteral("Connection refused"); return t;
        case Respuesta::Calla: calla(pedido); return t;
        }
        return t;
    }

private:
    // A service that took the connection and says nothing more.
    void calla(PedidoCola &pedido)
    {
        esperando = true;
        while (!pedido.Abandonado()) {
            if (!callada) pedido.Avanza();
            QThread::msleep(2);
        }
        esperando = false;
    }
    QString copia_;
};

// The page size pdfinfo gives, "612 x 792 pts (letter)" say.
inline QString tamanoPdf(const QString &pdf)
{
    QProcess p;
    p.start("pdfinfo", {pdf});
    p.waitForFinished(30000);
    for (const QString &l : QString::fromUtf8(p.readAllStandardOutput()).split('\n'))
        if (l.startsWith("Page size:")) return l.mid(10).trimmed();
    return {};
}

// The words of a PDF file that do not lie whole inside their sheet (pdftotext -bbox), and how
// many words were read, so a test can tell an empty document from one that fits.
struct PalabrasPdf {
    int total = 0;
    QStringList fuera;
};
inline PalabrasPdf palabrasFueraDeHoja(const QString &pdf)
{
    QProcess p;
    p.start("pdftotext", {"-bbox", pdf, "-"});
    p.waitForFinished(30000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression hoja(QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\">"));
    static const QRegularExpression palabra(
        QStringLiteral("<word xMin=\"([0-9.-]+)\" yMin=\"([0-9.-]+)\" xMax=\"([0-9.-]+)\" yMax=\"([0-9.-]+)\">([^<]*)</word>"));
    PalabrasPdf r;
    double ancho = 0, alto = 0;
    qsizetype desde = 0;
    for (;;) {
        const auto h = hoja.match(html, desde);
        const auto w = palabra.match(html, desde);
        if (!w.hasMatch()) break;
        if (h.hasMatch() && h.capturedStart() < w.capturedStart()) {
            ancho = h.captured(1).toDouble();
            alto = h.captured(2).toDouble();
            desde = h.capturedEnd();
            continue;
        }
        ++r.total;
        if (w.captured(1).toDouble() < 0 || w.captured(2).toDouble() < 0 || w.captured(3).toDouble() > ancho ||
            w.captured(4).toDouble() > alto)
            r.fuera << w.captured(5);
        desde = w.capturedEnd();
    }
    return r;
}
