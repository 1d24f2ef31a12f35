// The controls of the contract and rentas editors, placed on a design in twips.
#pragma once

#include <initializer_list>
#include <utility>

class QAbstractItemModel;
class QLabel;
class QPushButton;
class QTableView;
class QWidget;

// Creates the editors' labels, buttons, help box and participant grid and places them on the
// window's design, given in twips (1440 an inch) at the window's screen resolution, enlarged as
// much as the window's font is wider than the design's.
class DisenoEditor {
public:
    explicit DisenoEditor(const QWidget *ventana);

    int px(int twips) const;
    void Coloca(QWidget *control, int izquierda, int arriba, int ancho, int alto) const;

    // A label; a framed one shows a figure, right-aligned.
    static QLabel *Etiqueta(QWidget *padre, const char *nombre, const char *texto, bool marco = false);
    // A button that is no dialog default, with its tooltip when given.
    static QPushButton *Boton(QWidget *padre, const char *nombre, const char *texto, const char *ayuda = nullptr);
    // The framed, word-wrapped dark blue box where the buttons' help is shown.
    QLabel *Ayuda(QWidget *padre, int izquierda, int arriba, int ancho, int alto) const;
    // A read-only grid of whole rows, one selected at a time, over `modelo`: the columns `ocultas`
    // hidden and the widths `anchos` (column, twips) set; each time the model is read again the
    // columns widen to what they show.
    QTableView *Grid(QWidget *padre, const char *nombre, QAbstractItemModel *modelo, std::initializer_list<int> ocultas,
                     std::initializer_list<std::pair<int, int>> anchos) const;

private:
    double escala_;
};
