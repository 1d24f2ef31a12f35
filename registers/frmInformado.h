// The entry dialog of one counterpart row of an operation register, the template of every register.
#pragma once

#include "ParametrosRegistro.h"
#include "Recordset.h"
#include "RowsAsRead.h"

#include <QDialog>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

class DespachoFoco;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// One design serves every register: the register parameters give the table, the operation
// kind, the texts and the places. The controls carry their names as objectName: the core
// routines (Limpia_Controles, Graba_Declarado, Valida_Informante), the list window and the
// picker of counterparts without document reach them by name.
//
// Building the dialog loads it (Form_Load). The opener sets PS_Modo_Edicion and the caption
// first; for a new row it clears PB_Cargando after building the dialog; for modes "2" and "3" it
// fills the dialog with the row's stored key, hands it the row as read (Toma_Fila_Mostrada),
// calls Bloquea_Segun_Modo and leaves PB_Cargando set.
class frmInformado : public QDialog {
    Q_OBJECT
public:
    explicit frmInformado(const ParametrosRegistro &parametros, QWidget *parent = nullptr);
    ~frmInformado() override;

    const ParametrosRegistro &Parametros() const { return parametros_; }

    // The chosen person type ("01" natural person, "02", "03", "04"), kept as the dialog's
    // dynamic property PS_Arg_TipoPersona, where the core routines read it.
    std::string PS_Arg_TipoPersona() const;
    void Fija_Arg_TipoPersona(const std::string &tipoPersona);

    // Form state.
    db::Recordset rsRegistro;     // the register's row of the declarant, period and typed document
    std::string sCombinaciones;   // allowed groups: person type (2) and document type (1)
    std::string sTipoDocIdent;    // chosen document type: "6", "1", "-" ...
    bool bEsTipoDoc1 = false;
    bool bEsRuc = false;
    bool bGrabado = true;         // nothing typed is unsaved
    bool bRoll = false;           // the save's transaction is open
    // Set by a save that failed because another user changed the row after the dialog read it:
    // the dialog stays open with what was typed, still unsaved.
    bool bConservaEntradas = false;

    // Controls.
    QGroupBox *Frame2 = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr;
    QComboBox *cboTipoPersona = nullptr;
    QComboBox *cboTipoDocIdentidad = nullptr;
    QLabel *lblTipoDoc = nullptr;
    QLineEdit *txtNumDocIdentidad = nullptr;
    QLineEdit *txtImporteTotal = nullptr;
    QGroupBox *fraPersonaNatural = nullptr;
    QLabel *Label5 = nullptr, *Label6 = nullptr, *Label7 = nullptr, *Label8 = nullptr;
    QLineEdit *txtApellidoPaterno = nullptr, *txtApellidoMaterno = nullptr;
    QLineEdit *txt1erNombre = nullptr, *txt2doNombre = nullptr;
    QGroupBox *fraPersonaJuridica = nullptr;
    QLabel *Label9 = nullptr;
    QLineEdit *txtRazonSocial = nullptr;
    QLabel *lblAyuda = nullptr;
    QPushButton *cmdGrabar = nullptr;
    QPushButton *cmdCancelar = nullptr;

    // The counterpart is without document ("-"): the label shows in place of the type list.
    bool Sin_Documento() const;

    // Whether "&Aceptar" adds a new row (edit mode "1"); a member opened by another window may
    // take it from that window.
    virtual bool Es_Nuevo() const;
    // Whether "&Aceptar" deletes the row the opener filled in (edit mode "3"); a member that never
    // deletes says no whatever the shared edit mode holds.
    virtual bool Es_Eliminacion() const;

    // What the mode leaves editable, applied by the opener after filling the dialog: mode "2"
    // only the amount, mode "3" nothing.
    virtual void Bloquea_Segun_Modo();

    // Shows a stored row's person type, document type and number, as the opener of a change or
    // a delete fills the dialog (each selection runs its handler). Where the year's lists do not
    // offer the row's codes (a person type without its "899" group, a document type without its
    // "044" row) an entry made from the row's own code is added and chosen, so that the dialog
    // acts on this row's key and never on the row of whichever type its list holds first.
    void Muestra_Documento_Guardado(const QString &tipoPersona, const std::string &tipoDoc, const QString &numero);
    // Copies the register's own columns of the list's current row (`celda` gives a column's
    // text) after the template's fields; the template has none.
    virtual void Copia_Fila(const std::function<QString(int)> &celda) { (void)celda; }
    // Keeps the stored row the filled dialog shows (modes "2" and "3") as its opener read it: the
    // save and the delete refuse to act once another user has changed it since.
    void Toma_Fila_Mostrada(db::RowsAsRead fila) { filaMostrada_ = std::move(fila); }

    // Event handlers. A selection made by code runs the same Click as one made by the user.
    virtual void cboTipoPersona_Click();
    virtual void cboTipoDocIdentidad_Click();
    virtual void txtNumDocIdentidad_LostFocus();
    virtual void txtImporteTotal_GotFocus();
    virtual void txtImporteTotal_LostFocus();
    void cmdGrabar_Click();
    void cmdCancelar_Click();
    void Form_KeyPress(int KeyAscii);
    // Whether the dialog may close; asks first when something is unsaved.
    bool Form_Unload();

    // Writes the control's hint into lblAyuda; a text box also selects its whole text.
    void Muestra_Ayuda(QWidget *control);

    // The checks of "&Aceptar": True when the row may be saved; otherwise the message has been
    // shown and the focus put on the field to correct.
    virtual bool Validacion();
    // The document checks of a new row.
    virtual bool Valida_Documento();
    // Saves the row of mode "1" or "2" with its counterpart's directory entry, in one
    // transaction; a committed save is reported, clears the inputs for the next entry (mode "1")
    // or closes the dialog (mode "2"). True also when a new row turned out to be a duplicate and
    // nothing was written; False after an error, which has been rolled back and shown.
    virtual bool Grabar();

signals:
    // The list window's data control should be read again (Pide_Refresco_Lista asks for it).
    void Refresca_Lista();
    // The list window should close once this dialog has closed (after a failed delete).
    void Cierra_Lista();

protected:
    // The row as the opener read it; nothing kept for a new row.
    db::RowsAsRead filaMostrada_;

    // The register's own key column beyond the counterpart's document, with its value: it takes
    // part in the duplicate checks, the save's search and the delete. None in the template.
    virtual std::optional<std::pair<std::string, std::string>> Clave_Propia() const { return std::nullopt; }
    // Writes the register's own columns into the row being saved.
    virtual void Escribe_Propias() {}
    // The save found the row already there in mode "1": tells the user and clears the inputs.
    virtual void Rechaza_Duplicado();
    // What "&Aceptar" deletes in mode "3"; True when the row was deleted.
    virtual bool Elimina();
    // Where Enter in the number box, and an invalid RUC kept by the user, move the focus.
    virtual QWidget *Siguiente_Tras_Numero() const;
    // The dialog became the active window again (shown, or back from the picker).
    virtual void Form_Activate() {}

    // The counterpart's directory entry, inside the save's transaction; a counterpart without
    // document gets its correlative as the number.
    void Graba_Directorio();
    // The row's columns into rsRegistro (being added or edited), the check number last; the
    // amount only where the table has one.
    void Escribe_Fila();
    // The focus handlers' dispatcher: a handler called directly marks itself running with it.
    DespachoFoco &Despacho() { return *foco_; }

    // Opens rsRegistro on the row of the declarant, period and typed document (with the register's
    // own key): what a save or a delete works on, found by the table's key, so the dialog never
    // holds the year's rows. Before a document is typed it holds no row, ready for an addition.
    void Abre_Fila();

    // Steps shared by the number's LostFocus and Valida_Documento.
    bool Verifica_Tipo_Documento();   // type "1" number and RUC length; shows the refusal
    bool Busca_En_Directorio();       // the directory look-up; True when found
    bool Longitud_Ruc_Valida(const std::string &numero) const;
    std::string Numero() const;       // the document number as typed

    // The steps of Validacion, each showing its refusal and moving the focus.
    bool Valida_Tipos();     // a person type and, unless without document, a document type
    bool Valida_Numero();    // a number, or the picker for a counterpart without document
    bool Valida_Monto();     // not zero, not a RUC, and (unless asked on leaving) the minimum
    bool Valida_Nombres();   // the business name, or the paternal surname and first name

    // Enter in a box: the focus moves on to the box's next field.
    void Enter(QWidget *control);
    // The hint of "&Aceptar": what it does in the dialog's mode.
    virtual std::string Ayuda_Grabar() const;

    // The frame's own caption in bold dark blue.
    static void Resalta_Marco(QGroupBox *marco);
    // Places a control, in twips, on a design of 1440 twips an inch.
    void Coloca(QWidget *control, const Lugar &lugar) const;

    // Clears the inputs after a refused check: Limpia_Controles with `clase`, except that the
    // ticket buyer keeps its fixed business name.
    virtual void Limpia_Entradas(const std::string &clase);
    // The register's own step after a successful save.
    virtual void Tras_Grabar();
    // Has the list read again: at once, or, during a save, once the save has written everything
    // it writes (the header's status included).
    void Pide_Refresco_Lista();
    // The register's own step once the save's transaction has committed, before it is reported.
    virtual void Tras_Confirmar() {}
    // What a control does when it becomes the dialog's active control and when it stops being it.
    virtual void Foco_Entra(QWidget *control);
    virtual void Foco_Sale(QWidget *control);
    // PF_Llamador_SinRuc := this, then the picker of counterparts without document, modally.
    void Abre_SinRuc();
    // Focus to the control when it can take it.
    void Enfoca(QWidget *control);
    // Enabled with the window background colour, or disabled and grey.
    static void Habilita(QWidget *control, bool habilitado);

    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void reject() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Routes the control's focus events to the dialog's focus handlers and its Enter key.
    void Vigila(QWidget *control);

private:
    void Crea_Controles();
    void Coloca_Controles();
    void Conecta_Controles();
    void Form_Load();

    // Grabar, then the register's steps after a successful save: the header status and its own.
    // The list is asked to read itself again (once) after the header's status is written.
    bool Guarda();
    // Ends Guarda's hold on the list's reading: asks for it when a step of the save did.
    void Suelta_Refresco();
    // The condition (" WHERE ...") and its values that pick the row of the declarant, period and
    // typed document, with the register's own key.
    std::pair<std::string, db::Params> Condicion_Fila() const;
    // Whether a row of rsRegistro is the one of the declarant, period and typed document.
    bool Es_Fila_Actual(const db::Row &fila) const;
    // Ready for the next entry: the person-type list after a counterpart without document,
    // otherwise the number.
    void Listo_Para_Otro();

    // The checks of the number's LostFocus.
    void Revisa_Numero();
    // Form_Unload without its error trap.
    bool Pide_Cierre();
    // The critical box of an error trapped in a step of "&Salir" or of the closing, titled with the
    // dialog's caption.
    void Muestra_Error_Paso(const std::string &paso);

    std::string Tipo_Informante() const;   // the type the declarant's own-number check compares
    std::string Valor_Propio() const;      // the value of the register's own key, or empty
    double Monto() const;             // the amount's value, separators ignored
    std::string Texto_Ayuda(const QWidget *control) const;
    std::string Ayuda_Monto(std::uint8_t uits) const;


    ParametrosRegistro parametros_;
    DespachoFoco *foco_ = nullptr;
    bool cerrando_ = false;
    int guardando_ = 0;                // inside Guarda: the list's reading waits for its end
    bool refrescoPendiente_ = false;   // a step of the save asked for the list's reading
};
