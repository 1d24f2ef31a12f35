// Toolbar icons, background and banner: simple drawings of our own, painted once.
#include "Imagenes.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int Lado = 32;

QPixmap Lienzo()
{
    QPixmap p(Lado, Lado);
    // A QPixmap made with a size starts with undefined contents, so the canvas is cleared to
    // transparent; whatever a drawing leaves unpainted shows what lies behind the icon.
    p.fill(Qt::transparent);
    return p;
}

// A thick arrow pointing right, from `desde` to `hasta` at height `y`, with a head 5 wide.
void Flecha(QPainter &g, const QColor &color, double desde, double hasta, double y)
{
    // Round caps and joins make the three strokes meet cleanly at the tip. Each head stroke starts
    // 5 back and 5 above or below it: Salida's arrow from 16 to 29 at height 16 gets strokes from
    // (24, 11) and (24, 21) to (29, 16).
    g.setPen(QPen(color, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    g.drawLine(QLineF(desde, y, hasta, y));
    g.drawLine(QLineF(hasta - 5, y - 5, hasta, y));
    g.drawLine(QLineF(hasta - 5, y + 5, hasta, y));
}

// A person before a calendar page: choose the declarant and the year.
QPixmap Seleccion()
{
    QPixmap p = Lienzo();
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(40, 60, 110), 1.5));
    g.setBrush(QColor(250, 250, 245));
    // The calendar page is 17 wide and 20 high, with a red strip over its top 5 pixels as its
    // header.
    g.drawRect(QRectF(12, 4, 17, 20));
    g.setBrush(QColor(190, 40, 40));
    g.drawRect(QRectF(12, 4, 17, 5));
    g.setPen(QPen(QColor(90, 90, 90), 1));
    for (int y = 12; y <= 20; y += 4) g.drawLine(QLineF(15, y, 26, y));
    g.setPen(QPen(QColor(20, 50, 120), 1.5));
    g.setBrush(QColor(70, 120, 200));
    g.drawEllipse(QRectF(3, 11, 9, 9));
    QPainterPath cuerpo;
    cuerpo.moveTo(1, 30);
    // The shoulders curve from (1, 30) up toward the control points at height 21 and down to (14,
    // 30). Closing the path gives them a flat base.
    cuerpo.cubicTo(1, 21, 14, 21, 14, 30);
    cuerpo.closeSubpath();
    g.drawPath(cuerpo);
    return p;
}

// An open door with an arrow going out.
QPixmap Salida()
{
    QPixmap p = Lienzo();
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(90, 60, 30), 1.5));
    g.setBrush(QColor(170, 120, 70));
    g.drawRect(QRectF(4, 3, 14, 26));
    g.setBrush(QColor(120, 80, 40));
    // The door leaf is darker than the frame and hangs from the frame's left edge. Its far edge
    // runs down to 31, below the frame's bottom at 29.
    g.drawPolygon(QPolygonF({QPointF(4, 3), QPointF(12, 7), QPointF(12, 31), QPointF(4, 29)}));
    Flecha(g, QColor(0, 130, 40), 16, 29, 16);
    return p;
}

// A sheet of paper with an arrow into it: transfer from files.
QPixmap Transferencia()
{
    QPixmap p = Lienzo();
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(60, 60, 60), 1.5));
    g.setBrush(Qt::white);
    // The sheet's top right corner is cut off from (25, 3) to (30, 8).
    g.drawPolygon(QPolygonF({QPointF(13, 3), QPointF(25, 3), QPointF(30, 8), QPointF(30, 29), QPointF(13, 29)}));
    g.setPen(QPen(QColor(120, 120, 120), 1));
    for (int y = 12; y <= 24; y += 4) g.drawLine(QLineF(17, y, 27, y));
    // The arrow's tip at 14 lies one pixel past the sheet's left edge at 13, so it ends on the
    // paper.
    Flecha(g, QColor(30, 90, 190), 2, 14, 18);
    return p;
}

// A question mark in a blue circle.
QPixmap Ayuda()
{
    QPixmap p = Lienzo();
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(20, 60, 140), 1.5));
    g.setBrush(QColor(60, 120, 210));
    g.drawEllipse(QRectF(2, 2, 28, 28));
    QFont f = g.font();
    f.setBold(true);
    f.setPixelSize(22);
    g.setFont(f);
    g.setPen(Qt::white);
    g.drawText(QRectF(2, 2, 28, 28), Qt::AlignCenter, QStringLiteral("?"));
    return p;
}

} // namespace

QIcon ImageList1(int indice)
{
    // Indices start at 1; 0 and any other value give the null icon. Each call paints its picture
    // anew, and nothing is kept between calls.
    switch (indice) {
    case 1: return QIcon(Seleccion());
    case 2: return QIcon(Salida());
    case 3: return QIcon(Transferencia());
    case 4: return QIcon(Ayuda());
    default: return {};
    }
}

QPixmap Imagen_Fondo()
{
    QPixmap p(625, 400);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    QLinearGradient cielo(0, 0, 0, 400);
    cielo.setColorAt(0, QColor(24, 54, 104));
    cielo.setColorAt(1, QColor(120, 160, 210));
    // The gradient covers the whole pixmap, so no clearing fill is needed first.
    g.fillRect(p.rect(), cielo);
    // Columns of a bar chart: the year's totals.
    const int alturas[] = {120, 190, 150, 240, 210, 290};
    for (int i = 0; i < 6; ++i) {
        // Bar i starts at 70 + 85·i, is 55 wide and stands on the baseline at 360. The last bar (i
        // = 5, height 290) spans 495 to 550 with its top at 70, where the title's box ends.
        QRectF barra(70 + i * 85, 360 - alturas[i], 55, alturas[i]);
        g.fillRect(barra, QColor(240, 240, 250, 200));
        g.setPen(QPen(QColor(255, 255, 255), 1));
        g.drawRect(barra);
    }
    g.setPen(QPen(QColor(255, 255, 255), 2));
    g.drawLine(40, 360, 600, 360);
    QFont f = g.font();
    f.setPixelSize(30);
    f.setBold(true);
    g.setFont(f);
    g.setPen(QColor(255, 255, 255));
    g.drawText(QRectF(0, 20, 625, 50), Qt::AlignCenter, QStringLiteral("Operaciones con Terceros"));
    return p;
}

QPixmap Imagen_Banner()
{
    // 357 by 70 pixels: frmAcercade stretches it over a label held 70 pixels high.
    QPixmap p(357, 70);
    QPainter g(&p);
    QLinearGradient fondo(0, 0, 357, 0);
    fondo.setColorAt(0, QColor(24, 54, 104));
    fondo.setColorAt(1, QColor(90, 130, 190));
    g.fillRect(p.rect(), fondo);
    QFont f = g.font();
    f.setPixelSize(28);
    f.setBold(true);
    g.setFont(f);
    g.setPen(Qt::white);
    g.drawText(p.rect(), Qt::AlignCenter, QStringLiteral("Brennix"));
    return p;
}
