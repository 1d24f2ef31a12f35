// The About box: the family's name, the program's name and its version.
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

class frmAcercade : public QDialog {
    Q_OBJECT
public:
    explicit frmAcercade(QWidget *parent = nullptr);

    void Form_Load();
    void cmdAceptar_Click();

private:
    QLineEdit *txtVersion = nullptr;
    QPushButton *cmdAceptar = nullptr;
};
