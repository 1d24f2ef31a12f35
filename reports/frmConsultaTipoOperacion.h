// The query by operation type.
#pragma once

#include "SqlConsultas.h"
#include "frmConsulta.h"

#include <utility>

class QComboBox;
class QGroupBox;

// The operations of one kind, each kind with its own grid columns and counter. Report code Vekt03.
class frmConsultaTipoOperacion : public frmConsulta {
    Q_OBJECT
public:
    explicit frmConsultaTipoOperacion(QWidget *parent = nullptr);

    QGroupBox *frame1 = nullptr;
    QComboBox *cboTipoOperacion = nullptr;

    // Event handlers.
    void cboTipoOperacion_Click();

    // The kind of the chosen item: the item of the rentas is offered only in 1998.
    TipoOperacion Tipo() const;

private:
    void Form_Load();
    // The description of a stored document type: the grid's built-in pairs, then the "044" rows.
    QString Descripcion_Documento(const db::Value &codigo) const;

    std::vector<std::pair<std::string, QString>> documentos_;
};
