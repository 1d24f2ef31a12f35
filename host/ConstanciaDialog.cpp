// The list of declarant-years the host offers for a proof of submission.
#include "ConstanciaDialog.h"

#include "AyudaMalvorin.h"
#include "VisorAyuda.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

ConstanciaDialog::ConstanciaDialog(const std::vector<host::DeclarantYear> &years, QWidget *parent)
    : QDialog(parent)
{
    setObjectName("ConstanciaDialog");
    setWindowTitle(QStringLiteral("Constancia de presentación"));
    // The help viewer reads this property to open the section of this dialog.
    setProperty(plataforma::Propiedad_Tema_Ayuda, host::TemaConstancia);

    auto *texto = new QLabel(QStringLiteral("Elija el declarante y el ejercicio de la constancia:"), this);
    // Each declarant-year gets one row, in the order given. The table is never sorted, so a row
    // number is also an index into years.
    lstEjercicios = new QTableWidget(static_cast<int>(years.size()), 3, this);
    lstEjercicios->setObjectName("lstEjercicios");
    texto->setBuddy(lstEjercicios);
    lstEjercicios->setHorizontalHeaderLabels(
        {QStringLiteral("Documento"), QStringLiteral("Nombre o razón social"), QStringLiteral("Ejercicio")});
    lstEjercicios->verticalHeader()->hide();
    lstEjercicios->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstEjercicios->setSelectionMode(QAbstractItemView::SingleSelection);
    lstEjercicios->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table for the buttons instead of stepping through its cells.
    lstEjercicios->setTabKeyNavigation(false);
    for (int fila = 0; fila < static_cast<int>(years.size()); ++fila) {
        const host::DeclarantYear &y = years[static_cast<size_t>(fila)];
        const QString celdas[] = {QString::fromStdString(y.docId), QString::fromStdString(y.name),
                                  QString::fromStdString(y.periodo)};
        // The table takes ownership of each item.
        for (int c = 0; c < 3; ++c) lstEjercicios->setItem(fila, c, new QTableWidgetItem(celdas[c]));
    }
    lstEjercicios->resizeColumnsToContents();
    lstEjercicios->horizontalHeader()->setStretchLastSection(true);
    // The header's length is measured after the columns are sized to their contents, and the extra
    // 40 is a margin, so the widest texts fit without scrolling.
    lstEjercicios->setMinimumWidth(lstEjercicios->horizontalHeader()->length() + 40);
    // In single-selection mode this also selects the first row. With no years nothing is current,
    // chosen() gives -1 and Aceptar does nothing.
    if (!years.empty()) lstEjercicios->setCurrentCell(0, 0);

    cmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    cmdAceptar->setObjectName("cmdAceptar");
    cmdAceptar->setDefault(true);
    cmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    cmdCancelar->setObjectName("cmdCancelar");
    auto *botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(cmdAceptar);
    botones->addWidget(cmdCancelar);
    auto *capa = new QVBoxLayout(this);
    capa->addWidget(texto);
    capa->addWidget(lstEjercicios);
    capa->addLayout(botones);

    // A row taken out of the selection (Ctrl+click) is no choice: nothing is taken until one is
    // chosen again.
    auto acepta = [this] {
        if (chosen() >= 0) accept();
    };
    connect(cmdAceptar, &QPushButton::clicked, this, acepta);
    connect(cmdCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // activated is emitted on a double click or on Enter over a row.
    connect(lstEjercicios, &QTableWidget::activated, this, acepta);
}

int ConstanciaDialog::chosen() const
{
    const QModelIndex actual = lstEjercicios->currentIndex();
    // A current cell is not enough: its row must also be selected, which Ctrl+click can undo.
    return actual.isValid() && lstEjercicios->selectionModel()->isSelected(actual) ? actual.row() : -1;
}
