// The folder list of the import dialog.
#include "ListaCarpetas.h"

#include "ModeloCarpetas.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

ListaCarpetas::ListaCarpetas(QWidget *parent)
    : QTreeView(parent), modelo_(new ModeloCarpetas(this))
{
    setModel(modelo_);
    setHeaderHidden(true);
    setExpandsOnDoubleClick(false);
    // The folder under the cursor is drawn in the colours of the inactive group while the focus is
    // elsewhere in the window, as every item view draws its selection. A style whose two groups
    // are the same (Fusion's) would draw it alike with and without the focus: the inactive group
    // gets the colours of a selection without the focus, grey with the plain text, so the user
    // sees at a glance whether the arrows and a typed name go to the list.
    QPalette colores = palette();
    if (colores.color(QPalette::Inactive, QPalette::Highlight) == colores.color(QPalette::Active, QPalette::Highlight)) {
        colores.setColor(QPalette::Inactive, QPalette::Highlight, colores.color(QPalette::Active, QPalette::Midlight));
        colores.setColor(QPalette::Inactive, QPalette::HighlightedText, colores.color(QPalette::Active, QPalette::Text));
        setPalette(colores);
    }
    // Expanding a folder is asking for its subfolders: they are read then, as they stand, and
    // shown (Right, "+" or a click on its arrow, as Enter does).
    connect(this, &QTreeView::expanded, modelo_, &ModeloCarpetas::Lee);
    connect(this, &QTreeView::expanded, this, &ListaCarpetas::Muestra_Subcarpetas);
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
    Muestra_Subcarpetas(carpeta);
    modelo_->Marca_Abierta(carpeta);
    abierta_ = modelo_->Ruta(carpeta);
    emit Abrio(abierta_);
}

void ListaCarpetas::Muestra_Subcarpetas(const QModelIndex &carpeta)
{
    if (!carpeta.isValid()) return;
    // Its subfolders show below it, as many as fit, the folder itself staying in view.
    const int subcarpetas = modelo_->rowCount(carpeta);
    if (subcarpetas > 0) scrollTo(modelo_->index(subcarpetas - 1, 0, carpeta));
    scrollTo(carpeta);
}

void ListaCarpetas::focusInEvent(QFocusEvent *event)
{
    QTreeView::focusInEvent(event);
    // Reached by the keyboard (or given the focus as the dialog opens): the folder under the
    // cursor, where the focus stands, comes into view.
    if (event->reason() != Qt::MouseFocusReason && currentIndex().isValid()) scrollTo(currentIndex());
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
