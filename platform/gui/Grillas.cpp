// Grids made as the application's grids behave, each as it is made ready to show.
#include "Grillas.h"

#include <QCoreApplication>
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

void Instala_Grillas()
{
    auto *app = QCoreApplication::instance();
    if (!app || app->property("vekt_grillas").toBool()) return;
    app->setProperty("vekt_grillas", true);
    auto *filtro = new ComoGrilla;
    filtro->setParent(app);
    app->installEventFilter(filtro);
}

} // namespace plataforma
