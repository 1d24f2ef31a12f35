// Qt's Spanish catalogue, loaded once for the application.
#include "Traducciones.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace plataforma {

namespace {

// The words in which the program's own texts differ from Qt's catalogue, asked before it: the
// entry that deletes the selection of a text box reads "Eliminar", as in the program's menus,
// where the catalogue says "Borrar".
class Correcciones : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char *contexto, const char *texto, const char *, int) const override
    {
        const QByteArrayView c(contexto ? contexto : ""), t(texto ? texto : "");
        if ((c == "QLineEdit" || c == "QWidgetTextControl") && t == "Delete") return QStringLiteral("Eliminar");
        return {};
    }
};

} // namespace

bool Instala_Traducciones()
{
    auto *app = QCoreApplication::instance();
    if (!app) return false;
    if (app->findChild<QTranslator *>(QStringLiteral("qtbase_es"), Qt::FindDirectChildrenOnly)) return true;
    auto *catalogo = new QTranslator(app);
    catalogo->setObjectName(QStringLiteral("qtbase_es"));
    if (!catalogo->load(QStringLiteral("qtbase_es"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete catalogo;
        return false;
    }
    QCoreApplication::installTranslator(catalogo);
    // Installed last, so it is asked first.
    auto *correcciones = new Correcciones(app);
    correcciones->setObjectName(QStringLiteral("correcciones_es"));
    return QCoreApplication::installTranslator(correcciones);
}

} // namespace plataforma
