// The list window of one register, the template of every register's list.
#pragma once

#include "ParametrosLista.h"
#include "RowsAsRead.h"

#include <QDialog>

#include <memory>
#include <optional>

class ModeloLista;
class QLabel;
class QPushButton;
class QTableView;
class frmInformado;

// The declarant's rows of the active year in a grid, with a row counter and the buttons that
// open the register's entry dialog in its three edit modes. The grid's model reads the list a
// page at a time, so a long list opens at once. Building the window loads it (Form_Load).
// The current row is a record: each reading of the list keeps it current by its key.
class frmBrowse : public QDialog {
    Q_OBJECT
public:
    // The grid's columns; only the first five are shown, the others carry what
    // Mostrar_para_Modificar copies into the dialog.
    enum Columna {
        colTipoPersonaTexto = 0, colNombre = 1, colTipoDocTexto = 2, colNumDoc = 3, colImporte = 4,
        colTipoTarjeta = 11, colNumTransacc = 12, colTipoPersona = 13, colApPaterno = 15, colApMaterno = 16, colNombre1 = 17, colNombre2 = 18,
        colRazonSocial = 19, colCodDoc = 20,
    };

    explicit frmBrowse(const ParametrosLista &parametros, QWidget *parent = nullptr);
    ~frmBrowse() override;

    const ParametrosLista &Parametros() const { return parametros_; }

    // Controls; the data control carries the register's name ("datVentas").
    ModeloLista *datos = nullptr;
    QTableView *gridConsultar = nullptr;
    QPushButton *cmdAgregar = nullptr;
    QPushButton *cmdModificar = nullptr;
    QPushButton *cmdEliminar = nullptr;
    QPushButton *cmdCancelar = nullptr;
    QLabel *lblContador = nullptr;

    // The entry dialog while it is open; null otherwise.
    frmInformado *Dialogo() const { return frmDialogo.get(); }

    // Event handlers.
    void cmdAgregar_Click();
    void cmdModificar_Click();
    void cmdEliminar_Click();
    void cmdCancelar_Click();
    void Form_Activate();

    // Copies the grid's current row into the open entry dialog: person type and document type
    // (each selection runs the dialog's handler), number, amount, names and business name. The
    // number goes in as stored, blanks included: it is the row's key, by which the dialog finds
    // its row and the counterpart's directory entry.
    void Mostrar_para_Modificar();

    // The text of a column of the grid's current row; empty when no row is highlighted.
    QString Celda(int columna) const;

    // Reads the list again and shows the counter. The grid stays on the same record while the
    // list still holds it, otherwise on the same place as far as the list still reaches.
    void Refresca_Datos();
    // The list found rows written since its reading as the user moved in it: it is read again,
    // and the move stands on the list as it is now (the rows in view and the highlighted record
    // kept, the highlight moved onto the last row kept on the last row).
    void Lista_Desfasada();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Crea_Controles();
    void Form_Load();
    void Muestra_Contador();
    // Refresca_Datos; `trasMovimiento`: as Lista_Desfasada does it.
    void Relee(bool trasMovimiento);
    // Widens the grid, and the window with it, until every shown column is whole without
    // scrolling sideways, as far as the screen allows; the buttons move right by as much. What
    // the screen cannot hold is reached by scrolling the grid sideways.
    void Ajusta_Ancho();
    // Widens the grid and the window by `falta` pixels; the buttons beside the grid move with its edge.
    void Ensancha(int falta);
    // "&Modificar" and "&Eliminar" are enabled while the current row has a person type text.
    void Habilita_Botones();
    bool Fila_Vacia() const;
    // The highlighted row as stored now, read by its own key, when the grid still shows it as it
    // stands: what "&Modificar" and "&Eliminar" act on. Otherwise (another program changed or
    // deleted it since the list was read) ER 0554, the list read again on that record, and nothing.
    std::optional<db::RowsAsRead> Fila_Como_Se_Ve();
    // The highlighted row; -1 when none is (a click below the rows takes the highlight away).
    int Fila_Actual() const;
    void Fija_Fila(int fila);
    // The list's own editor in `modo`; the list is read again when it has closed.
    void Abre_Editor(const std::string &modo);
    // A fresh entry dialog in `modo`, captioned for it; the list is refreshed when it asks. False,
    // after the error is shown, when the dialog could not load.
    bool Carga_Dialogo(const std::string &modo);
    // Shows the dialog modally, releases it once closed and makes sure the list was read again.
    void Muestra_Dialogo();

    ParametrosLista parametros_;
    std::unique_ptr<frmInformado> frmDialogo;
    bool errorLista_ = false;             // the last reading of the list failed and was reported
    bool alDia_ = false;                  // just read: the next activation need not read it again
    bool cierraTrasDialogo_ = false;      // the dialog asked the list to close once it has closed
    bool refrescadaPorDialogo_ = false;   // the open dialog has had the list read again
    db::Value claveLeida_;                // the highlighted record when the list was last read
};
