// The folder list of the import dialog, by keyboard as by mouse: the arrows move among the
// folders (Right and Left expand and collapse one, Right showing its subfolders as Enter does),
// Enter or a click opens the folder under the cursor (it becomes the source, shown with the
// open-folder icon, and its subfolders are read afresh), F5 reads the folder under the cursor
// again. The folder under the cursor is drawn as a selection without the focus while the focus
// is elsewhere. A folder is read from the disk
// only then, and when it is expanded: never while the dialog waits.
#pragma once

#include <QTreeView>

class ModeloCarpetas;

class ListaCarpetas : public QTreeView {
    Q_OBJECT
public:
    explicit ListaCarpetas(QWidget *parent = nullptr);

    ModeloCarpetas *Modelo() const { return modelo_; }
    // Opens the folder `ruta`: false when it does not exist, and the list stays as it was.
    bool Abre(const QString &ruta);
    // The folder opened last, the source.
    QString Abierta() const { return abierta_; }

signals:
    void Abrio(const QString &ruta);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    void Abre_Indice(const QModelIndex &indice);
    // Scrolls so that the folder's subfolders show below it, as many as fit, the folder in view.
    void Muestra_Subcarpetas(const QModelIndex &carpeta);

    ModeloCarpetas *modelo_;
    QString abierta_;
};
