// The folder tree of the import dialog.
#include "ModeloCarpetas.h"

#include <QApplication>
#include <QCollator>
#include <QDir>
#include <QStyle>

#include <algorithm>

namespace {

// Rol_Ruta holds the folder's absolute path and Rol_Leida whether its subfolders have been read;
// Nueva sets both on each item.
constexpr int Rol_Ruta = Qt::UserRole + 1;
constexpr int Rol_Leida = Qt::UserRole + 2;

QIcon Icono(bool abierta)
{
    return QApplication::style()->standardIcon(abierta ? QStyle::SP_DirOpenIcon : QStyle::SP_DirClosedIcon);
}

} // namespace

ModeloCarpetas::ModeloCarpetas(QObject *parent)
    : QStandardItemModel(parent)
{
    // The root item takes "/" as both name and path and starts unread, so hasChildren shows it as
    // expandable before anything is read.
    appendRow(Nueva(QStringLiteral("/"), QStringLiteral("/")));
}

QStandardItem *ModeloCarpetas::Nueva(const QString &nombre, const QString &ruta) const
{
    auto *item = new QStandardItem(Icono(false), nombre);
    item->setEditable(false);
    item->setData(ruta, Rol_Ruta);
    item->setData(false, Rol_Leida);
    item->setToolTip(ruta);
    return item;
}

QString ModeloCarpetas::Ruta(const QModelIndex &indice) const { return indice.data(Rol_Ruta).toString(); }

bool ModeloCarpetas::Leida(const QModelIndex &indice) const { return indice.data(Rol_Leida).toBool(); }

bool ModeloCarpetas::hasChildren(const QModelIndex &parent) const
{
    // An unread folder claims children so that the view draws its expand arrow without touching
    // the disk; once read, the real rows decide, and an empty folder loses its arrow.
    if (parent.isValid() && !Leida(parent)) return true;
    return QStandardItemModel::hasChildren(parent);
}

QModelIndex ModeloCarpetas::Indice(const QString &ruta)
{
    // Relative paths resolve against the current directory and "." or ".." parts fold away:
    // "/home/a/../b" becomes "/home/b", walked as "home" then "b" from the root item.
    const QString limpia = QDir::cleanPath(QDir(ruta).absolutePath());
    QModelIndex indice = index(0, 0);
    for (const QString &nombre : limpia.split(u'/', Qt::SkipEmptyParts)) {
        // A folder already read is not read again here, so a subfolder created since that reading
        // is not found and the result is invalid.
        if (!Leida(indice)) Lee(indice);
        QStandardItem *padre = itemFromIndex(indice);
        QModelIndex hija;
        for (int f = 0; f < padre->rowCount() && !hija.isValid(); ++f)
            if (padre->child(f)->text() == nombre) hija = padre->child(f)->index();
        if (!hija.isValid()) return {};
        indice = hija;
    }
    return indice;
}

void ModeloCarpetas::Lee(const QModelIndex &indice)
{
    QStandardItem *padre = itemFromIndex(indice);
    if (!padre) return;
    ++lecturas_;
    const QString ruta = Ruta(indice);
    // A missing or unreadable folder yields no names: every row under it is removed, and it is
    // still marked read.
    QStringList nombres = QDir(ruta).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Spanish order, case aside, as the lists of the program order names.
    QCollator orden(QLocale(QLocale::Spanish));
    orden.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(nombres.begin(), nombres.end(), [&](const QString &a, const QString &b) { return orden.compare(a, b) < 0; });
    // The subfolders that went away, then the new ones in their place.
    for (int f = padre->rowCount() - 1; f >= 0; --f)
        if (!nombres.contains(padre->child(f)->text())) padre->removeRow(f);
    // The rows that remain are in name order, so the new names slot in: rows [a, c] and names [a,
    // b, c] insert b at position 1, and c keeps its subtree.
    for (int i = 0; i < nombres.size(); ++i)
        if (i >= padre->rowCount() || padre->child(i)->text() != nombres[i])
            padre->insertRow(i, Nueva(nombres[i], QDir(ruta).filePath(nombres[i])));
    padre->setData(true, Rol_Leida);
}

void ModeloCarpetas::Marca_Abierta(const QModelIndex &indice)
{
    // The persistent index goes invalid if the previous folder's row was removed, and then no icon
    // is reset.
    if (abierta_.isValid()) itemFromIndex(abierta_)->setIcon(Icono(false));
    abierta_ = indice;
    if (QStandardItem *item = itemFromIndex(indice)) item->setIcon(Icono(true));
}
