// Grids made as the application's grids behave, each as it is made ready to show.
#include "Grillas.h"

#include "FiltroAplicacion.h"

#include <QEvent>
#include <QHeaderView>
#include <QTableView>

namespace plataforma {

namespace {

class ComoGrilla : public QObject {
protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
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
