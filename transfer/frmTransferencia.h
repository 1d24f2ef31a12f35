// The modal dialog "Transferencia desde archivos": the source directory, the format and the
// kinds to import, the run of the chosen kinds in their order, and the summary of the amounts.
#pragma once

#include "Estado_Transferencia.h"
#include "Transferencia.h"

#include <QDialog>
#include <QElapsedTimer>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class ListaCarpetas;

class frmTransferencia : public QDialog, private Vista_Transferencia {
    Q_OBJECT
public:
    explicit frmTransferencia(QWidget *parent = nullptr);
    ~frmTransferencia() override;

    // The run state that the engines share; tests read it.
    Estado_Transferencia estado;

    QGroupBox *Frame1, *Frame2, *Frame3, *Frame4, *Frame5;
    QLabel *Label1;
    QComboBox *Drive1;
    ListaCarpetas *DirDirectorio;
    QLabel *lblTransferidos, *lblRechazados;
    QRadioButton *optPlano, *optDBF;
    QCheckBox *chkCompras, *chkVentas, *chkSeguros, *chkTarjetas;
    QLabel *lblbase, *lblCompras, *lblVentas, *lblSeguros, *lblTarjetas;
    QPushButton *cmdTransferir, *cmCancelar;

    // The structures message; the directory list at the root; the plain-text names.
    void Form_Load();
    void optPlano_Click();
    void optDBF_Click();
    void chk_Click();
    void Drive1_Change();
    void DirDirectorio_Change();
    // Aceptar: runs the ticked kinds.
    void cmdTransferir_Click();
    // Salir: cancels a running kind first, then closes.
    void cmCancelar_Click();

    // Moves the directory list to `ruta` (and sDirectorio with it).
    void Elige_Directorio(const QString &ruta);
    bool Corriendo() const { return corriendo_; }

protected:
    void showEvent(QShowEvent *event) override;
    void reject() override;

private:
    void Muestra_Contadores(const std::string &transferidos, const std::string &rechazados) override;
    void Refresca_Contadores() override;
    void Habilita_Aceptar(bool habilitado) override;
    void Procesa_Eventos() override;
    bool Desmarca_Clase(const Clase_Transferencia &clase) override;
    QCheckBox *Caja_De(const Clase_Transferencia &clase) const;
    void Aplica_Contadores();
    void Habilita_Opciones(bool habilitadas);

    QWidget *encabezado_;   // the blank above the boxes, level with the frame's first file name
    bool cargado_ = false;
    bool corriendo_ = false;
    bool cerrarAlTerminar_ = false;
    QString transferidos_, rechazados_;
    QElapsedTimer ultimoRepintado_;
};

// Registers the opener of the dialog with the main window.
void Registra_Transferencia();
