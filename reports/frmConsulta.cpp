// The query screens' frame: grid over the paged query model, counter, report buttons, Esc.
#include "frmConsulta.h"

#include "CursorEspera.h"
#include "EscrituraAparte.h"
#include "DialogoFijo.h"
#include "Escala.h"
#include "LecturaAparte.h"

#include "Apoyo.h"
#include "Ayuda.h"
#include "Mensajes.h"
#include "ModReporte.h"
#include "MsgBox.h"
#include "ReporteConsulta.h"
#include "frmImpxPag.h"
#include "frmPreview.h"
#include "ParametrosRegistro.h"
#include "SqlConsultas.h"
#include "TeclasAcceso.h"
#include "VbRuntime.h"

#include <QApplication>
#include <QEventLoop>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QShortcut>
#include <QTableView>
#include <QTimer>

#include <algorithm>

namespace {
constexpr int Ayuda_Consultas = 1016;
const char *const Archivo_Prueba = "Prueba.txt";

// The description of a "044" record: its first 30 characters.
QString Descripcion_Documento(const db::Value &v) { return QString::fromStdString(v.toString()).left(30).trimmed(); }
} // namespace

QString Formato_Importe(const db::Value &v)
{
    if (v.isNull() || (v.isText() && vb::Trim(v.toString()).empty())) return {};
    return QString::fromStdString(vb::Format(v.toDouble(), "##,###,###,###,###"));
}

std::vector<ColumnaConsulta> Columnas_Operaciones(const QString &tituloNumero)
{
    return {
        {"Nombre /Denominación", "vNombRaz", {}},
        {"Tipo documento", "vtipodoc", Descripcion_Documento},
        {tituloNumero, "num_doc_ident", {}},
        {"Importe total", "importe_total", Formato_Importe},
        {"Tipo operación", "vConst", {}},
        {"Tipo persona", "tipo_persona", {}},
    };
}

frmConsulta::frmConsulta(const DatosConsulta &datos, std::vector<ColumnaConsulta> columnas, QWidget *parent,
                         bool paginadas)
    : QDialog(parent), datos_(datos)
{
    Prepara_Ventana(this, datos_.nombre, datos_.titulo);
    if (paginadas) {
        datVekt = new ModeloLista(std::move(columnas), this);
        lectura_ = new LecturaAparte(PDb_Base ? PDb_Base->path() : std::string(), this);
        // While a query is read the grid shows the busy cursor and the counter says that its rows
        // are being counted, from the key that asked for it on; the boxes keep taking keys.
        connect(lectura_, &LecturaAparte::Cambia_Ocupada, this, [this](bool ocupada) {
            if (!gridConsultar) return;
            if (ocupada) {
                gridConsultar->viewport()->setCursor(Qt::BusyCursor);
                Muestra_Contador();
            } else {
                gridConsultar->viewport()->unsetCursor();
            }
        });
        // Others added or deleted rows since the query was read: it is read again.
        connect(static_cast<ModeloLista *>(datVekt), &ModeloLista::Desfasada, this, &frmConsulta::Relee);
    } else {
        datVekt = new ModeloConsulta(std::move(columnas), this);
    }
    datVekt->setObjectName("datVekt");
    new QShortcut(QKeySequence(Qt::Key_F1), this, [] { Muestra_Ayuda(Ayuda_Consultas); });
    PS_Tipo_Consulta = datos_.tipoConsulta;
    Define_Reporte_Consulta();
}

frmConsulta::~frmConsulta() = default;

int frmConsulta::px(int twips) const { return qRound(twips * plataforma::Pixeles_Por_Twip(this)); }

void frmConsulta::Coloca(QWidget *control, int izquierda, int arriba, int ancho, int alto) const
{
    control->setGeometry(px(izquierda), px(arriba), px(ancho), px(alto));
}

void frmConsulta::Crea_Marco(int arriba, int ancho, int altoGrid)
{
    const int margen = 120;
    gridConsultar = new QTableView(this);
    gridConsultar->setObjectName("gridConsultar");
    gridConsultar->setModel(datVekt);
    gridConsultar->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridConsultar->setSelectionMode(QAbstractItemView::SingleSelection);
    gridConsultar->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridConsultar->verticalHeader()->hide();
    gridConsultar->verticalHeader()->setDefaultSectionSize(px(255));
    Coloca(gridConsultar, margen, arriba, ancho - 2 * margen, altoGrid);
    // Connected before anything that measures the rows brought into view: they are read for the
    // list as it stands.
    connect(gridConsultar->verticalScrollBar(), &QScrollBar::valueChanged, this, &frmConsulta::Tras_Desplazamiento);

    const int fila = arriba + altoGrid + 120;
    lblContador = new QLabel(this);
    lblContador->setObjectName("lblContador");
    lblContador->setFrameShape(QFrame::Panel);
    lblContador->setFrameShadow(QFrame::Sunken);
    lblContador->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Coloca(lblContador, margen, fila + 60, 2100, 255);

    const char *nombres[] = {"cmdPreliminar", "cmdEnvioSpool", "cmdImprimir", "cmdSalir"};
    QPushButton **botones[] = {&cmdPreliminar, &cmdEnvioSpool, &cmdImprimir, &cmdSalir};
    const int anchoBoton = 1335, paso = 1395;
    for (int i = 0; i < 4; ++i) {
        auto *b = new QPushButton(QString::fromStdString(datos_.botones.at(i)), this);
        b->setObjectName(nombres[i]);
        // Enter is the window's own key: it presses a button only while that button has the focus.
        b->setAutoDefault(false);
        b->setDefault(false);
        Coloca(b, ancho - margen - (4 - i) * paso + (paso - anchoBoton), fila, anchoBoton, 375);
        *botones[i] = b;
    }
    setFixedSize(px(ancho), px(fila + 375 + 120));
    anchoDiseno_ = width();

    connect(cmdPreliminar, &QPushButton::clicked, this, &frmConsulta::cmdPreliminar_Click);
    connect(cmdEnvioSpool, &QPushButton::clicked, this, &frmConsulta::cmdEnvioSpool_Click);
    connect(cmdImprimir, &QPushButton::clicked, this, &frmConsulta::cmdImprimir_Click);
    connect(cmdSalir, &QPushButton::clicked, this, &frmConsulta::cmdSalir_Click);
    gridConsultar->installEventFilter(this);
    gridConsultar->viewport()->installEventFilter(this);
    gridConsultar->verticalScrollBar()->installEventFilter(this);
    // The row activation, a double click or Enter on a row, previews the report.
    connect(gridConsultar, &QTableView::activated, this, &frmConsulta::cmdPreliminar_Click);
}

void frmConsulta::Reconsulta(const SqlConsulta &consulta, long cuenta)
{
    PRs_Consulta = consulta;
    try {
        static_cast<ModeloConsulta *>(datVekt)->Consulta(PDb_Base.get(), consulta.sql, consulta.parametros);
        filas_ = cuenta >= 0 ? cuenta : Cuenta_Filas(*PDb_Base, consulta);
    } catch (...) {
        filas_ = 0;
        Informa_Error();
    }
    Tras_Consulta();
}

namespace {

// The database's write stamp before a reading of it begins; nothing when it cannot be read.
std::optional<db::WriteStamp> Sello_Actual()
{
    try {
        if (PDb_Base) return PDb_Base->writeStamp();
    } catch (const db::DbError &) {
    }
    return std::nullopt;
}

// A paged query's count with its last page, read after its first page: Ctrl+End then reads nothing.
struct Cuenta_Y_Final {
    long cuenta = 0;
    std::vector<ModeloLista::Fila> final;
};

// A paged query read again whole: its count and first page, and its last page.
struct Relectura {
    ModeloLista::Inicio inicio;
    std::vector<ModeloLista::Fila> final;
};

// The last page of a list of more than two pages; nothing for a shorter one, which the first page
// and the next one read from it hold.
std::vector<ModeloLista::Fila> Final_De(db::Database &base, const std::vector<ColumnaConsulta> &columnas,
                                        const ConsultaOperaciones &consulta, long cuenta)
{
    if (cuenta <= 2 * ModeloLista::TamanoPagina) return {};
    return ModeloLista::Lee_Final(base, columnas, consulta.lista, consulta.parametros);
}

// Where a row stands in the grid, and the key that finds it again after a reading.
struct Sitio {
    int fila = -1;
    db::Value clave;
};

Sitio Sitio_De(const ModeloLista &modelo, int fila) { return {fila, fila >= 0 ? modelo.Clave(fila) : db::Value()}; }

// The row's place in the list read again: where its key stands now, else where it stood.
int Fila_De(const ModeloLista &modelo, const Sitio &lugar)
{
    std::optional<int> fila;
    try {
        if (!lugar.clave.isNull()) fila = modelo.Posicion(lugar.clave);
    } catch (const db::DbError &) {
    }
    return std::clamp(fila.value_or(lugar.fila), 0, std::max(modelo.rowCount() - 1, 0));
}

} // namespace

void frmConsulta::Reconsulta(const ConsultaOperaciones &consulta)
{
    ultima_ = consulta;
    auto *modelo = static_cast<ModeloLista *>(datVekt);
    std::vector<ColumnaConsulta> columnas = modelo->Columnas();
    const std::optional<db::WriteStamp> sello = Sello_Actual();
    lectura_->Pide(
        // The first page, handed over as soon as it is read; then the count. A page that is not
        // full is the whole list and needs no count.
        [consulta, columnas](db::Database &base, const LecturaAparte::Adelanto &adelanto) -> std::any {
            std::vector<ModeloLista::Fila> pagina =
                ModeloLista::Lee_Pagina(base, columnas, consulta.lista, consulta.parametros);
            const long leidas = static_cast<long>(pagina.size());
            if (leidas < ModeloLista::TamanoPagina) return ModeloLista::Inicio{leidas, std::move(pagina)};
            // No row of the list sorts before its first one: the count starts at its name.
            const db::Value primerNombre = pagina.front().claves.front();
            adelanto(std::move(pagina));
            Cuenta_Y_Final leido;
            leido.cuenta = Cuenta_Filas(base, consulta, primerNombre);
            leido.final = Final_De(base, columnas, consulta, leido.cuenta);
            return leido;
        },
        [this, modelo, consulta, sello](std::any pagina) {
            PRs_Consulta = consulta.reporte;
            modelo->Muestra_Pagina(PDb_Base.get(), consulta.lista, consulta.parametros,
                                   std::any_cast<std::vector<ModeloLista::Fila>>(std::move(pagina)), sello);
            contando_ = true;
            Tras_Consulta();
        },
        [this, consulta, sello](std::any leido, std::exception_ptr fallo) {
            Recibe(consulta, sello, std::move(leido), fallo, false);
        });
}

void frmConsulta::Relee()
{
    if (!lectura_ || !ultima_ || Consultando()) return;
    const ConsultaOperaciones consulta = *ultima_;
    std::vector<ColumnaConsulta> columnas = static_cast<ModeloLista *>(datVekt)->Columnas();
    const std::optional<db::WriteStamp> sello = Sello_Actual();
    lectura_->Pide(
        // The count with the first page: the grid goes on showing the rows before until both come.
        [consulta, columnas](db::Database &base) -> std::any {
            Relectura leido;
            ModeloLista::Inicio &inicio = leido.inicio;
            inicio.filas = ModeloLista::Lee_Pagina(base, columnas, consulta.lista, consulta.parametros);
            const long leidas = static_cast<long>(inicio.filas.size());
            inicio.cuenta = leidas < ModeloLista::TamanoPagina
                                ? leidas
                                : Cuenta_Filas(base, consulta, inicio.filas.front().claves.front());
            leido.final = Final_De(base, columnas, consulta, inicio.cuenta);
            return leido;
        },
        [this, consulta, sello](std::any leido, std::exception_ptr fallo) {
            Recibe(consulta, sello, std::move(leido), fallo, true);
        });
}

void frmConsulta::Recibe(const ConsultaOperaciones &consulta, const std::optional<db::WriteStamp> &sello,
                         std::any leido, std::exception_ptr fallo, bool enSuLugar)
{
    auto *modelo = static_cast<ModeloLista *>(datVekt);
    contando_ = false;
    // The grid's moves while the rows come in are the reading's own: they check nothing.
    const QScopedValueRollback<bool> recibiendo(recibiendo_, true);
    // The rows the grid stands on and shows first, before the list is read again.
    Sitio actual, arriba;
    if (enSuLugar) {
        actual = Sitio_De(*modelo, gridConsultar->currentIndex().row());
        arriba = Sitio_De(*modelo, gridConsultar->rowAt(0));
    }
    try {
        if (fallo) std::rethrow_exception(fallo);
        std::vector<ModeloLista::Fila> final;
        if (auto *relectura = std::any_cast<Relectura>(&leido)) {
            final = std::move(relectura->final);
            leido = std::move(relectura->inicio);
        }
        if (auto *inicio = std::any_cast<ModeloLista::Inicio>(&leido)) {
            PRs_Consulta = consulta.reporte;
            modelo->Muestra(PDb_Base.get(), consulta.lista, consulta.parametros, std::move(*inicio), sello);
            modelo->Pon_Final(std::move(final));
            filas_ = modelo->rowCount();
            Tras_Consulta();
            if (enSuLugar && filas_ > 0) {
                gridConsultar->setCurrentIndex(modelo->index(Fila_De(*modelo, actual), 0));
                if (arriba.fila >= 0)
                    gridConsultar->scrollTo(modelo->index(Fila_De(*modelo, arriba), 0), QAbstractItemView::PositionAtTop);
            }
        } else {
            // The grid shows the page already: the scroll bar and the counter follow.
            Cuenta_Y_Final &cuenta = std::any_cast<Cuenta_Y_Final &>(leido);
            modelo->Pon_Cuenta(cuenta.cuenta);
            modelo->Pon_Final(std::move(cuenta.final));
            filas_ = modelo->rowCount();
            Muestra_Contador();
        }
    } catch (...) {
        PRs_Consulta = consulta.reporte;
        filas_ = 0;
        modelo->Muestra(PDb_Base.get(), consulta.lista, consulta.parametros, {}, sello);
        Informa_Error();
        Tras_Consulta();
    }
}

bool frmConsulta::Escrita_Tras_Lectura() const
{
    auto *modelo = qobject_cast<ModeloLista *>(datVekt);
    if (!modelo || !ultima_ || !consultaHecha_) return false;
    try {
        return modelo->Escrita_Tras_Lectura();
    } catch (const db::DbError &) {
        return false;   // the report's own reading tells the failure
    }
}

bool frmConsulta::Consultando() const { return lectura_ && lectura_->Ocupada(); }

void frmConsulta::Espera_Consulta()
{
    if (!Consultando()) return;
    CursorEspera cursor;
    QEventLoop espera;
    connect(lectura_, &LecturaAparte::Cambia_Ocupada, &espera, [&espera](bool ocupada) {
        if (!ocupada) espera.quit();
    });
    // Only the reading's answer is taken meanwhile: no key or click acts on the screen.
    if (Consultando()) espera.exec(QEventLoop::ExcludeUserInputEvents);
}

void frmConsulta::Tras_Consulta()
{
    consultaHecha_ = true;
    if (datVekt->rowCount() > 0) gridConsultar->setCurrentIndex(datVekt->index(0, 0));
    Ajusta_Grilla();
    Muestra_Contador();
}

void frmConsulta::Muestra_Contador()
{
    // The first page stands while its rows are counted; the last query's rows are being read.
    lblContador->setText(contando_ || Consultando() ? QString("Contando...") : QString::number(filas_) + " Registro(s)");
}

void frmConsulta::Al_Dia()
{
    if (recibiendo_ || Consultando() || !Escrita_Tras_Lectura()) return;
    Relee();
    Espera_Consulta();
}

void frmConsulta::Lee_Fila(int fila)
{
    auto *modelo = qobject_cast<ModeloLista *>(datVekt);
    if (!modelo || fila < 0 || fila >= modelo->rowCount() || modelo->Leida(fila)) return;
    CursorEspera cursor;
    modelo->Textos(fila);
}

void frmConsulta::Tras_Desplazamiento()
{
    if (!qobject_cast<ModeloLista *>(datVekt) || recibiendo_) return;
    Al_Dia();
    // The rows brought into view, read before the grid measures and paints them, with the busy
    // pointer set meanwhile (the window system shows it only once events run again).
    const int primera = gridConsultar->rowAt(0);
    const int ultima = gridConsultar->rowAt(gridConsultar->viewport()->height() - 1);
    Lee_Fila(primera);
    Lee_Fila(ultima >= 0 ? ultima : datVekt->rowCount() - 1);
}

namespace {

// The keys that move the grid's current row or its rows in view.
bool Mueve_Grilla(const QKeyEvent &tecla)
{
    switch (tecla.key()) {
    case Qt::Key_Up: case Qt::Key_Down: case Qt::Key_PageUp: case Qt::Key_PageDown: case Qt::Key_Home:
    case Qt::Key_End: case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_Tab: case Qt::Key_Backtab:
        return true;
    default:
        return false;
    }
}

} // namespace

bool frmConsulta::eventFilter(QObject *objeto, QEvent *event)
{
    // Every move of a paged grid first checks that nothing was written to the database since its
    // query was read; when something was, the query is read again and the move is made on the
    // list as it stands: a key, a click on a row, the wheel or the scroll bar.
    const bool grilla = gridConsultar && (objeto == gridConsultar || objeto == gridConsultar->viewport() ||
                                          objeto == gridConsultar->verticalScrollBar());
    if (grilla && qobject_cast<ModeloLista *>(datVekt)) {
        switch (event->type()) {
        case QEvent::KeyPress: {
            auto *tecla = static_cast<QKeyEvent *>(event);
            if (objeto != gridConsultar || !Mueve_Grilla(*tecla)) break;
            if (tecla->key() == Qt::Key_End && (tecla->modifiers() & Qt::ControlModifier)) {
                // Ctrl+End goes to the last row of the list: before the count that row is not known
                // yet. Its page comes with the count; read here when it did not.
                Espera_Consulta();
                Al_Dia();
                Lee_Fila(datVekt->rowCount() - 1);
            } else {
                Al_Dia();
            }
            break;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            Al_Dia();
            break;
        default:
            break;
        }
    }
    return QDialog::eventFilter(objeto, event);
}

void frmConsulta::Muestra_Columnas(const std::vector<std::pair<int, int>> &visibles)
{
    for (int c = 0; c < datVekt->columnCount(); ++c) gridConsultar->setColumnHidden(c, true);
    for (const auto &[columna, ancho] : visibles) {
        gridConsultar->setColumnHidden(columna, false);
        gridConsultar->setColumnWidth(columna, px(ancho));
    }
    Ajusta_Grilla();
}

void frmConsulta::Ajusta_Grilla()
{
    plataforma::Ajusta_Columnas(gridConsultar);
    // Rows further down may widen a column as the grid scrolls to them: connected after the
    // columns' own measure, which runs first.
    connect(gridConsultar->verticalScrollBar(), &QScrollBar::valueChanged, this, &frmConsulta::Ajusta_Ancho,
            Qt::UniqueConnection);
    Ajusta_Ancho();
}

void frmConsulta::Ajusta_Ancho()
{
    if (!consultaHecha_) return;
    // A narrower query gives back what a wider one took, down to the design. The window never
    // grows past the screen: what does not fit there is reached by scrolling sideways.
    const int cambio = std::max(plataforma::Falta_Para_Columnas(gridConsultar), anchoDiseno_ - width());
    const std::initializer_list<QWidget *> botones{cmdPreliminar, cmdEnvioSpool, cmdImprimir, cmdSalir};
    if (auto *marco = findChild<QGroupBox *>(QString(), Qt::FindDirectChildrenOnly))
        plataforma::Cambia_Ancho(this, cambio, {gridConsultar, marco}, botones);
    else
        plataforma::Cambia_Ancho(this, cambio, {gridConsultar}, botones);
}

void frmConsulta::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) close();
    else if (!plataforma::Enter_Pulsa_Boton(this, event)) QDialog::keyPressEvent(event);
}

void frmConsulta::cmdSalir_Click() { close(); }

// ---------------------------------------------------------------------------------------------
// The report buttons

bool frmConsulta::Hay_Datos()
{
    // A report is of the query that the screen's controls ask for, the last one.
    Espera_Consulta();
    // Rows written since the grid read it: the grid and its counter are read again first, so that
    // the report walks the rows they show. (Another program that goes on writing is followed a few
    // times, not forever.)
    for (int vez = 0; vez < 3 && Escrita_Tras_Lectura(); ++vez) {
        Relee();
        Espera_Consulta();
    }
    if (consultaHecha_ && datVekt->rowCount() > 0) return true;
    msgbox::show("No existen datos para visualizar", msgbox::Critical, datos_.titulo);
    return false;
}

void frmConsulta::Prepara_Reporte(const std::string &archivo)
{
    Copia_Filtros();
    PS_Tipo_Consulta = datos_.tipoConsulta;
    PS_Contador_Consulta = lblContador->text().toStdString();
    PI_Tipo_Reporte = reportes::Tipo_Consulta;
    PS_Destino = "ARCHIVO";
    if (!archivo.empty()) PS_Archivo_Reporte = PS_Ruta_Rpt + "/" + archivo;
}

namespace {

// A failure while writing a report: its number and text, and that the user may try again.
void Informa_Error_Tecnico(const Error_Pendiente &e)
{
    msgbox::show(Error_Tecnico(e), msgbox::Critical, "Error");
}

} // namespace

void frmConsulta::cmdPreliminar_Click()
{
    if (!Hay_Datos()) return;
    Prepara_Reporte(Archivo_Prueba);
    // The page count follows from the rows counted: the dialog opens at once, while the report is
    // written away from the window; a preview waits only for the pages it shows.
    std::int16_t paginas = 0;
    std::unique_ptr<reportes::EscrituraAparte> escritura;
    try {
        paginas = reportes::Pagina16(Paginas_Estimadas_Consulta());
        escritura = std::make_unique<reportes::EscrituraAparte>(Archivo_Prueba, Declarante_Del_Reporte());
    } catch (...) {
        Informa_Error_Tecnico(Error_Actual());
        return;
    }
    PB_Vista_Previa_OK = true;
    // Range after range of the preview file until the dialog is cancelled; then every page again.
    // A report that cannot be written to its end is told once, and ends the dialog: there is no
    // report to preview.
    bool informado = false;
    frmImpxPag::Abre(paginas, Archivo_Prueba, this, [&](frmImpxPag &dialogo) {
        const auto falla = [&] {
            if (informado || escritura->estado() != reportes::EscrituraAparte::Estado::Fallida) return;
            if (QApplication::activeModalWidget() != &dialogo) return;   // told when the dialog is on top again
            informado = true;
            try {
                std::rethrow_exception(escritura->Fallo());
            } catch (...) {
                Informa_Error_Tecnico(Error_Actual());
            }
            dialogo.cmdAccion_Click(1);
        };
        connect(escritura.get(), &reportes::EscrituraAparte::Avanza, &dialogo, falla);
        connect(&dialogo, &frmImpxPag::Vista_Cerrada, &dialogo, falla);
        QTimer::singleShot(0, &dialogo, falla);   // a failure before the dialog was up
    });
    // A report not written to its end yet is given up: nothing of it is left.
    escritura.reset();
    PB_Rango_Paginas = false;
    Tras_Rango();
}

void frmConsulta::cmdImprimir_Click()
{
    if (!Hay_Datos()) return;
    Prepara_Reporte(Archivo_Prueba);
    bool impreso = false;
    std::string nota;
    try {
        Genera_Reporte(Archivo_Prueba);
        impreso = Muestra_Reporte(Archivo_Prueba, "xx", &nota);
    } catch (const reportes::Reporte_Cancelado &) {
        return;
    } catch (...) {
        const Error_Pendiente e = Error_Actual();
        msgbox::show("Error : " + std::to_string(e.numero) + " Descripción : " + e.descripcion, msgbox::Critical,
                     "Error");
        return;
    }
    // A print that did not go out has been reported by the viewer.
    if (impreso) msgbox::show("Se envió reporte a la impresora" + nota, msgbox::Information, "Mensaje");
}

void frmConsulta::cmdEnvioSpool_Click()
{
    if (!Hay_Datos()) return;
    Prepara_Reporte({});
    try {
        // The row is registered once the file is complete.
        Registra_Spool(datos_.codigoReporte, PI_TipDoc_Declarante, vb::Trim(PS_DocId_Declarante),
                       [](const std::string &ruta) {
                           PS_Archivo_Reporte = ruta;
                           Genera_Reporte("");
                       });
    } catch (const reportes::Reporte_Cancelado &) {
        return;   // nothing registered, nothing left in the report folder
    } catch (...) {
        const Error_Pendiente e = Error_Actual();
        if (e.numero != 1) Informa_Error_Tecnico(e);
        return;
    }
    msgbox::show("Se envió reporte al Administrador de Reportes", msgbox::Information, "Mensaje");
}
