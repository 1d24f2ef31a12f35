// The picker of counterparts without document.
#include "frmSinRUC.h"
#include "Escala.h"

#include "Ayuda.h"
#include "Database.h"
#include "Directorios.h"
#include "Globals.h"
#include "MsgBox.h"
#include "Recordset.h"
#include "TeclasAcceso.h"
#include "VbRuntime.h"

#include <QComboBox>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <cstdio>

namespace {

// The name or business name as one text: razon_social & ap_paterno & ' ' & ap_materno & ' ' &
// nombre1, a missing part read as empty.
const char *const Nombre_Razon = "ifnull(razon_social, '') || ifnull(ap_paterno, '') || ' ' || ifnull(ap_materno, '') "
                                 "|| ' ' || ifnull(nombre1, '')";

// The caller's four person-name boxes, in the order of model columns 2 to 5 (ap_paterno,
// ap_materno, nombre1, nombre2); Seleccionar_EntSinRUC pairs entry i with column 2 + i.
const char *const Cajas_Nombres[] = {"txtApellidoPaterno", "txtApellidoMaterno", "txt1erNombre", "txt2doNombre"};

// The person types' texts in the grid; any other code is shown as stored.
std::string Texto_TipoPersona(const std::string &codigo)
{
    if (codigo == "01") return "Persona Natural";
    if (codigo == "02") return "Entidades sin RUC";
    if (codigo == "03") return "Sujeto no domiciliado";
    return codigo;
}

// Looks the box up by object name among all of the caller's descendants. It gives null for a null
// caller or a missing box, so a dialog that lacks a box is simply skipped.
QLineEdit *Caja(QWidget *llamador, const char *nombre)
{
    return llamador ? llamador->findChild<QLineEdit *>(QString::fromLatin1(nombre)) : nullptr;
}

void Pon_Texto(QWidget *llamador, const char *nombre, const std::string &texto)
{
    if (QLineEdit *caja = Caja(llamador, nombre)) caja->setText(QString::fromStdString(texto));
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The list

ModeloSinRuc::ModeloSinRuc(QObject *parent) : QAbstractTableModel(parent) {}

// Refresca clears the old rows before querying. If the query throws, the catch still ends the
// reset before rethrowing, so attached views are never left inside an open reset and show an empty
// list.
void ModeloSinRuc::Refresca(const std::string &tipoPersona)
{
    beginResetModel();
    filas_.clear();
    try {
        db::Recordset rs = PDb_Base->openRecordset(
            std::string("SELECT correlativo, razon_social, ap_paterno, ap_materno, nombre1, nombre2, ") +
                Nombre_Razon + " AS vNombRaz, tipo_persona FROM EnSinRuc"
                               " WHERE tipo_persona = ? AND tip_doc_d = ? AND doc_id_d = ?"
                               " ORDER BY " + Nombre_Razon + " COLLATE VEKT_NOCASE",
            db::RecordsetType::Snapshot, {tipoPersona, PI_TipDoc_Declarante, PS_DocId_Declarante});
        for (; !rs.eof(); rs.moveNext()) {
            std::array<std::string, Columnas> fila;
            // Columns 0 to 7 take the query's first eight fields in SELECT order, vNombRaz landing
            // in column 6.
            for (int c = 0; c < 8; ++c) fila[static_cast<size_t>(c)] = rs.field(c).toString();
            // Column 8 is derived from the stored code in column 7; for example "02" becomes
            // "Entidades sin RUC".
            fila[8] = Texto_TipoPersona(fila[7]);
            filas_.push_back(std::move(fila));
        }
    } catch (...) {
        endResetModel();
        throw;
    }
    endResetModel();
}

std::string ModeloSinRuc::Texto(int fila, int columna) const
{
    // Row -1, which an invalid current index gives, lands here and yields "". Callers read an
    // empty correlative as "no row chosen".
    if (fila < 0 || fila >= rowCount() || columna < 0 || columna >= Columnas) return {};
    return filas_[static_cast<size_t>(fila)][static_cast<size_t>(columna)];
}

int ModeloSinRuc::rowCount(const QModelIndex &parent) const
{
    // The table is flat: a valid parent has no children.
    return parent.isValid() ? 0 : static_cast<int>(filas_.size());
}

int ModeloSinRuc::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : Columnas; }

QVariant ModeloSinRuc::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    return QString::fromStdString(Texto(index.row(), index.column()));
}

QVariant ModeloSinRuc::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
    // Only columns 6 and 8 get titles, since the window hides every other column.
    if (section == 6) return QStringLiteral("Nombre /Razon social");
    if (section == 8) return QStringLiteral("Tipo persona");
    return QString();
}

// ---------------------------------------------------------------------------------------------
// The window

frmSinRUC::frmSinRUC(QWidget *parent) : QDialog(parent)
{
    setObjectName("frmSinRUC");
    setWindowTitle(QStringLiteral("Generando número correlativo"));
    Fija_Ayuda(this, Ayuda_Sin_Documento);
    const double escala = plataforma::Pixeles_Por_Twip(this);
    // Sizes are written in twips and scaled to pixels; for example, if escala is 1/15, then 6840
    // twips become 456 pixels.
    auto px = [escala](int twips) { return qRound(twips * escala); };
    setFixedSize(px(6840), px(2220));

    datEnSinRUC = new ModeloSinRuc(this);
    datEnSinRUC->setObjectName("datEnSinRUC");
    gridSinRuc = new QTableView(this);
    gridSinRuc->setObjectName("gridSinRuc");
    gridSinRuc->setModel(datEnSinRUC);
    gridSinRuc->setGeometry(px(105), px(150), px(5235), px(1815));
    gridSinRuc->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridSinRuc->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridSinRuc->setSelectionMode(QAbstractItemView::SingleSelection);
    gridSinRuc->verticalHeader()->hide();
    // Only the name (6) and the type text (8) are shown. The hidden columns stay in the model for
    // Texto.
    for (int c = 0; c < ModeloSinRuc::Columnas; ++c) gridSinRuc->setColumnHidden(c, c != 6 && c != 8);
    gridSinRuc->setColumnWidth(6, px(3400));

    auto boton = [&](const char *nombre, const char *texto, int izquierda, int arriba) {
        auto *b = new QPushButton(QString::fromUtf8(texto), this);
        b->setObjectName(nombre);
        b->setGeometry(px(izquierda), px(arriba), px(1305), px(375));
        // No button turns default on focus; Enter is routed in keyPressEvent through
        // plataforma::Enter_Pulsa_Boton.
        b->setAutoDefault(false);
        return b;
    };
    cmdSeleccionar = boton("cmdSeleccionar", "Seleccionar", 5445, 165);
    cmdNuevo = boton("cmdNuevo", "Nuevo", 5430, 645);
    cmdCancelar = boton("cmdCancelar", "Salir", 5415, 1170);

    connect(cmdSeleccionar, &QPushButton::clicked, this, &frmSinRUC::cmdSeleccionar_Click);
    // Activating a row acts exactly like the Seleccionar button.
    connect(gridSinRuc, &QTableView::activated, this, &frmSinRUC::cmdSeleccionar_Click);
    connect(cmdNuevo, &QPushButton::clicked, this, &frmSinRUC::cmdNuevo_Click);
    connect(cmdCancelar, &QPushButton::clicked, this, &frmSinRUC::cmdCancelar_Click);

    // The list is filled before the first show; event() reads it again on each window activation.
    Refresca_Lista();
}

void frmSinRUC::Refresca_Lista()
{
    // The current entry is a record: it stays current by its correlative while it is listed,
    // whatever rows others added or removed around it. Otherwise, like a data control after a
    // refresh, the grid is on the first row.
    const std::string actual = datEnSinRUC->Texto(gridSinRuc->currentIndex().row(), 0);
    datEnSinRUC->Refresca(Arg_TipoPersona(PF_Llamador_SinRuc));
    int fila = 0;
    // Example: if the current correlative "00000012" sits at row 3 after the refresh, fila becomes
    // 3. If it is gone, or there was no current row (actual empty), fila stays 0.
    for (int i = 0; i < datEnSinRUC->rowCount() && !actual.empty(); ++i)
        if (datEnSinRUC->Texto(i, 0) == actual) fila = i;
    // The current cell is put in visible column 6, because hidden column 0 cannot hold it.
    if (datEnSinRUC->rowCount() > 0) gridSinRuc->setCurrentIndex(datEnSinRUC->index(fila, 6));
    plataforma::Ajusta_Columnas(gridSinRuc);
}

void frmSinRUC::cmdSeleccionar_Click()
{
    const int fila = gridSinRuc->currentIndex().row();
    // An empty grid or no current row makes the button do nothing.
    if (datEnSinRUC->Texto(fila, 0).empty()) return;
    QWidget *llamador = PF_Llamador_SinRuc;
    Seleccionar_EntSinRUC(llamador, Arg_TipoPersona(llamador));
    // This runs after the selection attempt whatever its result, including when a type mismatch
    // kept the picker open.
    if (QLineEdit *razon = Caja(llamador, "txtRazonSocial")) razon->setReadOnly(true);
}

void frmSinRUC::Seleccionar_EntSinRUC(QWidget *llamador, const std::string &tipoPersona)
{
    const int fila = gridSinRuc->currentIndex().row();
    const std::string tipoFila = datEnSinRUC->Texto(fila, 7);
    // An empty type passes this check. A mismatch shows the error and returns without copying or
    // closing.
    if (!tipoFila.empty() && tipoFila != tipoPersona) {
        msgbox::show("No coincide con tipo de persona seleccionado", msgbox::Critical | msgbox::OkOnly, "Error");
        return;
    }
    Pon_Texto(llamador, "txtNumDocIdentidad", datEnSinRUC->Texto(fila, 0));
    auto *juridica = llamador ? llamador->findChild<QWidget *>(QStringLiteral("fraPersonaJuridica")) : nullptr;
    // isHidden reads the frame's own hidden flag, so the choice holds even while the caller is not
    // visible. A shown business-name frame gets razon_social only; otherwise the four name parts
    // are copied.
    if (juridica && !juridica->isHidden()) {
        Pon_Texto(llamador, "txtRazonSocial", datEnSinRUC->Texto(fila, 1));
    } else {
        for (int i = 0; i < 4; ++i) Pon_Texto(llamador, Cajas_Nombres[i], datEnSinRUC->Texto(fila, 2 + i));
    }
    // The picker is closed first, then the focus moves inside the caller.
    Descarga();
    Enfoca_Monto(llamador);
}

void frmSinRUC::cmdNuevo_Click() { NuevoCorrelativo(PF_Llamador_SinRuc); }

void frmSinRUC::NuevoCorrelativo(QWidget *llamador)
{
    // Every person type and period counts: the correlative is the declarant's.
    const db::Value mayor =
        PDb_Base->scalar("SELECT max(correlativo) AS iNumero FROM EnSinRuc WHERE tip_doc_d = ? AND doc_id_d = ?",
                         {PI_TipDoc_Declarante, PS_DocId_Declarante});
    char correlativo[32];
    // Example: a highest stored value of "00000041" gives 41 + 1, written as "00000042". %08ld
    // pads to at least eight digits, and the buffer fits any long.
    std::snprintf(correlativo, sizeof correlativo, "%08ld", static_cast<long>(vb::Val(mayor.toString())) + 1);
    Pon_Texto(llamador, "txtNumDocIdentidad", correlativo);
    // All five name boxes are emptied, whichever frame the caller shows.
    for (const char *nombre : {"txtRazonSocial", "txtApellidoPaterno", "txtApellidoMaterno", "txt1erNombre",
                               "txt2doNombre"})
        Pon_Texto(llamador, nombre, "");
    Descarga();
    Enfoca_Monto(llamador);
}

void frmSinRUC::cmdCancelar_Click()
{
    // The picker closes before the caller's combo is touched.
    Descarga();
    QWidget *llamador = PF_Llamador_SinRuc;
    if (auto *tipo = llamador ? llamador->findChild<QComboBox *>(QStringLiteral("cboTipoPersona")) : nullptr) {
        // Index -1 leaves no person type chosen, so the caller's handler runs with nothing
        // selected, and the focus goes back to that combo.
        tipo->setCurrentIndex(-1);   // runs the caller's person-type Click
        tipo->setFocus(Qt::OtherFocusReason);
    }
}

void frmSinRUC::Enfoca_Monto(QWidget *llamador)
{
    // The lease dialog has no amount and keeps its focus.
    if (!llamador || llamador->objectName() == QLatin1String("frmArrendamiento")) return;
    // A disabled amount box is left without focus.
    if (QLineEdit *monto = Caja(llamador, "txtImporteTotal"); monto && monto->isEnabled())
        monto->setFocus(Qt::OtherFocusReason);
}

void frmSinRUC::Descarga()
{
    // The flag is set before done() so closeEvent accepts the close and event() stops refreshing
    // the list while the window goes away.
    descargando_ = true;
    done(QDialog::Accepted);
}

bool frmSinRUC::event(QEvent *event)
{
    // Each activation reads the list again.
    if (event->type() == QEvent::WindowActivate && !descargando_) Refresca_Lista();
    // An activation is passed on to QDialog whether or not the list was refreshed.
    return QDialog::event(event);
}

// Escape is swallowed. Any other key is offered first to Enter_Pulsa_Boton and reaches QDialog
// only if that does not take it.
void frmSinRUC::keyPressEvent(QKeyEvent *event)
{
    // The picker is left only through its buttons: Esc does nothing.
    if (event->key() != Qt::Key_Escape && !plataforma::Enter_Pulsa_Boton(this, event)) QDialog::keyPressEvent(event);
}

void frmSinRUC::closeEvent(QCloseEvent *event)
{
    // A close from the title bar is ignored; only a close started by Descarga goes through.
    if (descargando_) event->accept();
    else event->ignore();
}

// Left empty so that QDialog's reject paths, Escape included, never close the picker.
void frmSinRUC::reject() {}
