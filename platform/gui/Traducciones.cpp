// Qt's Spanish catalogue, loaded once for the application.
#include "Traducciones.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace plataforma {

bool Instala_Traducciones()
{
    auto *app = QCoreApplication::instance();
    if (!app) return false;
    if (app->findChild<QTranslator *>(QStringLiteral("qtbase_es"), Qt::FindDirectChildrenOnly)) return true;
    auto *traductor = new QTranslator(app);
    traductor->setObjectName(QStringLiteral("qtbase_es"));
    if (!traductor->load(QStringLiteral("qtbase_es"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete traductor;
        return false;
    }
    return QCoreApplication::installTranslator(traductor);
}

} // namespace plataforma
