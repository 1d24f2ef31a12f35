// The picker of a location code, over the geographic-code control.
#pragma once

#include <QDialog>

class QPushButton;
class UbigeoKorvan;

// Starts from the code in PS_Ubigeo; "&Aceptar" takes a chosen district's six-character code
// into PS_Ubigeo and closes, "&Salir" closes and leaves PS_Ubigeo as the caller set it. The
// picker has no close button and Esc does nothing: one of its two buttons ends it.
class FrmUBIGEO : public QDialog {
    Q_OBJECT
public:
    // Throws db::DbError when the location catalogue cannot be read.
    explicit FrmUBIGEO(QWidget *parent = nullptr);

    UbigeoKorvan *UbigeoKorvan1 = nullptr;
    QPushButton *cmdAceptar = nullptr;
    QPushButton *cmdCancelar = nullptr;

    void cmdAceptar_Click();
    void cmdCancelar_Click();

protected:
    void reject() override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Form_Load();
    bool cerrando_ = false;
};
