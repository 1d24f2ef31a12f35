// The consolidated-totals screen: per kind of operation the total amount and the number of
// rows of the active declarant and year, with the consolidated report's three buttons; at exit
// it is the closing review, with a notice and only "Aceptar".
#pragma once

#include "ReporteConsolidado.h"

#include <QDialog>
#include <QString>

#include <array>
#include <string>
#include <vector>

class QFrame;
class QLabel;
class QPushButton;

class FrmConsolidado : public QDialog {
    Q_OBJECT
public:
    static constexpr int Filas = 7;

    // Builds the screen and loads it (Form_Load); review mode while PB_Consolidado_Salida is set.
    explicit FrmConsolidado(QWidget *parent = nullptr);

    // The rows as the screen shows them, which the report prints: 0 to 5, and 6 for "1998".
    std::vector<Renglon_Consolidado> Renglones() const;

    // True when every total was read; a report is offered only then.
    bool Totales_Leidos() const { return totales_leidos_; }
    bool Modo_Revision() const { return revision_; }

    // Asks the report generator for the consolidated report of the rows shown, written into
    // `archivo` (a full path). Failures are thrown.
    void Pide_Reporte(const std::string &archivo);

    // Event handlers.
    void Form_Load();
    void cmdPreliminar_Click();
    void cmdEnvioSpool_Click();
    void cmdImprimir_Click();
    void cmdSalir_Click();

    // Controls.
    QFrame *Frame1 = nullptr;
    std::array<QLabel *, Filas> LblTipo{}, LblMonto{}, LblReg{};
    QPushButton *cmdPreliminar = nullptr, *cmdEnvioSpool = nullptr, *cmdImprimir = nullptr, *cmdSalir = nullptr;
    QLabel *Label1 = nullptr;

public slots:
    void reject() override;

private:
    // Reads every row's total and count into the labels; a row that cannot be read is left
    // blank and named in one message after the others were read.
    void Carga_Montos();
    // Places the controls for the mode and the period, in twips scaled so that every text fits.
    void Dispone_Controles();

    QLabel *lblTasas40 = nullptr, *lblTasas90 = nullptr, *lblTasas0 = nullptr;
    bool revision_ = false;
    bool rentas_ = false;
    bool totales_leidos_ = true;
};

// Registers the screen's opener with the main window: every opening builds and loads it anew.
void Registra_Consolidado();
