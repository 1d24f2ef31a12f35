// The folders of the import dialog's folder list, read from the disk only when the list asks for
// them: when a folder is opened or expanded, or is to be read again. Nothing re-reads a folder on
// its own while the dialog waits (a busy folder such as /tmp changes all the time).
#pragma once

#include <QStandardItemModel>

class ModeloCarpetas : public QStandardItemModel {
    Q_OBJECT
public:
    // The tree from the root folder "/", not yet read.
    explicit ModeloCarpetas(QObject *parent = nullptr);

    // The item of the folder `ruta` (absolute), each folder on its way read when it was not read
    // yet; invalid when the folder does not exist.
    QModelIndex Indice(const QString &ruta);
    QString Ruta(const QModelIndex &indice) const;
    // Reads the subfolders of the folder again: those that went away are removed, new ones are
    // put in their place in the order of names, and those that stay keep their own subfolders.
    void Lee(const QModelIndex &indice);
    bool Leida(const QModelIndex &indice) const;
    // Marks the folder of the source with the open-folder icon, and no other.
    void Marca_Abierta(const QModelIndex &indice);

    // How many times a folder has been read from the disk.
    int Lecturas() const { return lecturas_; }

    // A folder not read yet may hold subfolders: the list shows it as one that can be expanded.
    bool hasChildren(const QModelIndex &parent = QModelIndex()) const override;

private:
    QStandardItem *Nueva(const QString &nombre, const QString &ruta) const;

    int lecturas_ = 0;
    QPersistentModelIndex abierta_;
};
