// The choice of the active declarant and year among the user's registrations, the
// registration of a new year and the deletion of a registration with its data.
#pragma once

#include <QDialog>

#include <string>

class QPushButton;
class QTableView;
class RegistrosDeclarante;
class frmmenu;

class frmSeleccionar : public QDialog {
    Q_OBJECT
public:
    // `menu` is the main window whose status bar and data menus follow the active declarant.
    explicit frmSeleccionar(frmmenu &menu);

    void Form_Load();
    void Form_KeyPress(int KeyAscii);
    void cmdNuevo_Click();
    void cmdSeleccionar_Click();
    void cmdEliminar_Click();
    void cmdCancelar_Click();
    void gridSeleccionar_DblClick();

    // Makes the current row the active declarant and year (an empty list: none) and closes.
    void Seleccionar_Informante();
    // After two questions, deletes the current row's registration and its year's data.
    void Eliminar_Informante();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString Columna(int columna) const;
    void Refresca_Lista();
    void Quita_Declarante();

    frmmenu &menu_;
    RegistrosDeclarante *datRegContrib = nullptr;
    QTableView *gridSeleccionar = nullptr;
    QPushButton *cmdNuevo = nullptr, *cmdSeleccionar = nullptr, *cmdEliminar = nullptr, *cmdCancelar = nullptr;
};

// Deletes, inside the caller's transaction, the year's rows of the declarant from the ten
// tables of a declaration, and its directories when it has no registration left. `TipoDoc`
// is the document type as two digits ("06"). Raises the database error on any failure.
void Borrar_Tablas(const std::string &TipoDoc, const std::string &NumDoc, const std::string &xEjercicio);
