// Drawing in twips (1440 an inch) from the top-left corner: the printer and the preview's page
// images draw the same records through it.
//
// Use: `SuperficiePintor s(painter, dispositivo->logicalDpiX() / 1440.0); s.Texto(10, 175, ...);`
#pragma once

#include <QString>

class QPainter;

class Superficie {
public:
    virtual ~Superficie() = default;
    // Text with its top at y, in a fixed-pitch font of `puntos` points.
    virtual void Texto(int x, int y, const QString &texto, const QString &fuente, int puntos, bool negrita) = 0;
    virtual void Linea(int x1, int y1, int x2, int y2) = 0;
};

// A surface over a painter: `escala` device pixels to a twip.
class SuperficiePintor : public Superficie {
public:
    SuperficiePintor(QPainter &pintor, double escala) : pintor_(pintor), escala_(escala) {}
    void Texto(int x, int y, const QString &texto, const QString &fuente, int puntos, bool negrita) override;
    void Linea(int x1, int y1, int x2, int y2) override;

private:
    QPainter &pintor_;
    double escala_;
};
