// The rentas editor: the grid over t782, "Anular", the save and the delete of the year's rentas.
#include "frmRenta.h"

#include "Apoyo.h"
#include "CursorEspera.h"
#include "DialogoFijo.h"
#include "Database.h"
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
#include "VbRuntime.h"
#include "frmParticipantes.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include <cmath>

namespace {

QString Q(const std::string &texto) { return QString::fromStdString(texto); }

// The year's parties: the key is the declarant and the year.
const ParticipantesTrabajo &Participantes()
{
    static const ParticipantesTrabajo participantes(
        "t782", "t782arta", {"tip_doc_d", "doc_id_d", "periodo"}, {"importe_total"}, 6,
        {frmRenta::colTipoPersona, frmRenta::colNumDoc, frmRenta::colImporte, frmRenta::colApPaterno, frmRenta::colApMaterno,
         frmRenta::colNombre1, frmRenta::colNombre2, frmRenta::colRazonSocial, frmRenta::colRucEstado, frmRenta::colCodDoc});
    return participantes;
}

db::Params Clave() { return {PI_TipDoc_Declarante, PS_DocId_Declarante, Periodo()}; }

std::vector<ColumnaConsulta> Columnas_Rentas()
{
    auto recortado = [](const db::Value &v) { return Q(v.toString()).trimmed(); };
    auto descripcion = [](const db::Value &v) { return Q(v.toString()).left(30).trimmed(); };
    auto importe = [](const db::Value &v) { return Q(vb::Format(v.toDouble(), "##,###,###,###,###")); };
    return {
        {"", "anular", {}},
        {"Tipo persona", "vtipo_persona", recortado},
        {"Tipo documento", "vtipodoc", descripcion},
        {"Nro. Documento", "num_doc_ident", {}},
        {"Renta atribuida", "importe_total", importe},
        {"Ap Paterno", "ap_paterno", {}},
        {"Ap Materno", "ap_materno", {}},
        {"nombre1", "nombre1", {}},
        {"Nombre2", "nombre2", {}},
        {"razon_social", "razon_social", {}},
        {"Nombre/ Denominación", "vNombRaz", {}},
        {"Ruc Validos", "ruc_estado", {}},
        {"", "coddoc", {}},
    };
}

} // namespace

frmRenta::frmRenta(QWidget *parent) : VentanaEditor(parent)
{
    Prepara_Ventana(this, "frmRenta",
                    "Atribución de rentas (contrato de colaboración empresarial con contabilidad independiente)",
                    Ayuda_Rentas);
    Crea_Controles();
    // Form_Load: the year's rows kept as read for the save (read beside the window, as they stand
    // before the grid reads them), and listed as stored. The work table is emptied now and takes
    // its copy of them only when the user first changes the list (Asegura_Copia): opening costs
    // what the grid's first page and the year's count cost, not a copy of every party.
    leidas_ = Participantes().Lee_Permanentes_Aparte(Clave());
    Participantes().Vacia();
    SL_Consultar();
    bGrabado = false;
}

void frmRenta::Crea_Controles()
{
    const DisenoEditor d(this);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    d.Coloca(Frame1, 120, 60, 9090, 3900);
    Label10 = d.Etiqueta(Frame1, "Label10", "Renta total atribuida");
    lblRentaTotal = d.Etiqueta(Frame1, "lblRentaTotal", "0", true);
    Label12 = d.Etiqueta(Frame1, "Label12", "Nro de partes contratantes");
    Label13 = d.Etiqueta(Frame1, "Label13", "0", true);
    d.Coloca(Label10, 120, 270, 1815, 255);
    d.Coloca(lblRentaTotal, 1980, 240, 1935, 285);
    d.Coloca(Label12, 5160, 270, 2415, 255);
    d.Coloca(Label13, 7620, 240, 855, 285);

    datRenta = new ModeloConsulta(Columnas_Rentas(), this);
    datRenta->setObjectName("datRenta");
    TDBGridRenta = d.Grid(Frame1, "TDBGridRenta", datRenta,
                          {colAnular, colApPaterno, colApMaterno, colNombre1, colNombre2, colRazonSocial, colRucEstado},
                          {{colTipoPersona, 1900}, {colTipoDoc, 2100}, {colNumDoc, 1560}, {colImporte, 1500}, {colNombRaz, 2600},
                           {colCodDoc, 400}});
    d.Coloca(TDBGridRenta, 120, 660, 8850, 2595);

    cmdNuevo = d.Boton(Frame1, "cmdNuevo", "Nuevo", "Ingresar Participante");
    cmdEditar = d.Boton(Frame1, "cmdEditar", "Modificar", "Modificar datos del participante");
    cmdAnular = d.Boton(Frame1, "cmdAnular", "Anular", "Eliminar Participante");
    d.Coloca(cmdNuevo, 2400, 3375, 1305, 375);
    d.Coloca(cmdEditar, 3900, 3375, 1305, 375);
    d.Coloca(cmdAnular, 5400, 3375, 1305, 375);
    for (QPushButton *b : {cmdEditar, cmdAnular}) b->setEnabled(false);

    lblAyuda = d.Ayuda(this, 120, 4080, 4575, 735);
    cmdGrabar = d.Boton(this, "cmdGrabar", "&Aceptar");
    cmdEliminar = d.Boton(this, "cmdEliminar", "&Eliminar");
    cmdCancelar = d.Boton(this, "cmdCancelar", "&Salir");
    d.Coloca(cmdGrabar, 4920, 4320, 1305, 375);
    d.Coloca(cmdEliminar, 6360, 4320, 1305, 375);
    d.Coloca(cmdCancelar, 7800, 4320, 1305, 375);
    cmdEliminar->setEnabled(false);
    setFixedSize(d.px(9330), d.px(5220));
    // The frame and its grid take what the caption lacks; the controls on the right move with them.
    // So do they by what the grid's columns lack as the parts are read, so that every column is
    // seen without scrolling sideways.
    auto ensancha = [this](int falta) {
        plataforma::Ensancha(this, falta, {Frame1, TDBGridRenta}, {Label12, Label13, cmdGrabar, cmdEliminar, cmdCancelar});
    };
    ensancha(plataforma::Falta_Para_Titulo(this));
    ensancha(plataforma::Falta_Para_Columnas(TDBGridRenta));
    connect(datRenta, &QAbstractItemModel::modelReset, this,
            [this, ensancha] { ensancha(plataforma::Falta_Para_Columnas(TDBGridRenta)); });

    connect(cmdNuevo, &QPushButton::clicked, this, &frmRenta::cmdNuevo_Click);
    connect(cmdEditar, &QPushButton::clicked, this, &frmRenta::cmdEditar_Click);
    connect(cmdAnular, &QPushButton::clicked, this, &frmRenta::cmdAnular_Click);
    connect(cmdGrabar, &QPushButton::clicked, this, &frmRenta::cmdGrabar_Click);
    connect(cmdEliminar, &QPushButton::clicked, this, &frmRenta::cmdEliminar_Click);
    connect(cmdCancelar, &QPushButton::clicked, this, &frmRenta::cmdCancelar_Click);
    for (QPushButton *b : {cmdGrabar, cmdEliminar, cmdCancelar}) b->installEventFilter(this);
}

bool frmRenta::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == cmdGrabar) lblAyuda->setText("Guardar registros del contrato de colaboración empresarial");
        else if (watched == cmdEliminar) lblAyuda->setText("Eliminar registros del contrato de colaboración empresarial");
        else if (watched == cmdCancelar) lblAyuda->setText("Salir de contrato de colaboración empresarial");
    }
    return QDialog::eventFilter(watched, event);
}

void frmRenta::SL_Consultar()
{
    const ParticipantesTrabajo &p = Participantes();
    datRenta->Consulta(PDb_Base.get(), copiado_ ? p.Consulta() : p.Consulta_Permanentes(), Clave());
    if (datRenta->rowCount() > 0) {
        if (!TDBGridRenta->currentIndex().isValid()) TDBGridRenta->setCurrentIndex(datRenta->index(0, colTipoPersona));
        for (QPushButton *b : {cmdEditar, cmdAnular, cmdEliminar}) b->setEnabled(true);
    }
    // The total and the count of the rows listed, every row of the list and not only those the
    // grid has read, counted by the engine as the grid's amount column would add them up.
    const ParticipantesTrabajo::Suma suma = copiado_ ? p.Suma_Trabajo(Clave()) : p.Suma_Permanentes(Clave());
    PI_Nro_Participantes = suma.partes;
    lblRentaTotal->setText(Q(vb::Format(std::round(suma.importe), "###,###,###,###,###,##0")));
    Label13->setText(QString::number(PI_Nro_Participantes));
}

long frmRenta::Cuenta_Listados(const std::string &tipoPersona, const std::string &tipoDoc, const std::string &numero) const
{
    return Participantes().Cuenta_Listados(Clave(), !copiado_, tipoPersona, tipoDoc, numero);
}

void frmRenta::Asegura_Copia()
{
    if (copiado_) return;
    const int fila = TDBGridRenta->currentIndex().row();
    auto clave = [this](int f) { return datRenta->Texto(f, colCodDoc) + QChar('|') + datRenta->Texto(f, colNumDoc); };
    const QString actual = fila >= 0 ? clave(fila) : QString();
    {
        // Half a second on a year of 50,000 parties.
        CursorEspera espera;
        Participantes().Copia(Clave());
    }
    copiado_ = true;
    // The list, now read from the copy, with the party the user had chosen current again: the
    // copy may hold rows another user saved since the list was read, so the party is sought by
    // its document from the top. When it is gone, no row is current.
    SL_Consultar();
    if (actual.isEmpty()) return;
    TDBGridRenta->setCurrentIndex({});
    for (int f = 0;; ++f) {
        while (f >= datRenta->rowCount() && datRenta->canFetchMore()) datRenta->fetchMore();
        if (f >= datRenta->rowCount()) return;
        if (clave(f) == actual) {
            TDBGridRenta->setCurrentIndex(datRenta->index(f, colTipoPersona));
            return;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Parties

void frmRenta::cmdNuevo_Click()
{
    PF_Padre_Participante = this;
    Ps_Tipo = "1";
    try {
        frmParticipantes dialogo(Parametros_Participante_Renta(), this);
        dialogo.setWindowTitle(QStringLiteral("Nuevo participante del contrato de colaboración empresarial"));
        dialogo.exec();
        SL_Consultar();
    } catch (...) {
        Informa_Error();
    }
}

void frmRenta::cmdEditar_Click()
{
    // The party to change is sought in the work table: a party another user has deleted since
    // the list was read is no longer current.
    try {
        Asegura_Copia();
    } catch (...) {
        Informa_Error();
        return;
    }
    const int fila = TDBGridRenta->currentIndex().row();
    if (fila < 0 || datRenta->Texto(fila, colTipoPersona).isEmpty()) {
        msgbox::show("Ingrese rentas atribuidas", msgbox::Critical | msgbox::OkOnly, "Error");
        return;
    }
    PF_Padre_Participante = this;
    Ps_Tipo = "2";
    try {
        frmParticipantes dialogo(Parametros_Participante_Renta(), this);
        dialogo.setWindowTitle(QStringLiteral("Modificar participante del contrato de colaboración empresarial"));
        ParticipantesTrabajo::Bloquea_Nombres(dialogo);
        SL_editar(dialogo);
        dialogo.exec();
        SL_Consultar();
    } catch (...) {
        Informa_Error();
    }
    if (datRenta->rowCount() > 0)
        TDBGridRenta->setCurrentIndex(datRenta->index(std::min(fila, datRenta->rowCount() - 1), colTipoPersona));
}

void frmRenta::SL_editar(frmParticipantes &d)
{
    if (datRenta->rowCount() == 0) return;
    PB_Cargando = true;
    Participantes().Llena_Dialogo(d, *datRenta, std::max(0, TDBGridRenta->currentIndex().row()));
    PB_Cargando = false;
}

void frmRenta::cmdAnular_Click()
{
    try {
        Asegura_Copia();
    } catch (...) {
        Informa_Error();
        return;
    }
    // A party still saved in t782arta, or in any register, keeps its directory entry.
    if (const auto quitado = Participantes().Quita(*datRenta, TDBGridRenta->currentIndex().row(), Clave()))
        Depura_Declarado(quitado->numero, quitado->tipoPersona, quitado->tipoDoc);
    try {
        SL_Consultar();
    } catch (...) {
        Informa_Error();
    }
}

// ---------------------------------------------------------------------------------------------
// Save, delete and closing

bool frmRenta::SL_grabar()
{
    if (vb::Val(Label13->text().toStdString()) <= 1) {
        msgbox::show("Número de partes contratantes debe ser mayor a uno", msgbox::Critical | msgbox::OkOnly, "Error");
        return false;
    }
    if (datRenta->rowCount() == 0) {
        msgbox::show("Ingresar participantes a los cuales \nse les atribuye renta", msgbox::Critical | msgbox::OkOnly,
                     "Error");
        return false;
    }
    try {
        // The rows to write are those of the work table. A year of many parties takes seconds:
        // the pointer says so until the message.
        Asegura_Copia();
        CursorEspera espera;
        db::Transaction transaccion(*PDb_Base);
        bRoll = true;
        Participantes().Graba(Clave(), leidas_->rows());
        transaccion.commit();
        bRoll = false;
    } catch (...) {
        // Rolled back by the guard; the window stays open with what was typed (also when another
        // user saved the year's rentas since the window read them: theirs stay as they saved them).
        bRoll = false;
        Errores_Grabacion(bRoll);
        return false;
    }
    msgbox::show("La información fue grabada satisfactoriamente", msgbox::Information | msgbox::OkOnly, "Mensaje");
    bGrabado = true;
    return true;
}

bool frmRenta::Eliminar_Renta()
{
    try {
        db::Transaction transaccion(*PDb_Base);
        bRoll = true;
        // The year's rentas as the window read them: a party another user added or changed since
        // stops the delete.
        leidas_->rows().requireUnchangedUnlessGone(*PDb_Base);
        PDb_Base->execute("DELETE FROM t782arta WHERE" + Participantes().Condicion(), Clave());
        transaccion.commit();
        bRoll = false;
        return true;
    } catch (...) {
        bRoll = false;
        Errores_Grabacion(bRoll);
        return false;
    }
}

void frmRenta::cmdGrabar_Click()
{
    if (SL_grabar()) close();
}

void frmRenta::cmdEliminar_Click()
{
    if (msgbox::show("¿Esta seguro de eliminar los registros?", msgbox::Question | msgbox::YesNo | msgbox::DefaultButton2,
                     "Confirmar") != msgbox::Yes)
        return;
    // A failed delete has been told and leaves the window open.
    if (!Eliminar_Renta()) return;
    bGrabado = true;
    close();
}

void frmRenta::cmdCancelar_Click() { close(); }

bool frmRenta::Form_Unload()
{
    if (bGrabado) return true;
    // A refused or failed save keeps the window open, once.
    return Pregunta_Guardar([this] { return SL_grabar(); });
}
