// The registration of a fiscal year for one of the user's RUC taxpayers.
#pragma once

#include <QDialog>

#include <string>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmEjercicio : public QDialog {
    Q_OBJECT
public:
    // Builds the dialog and runs its load. A load that fails has shown its message and ended
    // the program: the dialog then never shows.
    explicit frmEjercicio(QWidget *parent = nullptr);

    int exec() override;

    // True when the user has not registered this RUC and year yet; otherwise ER 0233.
    bool Validacion();
    // Writes the year's declaration header (when missing) and the user's registration in one
    // transaction. True when the dialog is done (saved, or refused because the year is
    // registered by now); false after a save error, which is rolled back and shown.
    bool Grabar();

    // Event handlers.
    void Form_Load();
    void cmbRuc_Click();
    void cmbRuc_GotFocus();
    void cmbRuc_LostFocus();
    void txtPeriodo_GotFocus();
    // True when the key was handled here (refused, or Enter, or Shift+Insert).
    bool txtPeriodo_KeyDown(int tecla, Qt::KeyboardModifiers modificadores);
    bool txtPeriodo_KeyPress(QKeyEvent *tecla);
    void cmdAdicionar_Click();
    void cmdAdicionar_GotFocus();
    void cmdAdicionar_LostFocus();
    void cmdAdicionar_MouseDown();
    void cmdSalir_Click();
    void cmdSalir_GotFocus();
    void cmdSalir_LostFocus();
    void cmdSalir_MouseDown();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QGroupBox *Frame1 = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *lblMensaje = nullptr;
    QComboBox *cmbRuc = nullptr;
    QLineEdit *txtRazonSocial = nullptr, *txtPeriodo = nullptr;
    QPushButton *cmdAdicionar = nullptr, *cmdSalir = nullptr;

    bool sale_por_teclado_ = true;   // the focus leaves the RUC list by the keyboard
    bool un_ruc_ = false;            // the list was filled with exactly one RUC
    bool cargado_ = false;
    bool reenviando_ = false;

    // Taken from the controls by "&Aceptar" before its checks.
    int tipo_doc_ = 6;
    std::string ruc_;
    std::string periodo_;
};
