// The editors' controls in twips.
#include "DisenoEditor.h"

#include "Controles.h"
#include "Escala.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

// The scale is read once, when the object is built, so every later placement uses the window's
// resolution and font as they were at that moment.
DisenoEditor::DisenoEditor(const QWidget *ventana) : escala_(plataforma::Pixeles_Por_Twip(ventana)) {}

// Rounds to the nearest pixel: at a scale of 96/1440, about 0.0667, 375 twips give 25 pixels and
// 1305 give 87.
int DisenoEditor::px(int twips) const { return qRound(twips * escala_); }

void DisenoEditor::Coloca(QWidget *control, int izquierda, int arriba, int ancho, int alto) const
{
    // Each of the four values is rounded on its own, so a right edge can be a pixel away from
    // px(izquierda + ancho).
    control->setGeometry(px(izquierda), px(arriba), px(ancho), px(alto));
}

QLabel *DisenoEditor::Etiqueta(QWidget *padre, const char *nombre, const char *texto, bool marco)
{
    QLabel *etiqueta = plataforma::Etiqueta(padre, nombre, QString::fromUtf8(texto));
    if (marco) {
        etiqueta->setFrameShape(QFrame::Box);
        etiqueta->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    return etiqueta;
}

QPushButton *DisenoEditor::Boton(QWidget *padre, const char *nombre, const char *texto, const char *ayuda)
{
    QPushButton *boton = plataforma::Boton(padre, nombre, QString::fromUtf8(texto));
    if (ayuda) boton->setToolTip(QString::fromUtf8(ayuda));
    return boton;
}

QLabel *DisenoEditor::Ayuda(QWidget *padre, int izquierda, int arriba, int ancho, int alto) const
{
    // The framed label comes from Etiqueta right-aligned for a figure; the next line replaces that
    // with top-left for running help text.
    QLabel *ayuda = Etiqueta(padre, "lblAyuda", "", true);
    ayuda->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ayuda->setWordWrap(true);
    QPalette azul = ayuda->palette();
    // The colour is set on the label's own copy of its palette, so only this label's text turns
    // dark blue.
    azul.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0x80));
    ayuda->setPalette(azul);
    Coloca(ayuda, izquierda, arriba, ancho, alto);
    return ayuda;
}

QTableView *DisenoEditor::Grid(QWidget *padre, const char *nombre, QAbstractItemModel *modelo,
                               std::initializer_list<int> ocultas, std::initializer_list<std::pair<int, int>> anchos) const
{
    auto *grid = new QTableView(padre);
    grid->setObjectName(nombre);
    grid->setModel(modelo);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Rows are 255 twips tall: 17 pixels at a scale of 96/1440.
    grid->verticalHeader()->setDefaultSectionSize(px(255));
    // Column indexes are the model's, so hiding and widths come after setModel; widths are twips
    // turned into pixels like every other measure.
    for (int columna : ocultas) grid->setColumnHidden(columna, true);
    for (const auto &[columna, ancho] : anchos) grid->setColumnWidth(columna, px(ancho));
    // Each reading of the participants widens the columns to what they show.
    QObject::connect(modelo, &QAbstractItemModel::modelReset, grid, [grid] { plataforma::Ajusta_Columnas(grid); });
    return grid;
}
