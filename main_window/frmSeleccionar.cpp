// The declarant selection: activation, a new year, and the deletion of a registration.
#include "frmSeleccionar.h"
#include "Escala.h"

#include "Apoyo.h"
#include "Ayuda.h"
#include "Database.h"
#include "Globals.h"
#include "Mensajes.h"
#include "MsgBox.h"
#include "RegistrosDeclarante.h"
#include "Twips.h"
#include "VbRuntime.h"
#include "frmEjercicio.h"
#include "frmmenu.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// A grid text as the run time's CInt reads it: a text that is not a number is a type
// mismatch (13); one outside the 16-bit range an overflow (6).
std::int16_t Entero(const QString &texto)
{
    // Trimming first lets a padded grid value such as " 6 " pass IsNumeric and become 6; text such
    // as "" or "x" throws error 13 before any conversion.
    const std::string t = vb::Trim(texto.toStdString());
    if (!vb::IsNumeric(t)) throw Error_Ejecucion(13, "No coinciden los tipos");
    return static_cast<std::int16_t>(vb::CInt(vb::Val(t)));
}

} // namespace

// The dialog is a child of the main window, so the stored reference `menu_` stays valid for the
// whole life of the dialog.
frmSeleccionar::frmSeleccionar(frmmenu &menu)
    : QDialog(&menu), menu_(menu)
{
    setObjectName("frmSeleccionar");
    setWindowTitle(QStringLiteral("Seleccionar informante y ejercicio"));
    Fija_Ayuda(this, Ayuda_Seleccion);
    setFixedSize(Twips(8925), Twips(3405));

    // The model and grid are children of the dialog, which deletes them; Refresca_Lista and
    // Columna both rely on them existing.
    datRegContrib = new RegistrosDeclarante(this);
    datRegContrib->setObjectName("datRegContrib");
    gridSeleccionar = new QTableView(this);
    gridSeleccionar->setObjectName("gridSeleccionar");
    gridSeleccionar->setModel(datRegContrib);
    gridSeleccionar->setFixedSize(Twips(7335), Twips(2775));
    // Whole-row, single selection without editing makes the grid a picker: Columna always reads
    // the one current row.
    gridSeleccionar->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridSeleccionar->setSelectionMode(QAbstractItemView::SingleSelection);
    gridSeleccionar->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridSeleccionar->verticalHeader()->setDefaultSectionSize(20);
    // Columns 3 and above are only hidden in the view; Columna still reads them from the model, as
    // with column 4, the document type.
    for (int c = 3; c < RegistrosDeclarante::Columnas; ++c) gridSeleccionar->setColumnHidden(c, true);
    gridSeleccionar->setColumnWidth(0, 115);
    gridSeleccionar->setColumnWidth(1, 255);
    gridSeleccionar->setColumnWidth(2, 70);
    // `activated` comes from a double click or Enter, so both lead to Seleccionar_Informante like
    // the Select button.
    connect(gridSeleccionar, &QTableView::activated, this, &frmSeleccionar::gridSeleccionar_DblClick);

    auto boton = [this](const char *nombre, const QString &titulo, void (frmSeleccionar::*manejador)()) {
        auto *b = new QPushButton(titulo, this);
        b->setObjectName(nombre);
        // With auto-default off, a focused push button does not take Enter, so Enter in the grid
        // reaches its `activated` signal.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, manejador);
        return b;
    };
    cmdNuevo = boton("cmdNuevo", QStringLiteral("&Nuevo"), &frmSeleccionar::cmdNuevo_Click);
    cmdSeleccionar = boton("cmdSeleccionar", QStringLiteral("Se&leccionar"), &frmSeleccionar::cmdSeleccionar_Click);
    cmdEliminar = boton("cmdEliminar", QStringLiteral("&Eliminar"), &frmSeleccionar::cmdEliminar_Click);
    cmdCancelar = boton("cmdCancelar", QStringLiteral("&Salir"), &frmSeleccionar::cmdCancelar_Click);

    auto *botones = new QVBoxLayout;
    // The buttons are stacked in this order, and the stretch after them keeps them at the top of
    // the column.
    for (QPushButton *b : {cmdNuevo, cmdSeleccionar, cmdEliminar, cmdCancelar}) botones->addWidget(b);
    botones->addStretch(1);
    auto *fila = new QHBoxLayout(this);
    fila->addWidget(gridSeleccionar);
    fila->addLayout(botones);

    // Form_Load comes last because Refresca_Lista needs both the model and the grid built above.
    Form_Load();
}

void frmSeleccionar::Form_Load() { Refresca_Lista(); }

void frmSeleccionar::Refresca_Lista()
{
    try {
        // A failed refresh is only reported; the grid is then positioned on whatever rows the
        // model still holds.
        datRegContrib->Refresca(PS_Usuario);
    } catch (...) {
        Informa_Error();
    }
    // The data control stands on the first registration after every refresh.
    if (datRegContrib->rowCount() > 0) gridSeleccionar->setCurrentIndex(datRegContrib->index(0, 0));
    plataforma::Ajusta_Columnas(gridSeleccionar);
}

QString frmSeleccionar::Columna(int columna) const
{
    // Reads the current row's text. Callers treat an empty column 0 as "no registration chosen".
    return datRegContrib->Texto(gridSeleccionar->currentIndex().row(), columna);
}

void frmSeleccionar::keyPressEvent(QKeyEvent *event)
{
    // Escape is routed through Form_KeyPress(27), which rejects; every other key keeps QDialog's
    // handling.
    if (event->key() == Qt::Key_Escape) {
        Form_KeyPress(27);
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmSeleccionar::Form_KeyPress(int KeyAscii)
{
    if (KeyAscii == 27) reject();
}

void frmSeleccionar::cmdNuevo_Click()
{
    // The editing mode "1" is set before frmEjercicio opens. Reloading afterwards shows any year
    // added and puts the first row back as current.
    PS_Modo_Edicion.assign(1, '1');
    frmEjercicio(this).exec();
    Form_Load();
}

void frmSeleccionar::cmdSeleccionar_Click() { Seleccionar_Informante(); }

void frmSeleccionar::gridSeleccionar_DblClick() { Seleccionar_Informante(); }

void frmSeleccionar::cmdEliminar_Click()
{
    // The mode "3" is set before the deletion starts.
    PS_Modo_Edicion.assign(1, '3');
    Eliminar_Informante();
}

void frmSeleccionar::cmdCancelar_Click() { reject(); }

void frmSeleccionar::Quita_Declarante()
{
    // The globals are cleared first, then the main window, so the status bar and menus follow the
    // now empty declarant.
    PI_TipDoc_Declarante = 0;
    PS_DocId_Declarante.clear();
    Fija_Periodo("");
    menu_.Oculta_Declarante();
}

void frmSeleccionar::Seleccionar_Informante()
{
    // With no row, the active declarant is cleared and the dialog still closes with accept.
    if (!Columna(0).isEmpty()) {
        try {
            // If the type in column 4 is not a number, Entero throws; the error is reported, the
            // list reloaded, and the dialog stays open without accepting.
            PI_TipDoc_Declarante = Entero(Columna(4));
            PS_DocId_Declarante = vb::Trim(Columna(0).toStdString());
            Fija_Periodo(vb::Trim(Columna(2).toStdString()));
            // The status bar gets the trimmed document number, the name as read, and the period as
            // Fija_Periodo stored it.
            menu_.Muestra_Declarante(QString::fromStdString(PS_DocId_Declarante), Columna(1),
                                     QString::fromStdString(Periodo()));
        } catch (...) {
            Informa_Error();
            Refresca_Lista();
            return;
        }
    } else {
        Quita_Declarante();
    }
    accept();
}

void frmSeleccionar::Eliminar_Informante()
{
    if (Columna(0).isEmpty()) return;
    try {
        // The type is converted before any question, so a bad type fails before the user is asked
        // anything.
        const std::int16_t tipo = Entero(Columna(4));
        const std::string numero = Columna(0).toStdString();
        const std::string anio = vb::Trim(Columna(2).toStdString());
        const std::string nombre = Columna(1).toStdString();

        std::string pregunta = "¿Está seguro que desea eliminar al informante seleccionado?";
        pregunta.append("\n ").append("       Nro. Documento : ").append(numero);
        pregunta.append("\n ").append("       Denominación    : ").append(nombre);
        pregunta.append("\n ").append("       Ejercicio             : ").append(anio).append(" ");
        // DefaultButton2 makes Enter answer No here and Cancel in the second box; only Yes
        // followed by OK goes on.
        if (msgbox::show(pregunta, msgbox::Critical | msgbox::YesNo | msgbox::DefaultButton2, "Eliminar informante") !=
            msgbox::Yes)
            return;
        if (msgbox::show("Se eliminarán todos los registros del informante\n ",
                         msgbox::Exclamation | msgbox::OkCancel | msgbox::DefaultButton2,
                         "Eliminar informante") != msgbox::OK)
            return;

        // The active declarant is cleared before anything is deleted, whether or not it was the
        // registration being removed.
        Quita_Declarante();
        // One shared tail serves both the count and the delete, so both reach the same rows; the
        // parameter order tipo, numero, anio, usuario matches the placeholders.
        const std::string registro =
            " FROM RegDeclarante WHERE tip_doc_d = ? AND doc_id_d = ? AND periodo = ? AND formulario = '9572' "
            "AND usuario = ?";
        const db::Params clave = {tipo, numero, anio, PS_Usuario};
        // Deletion happens only when the registration exists. Until commit, an exception from the
        // delete or from Borrar_Tablas leaves the transaction uncommitted.
        if (PDb_Base->scalar("SELECT count(*)" + registro, clave).toInt() > 0) {
            db::Transaction transaccion(*PDb_Base);
            PDb_Base->execute("DELETE" + registro, clave);
            // The type goes back to text as two digits, for example 6 becomes "06", which
            // Borrar_Tablas turns into 6 again with Val.
            Borrar_Tablas(vb::Format(tipo, "00"), numero, anio);
            transaccion.commit();
        }
    } catch (...) {
        // On any failure the list is reloaded to match the database, and the dialog closes with
        // reject.
        Informa_Error();
        Refresca_Lista();
        reject();
        return;
    }
    Refresca_Lista();
    // Once the last registration is gone there is nothing left to pick, so the dialog closes.
    if (datRegContrib->rowCount() == 0) reject();
}

void Borrar_Tablas(const std::string &TipoDoc, const std::string &NumDoc, const std::string &xEjercicio)
{
    // Val("06") gives 6, the integer the type columns are compared with.
    const int n = static_cast<int>(vb::Val(TipoDoc));
    // This runs after the caller's DELETE inside the same transaction, so the year just removed is
    // not counted. The count has no user or period filter.
    const auto quedan =
        PDb_Base->scalar("SELECT count(*) AS TotReg FROM RegDeclarante WHERE tip_doc_d = ? AND doc_id_d = ?", {n, NumDoc})
            .toInt();
    // Each of the ten tables loses only this declarant's rows for this year and form "9572"; the
    // other years stay.
    for (const char *tabla : {"Arrendatarios", "Compras", "Seguros", "Tarjetas", "Ventas", "Inmuebles", "CAB",
                              "t782arta", "t783cing", "t784ding"})
        PDb_Base->execute(std::string("DELETE FROM ") + tabla +
                              " WHERE tip_doc_d = ? AND doc_id_d = ? AND periodo = ? AND formulario = '9572'",
                          {n, NumDoc, xEjercicio});
    // With two registered years, deleting one leaves quedan at 1, so the EnSinRuc and Declarados
    // rows are kept until the last registration goes.
    if (quedan == 0) {
        PDb_Base->execute("DELETE FROM EnSinRuc WHERE tip_doc_d = ? AND doc_id_d = ?", {n, NumDoc});
        PDb_Base->execute("DELETE FROM Declarados WHERE tip_doc_d = ? AND doc_id_d = ?", {n, NumDoc});
    }
}
