// Text and lines in twips on a painter.
#include "Superficie.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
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
    f.setPixelSize(qMax(1, qRound(puntos * 20 * escala_)));   // a point is 20 twips
    pintor_.setFont(f);
    pintor_.setPen(Qt::black);
    const QFontMetricsF medida(f, pintor_.device());
    pintor_.drawText(QPointF(x * escala_, y * escala_ + medida.ascent()), texto);
}

void SuperficiePintor::Linea(int x1, int y1, int x2, int y2)
{
    pintor_.setPen(QPen(Qt::black, 1));
    pintor_.drawLine(QPointF(x1 * escala_, y1 * escala_), QPointF(x2 * escala_, y2 * escala_));
}
