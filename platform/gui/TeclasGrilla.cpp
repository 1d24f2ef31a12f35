// Tab leaves the grids: their cell-by-cell Tab is switched off as each one is made ready to show.
#include "TeclasGrilla.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QEvent>

namespace plataforma {

namespace {

class TabSaleDeGrilla : public QObject {
protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::Polish && objeto->isWidgetType())
            if (auto *grilla = qobject_cast<QAbstractItemView *>(objeto)) grilla->setTabKeyNavigation(false);
        return false;
    }
};

} // namespace

void Instala_Tab_En_Grillas()
{
    auto *app = QCoreApplication::instance();
    if (!app || app->property("vekt_tab_en_grillas").toBool()) return;
    app->setProperty("vekt_tab_en_grillas", true);
    auto *filtro = new TabSaleDeGrilla;
    filtro->setParent(app);
    app->installEventFilter(filtro);
}

} // namespace plataforma
