// Text and lines in twips on a painter.
#include "Superficie.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

void SuperficiePintor::Texto(int x, int y, const QString &texto, const QString &fuente, int puntos, bool negrita)
{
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
