// The contract editor: the participants grid over t784, the save and the delete of a contract.
#include "frmIng.h"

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
#include "frmIngParticipantes.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace {

QString Q(const std::string &texto) { return QString::fromStdString(texto); }

const char *const Formato_Total = "###,###,###,###,###,##0";
constexpr int Contrato_Maximo = 999;

// The declarant, the year and the contract number: the key of a contract.
const char *const Condicion_Contrato = " tip_doc_d = ? AND doc_id_d = ? AND periodo = ? AND nro_contrato = ?";

db::Params Clave(const std::string &contrato) { return {PI_TipDoc_Declarante, PS_DocId_Declarante, Periodo(), contrato}; }

// Every participant of the contract, also one whose document type has no "044" record: its
// description is then empty and coddoc, the row's own type, still finds it again.
const std::string Consulta_t784 =
    "SELECT " + Nombre_Contraparte("t784.") + " AS vNombRaz,"
    " doc.funcion AS vtipodoc, t784.tipo_doc_ident AS coddoc, t784.num_doc_ident,"
    " t784.mto_ingreso, t784.mto_egreso,"
    " (SELECT funcion FROM param WHERE param.argumento = t784.tipo_persona AND numero = '896') AS vtipo_persona,"
    " t784.tipo_persona, t784.ap_paterno, t784.ap_materno, t784.nombre1, t784.nombre2, t784.razon_social, t784.ruc_estado"
    " FROM t784 LEFT JOIN param doc ON doc.numero = '044' AND doc.argumento = t784.tipo_doc_ident"
    " WHERE t784.tip_doc_d = ? AND t784.doc_id_d = ? AND t784.periodo = ? AND t784.nro_contrato = ?"
    " ORDER BY t784.tipo_persona, vNombRaz COLLATE VEKT_NOCASE, doc.funcion, t784.num_doc_ident";

QString Recortado(const db::Value &v) { return Q(v.toString()).trimmed(); }
QString Descripcion(const db::Value &v) { return Q(v.toString()).left(30).trimmed(); }

std::vector<ColumnaConsulta> Columnas_Participantes()
{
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
    texto.erase(std::remove(texto.begin(), texto.end(), ','), texto.end());
    return vb::Val(texto);
}

} // namespace

frmIng::frmIng(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    Prepara_Ventana(this, "frmIng",
                    "Atribución de ingreso/costo/gasto-operador de contrato de colab. empres. con contabilidad no "
                    "independiente");
    Crea_Controles();
    // Form_Load: this connection's work table, empty.
    Vacia_Tabla_Trabajo("t784", "t784ding");
    bGrabado = false;
}

frmIng::~frmIng()
{
    if (PF_Padre_Participante == this) PF_Padre_Participante = nullptr;
}

void frmIng::Crea_Controles()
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
    auto boton = [](QWidget *padre, const char *nombre, const char *texto) {
        auto *b = new QPushButton(QString::fromUtf8(texto), padre);
        b->setObjectName(nombre);
        b->setAutoDefault(false);
        return b;
    };

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    coloca(Frame1, 120, 60, 10335, 3375);
    datIngEgr = new ModeloConsulta(Columnas_Participantes(), this);
    datIngEgr->setObjectName("datIngEgr");
    TDBGridRenta = new QTableView(Frame1);
    TDBGridRenta->setObjectName("TDBGridRenta");
    TDBGridRenta->setModel(datIngEgr);
    TDBGridRenta->setSelectionBehavior(QAbstractItemView::SelectRows);
    TDBGridRenta->setSelectionMode(QAbstractItemView::SingleSelection);
    TDBGridRenta->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TDBGridRenta->verticalHeader()->setDefaultSectionSize(px(255));
    for (int c : {colVacia, colApPaterno, colApMaterno, colNombre1, colNombre2, colRazonSocial, colRucEstado, colCodDoc})
        TDBGridRenta->setColumnHidden(c, true);
    const std::pair<int, int> anchos[] = {{colTipoPersona, 1900}, {colTipoDoc, 2100}, {colNumDoc, 1560},
                                          {colIngreso, 1200}, {colEgreso, 1320}, {colNombRaz, 2600}};
    for (const auto &[c, ancho] : anchos) TDBGridRenta->setColumnWidth(c, px(ancho));
    coloca(TDBGridRenta, 120, 240, 8655, 2535);
    connect(TDBGridRenta, &QTableView::activated, this, &frmIng::cmdEditar_Click);

    cmdNuevo = boton(Frame1, "cmdNuevo", "&Nuevo");
    cmdEditar = boton(Frame1, "cmdEditar", "&Modificar");
    cmdAnular = boton(Frame1, "cmdAnular", "&Eliminar");
    coloca(cmdNuevo, 8895, 240, 1305, 375);
    coloca(cmdEditar, 8895, 720, 1305, 375);
    coloca(cmdAnular, 8895, 1200, 1305, 375);
    Label10 = etiqueta(Frame1, "Label10", "Total ingresos:");
    Label11 = etiqueta(Frame1, "Label11", "Total costo/gasto:");
    lblIngresos = etiqueta(Frame1, "lblIngresos", "0", true);
    lblEgresos = etiqueta(Frame1, "lblEgresos", "0", true);
    coloca(Label10, 120, 2925, 1455, 255);
    coloca(lblIngresos, 1620, 2895, 1815, 285);
    coloca(Label11, 3600, 2925, 1695, 255);
    coloca(lblEgresos, 5340, 2895, 1815, 285);

    Label12 = etiqueta(this, "Label12", "Nro de partes contratantes (sin incluir al operador)");
    Label13 = etiqueta(this, "Label13", "0", true);
    coloca(Label12, 240, 3585, 4455, 255);
    coloca(Label13, 4740, 3555, 735, 285);
    Label16 = etiqueta(this, "Label16", "Nro de contrato");
    lblNumCont = etiqueta(this, "lblNumCont", "", true);
    Label16->hide();
    lblNumCont->hide();
    coloca(Label16, 5640, 3585, 1335, 255);
    coloca(lblNumCont, 7020, 3555, 735, 285);

    lblAyuda = etiqueta(this, "lblAyuda", "", true);
    lblAyuda->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblAyuda->setWordWrap(true);
    QPalette azul = lblAyuda->palette();
    azul.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0x80));
    lblAyuda->setPalette(azul);
    coloca(lblAyuda, 120, 3990, 7335, 735);
    cmdGrabar = boton(this, "cmdGrabar", "&Aceptar");
    cmdCancelar = boton(this, "cmdCancelar", "&Salir");
    coloca(cmdGrabar, 7680, 4320, 1305, 375);
    coloca(cmdCancelar, 9150, 4320, 1305, 375);
    setFixedSize(px(10575), px(4860));

    connect(cmdNuevo, &QPushButton::clicked, this, &frmIng::cmdNuevo_Click);
    connect(cmdEditar, &QPushButton::clicked, this, &frmIng::cmdEditar_Click);
    connect(cmdAnular, &QPushButton::clicked, this, &frmIng::cmdAnular_Click);
    connect(cmdGrabar, &QPushButton::clicked, this, &frmIng::cmdGrabar_Click);
    connect(cmdCancelar, &QPushButton::clicked, this, &frmIng::cmdCancelar_Click);
    for (QPushButton *b : {cmdGrabar, cmdCancelar}) b->installEventFilter(this);
}

bool frmIng::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == cmdGrabar) {
            const char *ayuda = PS_Modo_Edicion == "1"   ? "Grabar registro"
                                : PS_Modo_Edicion == "2" ? "Modificar registro"
                                : PS_Modo_Edicion == "3" ? "Eliminar registro"
                                                         : "";
            lblAyuda->setText(QString::fromUtf8(ayuda));
        } else if (watched == cmdCancelar) {
            lblAyuda->setText(QStringLiteral("Salir del contrato de colaboración empresarial"));
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// The contract and its participants

bool frmIng::Nuevo_Contrato()
{
    const db::Value sMax = PDb_Base->scalar(
        "SELECT max(nro_contrato) AS sMax FROM t783cing WHERE tip_doc_d = ? AND doc_id_d = ? AND periodo = ?",
        {PI_TipDoc_Declarante, PS_DocId_Declarante, Periodo()});
    const double siguiente = (sMax.isNull() ? 0 : vb::Val(sMax.toString())) + 1;
    if (siguiente > Contrato_Maximo) {
        // A fourth digit would not fit the stored number and would collide with another contract.
        msgbox::show("Ya se registraron 999 contratos en el ejercicio: no se puede registrar otro.",
                     msgbox::Critical | msgbox::OkOnly, "Error");
        return false;
    }
    lblNumCont->setText(Q(vb::Format(siguiente, "00#")));
    Consulta_Participantes();
    return true;
}

void frmIng::Carga_Contrato(const std::string &numero)
{
    lblNumCont->setText(Q(numero));
    Vacia_Tabla_Trabajo("t784", "t784ding");
    PDb_Base->execute(std::string("INSERT INTO t784 SELECT * FROM t784ding WHERE") + Condicion_Contrato, Clave(numero));
    Consulta_Participantes();
}

void frmIng::Consulta_Participantes()
{
    datIngEgr->Consulta(PDb_Base.get(), Consulta_t784, Clave(lblNumCont->text().toStdString()));
    if (datIngEgr->rowCount() > 0 && !TDBGridRenta->currentIndex().isValid())
        TDBGridRenta->setCurrentIndex(datIngEgr->index(0, colTipoPersona));
    Muestra_Totales();
}

void frmIng::Muestra_Totales()
{
    // What the rows hold; provisional totals typed in the participant dialog give way to them.
    lblIngresos->setText(Q(vb::Format(Suma_Grid(this, "1"), Formato_Total)));
    lblEgresos->setText(Q(vb::Format(Suma_Grid(this, "2"), Formato_Total)));
    Label13->setText(QString::number(PI_Nro_Participantes));
}

void frmIng::cmdNuevo_Click()
{
    PF_Padre_Participante = this;
    Ps_Tipo = "1";
    try {
        frmIngParticipantes dialogo(Parametros_Participante(), this);
        dialogo.setWindowTitle(QStringLiteral("Nuevo participante del contrato de colaboración empresarial"));
        dialogo.exec();
    } catch (...) {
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
    const int fila = std::max(0, TDBGridRenta->currentIndex().row());
    PF_Padre_Participante = this;
    Ps_Tipo = "2";
    PB_Cargando = true;
    try {
        frmIngParticipantes dialogo(Parametros_Participante(), this);
        dialogo.setWindowTitle(QStringLiteral("Modificar participante del contrato de colaboración empresarial"));
        for (QWidget *caja : std::initializer_list<QWidget *>{dialogo.txt1erNombre, dialogo.txt2doNombre,
                                                             dialogo.txtApellidoPaterno, dialogo.txtApellidoMaterno,
                                                             dialogo.txtRazonSocial})
            caja->setEnabled(false);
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
    QApplication::processEvents();
    if (datIngEgr->rowCount() > 0)
        TDBGridRenta->setCurrentIndex(datIngEgr->index(std::min(fila, datIngEgr->rowCount() - 1), colTipoPersona));
}

void frmIng::SL_editar(frmIngParticipantes &d)
{
    const int fila = std::max(0, TDBGridRenta->currentIndex().row());
    auto celda = [this, fila](int columna) { return datIngEgr->Texto(fila, columna).trimmed(); };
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
    d.txtImporteTotal->setText(celda(colIngreso));
    d.txtApellidoPaterno->setText(celda(colApPaterno));
    d.txtApellidoMaterno->setText(celda(colApMaterno));
    d.txt1erNombre->setText(celda(colNombre1));
    d.txt2doNombre->setText(celda(colNombre2));
    d.txtRazonSocial->setText(celda(colRazonSocial));
    d.txtImporteEgresos->setText(celda(colEgreso));
    for (QWidget *control : std::initializer_list<QWidget *>{d.cboTipoPersona, d.cboTipoDocIdentidad, d.txtNumDocIdentidad})
        control->setEnabled(false);
    d.fraPersonaNatural->setEnabled(true);
    PBy_Ruc_Estado = static_cast<std::uint8_t>(vb::Val(celda(colRucEstado).toStdString()));
    if (d.Sin_Documento()) d.txtRazonSocial->setReadOnly(true);
    d.Fija_Montos_Guardados(vb::Val(celda(colIngreso).toStdString()), vb::Val(celda(colEgreso).toStdString()));
}

void frmIng::cmdAnular_Click()
{
    const int fila = TDBGridRenta->currentIndex().row();
    if (datIngEgr->rowCount() > 0 && fila >= 0) {
        auto celda = [this, fila](int columna) { return datIngEgr->Texto(fila, columna).trimmed().toStdString(); };
        const std::string tipoDoc = Normaliza_Codigo(celda(colCodDoc));
        const std::string numero = celda(colNumDoc);
        const std::string tipoPersona = celda(colTipoPersona).substr(0, 2);
        try {
            db::Recordset rs = PDb_Base->openRecordset(std::string("SELECT * FROM t784 WHERE") + Condicion_Contrato,
                                                       db::RecordsetType::Dynaset,
                                                       Clave(lblNumCont->text().toStdString()));
            // Its directory entry is looked at once the contract has been saved or deleted: until
            // then the participant may still come back, and a save that is never made removes nothing.
            if (Elimina_Registro(rs, tipoDoc, numero)) pendientes_.emplace_back(numero, tipoPersona, tipoDoc);
        } catch (...) {
            Informa_Error();
        }
    }
    try {
        Consulta_Participantes();
    } catch (...) {
        Informa_Error();
    }
}

void frmIng::Depura_Pendientes()
{
    for (const auto &[numero, tipoPersona, tipoDoc] : pendientes_) Depura_Declarado(numero, tipoPersona, tipoDoc);
    pendientes_.clear();
}

bool frmIng::SL_grabar()
{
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
        PDb_Base->execute(std::string("DELETE FROM t784ding WHERE") + Condicion_Contrato, clave);
        // Every participant of the work table, shown in the grid or not; a later row of the same
        // document replaces an earlier one.
        db::Recordset rs =
            PDb_Base->openRecordset(std::string("SELECT * FROM t784 WHERE") + Condicion_Contrato, db::RecordsetType::Snapshot, clave);
        std::string insercion = "INSERT OR REPLACE INTO t784ding VALUES (";
        for (int i = 0; i < rs.fieldCount(); ++i) insercion += i ? ", ?" : "?";
        insercion += ")";
        const int tipoPersona = rs.fieldIndex("tipo_persona"), tipoDoc = rs.fieldIndex("tipo_doc_ident");
        for (; !rs.eof(); rs.moveNext()) {
            std::vector<db::Value> fila;
            for (int i = 0; i < rs.fieldCount(); ++i) fila.push_back(rs.field(i));
            if (vb::Trim(fila[static_cast<size_t>(tipoPersona)].toString()) == "07") fila[static_cast<size_t>(tipoDoc)] = "-";
            fila.back() = Calcula_cNumero(fila, 7);
            PDb_Base->execute(insercion, fila);
        }
        // The header's totals and count are those of the rows just written.
        db::Recordset suma = PDb_Base->openRecordset(
            std::string("SELECT count(*), ifnull(sum(mto_ingreso), 0), ifnull(sum(mto_egreso), 0) FROM t784ding WHERE") +
                Condicion_Contrato,
            db::RecordsetType::Snapshot, clave);
        std::vector<db::Value> cabecera{PI_TipDoc_Declarante, PS_DocId_Declarante, Periodo(), "9572", contrato,
                                        suma.field(1).toDouble(), suma.field(2).toDouble(), suma.field(0).toInt(), ""};
        cabecera.back() = Calcula_cNumero(cabecera, 5);
        PDb_Base->execute("INSERT OR REPLACE INTO t783cing (tip_doc_d, Doc_id_d, Periodo, Formulario, nro_contrato,"
                          " mto_con_ing, mto_con_egr, can_partic, cNumero) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                          cabecera);
        transaccion.commit();
        bRoll = false;
    } catch (...) {
        bRoll = false;
        Errores_Grabacion(bRoll);
        bGrabado = true;
        emit Refresca_Lista();
        return false;
    }
    Depura_Pendientes();
    emit Refresca_Lista();
    msgbox::show("La información fue grabada satisfactoriamente", msgbox::Information | msgbox::OkOnly, "Mensaje");
    bGrabado = true;
    return true;
}

bool frmIng::Eliminar_Ing()
{
    if (msgbox::show("Esta seguro que desea eliminar la información del contrato?",
                     msgbox::Question | msgbox::YesNo | msgbox::DefaultButton2, "Confirmar") != msgbox::Yes)
        return false;
    const db::Params clave = Clave(lblNumCont->text().toStdString());
    Error_Pendiente error;
    try {
        db::Transaction transaccion(*PDb_Base);
        db::Recordset rs = PDb_Base->openRecordset(
            std::string("SELECT num_doc_ident, tipo_persona, tipo_doc_ident FROM t784ding WHERE") + Condicion_Contrato,
            db::RecordsetType::Snapshot, clave);
        for (; !rs.eof(); rs.moveNext())
            pendientes_.emplace_back(rs.field(0).toString(), rs.field(1).toString(), rs.field(2).toString());
        PDb_Base->execute(std::string("DELETE FROM t783cing WHERE") + Condicion_Contrato, clave);
        PDb_Base->execute(std::string("DELETE FROM t784ding WHERE") + Condicion_Contrato, clave);
        PDb_Base->execute("DELETE FROM t784");
        transaccion.commit();
        Depura_Pendientes();
        return true;
    } catch (...) {
        error = Error_Actual();
    }
    // The guard has rolled back by now.
    msgbox::show("Error : " + std::to_string(error.numero) + " Descripción : " + error.descripcion + " ",
                 msgbox::Critical | msgbox::OkOnly, "Error");
    return false;
}

// ---------------------------------------------------------------------------------------------
// Buttons and closing

void frmIng::cmdGrabar_Click()
{
    if (PS_Modo_Edicion == "3") {
        Eliminar_Ing();
        bGrabado = true;
        close();
        return;
    }
    const bool guardado = SL_grabar();
    // A refusal for want of participants leaves the editor open; a save, good or failed, closes it.
    const bool rehusado = !guardado && !bGrabado;
    bGrabado = true;
    if (!rehusado) close();
}

void frmIng::cmdCancelar_Click()
{
    if (PS_Modo_Edicion == "3" || datIngEgr->rowCount() == 0) bGrabado = true;
    close();
}

bool frmIng::Form_Unload()
{
    if (bGrabado) {
        emit Refresca_Lista();
        return true;
    }
    switch (msgbox::show("¿Desea guardar la información?", msgbox::Question | msgbox::YesNoCancel, "Confirmar")) {
    case msgbox::Yes:
        SL_grabar();
        return true;
    case msgbox::No:
        return true;
    default:
        return false;
    }
}

void frmIng::closeEvent(QCloseEvent *event)
{
    if (!cerrando_ && !Form_Unload()) {
        event->ignore();
        return;
    }
    cerrando_ = true;
    QDialog::done(QDialog::Rejected);
    event->accept();
}

void frmIng::reject()
{
    // No key of its own closes the editor: only "&Salir", "&Aceptar" or a failed save.
}
