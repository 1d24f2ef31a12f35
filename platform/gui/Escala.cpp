// Font-aware twips and grid columns wide enough for what they show.
#include "Escala.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableView>
#include <QWidget>

#include <algorithm>

namespace plataforma {

namespace {
// The average width of the 52 letters in the font the windows' sizes were made for
// (8-point sans serif at 96 dots an inch).
constexpr double Ancho_Letra_Original = 6.0;

// The grid's property that says its columns already follow its scrolling.
const char *const Ajusta_Al_Desplazar = "vekt_ajusta_al_desplazar";

// The width the cells of column `c` need in the rows the grid shows (Filas_Medidas rows from its
// top row while it is not shown yet). Measuring a cell reads its row: a row away from the
// shown ones would have its page read from the database, far down a long list.
int Ancho_Celdas(QTableView *grilla, int c)
{
    const QAbstractItemModel *modelo = grilla->model();
    const int filas = modelo->rowCount(grilla->rootIndex());
    if (filas == 0) return 0;
    const int arriba = std::max(0, grilla->rowAt(0));
    // A grid not shown yet has no height of its own: its first rows are the ones it will show.
    int abajo = grilla->isVisible() ? grilla->rowAt(grilla->viewport()->height() - 1) : -1;
    if (abajo < 0 || abajo - arriba >= Filas_Medidas) abajo = std::min(filas, arriba + Filas_Medidas) - 1;
    auto *vista = static_cast<QAbstractItemView *>(grilla);   // the measure of a cell is public here
    int ancho = 0;
    for (int f = arriba; f <= abajo; ++f)
        if (!grilla->isRowHidden(f))
            ancho = std::max(ancho, vista->sizeHintForIndex(modelo->index(f, c, grilla->rootIndex())).width());
    return ancho + (grilla->showGrid() ? 1 : 0);
}
} // namespace

double Pixeles_Por_Twip(const QWidget *ventana)
{
    const double pantalla = ventana->logicalDpiX() / 1440.0;
    const QString letras = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const double promedio = ventana->fontMetrics().horizontalAdvance(letras) / 52.0;
    const double original = Ancho_Letra_Original * ventana->logicalDpiX() / 96.0;
    return pantalla * std::max(1.0, promedio / original);
}

void Ajusta_Columnas(QTableView *grilla)
{
    if (!grilla->model()) return;
    QHeaderView *cabecera = grilla->horizontalHeader();
    // The header's own measure (a double click on a column's edge) reads as few rows.
    cabecera->setResizeContentsPrecision(Filas_Medidas);
    // Rows further down are measured as the grid scrolls to them.
    if (!grilla->property(Ajusta_Al_Desplazar).toBool()) {
        grilla->setProperty(Ajusta_Al_Desplazar, true);
        QObject::connect(grilla->verticalScrollBar(), &QScrollBar::valueChanged, grilla,
                         [grilla] { Ajusta_Columnas(grilla); });
    }
    for (int c = 0; c < grilla->model()->columnCount(); ++c) {
        if (grilla->isColumnHidden(c)) continue;
        const int necesita = std::max(Ancho_Celdas(grilla, c), cabecera->sectionSizeHint(c));
        if (necesita > grilla->columnWidth(c)) grilla->setColumnWidth(c, necesita);
    }
}

int Falta_Para_Columnas(QTableView *grilla)
{
    if (!grilla->model()) return 0;
    QHeaderView *cabecera = grilla->horizontalHeader();
    int columnas = 0;
    for (int c = 0; c < grilla->model()->columnCount(); ++c) {
        if (grilla->isColumnHidden(c)) continue;
        // A stretched column is as wide as the room left: its need is its header's and cells'.
        const bool estirada = cabecera->sectionResizeMode(c) == QHeaderView::Stretch;
        const int necesita = std::max(Ancho_Celdas(grilla, c), cabecera->sectionSizeHint(c));
        columnas += estirada ? necesita : std::max(necesita, grilla->columnWidth(c));
    }
    const int barra = grilla->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grilla);
    return columnas + barra + 2 * grilla->frameWidth() - grilla->width();
}

void Fija_Columnas_Estiradas(QTableView *grilla)
{
    if (Falta_Para_Columnas(grilla) <= 0) return;
    QHeaderView *cabecera = grilla->horizontalHeader();
    for (int c = 0; c < grilla->model()->columnCount(); ++c) {
        if (grilla->isColumnHidden(c) || cabecera->sectionResizeMode(c) != QHeaderView::Stretch) continue;
        const int necesita = std::max(Ancho_Celdas(grilla, c), cabecera->sectionSizeHint(c));
        cabecera->setSectionResizeMode(c, QHeaderView::Interactive);
        grilla->setColumnWidth(c, necesita);
    }
}

void Ajusta_Ancho_Lista(QComboBox *lista)
{
    QStyleOptionComboBox opcion;
    opcion.initFrom(lista);
    opcion.editable = lista->isEditable();
    opcion.frame = lista->hasFrame();
    const QRect campo = lista->style()->subControlRect(QStyle::CC_ComboBox, &opcion, QStyle::SC_ComboBoxEditField, lista);
    int necesita = 0;
    for (int i = 0; i < lista->count(); ++i) {
        QString texto = lista->itemText(i);
        while (texto.endsWith(' ')) texto.chop(1);
        necesita = std::max(necesita, lista->fontMetrics().horizontalAdvance(texto) + 2);
    }
    if (necesita > campo.width()) lista->resize(lista->width() + necesita - campo.width(), lista->height());
}

} // namespace plataforma
