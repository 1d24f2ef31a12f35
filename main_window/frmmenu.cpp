// The main window: its load, menus and toolbar, the register warnings, help and the unload.
#include "frmmenu.h"

#include "Apoyo.h"
#include "Ayuda.h"
#include "BarradeEstadoKorvan.h"
#include "Campos.h"
#include "CierreBase.h"
#include "Database.h"
#include "Globals.h"
#include "Imagenes.h"
#include "Inicio.h"
#include "Mantenimiento.h"
#include "MsgBox.h"
#include "Recordset.h"
#include "Twips.h"
#include "Utilitario.h"
#include "VbRuntime.h"
#include "cNumero.h"
#include "frmAcercade.h"
#include "frmSeleccionar.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QShortcut>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// The window instancia returns. The constructor sets it, and it is cleared only by the window it
// points to.
frmmenu *principal = nullptr;

std::string Une_Lineas(std::initializer_list<const char *> lineas)
{
    std::string texto;
    // Joins the lines with "\n" between them and nothing at the end: {"a", "b"} gives "a\nb", and
    // an empty list gives "".
    for (const char *l : lineas) texto += (texto.empty() ? "" : "\n") + std::string(l);
    return texto;
}

} // namespace

frmmenu::frmmenu(QWidget *parent) : QMainWindow(parent)
{
    setObjectName("frmmenu");
    setWindowTitle(QStringLiteral("Operaciones con Terceros - v 3.3"));
    // Menus, toolbar and work area are built before the status bar, and MDIForm_Load runs last,
    // because the load uses barra_, Picture1, the toolbar buttons and mnuContIndep.
    Crea_Menus();
    Crea_Barra_Herramientas();
    Crea_Area_Trabajo();
    barra_ = new BarradeEstadoKorvan(this);
    barra_->setObjectName("BarradeEstadoKorvan1");
    statusBar()->addWidget(barra_, 1);
    statusBar()->setSizeGripEnabled(false);
    statusBar()->setFixedHeight(Twips(360));
    // F1 shows help for contexto_ayuda_, which is 0 until Picture1 first receives focus.
    new QShortcut(QKeySequence(Qt::Key_F1), this, [this] { Muestra_Ayuda(contexto_ayuda_); });
    principal = this;
    MDIForm_Load();
}

frmmenu::~frmmenu()
{
    // Only the registered window clears the pointer, so destroying some other frmmenu leaves
    // instancia unchanged.
    if (principal == this) principal = nullptr;
}

frmmenu *frmmenu::instancia() { return principal; }

QAction *frmmenu::Item(QMenu *menu, const char *nombre, const QString &titulo, void (frmmenu::*manejador)())
{
    QAction *a = menu->addAction(titulo);
    // The object name lets findChild locate the action later, as Muestra_Menu does with
    // "mnuSeleccionarDeclarante".
    a->setObjectName(nombre);
    connect(a, &QAction::triggered, this, manejador);
    return a;
}

QAction *frmmenu::Separador(QMenu *menu, const char *nombre)
{
    QAction *a = menu->addSeparator();
    a->setObjectName(nombre);
    return a;
}

void frmmenu::Crea_Menus()
{
    QMenu *datos = menuBar()->addMenu(QStringLiteral("Datos del &Ejercicio"));
    datos->setObjectName("mnuDatosDeclarante");
    mnuSeleccionarDeclarante = Item(datos, "mnuSeleccionarDeclarante", QStringLiteral("Seleccione ejercicio a informar"),
                                    &frmmenu::mnuSeleccionarDeclarante_Click);
    Separador(datos, "mnuGuion1");
    mnuSalir = Item(datos, "mnuSalir", QStringLiteral("Salir"), &frmmenu::mnuSalir_Click);

    QMenu *registro = menuBar()->addMenu(QStringLiteral("&Registro"));
    registro->setObjectName("mnuRegistro");
    mnuCompraOtrasAdqBienesServicios =
        Item(registro, "mnuCompraOtrasAdqBienesServicios", QStringLiteral("Operaciones que generen costo y/o gasto"),
             &frmmenu::mnuCompraOtrasAdqBienesServicios_Click);
    mnuVentasBienesPrestacionesServContratos =
        Item(registro, "mnuVentasBienesPrestacionesServContratos", QStringLiteral("Operaciones que generen ingreso"),
             &frmmenu::mnuVentasBienesPrestacionesServContratos_Click);
    mnuArrendamientoLocalesComerciales =
        Item(registro, "mnuArrendamientoLocalesComerciales", QStringLiteral("Arrendamiento de locales"),
             &frmmenu::mnuArrendamientoLocalesComerciales_Click);
    Separador(registro, "mnuguion");
    mnuOperacionesSeguros =
        Item(registro, "mnuOperacionesSeguros", QStringLiteral("Pago de indemnizaciones (sólo empresas aseguradoras)"),
             &frmmenu::mnuOperacionesSeguros_Click);
    mnuOperacionesTarjeta = Item(
        registro, "mnuOperacionesTarjeta",
        QStringLiteral("Operaciones con tarjetas de débito/crédito  (sólo administradoras de tarjetas)"),
        &frmmenu::mnuOperacionesTarjeta_Click);
    mnuContIndep = Item(
        registro, "mnuContIndep",
        QStringLiteral("Atribución de rentas (contrato de colaboración empresarial con contabilidad independiente)"),
        &frmmenu::mnuContIndep_Click);
    mnuContNoIndep = Item(registro, "mnuContNoIndep",
                          QStringLiteral("Atribución de ingresos/costos/gastos (operador de contrato de colab. "
                                         "empres. con contabilidad no independiente)"),
                          &frmmenu::mnuContNoIndep_Click);

    QMenu *procesos = menuBar()->addMenu(QStringLiteral("&Procesos"));
    procesos->setObjectName("mnuProcesos");
    QMenu *transferencia = procesos->addMenu(QStringLiteral("Transferencia desde archivos"));
    transferencia->setObjectName("mnuTransferenciaDatos1");
    // The submenu and the action that opens it get the same name.
    transferencia->menuAction()->setObjectName("mnuTransferenciaDatos1");
    mnuTransferenciaDatos = Item(transferencia, "mnuTransferenciaDatos", QStringLiteral("Operaciones con terceros"),
                                 &frmmenu::mnuTransferenciaDatos_Click);

    QMenu *consultas = menuBar()->addMenu(QStringLiteral("&Consultas y Reportes"));
    consultas->setObjectName("mnuConsultasReportes");
    mnuPorTipoOperacion = Item(consultas, "mnuPorTipoOperacion", QStringLiteral("Por tipo de operación"),
                               &frmmenu::mnuPorTipoOperacion_Click);
    mnuPorDocumentoIdentidad = Item(consultas, "mnuPorDocumentoIdentidad", QStringLiteral("Por documento de identidad"),
                                    &frmmenu::mnuPorDocumentoIdentidad_Click);
    mnuPorNombreRazSocial = Item(consultas, "mnuPorNombreRazSocial", QStringLiteral("Por nombre/ razón social"),
                                 &frmmenu::mnuPorNombreRazSocial_Click);
    mnuReporteConsolidado = Item(consultas, "mnuReporteConsolidado", QStringLiteral("Reporte consolidado"),
                                 &frmmenu::mnuReporteConsolidado_Click);

    QMenu *ayuda = menuBar()->addMenu(QStringLiteral("&Ayuda"));
    ayuda->setObjectName("mnuAyuda");
    mnuContenido = Item(ayuda, "mnuContenido", QStringLiteral("Contenido de la Ayuda"), &frmmenu::mnuContenido_Click);
    Separador(ayuda, "mnuGuion2");
    mnuAcercade = Item(ayuda, "mnuAcercade", QStringLiteral("Acerca de ..."), &frmmenu::mnuAcercade_Click);
}

void frmmenu::Crea_Barra_Herramientas()
{
    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName("Toolbar1");
    Toolbar1->setMovable(false);
    Toolbar1->setFloatable(false);
    Toolbar1->setIconSize(QSize(16, 16));
    Toolbar1->setFixedHeight(Twips(360));
    Toolbar1->toggleViewAction()->setVisible(false);
    addToolBar(Qt::TopToolBarArea, Toolbar1);

    struct Definicion {
        // A null tooltip makes the entry a separator: it gets a name but no tooltip and no
        // handler.
        const char *tooltip;   // null: a separator
        int imagen;
    };
    // Position i in this table is button number i + 1, the numbering Boton and
    // Toolbar1_ButtonClick use; 3, 4, 6 and 7 are separators.
    static const Definicion botones[8] = {
        {"Seleccionar Informante y ejercicio a informar", 1},
        {"Salir", 2},
        {nullptr, 0},
        {nullptr, 0},
        {"Transferencia desde archivos", 3},
        {nullptr, 0},
        {nullptr, 0},
        {"Ayuda", 4},
    };
    for (int i = 0; i < 8; ++i) {
        QAction *a = botones[i].tooltip ? Toolbar1->addAction(ImageList1(botones[i].imagen), QString())
                                        : Toolbar1->addSeparator();
        a->setObjectName(QStringLiteral("Toolbar1_Boton%1").arg(i + 1));
        if (botones[i].tooltip) {
            a->setToolTip(QString::fromUtf8(botones[i].tooltip));
            // `i` is captured by value, so each button passes its own 1-based number.
            connect(a, &QAction::triggered, this, [this, i] { Toolbar1_ButtonClick(i + 1); });
        }
        // Separators are stored too, so slot i - 1 always matches button i.
        botones_[static_cast<size_t>(i)] = a;
    }
}

void frmmenu::Crea_Area_Trabajo()
{
    auto *centro = new QWidget(this);
    auto *columna = new QVBoxLayout(centro);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(0);

    // The picture box under the toolbar and its stretched background picture Image1.
    Picture1 = new QLabel(centro);
    Picture1->setObjectName("Picture1");
    // Picture1 can take focus, and the event filter sees its focus-in, which sets the main menu
    // help context.
    Picture1->setFocusPolicy(Qt::StrongFocus);
    Picture1->installEventFilter(this);
    auto *capa = new QVBoxLayout(Picture1);
    capa->setContentsMargins(0, 0, 0, 0);
    auto *Image1 = new QLabel(Picture1);
    Image1->setObjectName("Image1");
    Image1->setPixmap(Imagen_Fondo());
    Image1->setScaledContents(true);
    capa->addWidget(Image1);
    columna->addWidget(Picture1);

    // The rest is the empty workspace of the window, in the desktop's workspace colour.
    area_ = new QMdiArea(centro);
    area_->setObjectName("AreaTrabajo");
    area_->setBackground(palette().brush(QPalette::Dark));
    // With the vertical size hint ignored and stretch 1, the workspace only fills the height
    // Picture1 leaves.
    area_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    columna->addWidget(area_, 1);
    setCentralWidget(centro);
}

QAction *frmmenu::Boton(int indice) const
{
    // Numbers outside 1 to 8 give null instead of indexing past the array.
    if (indice < 1 || indice > 8) return nullptr;
    return botones_[static_cast<size_t>(indice - 1)];
}

void frmmenu::MDIForm_Load()
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    // The status bar fields start as a single space, not empty.
    barra_->setFormulario(QStringLiteral("9572"));
    barra_->setEstilo(0);
    barra_->setPeriodo_ejercicio(QStringLiteral(" "));
    barra_->setRazonsocial(QStringLiteral(" "));
    barra_->setNumdoc(QStringLiteral(" "));
    Ubica_Ventana(this, 0, 0, 7320, 9555);
    Picture1->setFixedHeight(Twips(5900));

    // At start no declarant is active: the data items and the import button wait for one.
    Habilita_Datos(false);
    // Habilita_Datos(false) has just disabled button 8, so help is turned back on to stay usable
    // with no declarant.
    Boton(8)->setEnabled(true);
    // The rentas item starts hidden but not disabled (Qt reports a hidden action as disabled).
    mnuContIndep->setVisible(false);
    mnuContIndep->setEnabled(true);
}

void frmmenu::Habilita_Datos(bool habilitar)
{
    // Eleven data items follow the declarant. Select, exit, help and the rentas item are not among
    // them; Muestra_Declarante and Oculta_Declarante handle the rentas item themselves.
    for (QAction *item : {mnuCompraOtrasAdqBienesServicios, mnuVentasBienesPrestacionesServContratos,
                          mnuArrendamientoLocalesComerciales, mnuOperacionesSeguros, mnuOperacionesTarjeta,
                          mnuContNoIndep, mnuTransferenciaDatos, mnuPorTipoOperacion, mnuPorDocumentoIdentidad,
                          mnuPorNombreRazSocial, mnuReporteConsolidado})
        item->setEnabled(habilitar);
    Boton(5)->setEnabled(habilitar);
    Boton(8)->setEnabled(habilitar);
}

void frmmenu::Muestra_Declarante(const QString &numdoc, const QString &razonsocial, const QString &periodo)
{
    barra_->setNumdoc(numdoc);
    barra_->setRazonsocial(razonsocial);
    barra_->setPeriodo_ejercicio(periodo);
    Habilita_Datos(true);
    // The period is trimmed first, so " 1998 " also shows the rentas item; any other period hides
    // and disables it.
    const bool rentas = periodo.trimmed() == QLatin1String("1998");
    mnuContIndep->setEnabled(rentas);
    mnuContIndep->setVisible(rentas);
}

void frmmenu::Oculta_Declarante()
{
    barra_->setNumdoc(QString());
    barra_->setRazonsocial(QString());
    barra_->setPeriodo_ejercicio(QString());
    Habilita_Datos(false);
    // Only the rentas item's enabled state changes here, so an item shown for "1998" stays visible
    // but greyed.
    mnuContIndep->setEnabled(false);
}

void frmmenu::Toolbar1_ButtonClick(int indice)
{
    switch (indice) {
    case 1: mnuSeleccionarDeclarante_Click(); break;
    case 2: mnuSalir_Click(); break;
    case 5:
        // The import button checks the active document number itself: an empty or all-blank number
        // shows the warning instead of opening the window.
        if (!vb::Trim(PS_DocId_Declarante).empty()) {
            Abre_Ventana(Ventana::frmTransferencia, this);
        } else {
            Componente().Muestra_Aviso(QStringLiteral("Seleccione informante y ejercicio"), QStringLiteral("Error"),
                                       1, 1, 1);
        }
        break;
    case 8: mnuContenido_Click(); break;
    // Separators never trigger, so 3, 4, 6 and 7 fall through to here.
    default: break;
    }
}

void frmmenu::Picture1_GotFocus() { contexto_ayuda_ = Ayuda_Menu_Principal; }

bool frmmenu::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Picture1 && event->type() == QEvent::FocusIn) Picture1_GotFocus();
    // The base class result is returned, so the filter never consumes Picture1's events.
    return QMainWindow::eventFilter(watched, event);
}

void frmmenu::mnuSeleccionarDeclarante_Click()
{
    try {
        // The user's Cont rows with these document types set the caption: exactly one gives the
        // "ejercicio" wording, 0 or more than one gives "informante y ejercicio".
        const auto total = PDb_Base
                               ->scalar("SELECT count(*) AS TotCont FROM Cont WHERE tip_doc_d IN (1, 2, 3, 4, 6, 7, 9) "
                                        "AND usuario = ?",
                                        {PS_Usuario})
                               .toInt();
        mnuSeleccionarDeclarante->setText(total == 1 ? QStringLiteral("Seleccione ejercicio a informar")
                                                     : QStringLiteral("Seleccione informante y ejercicio"));
    } catch (...) {
        // If the count fails, the error is reported and the selection does not open.
        Informa_Error();
        return;
    }
    PS_Modo_Edicion = "1";
    // The dialog lives on the stack; exec blocks until it is accepted or rejected.
    frmSeleccionar seleccion(*this);
    seleccion.exec();
}

void frmmenu::mnuSalir_Click()
{
    // PO_Utilitario is cleared before close, which runs closeEvent and with it the unload.
    PO_Utilitario = nullptr;
    close();
}

void frmmenu::Abre_Registro(Ventana ventana, const char *tabla, std::initializer_list<const char *> lineas)
{
    // A null table opens the window at once, with no count and no warning.
    if (tabla) {
        long long filas = 0;
        try {
            // Counts the table's rows for the declarant, document and period held in the globals;
            // the table name is joined into the SQL text.
            filas = PDb_Base
                        ->scalar(std::string("SELECT count(*) AS TotCont FROM ") + tabla +
                                     " WHERE tip_doc_d = ? AND doc_id_d = ? AND periodo = ?",
                                 {PI_TipDoc_Declarante, PS_DocId_Declarante, Periodo()})
                        .toInt();
        } catch (...) {
            // If the count fails, the error is reported and nothing opens.
            Informa_Error();
            return;
        }
        // The warning appears only when the count is 0, and only Cancel stops the window from
        // opening.
        if (filas == 0 && msgbox::show(Une_Lineas(lineas), msgbox::Exclamation | msgbox::OkCancel | msgbox::DefaultButton2,
                                       "Advertencia") == msgbox::Cancel)
            return;
    }
    Abre_Ventana(ventana, this);
}

void frmmenu::mnuCompraOtrasAdqBienesServicios_Click() { Abre_Registro(Ventana::frmBrowse1, nullptr, {}); }

void frmmenu::mnuVentasBienesPrestacionesServContratos_Click() { Abre_Registro(Ventana::frmBrowse2, nullptr, {}); }

void frmmenu::mnuArrendamientoLocalesComerciales_Click()
{
    Abre_Registro(Ventana::frmBrowArr, "Arrendatarios",
                  {"Esta   opción  será   utilizada  por  el  Declarante",
                   "que  arrienda (alquila) locales  que son destinados",
                   "a realizar actividades empresariales o profesionales."});
}

void frmmenu::mnuOperacionesSeguros_Click()
{
    Abre_Registro(Ventana::frmBrowse4, "Seguros",
                  {"Esta  opción  será  utilizada,  únicamente", "por las EMPRESAS ASEGURADORAS, ",
                   "para registrar el pago de indemnizaciones", "a sus beneficiarios, durante el ejercicio a",
                   "informar."});
}

void frmmenu::mnuOperacionesTarjeta_Click()
{
    Abre_Registro(Ventana::frmBrowse5, "Tarjetas",
                  {"Esta opción será utilizada,  únicamente", "por las ADMINISTRADORAS de tarjetas",
                   "de crédito y/o débito, para registrar la", "información de las operaciones realizadas",
                   "por los establecimientos afiliados."});
}

void frmmenu::mnuContIndep_Click()
{
    Abre_Registro(Ventana::frmRenta, "T782arta",
                  {"Esta opción  será utilizada  únicamente por los", "CONTRATOS DE COLABORACION EMPRESARIAL",
                   "sin personería jurídica, para registrar la atribución",
                   "de  rentas del ejercicio a los participantes."});
}

void frmmenu::mnuContNoIndep_Click()
{
    Abre_Registro(Ventana::frmBwIng, "T783cing",
                  {"Esta opción será utilizada únicamente por los operadores",
                   "de CONTRATOS DE COLABORACION EMPRESARIAL,",
                   "para registrar la atribución de ingresos/costo y/o gastos",
                   "durante el ejercicio a los participantes."});
}

void frmmenu::mnuTransferenciaDatos_Click() { Abre_Ventana(Ventana::frmTransferencia, this); }

void frmmenu::Abre_Consulta(Ventana ventana, bool consolidado)
{
    // The flag is set before the window opens so it can read which mode it was opened in; only the
    // consolidated report sets it true.
    PB_Consolidado_Menu = consolidado;
    Abre_Ventana(ventana, this);
}

void frmmenu::mnuPorTipoOperacion_Click() { Abre_Consulta(Ventana::frmConsultaTipoOperacion, false); }

void frmmenu::mnuPorDocumentoIdentidad_Click() { Abre_Consulta(Ventana::frmConsultasDocumIdentidad, false); }

void frmmenu::mnuPorNombreRazSocial_Click() { Abre_Consulta(Ventana::frmConsultaNombreRazSocial, false); }

void frmmenu::mnuReporteConsolidado_Click() { Abre_Consulta(Ventana::FrmConsolidado, true); }

void frmmenu::mnuContenido_Click() { Muestra_Ayuda(Ayuda_Contenido); }

void frmmenu::mnuAcercade_Click()
{
    frmAcercade acerca(this);
    acerca.exec();
}

void frmmenu::closeEvent(QCloseEvent *event)
{
    // Leaving cannot be cancelled.
    if (!descargado_) MDIForm_Unload();
    event->accept();
}

void frmmenu::MDIForm_Unload()
{
    // The flag is set first, so a second close does not start the unload again.
    descargado_ = true;
    try {
        // A failed update is reported and the exit continues.
        Actualiza_Estado_CAB();
    } catch (...) {
        Informa_Error();
    }
    // Runs while the database is still open, before it is closed and released below.
    Compara_Montos();
    PB_Consolidado_Salida = false;
    // The consolidated window opens at exit only when the status bar shows a document number, that
    // is, while a declarant is active.
    if (!barra_->numdoc().trimmed().isEmpty()) {
        PB_Consolidado_Salida = true;
        Abre_Ventana(Ventana::FrmConsolidado, this);
    }
    PRs_Error.reset();
    // The end leaves the database as a clean close does, its log copied into the file, or says
    // where the changes wait when the copy cannot be made (a full disk).
    if (PDb_Base) {
        try {
            Cierra_Al_Terminar(*PDb_Base, "Vekt terminó", "Advertencia");
        } catch (...) {
            Informa_Error();
        }
    }
    // The database is released even when it was already null or its close failed.
    PDb_Base.reset();
}

void frmmenu::Compara_Montos()
{
    try {
        db::Transaction transaccion(*PDb_Base);
        // A dynaset is opened so that each header can be edited in place as the loop walks it.
        db::Recordset cab = PDb_Base->openRecordset("SELECT * FROM CAB WHERE tip_doc_d = 6 AND formulario = '9572'",
                                                    db::RecordsetType::Dynaset);
        while (!cab.eof()) {
            const db::Value version = cab["nrocheque"];
            // Null is checked before toString; a header already marked "3.3" is left untouched.
            if (version.isNull() || version.toString() != "3.3") {
                // The order edit, setField, update is needed: edit opens the current row for
                // change and update writes it back.
                cab.edit();
                cab.setField("nrocheque", "3.3");
                cab.setField("cNumero", Calcula_cNumero(cab, 5));
                cab.update();
            }
            cab.moveNext();
        }
        cab.close();
        // The headers are committed together, only after the whole loop has finished.
        transaccion.commit();
    } catch (...) {
        // The guard has rolled every header back; the exit goes on without a word.
    }
}

frmmenu *Muestra_Menu(const Resultado_Inicio &inicio)
{
    // Heap allocation with WA_DeleteOnClose makes the window delete itself on close; its
    // constructor has already run the load.
    auto *menu = new frmmenu;
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The action is found by the object name Item gave it, and start-up's text replaces the
    // caption.
    if (auto *item = menu->findChild<QAction *>("mnuSeleccionarDeclarante"))
        item->setText(QString::fromStdString(inicio.titulo_seleccion));
    menu->show();
    return menu;
}
