// The contract editor: the participants grid over t784, the save and the delete of a contract.
#include "frmIng.h"

#include "Apoyo.h"
#include "Database.h"
#include "DialogoFijo.h"
#include "DisenoEditor.h"
#include "Directorios.h"
#include "Escala.h"
#include "Globals.h"
#include "Mantenimiento.h"
#include "Mensajes.h"
#include "ModeloConsulta.h"
#include "MsgBox.h"
#include "ParametrosContrato.h"
#include "ParametrosRegistro.h"
#include "ParticipantesTrabajo.h"
#include "TemasAyuda.h"
#include "Recordset.h"
#include "VbRuntime.h"
#include "cNumero.h"
#include "frmIngParticipantes.h"

#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {

QString Q(const std::string &texto) { return QString::fromStdString(texto); }

// Groups digits by thousands and keeps a single "0" for a zero total, e.g. 1234567 shows as
// "1,234,567".
const char *const Formato_Total = "###,###,###,###,###,##0";
constexpr int Contrato_Maximo = 999;

// The contract's participants: the key is the declarant, the year and the contract number.
const ParticipantesTrabajo &Participantes()
{
    // Built once, on the first call, and shared by every use in this editor. The four key columns
    // match the order of the values that Clave gives.
    static const ParticipantesTrabajo participantes(
        "t784", "t784ding", {"tip_doc_d", "doc_id_d", "periodo", "nro_contrato"}, {"mto_ingreso", "mto_egreso"}, 7,
        {frmIng::colTipoPersona, frmIng::colNumDoc, frmIng::colIngreso, frmIng::colApPaterno, frmIng::colApMaterno,
         frmIng::colNombre1, frmIng::colNombre2, frmIng::colRazonSocial, frmIng::colRucEstado, frmIng::colCodDoc});
    return participantes;
}

std::string Condicion_Contrato() { return Participantes().Condicion(); }

// The values follow the key columns of Participantes in order: declarant type, declarant document,
// period, contract number.
db::Params Clave(const std::string &contrato) { return {PI_TipDoc_Declarante, PS_DocId_Declarante, Periodo(), contrato}; }

QString Recortado(const db::Value &v) { return Q(v.toString()).trimmed(); }
// Keeps at most the first 30 characters, then trims them, so a long document type description fits
// its column.
QString Descripcion(const db::Value &v) { return Q(v.toString()).left(30).trimmed(); }

std::vector<ColumnaConsulta> Columnas_Participantes()
{
    // The position of each entry is its column number and must follow the enum Columna, from
    // colVacia = 0 to colCodDoc = 13; the save, the participant dialog and Suma_Grid address the
    // columns by these numbers.
    return {
        {"", "campo_ausente", {}},
        {"Tipo persona", "vtipo_persona", Recortado},
        {"Tipo documento", "vtipodoc", Descripcion},
        {"Nro. Documento", "num_doc_ident", {}},
        {"Ingresos", "mto_ingreso", {}},
        {"Ap Paterno", "ap_paterno", {}},
        {"Ap Materno", "ap_materno", {}},
        {"nombre1", "nombre1", {}},
        {"Nombre2", "nombre2", {}},
        {"razon_social", "razon_social", {}},
        {"Costo/Gasto", "mto_egreso", {}},
        {"Nombre/ Razon Social", "vNombRaz", {}},
        {"ruc_estado", "ruc_estado", {}},
        {"", "coddoc", {}},
    };
}

double Numero_De(const QLabel *etiqueta)
{
    std::string texto = etiqueta->text().toStdString();
    // Drops the thousands separators before reading the number, so "1,234" gives 1234 rather than
    // stopping at the comma.
    texto.erase(std::remove(texto.begin(), texto.end(), ','), texto.end());
    return vb::Val(texto);
}

} // namespace

frmIng::frmIng(QWidget *parent) : VentanaEditor(parent)
{
    Prepara_Ventana(this, "frmIng",
                    "Atribución de ingreso/costo/gasto-operador de contrato de colab. empres. con contabilidad no "
                    "independiente",
                    Ayuda_Contratos);
    Crea_Controles();
    // Form_Load: this connection's work table, empty.
    Participantes().Vacia();
    bGrabado = false;
}

void frmIng::Crea_Controles()
{
    const DisenoEditor d(this);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    d.Coloca(Frame1, 120, 60, 10335, 3375);
    datIngEgr = new ModeloConsulta(Columnas_Participantes(), this);
    datIngEgr->setObjectName("datIngEgr");
    TDBGridRenta = d.Grid(Frame1, "TDBGridRenta", datIngEgr,
                          {colVacia, colApPaterno, colApMaterno, colNombre1, colNombre2, colRazonSocial, colRucEstado, colCodDoc},
                          {{colTipoPersona, 1900}, {colTipoDoc, 2100}, {colNumDoc, 1560}, {colIngreso, 1200}, {colEgreso, 1320},
                           {colNombRaz, 2600}});
    d.Coloca(TDBGridRenta, 120, 240, 8655, 2535);
    connect(TDBGridRenta, &QTableView::activated, this, &frmIng::cmdEditar_Click);

    cmdNuevo = d.Boton(Frame1, "cmdNuevo", "&Nuevo");
    cmdEditar = d.Boton(Frame1, "cmdEditar", "&Modificar");
    cmdAnular = d.Boton(Frame1, "cmdAnular", "&Eliminar");
    d.Coloca(cmdNuevo, 8895, 240, 1305, 375);
    d.Coloca(cmdEditar, 8895, 720, 1305, 375);
    d.Coloca(cmdAnular, 8895, 1200, 1305, 375);
    Label10 = d.Etiqueta(Frame1, "Label10", "Total ingresos:");
    Label11 = d.Etiqueta(Frame1, "Label11", "Total costo/gasto:");
    lblIngresos = d.Etiqueta(Frame1, "lblIngresos", "0", true);
    lblEgresos = d.Etiqueta(Frame1, "lblEgresos", "0", true);
    d.Coloca(Label10, 120, 2925, 1455, 255);
    d.Coloca(lblIngresos, 1620, 2895, 1815, 285);
    d.Coloca(Label11, 3600, 2925, 1695, 255);
    d.Coloca(lblEgresos, 5340, 2895, 1815, 285);

    Label12 = d.Etiqueta(this, "Label12", "Nro de partes contratantes (sin incluir al operador)");
    Label13 = d.Etiqueta(this, "Label13", "0", true);
    d.Coloca(Label12, 240, 3585, 4455, 255);
    d.Coloca(Label13, 4740, 3555, 735, 285);
    Label16 = d.Etiqueta(this, "Label16", "Nro de contrato");
    lblNumCont = d.Etiqueta(this, "lblNumCont", "", true);
    Label16->hide();
    lblNumCont->hide();
    d.Coloca(Label16, 5640, 3585, 1335, 255);
    d.Coloca(lblNumCont, 7020, 3555, 735, 285);

    lblAyuda = d.Ayuda(this, 120, 3990, 7335, 735);
    cmdGrabar = d.Boton(this, "cmdGrabar", "&Aceptar");
    cmdCancelar = d.Boton(this, "cmdCancelar", "&Salir");
    d.Coloca(cmdGrabar, 7680, 4320, 1305, 375);
    d.Coloca(cmdCancelar, 9150, 4320, 1305, 375);
    setFixedSize(d.px(10575), d.px(4860));
    // The frame and its grid widen with the participants' columns as they are read, so that every
    // column, the name too, is seen without scrolling sideways; the buttons on the right move.
    auto ensancha = [this] {
        plataforma::Ensancha(this, plataforma::Falta_Para_Columnas(TDBGridRenta), {Frame1, TDBGridRenta},
                             {cmdNuevo, cmdEditar, cmdAnular, cmdGrabar, cmdCancelar});
    };
    // Widens once for the empty grid, then again after each reset of the model.
    ensancha();
    connect(datIngEgr, &QAbstractItemModel::modelReset, this, ensancha);   // after the columns' own measure

    connect(cmdNuevo, &QPushButton::clicked, this, &frmIng::cmdNuevo_Click);
    connect(cmdEditar, &QPushButton::clicked, this, &frmIng::cmdEditar_Click);
    connect(cmdAnular, &QPushButton::clicked, this, &frmIng::cmdAnular_Click);
    connect(cmdGrabar, &QPushButton::clicked, this, &frmIng::cmdGrabar_Click);
    connect(cmdCancelar, &QPushButton::clicked, this, &frmIng::cmdCancelar_Click);
    // Only these two buttons are watched, so the help text changes when the focus reaches them.
    for (QPushButton *b : {cmdGrabar, cmdCancelar}) b->installEventFilter(this);
}

bool frmIng::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == cmdGrabar) {
            // Follows the edit mode: "1" is a new contract, "2" a change, "3" a delete; any other
            // mode clears the help text.
            const char *ayuda = PS_Modo_Edicion == "1"   ? "Grabar registro"
                                : PS_Modo_Edicion == "2" ? "Modificar registro"
                                : PS_Modo_Edicion == "3" ? "Eliminar registro"
                                                         : "";
            lblAyuda->setText(QString::fromUtf8(ayuda));
        } else if (watched == cmdCancelar) {
            lblAyuda->setText(QStringLiteral("Salir del contrato de colaboración empresarial"));
        }
    }
    // Never consumes the event, so the button still receives its focus.
    return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// The contract and its participants

bool frmIng::Nuevo_Contrato()
{
    // The highest contract number the declarant already has in the period; it is null when there
    // is none.
    const db::Value sMax = PDb_Base->scalar(
        "SELECT max(nro_contrato) AS sMax FROM t783cing WHERE tip_doc_d = ? AND doc_id_d = ? AND periodo = ?",
        {PI_TipDoc_Declarante, PS_DocId_Declarante, Periodo()});
    // No contract yet gives 0 + 1 = 1, shown as "001"; a highest number of "041" gives 42, shown
    // as "042".
    const double siguiente = (sMax.isNull() ? 0 : vb::Val(sMax.toString())) + 1;
    // A highest number of "999" gives 1000, which is refused here before any label or recordset
    // changes.
    if (siguiente > Contrato_Maximo) {
        // A fourth digit would not fit the stored number and would collide with another contract.
        msgbox::show("Ya se registraron 999 contratos en el ejercicio: no se puede registrar otro.",
                     msgbox::Critical | msgbox::OkOnly, "Error");
        return false;
    }
    const std::string numero = vb::Format(siguiente, "00#");
    lblNumCont->setText(Q(numero));
    // Nothing of this number yet: another user who saves a contract under it meanwhile is not
    // overwritten by this one.
    cabeceraLeida_ = Lee_Cabecera(numero);
    participantesLeidos_ = Participantes().Lee_Permanentes(Clave(numero));
    Consulta_Participantes();
    return true;
}

void frmIng::Carga_Contrato(const std::string &numero)
{
    lblNumCont->setText(Q(numero));
    cabeceraLeida_ = Lee_Cabecera(numero);
    // Carga puts the contract's stored participants into the work table and returns them as they
    // were read, for the checks of the save and the delete.
    participantesLeidos_ = Participantes().Carga(Clave(numero));
    Consulta_Participantes();
}

db::RowsAsRead frmIng::Lee_Cabecera(const std::string &numero)
{
    return db::RowsAsRead::read(*PDb_Base, std::string("SELECT * FROM t783cing WHERE") + Condicion_Contrato(), Clave(numero));
}

long frmIng::Cuenta_Listados(const std::string &tipoPersona, const std::string &tipoDoc, const std::string &numero) const
{
    // Counts within the contract whose number the label shows, so it only counts correctly after
    // Nuevo_Contrato or Carga_Contrato has set that number.
    return Participantes().Cuenta_Listados(Clave(lblNumCont->text().toStdString()), false, tipoPersona, tipoDoc, numero);
}

void frmIng::Consulta_Participantes()
{
    datIngEgr->Consulta(PDb_Base.get(), Participantes().Consulta(), Clave(lblNumCont->text().toStdString()));
    // Selects the first row only when nothing is current, so a row the user has chosen stays
    // selected when the grid is read again.
    if (datIngEgr->rowCount() > 0 && !TDBGridRenta->currentIndex().isValid())
        TDBGridRenta->setCurrentIndex(datIngEgr->index(0, colTipoPersona));
    Muestra_Totales();
}

void frmIng::Muestra_Totales()
{
    // What the rows hold; provisional totals typed in the participant dialog give way to them.
    lblIngresos->setText(Q(vb::Format(Suma_Grid(this, "1"), Formato_Total)));
    lblEgresos->setText(Q(vb::Format(Suma_Grid(this, "2"), Formato_Total)));
    // The count is the global participant count, not the number of grid rows.
    Label13->setText(QString::number(PI_Nro_Participantes));
}

void frmIng::cmdNuevo_Click()
{
    // Set before the dialog is built, together with the action "1".
    PF_Padre_Participante = this;
    Ps_Tipo = "1";
    try {
        frmIngParticipantes dialogo(Parametros_Participante(), this);
        dialogo.setWindowTitle(QStringLiteral("Nuevo participante del contrato de colaboración empresarial"));
        dialogo.exec();
    } catch (...) {
        // A failure of the dialog is reported, yet the grid below is still read again.
        Informa_Error();
    }
    try {
        Consulta_Participantes();
    } catch (...) {
        Informa_Error();
    }
}

void frmIng::cmdEditar_Click()
{
    if (datIngEgr->rowCount() == 0) return;
    // With no current row the index is -1, so the first row is edited.
    const int fila = std::max(0, TDBGridRenta->currentIndex().row());
    PF_Padre_Participante = this;
    Ps_Tipo = "2";
    // Stays true while the dialog is filled and shown; it is reset even when the dialog throws,
    // because the catch swallows the error.
    PB_Cargando = true;
    try {
        frmIngParticipantes dialogo(Parametros_Participante(), this);
        dialogo.setWindowTitle(QStringLiteral("Modificar participante del contrato de colaboración empresarial"));
        ParticipantesTrabajo::Bloquea_Nombres(dialogo);
        SL_editar(dialogo);
        dialogo.exec();
    } catch (...) {
        Informa_Error();
    }
    PB_Cargando = false;
    try {
        Consulta_Participantes();
    } catch (...) {
        Informa_Error();
    }
    // The selection is restored after the pending events, clamped to the last row: a row index of
    // 4 with only 3 rows left selects index 2.
    QApplication::processEvents();
    if (datIngEgr->rowCount() > 0)
        TDBGridRenta->setCurrentIndex(datIngEgr->index(std::min(fila, datIngEgr->rowCount() - 1), colTipoPersona));
}

void frmIng::SL_editar(frmIngParticipantes &d)
{
    const int fila = std::max(0, TDBGridRenta->currentIndex().row());
    Participantes().Llena_Dialogo(d, *datIngEgr, fila);
    d.txtImporteEgresos->setText(datIngEgr->Texto(fila, colEgreso).trimmed());
    d.fraPersonaNatural->setEnabled(true);
    // Hands the dialog the amounts stored in the row, read through vb::Val; an empty cell gives 0.
    d.Fija_Montos_Guardados(vb::Val(datIngEgr->Texto(fila, colIngreso).trimmed().toStdString()),
                            vb::Val(datIngEgr->Texto(fila, colEgreso).trimmed().toStdString()));
}

void frmIng::cmdAnular_Click()
{
    // Its directory entry is looked at once the contract has been saved or deleted: until then
    // the participant may still come back, and a save that is never made removes nothing.
    const auto quitado = Participantes().Quita(*datIngEgr, TDBGridRenta->currentIndex().row(),
                                               Clave(lblNumCont->text().toStdString()));
    // Quita gives a value only when a row was actually removed; nothing is queued otherwise.
    if (quitado) pendientes_.push_back(*quitado);
    try {
        Consulta_Participantes();
    } catch (...) {
        Informa_Error();
    }
}

void frmIng::Depura_Pendientes()
{
    // Each queued participant is checked once, and the queue is cleared so that a later save does
    // not repeat the checks.
    for (const auto &[numero, tipoPersona, tipoDoc] : pendientes_) Depura_Declarado(numero, tipoPersona, tipoDoc);
    pendientes_.clear();
}

bool frmIng::SL_grabar()
{
    // The participant count is checked before the grid rows, and either check failing returns
    // false without touching the database.
    if (Numero_De(Label13) < 1) {
        msgbox::show("Debe Ingresar algun participante", msgbox::Critical | msgbox::OkOnly, "Error");
        return false;
    }
    if (datIngEgr->rowCount() == 0) {
        msgbox::show("Ingresar participantes a los cuales \nse les atribuye ingresos/costos/gastos",
                     msgbox::Critical | msgbox::OkOnly, "Error");
        return false;
    }
    const std::string contrato = lblNumCont->text().toStdString();
    const db::Params clave = Clave(contrato);
    try {
        db::Transaction transaccion(*PDb_Base);
        bRoll = true;
        // Throws when another user has changed the header since it was read; the catch below then
        // tells that case apart by the error number.
        cabeceraLeida_.requireUnchanged(*PDb_Base);
        Participantes().Graba(clave, participantesLeidos_);
        // The header's totals and count are those of the rows just written.
        db::Recordset suma = PDb_Base->openRecordset(
            std::string("SELECT count(*), ifnull(sum(mto_ingreso), 0), ifnull(sum(mto_egreso), 0) FROM t784ding WHERE") +
                Condicion_Contrato(),
            db::RecordsetType::Snapshot, clave);
        // The order of the values follows the column list of the INSERT below. The last slot stays
        // empty until Calcula_cNumero fills it from this row.
        std::vector<db::Value> cabecera{PI_TipDoc_Declarante, PS_DocId_Declarante, Periodo(), "9572", contrato,
                                        suma.field(1).toDouble(), suma.field(2).toDouble(), suma.field(0).toInt(), ""};
        cabecera.back() = Calcula_cNumero(cabecera, 5);
        // OR REPLACE lets one statement serve both a new contract and the rewrite of a stored one.
        PDb_Base->execute("INSERT OR REPLACE INTO t783cing (tip_doc_d, Doc_id_d, Periodo, Formulario, nro_contrato,"
                          " mto_con_ing, mto_con_egr, can_partic, cNumero) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                          cabecera);
        transaccion.commit();
        bRoll = false;
    } catch (...) {
        bRoll = false;
        // Another user saved the contract since the editor read it: theirs stays as they saved
        // it, and the participants typed here stay in the editor, still unsaved.
        conservaEntradas_ = Error_Actual().numero == db::err::ChangedByOther;
        Errores_Grabacion(bRoll);
        // Any other failure lets the editor close without asking again.
        if (!conservaEntradas_) bGrabado = true;
        emit Refresca_Lista();
        return false;
    }
    // Directory entries are purged only after the commit, so a save that fails removes nothing.
    Depura_Pendientes();
    emit Refresca_Lista();
    msgbox::show("La información fue grabada satisfactoriamente", msgbox::Information | msgbox::OkOnly, "Mensaje");
    bGrabado = true;
    return true;
}

bool frmIng::Eliminar_Ing()
{
    // The default button is No, and any answer other than Yes leaves the contract untouched.
    if (msgbox::show("Esta seguro que desea eliminar la información del contrato?",
                     msgbox::Question | msgbox::YesNo | msgbox::DefaultButton2, "Confirmar") != msgbox::Yes)
        return false;
    const db::Params clave = Clave(lblNumCont->text().toStdString());
    return Elimina_Mostrando_Error([&] {
        db::Transaction transaccion(*PDb_Base);
        // The contract as the editor read it: a header or a participant another user changed or
        // added since stops the delete.
        cabeceraLeida_.requireUnchangedUnlessGone(*PDb_Base);
        participantesLeidos_.requireUnchangedUnlessGone(*PDb_Base);
        db::Recordset rs = PDb_Base->openRecordset(
            std::string("SELECT num_doc_ident, tipo_persona, tipo_doc_ident FROM t784ding WHERE") + Condicion_Contrato(),
            db::RecordsetType::Snapshot, clave);
        // The participants' documents are collected before the delete so their directory entries
        // can be looked at once the rows are gone.
        for (; !rs.eof(); rs.moveNext())
            pendientes_.push_back({rs.field(0).toString(), rs.field(1).toString(), rs.field(2).toString()});
        PDb_Base->execute(std::string("DELETE FROM t783cing WHERE") + Condicion_Contrato(), clave);
        PDb_Base->execute(std::string("DELETE FROM t784ding WHERE") + Condicion_Contrato(), clave);
        // Empties all of this connection's work table, not only this contract's rows.
        PDb_Base->execute("DELETE FROM t784");
        transaccion.commit();
        // Runs only after the commit succeeds, inside the guarded call.
        Depura_Pendientes();
        return true;
    });
}

// ---------------------------------------------------------------------------------------------
// Buttons and closing

void frmIng::cmdGrabar_Click()
{
    if (PS_Modo_Edicion == "3") {
        Eliminar_Ing();
        // The editor closes without asking whether or not the delete was confirmed or succeeded.
        bGrabado = true;
        close();
        return;
    }
    const bool guardado = SL_grabar();
    // Taking the mark also clears it; when it was set, the editor stays open with its
    // participants.
    if (Conserva_Entradas()) return;
    // A refusal for want of participants leaves the editor open; a save, good or failed, closes it.
    const bool rehusado = !guardado && !bGrabado;
    // Set even for a refusal, so a later close does not ask the save question again.
    bGrabado = true;
    if (!rehusado) close();
}

bool frmIng::Conserva_Entradas()
{
    // Read and reset together, so each refused save keeps the editor open exactly once.
    const bool conserva = conservaEntradas_;
    conservaEntradas_ = false;
    return conserva;
}

void frmIng::cmdCancelar_Click()
{
    // A delete, or a contract with no participants, closes without the save question.
    if (PS_Modo_Edicion == "3" || datIngEgr->rowCount() == 0) bGrabado = true;
    close();
}

bool frmIng::Form_Unload()
{
    if (bGrabado) {
        // The list is read again whenever the editor closes without asking.
        emit Refresca_Lista();
        return true;
    }
    // A save, good or failed, closes the editor; one refused because another user changed the
    // contract keeps it open.
    return Pregunta_Guardar([this] {
        SL_grabar();
        return !Conserva_Entradas();
    });
}
