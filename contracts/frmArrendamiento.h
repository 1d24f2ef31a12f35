// The lease entry dialog: the tenant of the entry-dialog template and the leased property's address.
#pragma once

#include "RowsAsRead.h"
#include "frmInformado.h"

class QPushButton;

// One lease of real estate for business use: a tenant who already has an income row in the
// period (its names come from the directory, never from typing) and the leased property's
// address with its location code. A lease is two rows sharing the property code cod_inm: the
// tenant in Arrendatarios (the template's register table, rsRegistro) and the property in
// Inmuebles (rsInmuebles).
class frmArrendamiento : public frmInformado {
    Q_OBJECT
public:
    explicit frmArrendamiento(const ParametrosRegistro &parametros, QWidget *parent = nullptr);

    // Form state of the address.
    db::Recordset rsInmuebles;   // the property of the lease being saved
    std::string sTipoZona;       // code ("059") of the chosen zone type
    std::string sTipoVia;        // code ("058") of the chosen street type

    // Controls of the tenant beyond the template's, and of the frame "Inmueble arrendado".
    QLabel *Label10 = nullptr;   // hidden caption of lblCodInm
    QLabel *lblCodInm = nullptr; // hidden: the property code of a new lease
    QGroupBox *Frame3 = nullptr;
    QLabel *Label11 = nullptr, *Label12 = nullptr, *Label13 = nullptr, *Label14 = nullptr;
    QLabel *Label15 = nullptr, *Label16 = nullptr, *Label17 = nullptr, *Label18 = nullptr;
    QLabel *lblUbigeo = nullptr;
    QPushButton *cmdUbicacion = nullptr;
    QComboBox *cboTipoZona = nullptr;
    QLineEdit *txtNombreZona = nullptr;
    QComboBox *cboTipoVia = nullptr;
    QLineEdit *txtNombreVia = nullptr;
    QLineEdit *txtNroKmLote = nullptr;
    QLineEdit *txtIntDptoLote = nullptr;
    QLabel *lblident = nullptr;  // hidden: the property code of the lease being modified or deleted

    // Event handlers of the tenant.
    void cboTipoPersona_Click() override;
    void txtNumDocIdentidad_LostFocus() override;
    // Event handlers of the address.
    void cmdUbicacion_Click();
    void cboTipoZona_Click();
    void cboTipoVia_Click();

    // The twelve checks of "&Aceptar", in order: the first that fails shows its message, puts the
    // focus on its field and gives False.
    bool Validacion() override;
    // Saves a new lease (mode "1") or the modified one (any other mode).
    bool Grabar() override;
    // The address of the list's current lease, from its Inmuebles row found by the tenant row's
    // stored property code; the property code too.
    void Copia_Fila(const std::function<QString(int)> &celda) override;
    // Mode "3" locks the address frame too.
    void Bloquea_Segun_Modo() override;

    // The next property code of the declarant and period ("001" to "999"); empty when "999" is
    // taken, after telling the user.
    std::string Siguiente_Codigo();

protected:
    // The lease's property code is the tenant row's own key column.
    std::optional<std::pair<std::string, std::string>> Clave_Propia() const override;
    bool Elimina() override;
    QWidget *Siguiente_Tras_Numero() const override;
    void Form_Activate() override;
    void Tras_Grabar() override {}
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Crea_Domicilio();
    // The tenant has an income row in the period; otherwise the message and the tenant part cleared.
    bool Tiene_Ingreso();
    // A RUC not in the directory: its check, with the user's choice to keep an invalid one.
    bool Revisa_Ruc();
    // The same tenant already leases this address in the period: the message, the tenant part
    // cleared.
    bool Direccion_Duplicada();
    // The directory entry, the tenant row and the property row (both being added or edited).
    void Escribe_Filas();
    // After a write rolled back by its guard: the error told, the recordsets read again (the
    // tenant rows too when `inquilinos`), nothing left to save and the list told to read again.
    void Tras_Fallo(bool inquilinos);
    // Selects the list entry whose code is `codigo`, running its handler; none when no entry has it.
    static void Elige_Codigo(QComboBox *lista, const std::string &codigo);
    // Opens rsInmuebles and rsRegistro on the rows of the lease with property code `codigo`,
    // found by the key: the dialog never holds the year's leases. No rows for a new code.
    void Abre_Recordsets(const std::string &codigo);
    void Marca_Modificado();
    // The delete's question; it first names the other tenants (`otros`, number and name) whose
    // rows go with the lease's code.
    std::string Pregunta_Eliminar(const std::vector<std::string> &otros) const;

    std::string codigo_;   // the property code of the lease being saved
    // The lease's property row as the dialog read it when it was filled for a change or a delete
    // (the tenant row is the template's row as shown): the save and the delete refuse to act on
    // it once another user has changed it.
    db::RowsAsRead inmuebleLeido_;
};

// Builds the lease dialog for its register parameters.
std::unique_ptr<frmInformado> Crea_frmArrendamiento(const ParametrosRegistro &parametros, QWidget *parent);
