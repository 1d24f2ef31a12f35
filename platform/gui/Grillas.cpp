// Grids made as the application's grids behave, each as it is made ready to show.
#include "Grillas.h"

#include "CursorEspera.h"
#include "FiltroAplicacion.h"
#include "ModeloConsulta.h"

#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QTableView>

namespace plataforma {

namespace {

// After Ctrl+Home or Ctrl+End in a single-selection grid: the row the move landed on is selected.
// The view reads Ctrl as "toggle", so a second Ctrl+End on the last row, already selected,
// deselected it, and the list's buttons then acted on no row.
void Selecciona_Actual(QAbstractItemView *grilla)
{
    const QModelIndex actual = grilla->currentIndex();
    QItemSelectionModel *seleccion = grilla->selectionModel();
    if (!actual.isValid() || !seleccion || seleccion->isSelected(actual)) return;
    QItemSelectionModel::SelectionFlags modo = QItemSelectionModel::ClearAndSelect;
    if (grilla->selectionBehavior() == QAbstractItemView::SelectRows) modo |= QItemSelectionModel::Rows;
    else if (grilla->selectionBehavior() == QAbstractItemView::SelectColumns) modo |= QItemSelectionModel::Columns;
    seleccion->select(actual, modo);
}

// Before Ctrl+End: a grid whose rows are read a page at a time as it scrolls reads the rest of its
// list first, under the busy pointer, so the key lands on the list's last row and not on the last
// row read so far. A list that knows its count already reaches its last row.
void Lee_Hasta_El_Final(QAbstractItemView *grilla)
{
    auto *modelo = qobject_cast<ModeloConsulta *>(grilla->model());
    if (!modelo || !modelo->canFetchMore()) return;
    CursorEspera espera;
    while (modelo->canFetchMore()) modelo->fetchMore();
}

class ComoGrilla : public QObject {
protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::KeyPress) {
            auto *grilla = qobject_cast<QAbstractItemView *>(objeto);
            const auto *tecla = static_cast<QKeyEvent *>(evento);
            if (grilla && (tecla->modifiers() & Qt::ControlModifier) && tecla->key() == Qt::Key_End)
                Lee_Hasta_El_Final(grilla);
            if (grilla && grilla->selectionMode() == QAbstractItemView::SingleSelection &&
                (tecla->modifiers() & Qt::ControlModifier) &&
                (tecla->key() == Qt::Key_Home || tecla->key() == Qt::Key_End))
                QMetaObject::invokeMethod(grilla, [grilla] { Selecciona_Actual(grilla); }, Qt::QueuedConnection);
            return false;
        }
        if (evento->type() != QEvent::Polish || !objeto->isWidgetType()) return false;
        if (auto *grilla = qobject_cast<QAbstractItemView *>(objeto)) grilla->setTabKeyNavigation(false);
        if (auto *tabla = qobject_cast<QTableView *>(objeto)) {
            tabla->horizontalHeader()->setHighlightSections(false);
            tabla->verticalHeader()->setHighlightSections(false);
        }
        return false;
    }
};

} // namespace

void Instala_Grillas() { Instala_Filtro_Aplicacion<ComoGrilla>("vekt_grillas"); }

} // namespace plataforma
