// Text and lines in twips on a painter.
#include "Superficie.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

namespace {
// The reports' "Courier New" is drawn in Liberation Mono, which has its very widths (0.6 em a
// character), so columns fall where they fall on the original font; without it, whatever
// fixed-pitch font the system matches.
void Sustituye_Courier_New()
{
    static const bool hecho = [] {
        const QString metrica = QStringLiteral("Liberation Mono");
        if (QFontDatabase::hasFamily(metrica)) QFont::insertSubstitution(QStringLiteral("Courier New"), metrica);
        return true;
    }();
    (void)hecho;
}
} // namespace

void SuperficiePintor::Texto(int x, int y, const QString &texto, const QString &fuente, int puntos, bool negrita)
{
    Sustituye_Courier_New();
    QFont f(fuente);
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    f.setBold(negrita);
    // A point is 20 twips. Qt rounds a font's size to whole pixels (8 points would be 11 pixels
    // on a 96-dpi page image instead of 10.67, and each line 3% too long), so on a screen the
    // text is set at 16 times its size and drawn scaled down: it keeps the fraction, as on the
    // printed sheet. At the printer's resolution the rounding is too small to matter.
    const double pixeles = qMax(1.0, puntos * 20 * escala_);
    f.setPixelSize(qMax(1, qRound(pixeles < 64 ? pixeles * 16 : pixeles)));
    const double reduccion = pixeles / f.pixelSize();
    pintor_.setFont(f);
    pintor_.setPen(Qt::black);
    const QFontMetricsF medida(f, pintor_.device());
    pintor_.save();
    pintor_.translate(x * escala_, y * escala_);
    pintor_.scale(reduccion, reduccion);
    pintor_.drawText(QPointF(0, medida.ascent()), texto);
    pintor_.restore();
}

void SuperficiePintor::Linea(int x1, int y1, int x2, int y2)
{
    pintor_.setPen(QPen(Qt::black, 1));
    pintor_.drawLine(QPointF(x1 * escala_, y1 * escala_), QPointF(x2 * escala_, y2 * escala_));
}
