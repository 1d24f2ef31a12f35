// The folder list of the import dialog.
#include "ListaCarpetas.h"

#include "ModeloCarpetas.h"

#include <QKeyEvent>
#include <QMouseEvent>

ListaCarpetas::ListaCarpetas(QWidget *parent)
    : QTreeView(parent), modelo_(new ModeloCarpetas(this))
{
    setModel(modelo_);
    setHeaderHidden(true);
    setExpandsOnDoubleClick(false);
    // Expanding a folder is asking for its subfolders: they are read then, as they stand.
    connect(this, &QTreeView::expanded, modelo_, &ModeloCarpetas::Lee);
    // A click opens the folder, as in the folder pane of a file manager.
    connect(this, &QAbstractItemView::clicked, this, &ListaCarpetas::Abre_Indice);
}

bool ListaCarpetas::Abre(const QString &ruta)
{
    const QModelIndex indice = modelo_->Indice(ruta);
    if (!indice.isValid()) return false;
    Abre_Indice(indice);
    return true;
}

void ListaCarpetas::Abre_Indice(const QModelIndex &indice)
{
    if (!indice.isValid()) return;
    // Reading a folder moves the rows after it: the folder is followed through the readings.
    const QPersistentModelIndex carpeta(indice);
    scrollTo(carpeta);   // expands the folders above it
    // An expanded folder is read again; a collapsed one is read as it expands.
    if (isExpanded(carpeta))
        modelo_->Lee(carpeta);
    else
        expand(carpeta);
    if (!carpeta.isValid()) return;   // gone from the disk meanwhile: no longer listed
    setCurrentIndex(carpeta);
    // Its subfolders show below it, as many as fit, the folder itself staying in view.
    const int subcarpetas = modelo_->rowCount(carpeta);
    if (subcarpetas > 0) scrollTo(modelo_->index(subcarpetas - 1, 0, carpeta));
    scrollTo(carpeta);
    modelo_->Marca_Abierta(carpeta);
    abierta_ = modelo_->Ruta(carpeta);
    emit Abrio(abierta_);
}

void ListaCarpetas::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Abre_Indice(currentIndex());
        event->accept();
        return;
    case Qt::Key_F5:
        if (currentIndex().isValid()) modelo_->Lee(currentIndex());
        event->accept();
        return;
    default:
        QTreeView::keyPressEvent(event);
    }
}

void ListaCarpetas::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QModelIndex indice = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && indice.isValid())
        Abre_Indice(indice);
    else
        QTreeView::mouseDoubleClickEvent(event);
}
