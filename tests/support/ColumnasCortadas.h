// The shown columns of a grid that end past its visible width, by their titles: a window that
// shows its grid whole has none.
#pragma once

#include <QAbstractItemModel>
#include <QStringList>
#include <QTableView>

inline QStringList Columnas_Cortadas(const QTableView *grilla)
{
    QStringList cortadas;
    const QAbstractItemModel *modelo = grilla->model();
    for (int c = 0; c < modelo->columnCount(); ++c)
        if (!grilla->isColumnHidden(c) &&
            grilla->columnViewportPosition(c) + grilla->columnWidth(c) > grilla->viewport()->width())
            cortadas << modelo->headerData(c, Qt::Horizontal).toString();
    return cortadas;
}
