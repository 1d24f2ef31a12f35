// The host's choice of the declarant and year whose proof of submission 9572Rep writes.
#pragma once

#include "Host.h"

#include <QDialog>

#include <vector>

class QPushButton;
class QTableWidget;

// The user's registered declarant-years in a list, the latest first and the first one chosen;
// "Aceptar", Enter or a double click takes the chosen one, "Cancelar" or Esc none.
class ConstanciaDialog : public QDialog {
    Q_OBJECT
public:
    explicit ConstanciaDialog(const std::vector<host::DeclarantYear> &years, QWidget *parent = nullptr);

    // The row chosen in the list; -1 when none is.
    int chosen() const;

    QTableWidget *lstEjercicios = nullptr;
    QPushButton *cmdAceptar = nullptr;
    QPushButton *cmdCancelar = nullptr;
};
