// A stand-in for the system's print queue, and what the tests read back from printed PDF files.
#pragma once

#include "ColaImpresion.h"
#include "Impresora.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

// Takes the place of the print queue while it lives. It has a default printer "Oficina" on A4
// that accepts every job (a copy of each document goes to `copia`), unless a test changes
// `destino` or `respuesta`.
class ColaPrueba : public ColaImpresion {
public:
    enum class Respuesta { Acepta, Rechaza, Cae };

    explicit ColaPrueba(QString copia) : copia_(std::move(copia))
    {
        destino.estado = DestinoImpresion::Lista;
        destino.nombre = QStringLiteral("Oficina");
        Impresora::Fija_Cola(this);
    }
    ~ColaPrueba() override { Impresora::Fija_Cola(nullptr); }

    DestinoImpresion destino;
    Respuesta respuesta = Respuesta::Acepta;
    int enviados = 0;
    QString impresora;   // the printer named by the last job

    DestinoImpresion Predeterminada() override { return destino; }
    TrabajoImpresion Envia(const QString &nombre, const QString &pdf, const QString &) override
    {
        ++enviados;
        impresora = nombre;
        switch (respuesta) {
        case Respuesta::Acepta:
            QFile::remove(copia_);
            QFile::copy(pdf, copia_);
            return {100 + enviados, false, {}};
        case Respuesta::Rechaza: return {0, false, QStringLiteral("Destination \"Oficina\" is not accepting jobs.")};
        case Respuesta::Cae: return {0, true, QStringLiteral("Connection refused")};
        }
        return {};
    }

private:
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
