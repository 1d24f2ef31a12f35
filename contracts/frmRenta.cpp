// The rentas editor: the grid over t782, "Anular", the save and the delete of the year's rentas.
#include "frmRenta.h"

#include "Apoyo.h"
#include "Campos.h"
#include "Database.h"
#include "Directorios.h"
#include "Globals.h"
#include "IndicesListas.h"
#include "Mantenimiento.h"
#include "Mensajes.h"
#include "ModeloConsulta.h"
#include "MsgBox.h"
#include "ParametrosContrato.h"
#include "ParametrosRegistro.h"
#include "Recordset.h"
#include "TablaTrabajo.h"
#include "VbRuntime.h"
#include "cNumero.h"
#include "frmParticipantes.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {

QString Q(const std::string &texto) { return QString::fromStdString(texto); }

const char *const Condicion_Anio = " tip_doc_d = ? AND doc_id_d = ? AND periodo = ?";

db::Params Clave() { return {PI_TipDoc_Declarante, PS_DocId_Declarante, Periodo()}; }

// Every row of the year, also one whose document type has no "044" record.
const std::string Consulta_t782 =
    "SELECT " + Nombre_Contraparte("t782.") + " AS vNombRaz,"
    " doc.funcion AS vtipodoc, t782.tipo_doc_ident AS coddoc, t782.num_doc_ident,"
    " t782.importe_total,"
    " (SELECT funcion FROM param WHERE param.argumento = t782.tipo_persona AND numero = '896') AS vtipo_persona,"
    " t782.tipo_persona, t782.ap_paterno, t782.ap_materno, t782.nombre1, t782.nombre2, t782.razon_social, t782.ruc_estado"
    " FROM t782 LEFT JOIN param doc ON doc.numero = '044' AND doc.argumento = t782.tipo_doc_ident"
    " WHERE t782.tip_doc_d = ? AND t782.doc_id_d = ? AND t782.periodo = ?"
    " ORDER BY t782.tipo_persona, vNombRaz COLLATE VEKT_NOCASE, doc.funcion, t782.num_doc_ident";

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

frmRenta::frmRenta(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    Prepara_Ventana(this, "frmRenta",
                    "Atribución de rentas (contrato de colaboración empresarial con contabilidad independiente)");
    Crea_Controles();
    // Form_Load: this connection's work table gets the year's rows.
    Vacia_Tabla_Trabajo("t782", "t782arta");
    PDb_Base->execute(std::string("INSERT INTO t782 SELECT * FROM t782arta WHERE") + Condicion_Anio, Clave());
    SL_Consultar();
    bGrabado = false;
}

frmRenta::~frmRenta()
{
    if (PF_Padre_Participante == this) PF_Padre_Participante = nullptr;
}

void frmRenta::Crea_Controles()
{
    const double escala = logicalDpiX() / 1440.0;
    auto px = [escala](int twips) { return qRound(twips * escala); };
    auto coloca = [&](QWidget *w, int x, int y, int ancho, int alto) { w->setGeometry(px(x), px(y), px(ancho), px(alto)); };
    auto etiqueta = [](QWidget *padre, const char *nombre, const char *texto, bool borde = false) {
        auto *l = new QLabel(QString::fromUtf8(texto), padre);
        l->setObjectName(nombre);
        if (borde) {
            l->setFrameShape(QFrame::Box);
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        return l;
    };
    auto boton = [](QWidget *padre, const char *nombre, const char *texto, const char *ayuda = nullptr) {
        auto *b = new QPushButton(QString::fromUtf8(texto), padre);
        b->setObjectName(nombre);
        b->setAutoDefault(false);
        if (ayuda) b->setToolTip(QString::fromUtf8(ayuda));
        return b;
    };

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    coloca(Frame1, 120, 60, 9090, 3900);
    Label10 = etiqueta(Frame1, "Label10", "Renta total atribuida");
    lblRentaTotal = etiqueta(Frame1, "lblRentaTotal", "0", true);
    Label12 = etiqueta(Frame1, "Label12", "Nro de partes contratantes");
    Label13 = etiqueta(Frame1, "Label13", "0", true);
    coloca(Label10, 120, 270, 1815, 255);
    coloca(lblRentaTotal, 1980, 240, 1935, 285);
    coloca(Label12, 5160, 270, 2415, 255);
    coloca(Label13, 7620, 240, 855, 285);

    datRenta = new ModeloConsulta(Columnas_Rentas(), this);
    datRenta->setObjectName("datRenta");
    TDBGridRenta = new QTableView(Frame1);
    TDBGridRenta->setObjectName("TDBGridRenta");
    TDBGridRenta->setModel(datRenta);
    TDBGridRenta->setSelectionBehavior(QAbstractItemView::SelectRows);
    TDBGridRenta->setSelectionMode(QAbstractItemView::SingleSelection);
    TDBGridRenta->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TDBGridRenta->verticalHeader()->setDefaultSectionSize(px(255));
    for (int c : {colAnular, colApPaterno, colApMaterno, colNombre1, colNombre2, colRazonSocial, colRucEstado})
        TDBGridRenta->setColumnHidden(c, true);
    const std::pair<int, int> anchos[] = {{colTipoPersona, 1900}, {colTipoDoc, 2100}, {colNumDoc, 1560},
                                          {colImporte, 1500}, {colNombRaz, 2600}, {colCodDoc, 400}};
    for (const auto &[c, ancho] : anchos) TDBGridRenta->setColumnWidth(c, px(ancho));
    coloca(TDBGridRenta, 120, 660, 8850, 2595);

    cmdNuevo = boton(Frame1, "cmdNuevo", "Nuevo", "Ingresar Participante");
    cmdEditar = boton(Frame1, "cmdEditar", "Modificar", "Modificar datos del participante");
    cmdAnular = boton(Frame1, "cmdAnular", "Anular", "Eliminar Participante");
    coloca(cmdNuevo, 2400, 3375, 1305, 375);
    coloca(cmdEditar, 3900, 3375, 1305, 375);
    coloca(cmdAnular, 5400, 3375, 1305, 375);
    for (QPushButton *b : {cmdEditar, cmdAnular}) b->setEnabled(false);

    lblAyuda = etiqueta(this, "lblAyuda", "", true);
    lblAyuda->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblAyuda->setWordWrap(true);
    QPalette azul = lblAyuda->palette();
    azul.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0x80));
    lblAyuda->setPalette(azul);
    coloca(lblAyuda, 120, 4080, 4575, 735);
    cmdGrabar = boton(this, "cmdGrabar", "&Aceptar");
    cmdEliminar = boton(this, "cmdEliminar", "&Eliminar");
    cmdCancelar = boton(this, "cmdCancelar", "&Salir");
    coloca(cmdGrabar, 4920, 4320, 1305, 375);
    coloca(cmdEliminar, 6360, 4320, 1305, 375);
    coloca(cmdCancelar, 7800, 4320, 1305, 375);
    cmdEliminar->setEnabled(false);
    setFixedSize(px(9330), px(5220));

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
    datRenta->Consulta(PDb_Base.get(), Consulta_t782, Clave());
    if (datRenta->rowCount() > 0) {
        if (!TDBGridRenta->currentIndex().isValid()) TDBGridRenta->setCurrentIndex(datRenta->index(0, colTipoPersona));
        for (QPushButton *b : {cmdEditar, cmdAnular, cmdEliminar}) b->setEnabled(true);
    }
    // The total and the count of the rows listed.
    lblRentaTotal->setText(Q(vb::Format(Suma_Grid(this, "1"), "###,###,###,###,###,##0")));
    Label13->setText(QString::number(PI_Nro_Participantes));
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
        for (QWidget *caja : std::initializer_list<QWidget *>{dialogo.txt1erNombre, dialogo.txt2doNombre,
                                                             dialogo.txtApellidoPaterno, dialogo.txtApellidoMaterno,
                                                             dialogo.txtRazonSocial})
            caja->setEnabled(false);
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
    const int fila = std::max(0, TDBGridRenta->currentIndex().row());
    if (datRenta->rowCount() == 0) return;
    auto celda = [this, fila](int columna) { return datRenta->Texto(fila, columna).trimmed(); };
    PB_Cargando = true;
    for (int i = 0; i < d.cboTipoPersona->count(); ++i) {
        d.cboTipoPersona->setCurrentIndex(i);   // runs the person-type handler
        if (d.cboTipoPersona->itemText(i).trimmed() == celda(colTipoPersona)) break;
    }
    const std::string codigo = celda(colCodDoc).toStdString();
    for (int i = 0; i < d.cboTipoDocIdentidad->count(); ++i) {
        d.cboTipoDocIdentidad->setCurrentIndex(i);   // runs the document-type handler
        if (Normaliza_Codigo(d.cboTipoDocIdentidad->itemText(i).left(2).toStdString()) == codigo) break;
    }
    d.txtNumDocIdentidad->setText(celda(colNumDoc));
    d.txtImporteTotal->setText(celda(colImporte));
    d.txtApellidoPaterno->setText(celda(colApPaterno));
    d.txtApellidoMaterno->setText(celda(colApMaterno));
    d.txt1erNombre->setText(celda(colNombre1));
    d.txt2doNombre->setText(celda(colNombre2));
    d.txtRazonSocial->setText(celda(colRazonSocial));
    for (QWidget *control : std::initializer_list<QWidget *>{d.cboTipoPersona, d.cboTipoDocIdentidad, d.txtNumDocIdentidad})
        control->setEnabled(false);
    PBy_Ruc_Estado = static_cast<std::uint8_t>(vb::Val(celda(colRucEstado).toStdString()));
    if (d.Sin_Documento()) d.txtRazonSocial->setReadOnly(true);
    PB_Cargando = false;
}

void frmRenta::cmdAnular_Click()
{
    const int fila = TDBGridRenta->currentIndex().row();
    if (datRenta->rowCount() > 0 && fila >= 0) {
        auto celda = [this, fila](int columna) { return datRenta->Texto(fila, columna).trimmed().toStdString(); };
        const std::string tipoDoc = Normaliza_Codigo(celda(colCodDoc));
        const std::string numero = celda(colNumDoc);
        try {
            db::Recordset rs = PDb_Base->openRecordset(std::string("SELECT * FROM t782 WHERE") + Condicion_Anio,
                                                       db::RecordsetType::Dynaset, Clave());
            // A party still saved in t782arta, or in any register, keeps its directory entry.
            if (Elimina_Registro(rs, tipoDoc, numero)) Depura_Declarado(numero, celda(colTipoPersona).substr(0, 2), tipoDoc);
        } catch (...) {
            Informa_Error();
        }
    }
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
        db::Transaction transaccion(*PDb_Base);
        bRoll = true;
        PDb_Base->execute(std::string("DELETE FROM t782arta WHERE") + Condicion_Anio, Clave());
        // Every row of the work table, listed or not; a later row of the same document replaces an
        // earlier one.
        db::Recordset rs = PDb_Base->openRecordset(std::string("SELECT * FROM t782 WHERE") + Condicion_Anio,
                                                   db::RecordsetType::Snapshot, Clave());
        std::string insercion = "INSERT OR REPLACE INTO t782arta VALUES (";
        for (int i = 0; i < rs.fieldCount(); ++i) insercion += i ? ", ?" : "?";
        insercion += ")";
        const int tipoPersona = rs.fieldIndex("tipo_persona"), tipoDoc = rs.fieldIndex("tipo_doc_ident");
        for (; !rs.eof(); rs.moveNext()) {
            std::vector<db::Value> fila;
            for (int i = 0; i < rs.fieldCount(); ++i) fila.push_back(rs.field(i));
            if (vb::Trim(fila[static_cast<size_t>(tipoPersona)].toString()) == "07") fila[static_cast<size_t>(tipoDoc)] = "-";
            fila.back() = Calcula_cNumero(fila, 6);
            PDb_Base->execute(insercion, fila);
        }
        transaccion.commit();
        bRoll = false;
    } catch (...) {
        // Rolled back by the guard; the window stays open with what was typed.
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
        PDb_Base->execute(std::string("DELETE FROM t782arta WHERE") + Condicion_Anio, Clave());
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
    switch (msgbox::show("¿Desea guardar la información?", msgbox::Question | msgbox::YesNoCancel, "Confirmar")) {
    case msgbox::Yes:
        return SL_grabar();   // a refused or failed save keeps the window open, once
    case msgbox::No:
        return true;
    default:
        return false;
    }
}

void frmRenta::closeEvent(QCloseEvent *event)
{
    if (!cerrando_ && !Form_Unload()) {
        event->ignore();
        return;
    }
    cerrando_ = true;
    QDialog::done(QDialog::Rejected);
    event->accept();
}

void frmRenta::reject()
{
    // No key of its own closes the editor.
}
