// The lease entry dialog: tenant checks, the address frame, and the save and delete of a lease.
#include "frmArrendamiento.h"

#include "Apoyo.h"
#include "BloqueoPegado.h"
#include "Campos.h"
#include "Controles.h"
#include "Database.h"
#include "DespachoFoco.h"
#include "Directorios.h"
#include "FiltroTeclas.h"
#include "FrmUBIGEO.h"
#include "Globals.h"
#include "Mantenimiento.h"
#include "Mensajes.h"
#include "MsgBox.h"
#include "Parametros.h"
#include "Utilitario.h"
#include "VbRuntime.h"
#include "cNumero.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>

namespace {

QString Q(const std::string &texto) { return QString::fromStdString(texto); }

std::string Texto(const QLineEdit *caja) { return caja->text().toStdString(); }

std::string Recortado(const QLineEdit *caja) { return vb::Trim(Texto(caja)); }

// The declarant, the year and a property code: the key of a lease.
const char *const Condicion_Lease = " tip_doc_d = ? AND doc_id_d = ? AND periodo = ? AND cod_inm = ?";

db::Params Clave_Lease(const std::string &codigo)
{
    return {PI_TipDoc_Declarante, PS_DocId_Declarante, Periodo(), codigo};
}

// A tenant row's name as the list shows it: the business name, else the surnames and names.
std::string Nombre_Inquilino(const db::Row &fila)
{
    if (std::string razon = vb::Trim(fila["razon_social"].toString()); !razon.empty()) return razon;
    std::string nombre;
    for (const char *campo : {"ap_paterno", "ap_materno", "nombre1", "nombre2"})
        if (const std::string parte = vb::Trim(fila[campo].toString()); !parte.empty())
            nombre += (nombre.empty() ? "" : " ") + parte;
    return nombre;
}

bool Pregunta(const std::string &texto)
{
    return msgbox::show(texto, msgbox::Question | msgbox::YesNo, "Confirmar") == msgbox::Yes;
}

// The entry at which the user declining a zone type leaves the list: the twelfth.
constexpr int Zona_Por_Omision = 11;
// The other tenants a delete question names one by one; the rest are counted.
constexpr size_t Otros_Mostrados = 10;
// Property codes have three digits.
constexpr int Codigo_Maximo = 999;

} // namespace

frmArrendamiento::frmArrendamiento(const ParametrosRegistro &parametros, QWidget *parent)
    : frmInformado(parametros, parent)
{
    Crea_Domicilio();
    Abre_Recordsets({});
}

void frmArrendamiento::Crea_Domicilio()
{
    // No amount: a lease records the tenant and the property only.
    Label4->hide();
    txtImporteTotal->hide();
    Frame2->setTitle(QStringLiteral("Inquilino"));

    auto etiqueta = [](QWidget *padre, const char *nombre, const char *texto) {
        return plataforma::Etiqueta(padre, nombre, QString::fromUtf8(texto));
    };
    auto caja = &plataforma::Caja;
    auto lista = &plataforma::Nombrado<QComboBox>;
    auto codigo = [&](QWidget *padre, const char *nombre) {
        auto *l = etiqueta(padre, nombre, "");
        l->setFrameShape(QFrame::Box);
        l->hide();
        return l;
    };

    Label10 = etiqueta(Frame2, "Label10", "Código del Inmueble:");
    Label10->hide();
    lblCodInm = codigo(Frame2, "lblCodInm");

    Frame3 = new QGroupBox(QStringLiteral("Inmueble arrendado"), this);
    Frame3->setObjectName("Frame3");
    Resalta_Marco(Frame3);
    Label11 = etiqueta(Frame3, "Label11", "Ubigeo domicilio:");
    lblUbigeo = etiqueta(Frame3, "lblUbigeo", "");
    lblUbigeo->setFrameShape(QFrame::Box);
    lblUbigeo->setAlignment(Qt::AlignCenter);
    cmdUbicacion = plataforma::Boton(Frame3, "cmdUbicacion", QStringLiteral("Ubicación:"));
    Label12 = etiqueta(Frame3, "Label12", "Tipo de zona:");
    cboTipoZona = lista(Frame3, "cboTipoZona");
    Label13 = etiqueta(Frame3, "Label13", "Nombre zona:");
    txtNombreZona = caja(Frame3, "txtNombreZona", 25);
    Label14 = etiqueta(Frame3, "Label14", "Tipo de vía:");
    cboTipoVia = lista(Frame3, "cboTipoVia");
    Label15 = etiqueta(Frame3, "Label15", "Nombre de vía:");
    txtNombreVia = caja(Frame3, "txtNombreVia", 25);
    Label16 = etiqueta(Frame3, "Label16", "Nro/Km/Mza:");
    txtNroKmLote = caja(Frame3, "txtNroKmLote", 4);
    Label17 = etiqueta(Frame3, "Label17", "Int/Dpto/Lote:");
    txtIntDptoLote = caja(Frame3, "txtIntDptoLote", 5);
    Label18 = etiqueta(Frame3, "Label18", "Código del Inmueble:");
    Label18->hide();
    lblident = codigo(Frame3, "lblident");

    // The zone and street lists are wider than the design's, so that the longest type shows
    // whole once chosen; the labels beside them start further right.
    const std::pair<QWidget *, Lugar> lugares[] = {
        {Label10, {4920, 1095, 1455, 255}},   {lblCodInm, {6420, 1065, 735, 285}},
        {Frame3, {120, 2760, 7935, 2175}},    {Label11, {240, 450, 1755, 255}},
        {lblUbigeo, {2040, 420, 1035, 285}},  {cmdUbicacion, {3180, 390, 1305, 345}},
        {Label12, {240, 900, 1755, 255}},     {cboTipoZona, {2040, 870, 2535, 315}},
        {Label13, {4620, 900, 1275, 255}},    {txtNombreZona, {5940, 870, 1875, 285}},
        {Label14, {240, 1350, 1755, 255}},    {cboTipoVia, {2040, 1320, 2535, 315}},
        {Label15, {4620, 1350, 1275, 255}},   {txtNombreVia, {5940, 1320, 1875, 285}},
        {Label16, {240, 1800, 1755, 255}},    {txtNroKmLote, {2040, 1770, 735, 285}},
        {Label17, {4620, 1800, 1275, 255}},   {txtIntDptoLote, {5940, 1770, 855, 285}},
        {Label18, {6840, 1800, 255, 255}},    {lblident, {7080, 1770, 735, 285}},
    };
    for (const auto &[control, lugar] : lugares) Coloca(control, lugar);

    {
        const QSignalBlocker sin_click_zona(cboTipoZona);
        const QSignalBlocker sin_click_via(cboTipoVia);
        Carga_Combo_Parametro("059", cboTipoZona);
        Carga_Combo_Parametro("058", cboTipoVia);
        cboTipoZona->setCurrentIndex(-1);
        cboTipoVia->setCurrentIndex(-1);
    }
    Ancho_Combo(this, cboTipoZona, 35);
    Ancho_Combo(this, cboTipoVia, 25);

    // The names come from the directory, the picker or the list: never typed here, but read, so
    // their text stays black in the disabled boxes.
    for (QLineEdit *nombre : {txtApellidoPaterno, txtApellidoMaterno, txt1erNombre, txt2doNombre, txtRazonSocial}) {
        Habilita(nombre, false);
        QPalette negro = nombre->palette();
        negro.setColor(QPalette::Disabled, QPalette::Text, Qt::black);
        nombre->setPalette(negro);
    }
    txtRazonSocial->setReadOnly(true);
    // The business-name band shows from the start, empty and disabled, until a person type
    // chooses its frame.
    fraPersonaJuridica->show();
    for (QLineEdit *domicilio : {txtNombreZona, txtNombreVia, txtNroKmLote, txtIntDptoLote}) {
        Habilita(domicilio, false);
        FiltroTeclas::instala(domicilio, PO_Utilitario->filtroNombre());
        BloqueoPegado::instala(domicilio);
        connect(domicilio, &QLineEdit::textChanged, this, [this] { Marca_Modificado(); });
    }

    QWidget *orden[] = {txt2doNombre, cmdUbicacion, cboTipoZona, txtNombreZona, cboTipoVia,
                        txtNombreVia, txtNroKmLote, txtIntDptoLote, cmdGrabar};
    for (size_t i = 1; i < std::size(orden); ++i) setTabOrder(orden[i - 1], orden[i]);
    for (QWidget *control : std::initializer_list<QWidget *>{cmdUbicacion, cboTipoZona, txtNombreZona, cboTipoVia,
                                                            txtNombreVia, txtNroKmLote, txtIntDptoLote})
        Vigila(control);

    connect(cmdUbicacion, &QPushButton::clicked, this, &frmArrendamiento::cmdUbicacion_Click);
    connect(cboTipoZona, &QComboBox::currentIndexChanged, this, [this] { cboTipoZona_Click(); });
    connect(cboTipoVia, &QComboBox::currentIndexChanged, this, [this] { cboTipoVia_Click(); });
}

void frmArrendamiento::Marca_Modificado()
{
    if (!PB_Cargando) bGrabado = false;
}

void frmArrendamiento::Abre_Recordsets(const std::string &codigo)
{
    const db::Params clave = Clave_Lease(codigo);
    rsInmuebles = PDb_Base->openRecordset(std::string("SELECT * FROM Inmuebles WHERE") + Condicion_Lease,
                                          db::RecordsetType::Dynaset, clave);
    rsRegistro = PDb_Base->openRecordset(std::string("SELECT * FROM Arrendatarios WHERE") + Condicion_Lease,
                                         db::RecordsetType::Dynaset, clave);
}

void frmArrendamiento::Form_Activate()
{
    try {
        Abre_Recordsets(lblident->text().toStdString());
    } catch (...) {
        Informa_Error();
    }
    // Whatever the checks of the number found, the tenant is taken as of unchecked RUC state
    // again each time the dialog becomes active; a directory hit restores its own state on saving.
    PBy_Ruc_Estado = 1;
}

// ---------------------------------------------------------------------------------------------
// Tenant

void frmArrendamiento::cboTipoPersona_Click()
{
    frmInformado::cboTipoPersona_Click();
    lblCodInm->clear();
    for (QLineEdit *nombre : {txtApellidoPaterno, txtApellidoMaterno, txt1erNombre, txt2doNombre}) nombre->setEnabled(false);
    Habilita(txtRazonSocial, true);   // the window colour, still never typed into
    txtRazonSocial->setEnabled(false);
}

QWidget *frmArrendamiento::Siguiente_Tras_Numero() const { return cmdUbicacion; }

void frmArrendamiento::txtNumDocIdentidad_LostFocus()
{
    DespachoFoco::EnManejador manejador(Despacho());
    if (Numero().empty()) return;
    // The declarant's own number is told, and the checks still go on.
    Valida_Informante(this, sTipoDocIdent);
    if (!Verifica_Tipo_Documento()) return;
    try {
        const bool hallado = Busca_En_Directorio();
        // The name frames stay readable; their boxes are never typed into anyway.
        fraPersonaNatural->setEnabled(true);
        fraPersonaJuridica->setEnabled(true);
        if (hallado && Numero().empty()) return;   // found under another person type: cleared
        if (!hallado && bEsRuc && !Revisa_Ruc()) return;
        Tiene_Ingreso();
    } catch (...) {
        Informa_Error();
    }
}

bool frmArrendamiento::Revisa_Ruc()
{
    PBy_Ruc_Estado = 0;
    const int estado = PO_Utilitario->Evalua_Ruc(Q(Numero()));
    if (estado == 2 || estado == 3) return true;
    if (estado == 5) {
        PO_Utilitario->Muestra_Aviso(QStringLiteral("La longitud del documento no es válida"), QStringLiteral("Error"),
                                     1, 1, 1);
        Limpia_Entradas("A");
        return false;
    }
    if (!Pregunta("Número de RUC es inválido. ¿Desea continuar?")) {
        Limpia_Entradas("A");
        return false;
    }
    PBy_Ruc_Estado = 1;
    return true;
}

bool frmArrendamiento::Tiene_Ingreso()
{
    const long long RegVentas =
        PDb_Base
            ->scalar("SELECT count(*) AS RegVentas FROM Ventas WHERE tip_doc_d = ? AND doc_id_d = ? AND periodo = ?"
                     " AND tipo_doc_ident = ? AND num_doc_ident = ?",
                     {PI_TipDoc_Declarante, PS_DocId_Declarante, Periodo(), sTipoDocIdent, Numero()})
            .toInt();
    if (RegVentas > 0) return true;
    msgbox::show("Primero debe registrar esta operación en la opción REGISTRO/Operaciones que generen ingresos",
                 msgbox::Information | msgbox::OkOnly, "Mensaje");
    Limpia_Entradas("A");
    return false;
}

// ---------------------------------------------------------------------------------------------
// Address

void frmArrendamiento::cmdUbicacion_Click()
{
    PS_Ubigeo = lblUbigeo->text().toStdString();
    try {
        FrmUBIGEO picker(this);
        picker.exec();
    } catch (...) {
        Informa_Error();
    }
    if (!PS_Ubigeo.empty()) {
        lblUbigeo->setText(Q(PS_Ubigeo));
        Marca_Modificado();
    }
    // The dialog becomes active again once the picker has gone.
    QMetaObject::invokeMethod(this, [this] { Form_Activate(); }, Qt::QueuedConnection);
}

void frmArrendamiento::cboTipoZona_Click()
{
    sTipoZona = cboTipoZona->currentData().toString().toStdString();
    const bool nuevo = PS_Modo_Edicion == "1";
    if (cboTipoZona->currentText().startsWith(u' ')) {
        // An entry led by a blank means that the address has no zone.
        txtNombreZona->clear();
        Habilita(txtNombreZona, false);
        if (nuevo) Enfoca(cboTipoVia);
    } else {
        Habilita(txtNombreZona, true);
        if (nuevo) Enfoca(txtNombreZona);
    }
    Marca_Modificado();
}

void frmArrendamiento::cboTipoVia_Click()
{
    sTipoVia = cboTipoVia->currentData().toString().toStdString();
    for (QLineEdit *caja : {txtNombreVia, txtNroKmLote, txtIntDptoLote}) Habilita(caja, true);
    Marca_Modificado();
    if (PS_Modo_Edicion == "1") Enfoca(txtNombreVia);
}

void frmArrendamiento::Elige_Codigo(QComboBox *lista, const std::string &codigo)
{
    const std::string buscado = vb::Trim(codigo);
    for (int i = 0; i < lista->count(); ++i) {
        const std::string item = vb::Trim(lista->itemData(i).toString().toStdString());
        const bool iguales = vb::IsNumeric(item) && vb::IsNumeric(buscado) ? vb::Val(item) == vb::Val(buscado)
                                                                           : db::textEquals(item, buscado);
        if (!buscado.empty() && iguales) {
            lista->setCurrentIndex(i);   // runs the list's handler
            return;
        }
    }
}

bool frmArrendamiento::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(event)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            const std::pair<QObject *, QWidget *> siguientes[] = {
                {cboTipoZona, txtNombreZona}, {txtNombreZona, cboTipoVia},     {cboTipoVia, txtNombreVia},
                {txtNombreVia, txtNroKmLote}, {txtNroKmLote, txtIntDptoLote}, {txtIntDptoLote, cmdGrabar},
            };
            for (const auto &[desde, hacia] : siguientes) {
                if (watched != desde) continue;
                Enfoca(hacia);   // nothing when the next box is disabled
                return true;
            }
        }
    }
    return frmInformado::eventFilter(watched, event);
}

void frmArrendamiento::Copia_Fila(const std::function<QString(int)> &celda)
{
    // The code as stored, blanks included: the lease's own key.
    const QString codigo = celda(4);
    lblCodInm->setText(codigo);
    lblident->setText(codigo);
    try {
        const db::Params clave = Clave_Lease(codigo.toStdString());
        inmuebleLeido_ = db::RowsAsRead::read(*PDb_Base, std::string("SELECT * FROM Inmuebles WHERE") + Condicion_Lease, clave);
        db::Recordset rs = PDb_Base->openRecordset(std::string("SELECT * FROM Inmuebles WHERE") + Condicion_Lease,
                                                   db::RecordsetType::Snapshot, clave);
        if (rs.eof()) return;
        auto texto = [&rs](const char *campo) { return Q(rs.field(campo).toString()); };
        lblUbigeo->setText(texto("Ubigeo"));
        Elige_Codigo(cboTipoZona, rs.field("tipo_zona").toString());
        txtNombreZona->setText(texto("nombre_zona"));
        Elige_Codigo(cboTipoVia, rs.field("tipo_via").toString());
        txtNombreVia->setText(texto("nombre_via"));
        txtNroKmLote->setText(texto("nro_km_mz"));
        txtIntDptoLote->setText(texto("int_dpto_lote"));
        lblident->setText(texto("cod_inm"));
    } catch (...) {
        Informa_Error();
    }
}

void frmArrendamiento::Bloquea_Segun_Modo()
{
    frmInformado::Bloquea_Segun_Modo();
    if (PS_Modo_Edicion == "3") Frame3->setEnabled(false);
}

// ---------------------------------------------------------------------------------------------
// Checks, save and delete

bool frmArrendamiento::Validacion()
{
    if (!Valida_Tipos()) return false;
    if (Numero().empty()) {
        Muestra_Mensaje("ER", "0010");
        Enfoca(txtNumDocIdentidad);
        return false;
    }
    try {
        if (!Tiene_Ingreso()) return false;
    } catch (...) {
        Informa_Error();
        return false;
    }
    if (!Valida_Nombres()) return false;
    if (lblUbigeo->text().isEmpty()) {
        Muestra_Mensaje("ER", "0019");
        Enfoca(cmdUbicacion);
        return false;
    }
    if (cboTipoZona->currentIndex() < 0) {
        if (Pregunta("No ingresó tipo de zona, ¿desea ingresarlo?") || cboTipoZona->count() == 0) {
            Enfoca(cboTipoZona);
            return false;
        }
        // A shorter list takes its last entry.
        cboTipoZona->setCurrentIndex(std::min(Zona_Por_Omision, cboTipoZona->count() - 1));
    }
    if (txtNombreZona->text().isEmpty() && txtNombreZona->isEnabled()) {
        if (Pregunta("No Ingresó nombre de zona, ¿desea ingresarlo?")) {
            Enfoca(txtNombreZona);
            return false;
        }
        txtNombreZona->setText(QStringLiteral(" "));
    }
    if (cboTipoVia->currentIndex() < 0 || cboTipoVia->currentText().trimmed() == QLatin1String("(BLANCO INTENCIONAL)")) {
        Muestra_Mensaje("ER", "0014");
        Enfoca(cboTipoVia);
        return false;
    }
    if (Recortado(txtNombreVia).empty()) {
        msgbox::show("Ingrese nombre de via", msgbox::Critical | msgbox::OkOnly, "Error");
        Muestra_Mensaje("ER", "0015");
        Enfoca(txtNombreVia);
        return false;
    }
    if (Recortado(txtNroKmLote).empty()) {
        Muestra_Mensaje("ER", "0210");
        Enfoca(txtNroKmLote);
        return false;
    }
    if (txtIntDptoLote->text().isEmpty()) {
        if (Pregunta("¿Ingresará Interior, Dpto o Lote?")) {
            Enfoca(txtIntDptoLote);
            return false;
        }
        txtIntDptoLote->setText(QStringLiteral(" "));
    }
    return true;
}

std::string frmArrendamiento::Siguiente_Codigo()
{
    const db::Value TotReg = PDb_Base->scalar(
        "SELECT max(cod_inm) AS TotReg FROM Inmuebles WHERE tip_doc_d = ? AND doc_id_d = ? AND periodo = ?",
        {PI_TipDoc_Declarante, PS_DocId_Declarante, Periodo()});
    if (TotReg.isNull()) return "001";
    const double siguiente = vb::Val(TotReg.toString()) + 1;
    if (siguiente > Codigo_Maximo) {
        // A fourth digit would not fit the stored code and would collide with another lease.
        msgbox::show("Ya se registraron 999 inmuebles arrendados en el ejercicio: no se puede registrar otro.",
                     msgbox::Critical | msgbox::OkOnly, "Error");
        return {};
    }
    return vb::Format(siguiente, "00#");
}

bool frmArrendamiento::Direccion_Duplicada()
{
    const long long Busq =
        PDb_Base
            ->scalar("SELECT count(*) AS Busq FROM Arrendatarios WHERE tip_doc_d = ? AND doc_id_d = ? AND periodo = ?"
                     " AND tipo_doc_ident = ? AND num_doc_ident = ? AND cod_inm IN (SELECT cod_inm FROM Inmuebles"
                     " WHERE tip_doc_d = ? AND doc_id_d = ? AND periodo = ? AND ubigeo = ? AND tipo_zona = ?"
                     " AND ifnull(nombre_zona, '') = ? AND tipo_via = ? AND nombre_via = ? AND nro_km_mz = ?"
                     " AND ifnull(int_dpto_lote, '') = ?)",
                     {PI_TipDoc_Declarante, PS_DocId_Declarante, Periodo(), sTipoDocIdent, Numero(),
                      PI_TipDoc_Declarante, PS_DocId_Declarante, Periodo(), lblUbigeo->text().toStdString(), sTipoZona,
                      Recortado(txtNombreZona), sTipoVia, Recortado(txtNombreVia), Recortado(txtNroKmLote),
                      Recortado(txtIntDptoLote)})
            .toInt();
    if (Busq < 1) return false;
    msgbox::show("El inmueble ya ha sido registrado anteriormente como arrendado.", msgbox::Critical | msgbox::OkOnly,
                 "Error");
    Limpia_Entradas("A");
    return true;
}

std::optional<std::pair<std::string, std::string>> frmArrendamiento::Clave_Propia() const
{
    return std::make_pair(std::string("cod_inm"), codigo_);
}

void frmArrendamiento::Escribe_Filas()
{
    // The directory first: a tenant without document takes the correlative it now holds.
    Graba_Directorio();
    Escribe_Fila();   // the tenant, with cod_inm as its own column
    rsRegistro.update();

    rsInmuebles.setField("tip_doc_d", PI_TipDoc_Declarante);
    rsInmuebles.setField("Doc_id_d", PS_DocId_Declarante);
    rsInmuebles.setField("Periodo", Periodo());
    rsInmuebles.setField("Formulario", "9572");
    rsInmuebles.setField("cod_inm", codigo_);
    rsInmuebles.setField("Ubigeo", lblUbigeo->text().toStdString());
    rsInmuebles.setField("tipo_zona", sTipoZona);
    rsInmuebles.setField("nombre_zona", Recortado(txtNombreZona));
    rsInmuebles.setField("tipo_via", sTipoVia);
    rsInmuebles.setField("nombre_via", Recortado(txtNombreVia));
    rsInmuebles.setField("nro_km_mz", Recortado(txtNroKmLote));
    rsInmuebles.setField("int_dpto_lote", Recortado(txtIntDptoLote));
    rsInmuebles.setField("cNumero", Calcula_cNumero(rsInmuebles, 5));
    rsInmuebles.update();
}

bool frmArrendamiento::Grabar()
{
    PB_Grabo_SinRuc = false;
    const bool nuevo = PS_Modo_Edicion == "1";
    try {
        if (nuevo) {
            codigo_ = Siguiente_Codigo();
            if (codigo_.empty()) return true;   // refused and told: nothing written
            lblCodInm->setText(Q(codigo_));
            if (Direccion_Duplicada()) return true;
        } else {
            codigo_ = lblident->text().toStdString();
        }
        Abre_Recordsets(codigo_);

        db::Transaction transaccion(*PDb_Base);
        bRoll = true;
        if (nuevo) {
            rsInmuebles.addNew();
            rsRegistro.addNew();
        } else {
            // Both rows of the lease must still be there; a row that is gone ends the save with
            // nothing written.
            const std::string tipoDoc = sTipoDocIdent, numero = Numero(), codigo = codigo_;
            auto es_lease = [codigo](const db::Row &fila) {
                return !fila["tip_doc_d"].isNull() && fila["tip_doc_d"].toInt() == PI_TipDoc_Declarante &&
                       db::textEquals(fila["doc_id_d"].toString(), PS_DocId_Declarante) &&
                       db::textEquals(fila["periodo"].toString(), Periodo()) &&
                       db::textEquals(fila["cod_inm"].toString(), codigo);
            };
            rsInmuebles.findFirst(es_lease);
            if (rsInmuebles.noMatch()) throw db::DbError(db::err::RecordDeleted, "El inmueble fue eliminado");
            rsRegistro.findFirst([&](const db::Row &fila) {
                return es_lease(fila) && db::textEquals(fila["tipo_doc_ident"].toString(), tipoDoc) &&
                       db::textEquals(fila["num_doc_ident"].toString(), numero);
            });
            if (rsRegistro.noMatch()) throw db::DbError(db::err::RecordDeleted, "El arrendatario fue eliminado");
            // Compared with what the dialog showed, not with the rows read just now: a change
            // another user saved meanwhile is refused, never overwritten.
            inmuebleLeido_.requireUnchanged(*PDb_Base);
            filaMostrada_.requireUnchanged(*PDb_Base);
            rsInmuebles.edit();
            rsRegistro.edit();
        }
        Escribe_Filas();
        transaccion.commit();
        bRoll = false;
    } catch (...) {
        // The transaction's guard has rolled both rows and the directory back. A lease that
        // another user changed keeps the dialog open with what was typed.
        bConservaEntradas = Error_Actual().numero == db::err::ChangedByOther;
        Tras_Fallo(true);
        return false;
    }

    msgbox::show("La información fue grabada satisfactoriamente", msgbox::Information | msgbox::OkOnly, "Mensaje");
    Limpia_Entradas("A");
    bGrabado = true;
    if (nuevo) Enfoca(txtNumDocIdentidad);   // the next tenant of the same property
    else close();
    return true;
}

std::string frmArrendamiento::Pregunta_Eliminar(const std::vector<std::string> &otros) const
{
    const std::string pregunta = "Esta seguro que desea eliminar la información seleccionada?";
    if (otros.empty()) return pregunta;
    std::string texto = "Con este inmueble (código " + vb::Trim(lblident->text().toStdString()) +
                        ") se eliminarán también los datos de " +
                        (otros.size() == 1 ? "este otro arrendatario:" : "estos otros arrendatarios:");
    const size_t mostrados = std::min(otros.size(), Otros_Mostrados);
    for (size_t i = 0; i < mostrados; ++i) texto += "\n   " + otros[i];
    if (otros.size() > mostrados) texto += "\n   ... y " + std::to_string(otros.size() - mostrados) + " más";
    return texto + "\n\n" + pregunta;
}

bool frmArrendamiento::Elimina()
{
    const db::Params clave = Clave_Lease(lblident->text().toStdString());
    // The delete removes every tenant row of the code. They are read as the question is asked,
    // and those besides the tenant this dialog shows are named in it: the user confirms every row
    // that goes, and the delete removes none but these.
    db::RowsAsRead inquilinos;
    std::vector<std::string> otros;
    try {
        const std::string tipo = vb::Trim(sTipoDocIdent), numero = Numero();
        inquilinos = db::RowsAsRead::read(
            *PDb_Base, std::string("SELECT * FROM Arrendatarios WHERE") + Condicion_Lease, clave,
            [&](const db::Row &fila) {
                const std::string suyo = fila["num_doc_ident"].toString();
                if (vb::Trim(fila["tipo_doc_ident"].toString()) == tipo && suyo == numero) return;
                otros.push_back(vb::Trim(suyo) + "  " + Nombre_Inquilino(fila));
            });
    } catch (...) {
        Informa_Error();
        return false;
    }
    if (!Pregunta(Pregunta_Eliminar(otros))) return false;
    try {
        db::Transaction transaccion(*PDb_Base);
        bRoll = true;
        // The lease as the dialog and the question showed it: a row another user changed or
        // added since stops the delete.
        inmuebleLeido_.requireUnchangedUnlessGone(*PDb_Base);
        inquilinos.requireUnchangedUnlessGone(*PDb_Base);
        filaMostrada_.requireUnchangedUnlessGone(*PDb_Base);
        PDb_Base->execute(std::string("DELETE FROM Arrendatarios WHERE") + Condicion_Lease, clave);
        PDb_Base->execute(std::string("DELETE FROM Inmuebles WHERE") + Condicion_Lease, clave);
        transaccion.commit();
        bRoll = false;
    } catch (...) {
        // A lease another user changed leaves the list open, read again on it; another failure
        // closes the list.
        const bool cambiada = Error_Actual().numero == db::err::ChangedByOther;
        Tras_Fallo(false);
        if (!cambiada) emit Cierra_Lista();
        return false;
    }
    Pide_Refresco_Lista();
    return true;
}

void frmArrendamiento::Tras_Fallo(bool inquilinos)
{
    bRoll = false;
    Errores_Grabacion(bRoll);
    try {
        if (inquilinos) rsRegistro.requery();
        rsInmuebles.requery();
    } catch (const db::DbError &) {
    }
    bGrabado = true;
    Pide_Refresco_Lista();
}

std::unique_ptr<frmInformado> Crea_frmArrendamiento(const ParametrosRegistro &parametros, QWidget *parent)
{
    return std::make_unique<frmArrendamiento>(parametros, parent);
}
