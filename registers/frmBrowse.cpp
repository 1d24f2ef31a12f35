// The list-window template: grid, row counter and the buttons that open the entry dialog.
#include "frmBrowse.h"
#include "DialogoFijo.h"
#include "Escala.h"

#include "Apoyo.h"
#include "Campos.h"
#include "CursorEspera.h"
#include "Globals.h"
#include "Mantenimiento.h"
#include "Mensajes.h"
#include "ModeloLista.h"
#include "ParametrosRegistro.h"
#include "TeclasAcceso.h"
#include "VbRuntime.h"
#include "frmInformado.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>

#include <algorithm>
#include <optional>

namespace {

QString Q(const std::string &texto) { return QString::fromStdString(texto); }

// The stored text, without the blanks a fixed-position parameter text carries.
QString Recortado(const db::Value &v) { return Q(v.toString()).trimmed(); }

// A "044" record holds the description in its first 30 characters; the rest are codes.
QString Descripcion_Documento(const db::Value &v) { return Q(v.toString()).left(30).trimmed(); }

// The columns of a list with a grid of its own.
std::vector<ColumnaConsulta> Columnas_Propias(const std::vector<ColumnaLista> &propias)
{
    std::vector<ColumnaConsulta> columnas;
    for (const ColumnaLista &c : propias) {
        std::function<QString(const db::Value &)> formato;
        if (c.formato == ColumnaLista::Formato::Recortado) formato = Recortado;
        else if (c.formato == ColumnaLista::Formato::Descripcion_Documento) formato = Descripcion_Documento;
        else if (c.formato == ColumnaLista::Formato::Importe)
            formato = [](const db::Value &v) { return Q(vb::Format(v.toDouble(), "##,###,###,###,###")); };
        columnas.push_back({Q(c.titulo), c.campo, formato});
    }
    return columnas;
}

std::vector<ColumnaConsulta> Columnas(const std::map<int, std::string> &titulos, const std::string &formatoImporte)
{
    std::function<QString(const db::Value &)> importe;
    if (!formatoImporte.empty())
        importe = [formatoImporte](const db::Value &v) { return Q(vb::Format(v.toDouble(), formatoImporte)); };
    std::vector<ColumnaConsulta> columnas{
        {"Tipo persona", "vTipo_Persona", Recortado},
        {"Nombre /Denominación", "vNombRaz", {}},
        {"Tipo documento", "vtipodoc", Descripcion_Documento},
        {"Nro. Documento", "num_doc_ident", {}},
        {"Importe total", "importe_total", importe},
        {"ubigeo", "ubigeo", {}},
        {"Tipo Zona", "vtipozona", {}},
        {"Nombre Zona", "nombre_zona", {}},
        {"Tipo Via", "vtipovia", {}},
        {"Nombre Via", "nombre_via", {}},
        {"Nro/Km/Mz", "nro_km_mz", {}},
        {"Tipo Tarjeta", "vtipotarjeta", {}},
        {"Num Transacc", "num_transacc", {}},
        {"Tipo Persona", "tipo_persona", {}},
        {"Int/Dpto/Lote", "int_dpto_lote", {}},
        {"Ap. Paterno", "ap_paterno", {}},
        {"Ap. Materno", "ap_materno", {}},
        {"Primer Nombre", "nombre1", {}},
        {"Segundo Nombre", "nombre2", {}},
        {"Razón Social", "razon_social", {}},
        {"", "coddoc", {}},
    };
    for (const auto &[columna, titulo] : titulos) columnas.at(columna).titulo = QString::fromStdString(titulo);
    return columnas;
}

constexpr int Columnas_Visibles = 5;

// The template's places, in twips; a list's parameters may move any of them.
const std::map<std::string, Lugar> &Lugares_Plantilla()
{
    static const std::map<std::string, Lugar> lugares = {
        {"form", {0, 0, 8955, 3270}},
        {"gridConsultar", {120, 240, 7335, 2595}},
        {"cmdAgregar", {7560, 240, 1305, 375}},
        {"cmdModificar", {7560, 960, 1305, 375}},
        {"cmdEliminar", {7560, 1680, 1305, 375}},
        {"cmdCancelar", {7560, 2400, 1305, 375}},
        {"lblContador", {120, 2910, 2340, 255}},
    };
    return lugares;
}

} // namespace

frmBrowse::frmBrowse(const ParametrosLista &parametros, QWidget *parent)
    : QDialog(parent), parametros_(parametros)
{
    Prepara_Ventana(this, parametros_.nombre, parametros_.titulo, parametros_.temaAyuda);
    Crea_Controles();
    Form_Load();
}

frmBrowse::~frmBrowse() = default;

void frmBrowse::Crea_Controles()
{
    const double escala = plataforma::Pixeles_Por_Twip(this);
    auto px = [escala](int twips) { return qRound(twips * escala); };
    auto lugar = [&](QWidget *control) {
        const Lugar l = Lugar_De(control->objectName().toStdString(), Lugares_Plantilla(), parametros_.lugares);
        control->setGeometry(px(l.izquierda), px(l.arriba), px(l.ancho), px(l.alto));
    };

    const bool propias = !parametros_.columnas.empty();
    datos = new ModeloLista(propias ? Columnas_Propias(parametros_.columnas)
                                       : Columnas(parametros_.titulos, parametros_.formatoImporte),
                               this);
    datos->setObjectName(Q(parametros_.controlDatos));
    if (parametros_.listaCadaFila) datos->Cuenta_Con([this] { return Cuenta_Registros(parametros_.tabla); });

    gridConsultar = new QTableView(this);
    gridConsultar->setObjectName("gridConsultar");
    gridConsultar->setModel(datos);
    gridConsultar->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridConsultar->setSelectionMode(QAbstractItemView::SingleSelection);
    gridConsultar->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridConsultar->verticalHeader()->hide();
    gridConsultar->verticalHeader()->setDefaultSectionSize(px(255));
    if (propias) {
        // The list's own widths; the window widens until they show whole.
        for (int c = 0; c < datos->columnCount(); ++c) {
            const int ancho = parametros_.columnas[static_cast<size_t>(c)].ancho;
            gridConsultar->setColumnHidden(c, ancho == 0);
            if (ancho) gridConsultar->setColumnWidth(c, px(ancho));
        }
    } else {
        for (int c = Columnas_Visibles; c < datos->columnCount(); ++c) gridConsultar->setColumnHidden(c, true);
        for (int c : parametros_.columnasPropias) gridConsultar->setColumnHidden(c, false);
        // The amount takes what the other visible columns leave; the window widens until it is whole.
        const int anchos[Columnas_Visibles - 1] = {1200, 2300, 1300, 1150};
        for (int c = 0; c < Columnas_Visibles - 1; ++c) gridConsultar->setColumnWidth(c, px(anchos[c]));
        gridConsultar->horizontalHeader()->setSectionResizeMode(colImporte, QHeaderView::Stretch);
    }
    lugar(gridConsultar);

    auto boton = [&](const char *nombre, const char *texto) {
        auto *b = new QPushButton(QString::fromUtf8(texto), this);
        b->setObjectName(nombre);
        // Enter is the window's own key: it presses a button only while that button has the focus.
        b->setAutoDefault(false);
        b->setDefault(false);
        lugar(b);
        return b;
    };
    cmdAgregar = boton("cmdAgregar", "&Nuevo");
    cmdModificar = boton("cmdModificar", "&Modificar");
    cmdEliminar = boton("cmdEliminar", "&Eliminar");
    cmdCancelar = boton("cmdCancelar", "&Salir");

    lblContador = new QLabel(this);
    lblContador->setObjectName("lblContador");
    lblContador->setFrameShape(QFrame::Panel);
    lblContador->setFrameShadow(QFrame::Sunken);
    lblContador->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lugar(lblContador);

    const Lugar form = Lugar_De("form", Lugares_Plantilla(), parametros_.lugares);
    setFixedSize(px(form.ancho), px(form.alto));
    // A caption wider than the window would be cut by the window manager.
    Ensancha(plataforma::Falta_Para_Titulo(this));

    connect(cmdAgregar, &QPushButton::clicked, this, &frmBrowse::cmdAgregar_Click);
    connect(cmdModificar, &QPushButton::clicked, this, &frmBrowse::cmdModificar_Click);
    connect(cmdEliminar, &QPushButton::clicked, this, &frmBrowse::cmdEliminar_Click);
    connect(cmdCancelar, &QPushButton::clicked, this, &frmBrowse::cmdCancelar_Click);
    // The row-activated event: a double click or Enter on a row.
    connect(gridConsultar, &QTableView::activated, this, &frmBrowse::cmdModificar_Click);
    connect(gridConsultar->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &frmBrowse::Habilita_Botones);
    // Others wrote since the list was read, found as the user moves in it: it is read again, the
    // move standing on the list as it is now.
    connect(datos, &ModeloLista::Desfasada, this, &frmBrowse::Lista_Desfasada);
}

void frmBrowse::Form_Load()
{
    if (parametros_.alCargar) {
        try {
            parametros_.alCargar();
        } catch (...) {
            Informa_Error();
        }
    }
    try {
        datos->Consulta(PDb_Base.get(), parametros_.consulta,
                        {PI_TipDoc_Declarante, PS_DocId_Declarante, Periodo()});
    } catch (...) {
        Informa_Error();
    }
    if (datos->rowCount() > 0) Fija_Fila(0);
    claveLeida_ = datos->Clave(Fila_Actual());
    plataforma::Ajusta_Columnas(gridConsultar);
    Ajusta_Ancho();
    // Rows further down may widen a column as the grid scrolls to them: the window widens with it,
    // so the amount never moves out of sight. Connected after the columns' own measure, which
    // runs first.
    connect(gridConsultar->verticalScrollBar(), &QScrollBar::valueChanged, this, &frmBrowse::Ajusta_Ancho,
            Qt::UniqueConnection);
    Habilita_Botones();
    try {
        Muestra_Contador();
    } catch (...) {
        Informa_Error();
    }
    alDia_ = true;
}

void frmBrowse::Form_Activate()
{
    // A list read by the load or just after a dialog closed has nothing newer to show.
    if (!alDia_) Refresca_Datos();
    alDia_ = false;
}

bool frmBrowse::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate) Form_Activate();
    return QDialog::event(event);
}

void frmBrowse::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) close();
    else if (!plataforma::Enter_Pulsa_Boton(this, event)) QDialog::keyPressEvent(event);
}

void frmBrowse::cmdCancelar_Click() { close(); }

// ---------------------------------------------------------------------------------------------
// The grid

int frmBrowse::Fila_Actual() const
{
    const QModelIndex actual = gridConsultar->currentIndex();
    return actual.isValid() && gridConsultar->selectionModel()->isSelected(actual) ? actual.row() : -1;
}

void frmBrowse::Fija_Fila(int fila)
{
    if (fila < 0 || fila >= datos->rowCount()) return;
    gridConsultar->setCurrentIndex(datos->index(fila, 0));
    gridConsultar->scrollTo(datos->index(fila, 0));
}

QString frmBrowse::Celda(int columna) const { return datos->Texto(Fila_Actual(), columna); }

// A row of the list has column 0 filled.
bool frmBrowse::Fila_Vacia() const { return Celda(0).isEmpty(); }

std::optional<db::RowsAsRead> frmBrowse::Fila_Como_Se_Ve()
{
    const int fila = Fila_Actual();
    const db::Value clave = datos->Clave(fila);
    if (clave.isNull()) return std::nullopt;
    try {
        // The stored row first, then the list's line: a line that still reads as the grid shows
        // it tells that the row read before it is the one the user saw.
        db::RowsAsRead guardada =
            db::RowsAsRead::read(*PDb_Base, "SELECT * FROM " + parametros_.tabla + " WHERE rowid = ?", {clave});
        const std::optional<QStringList> ahora = datos->Textos_Guardados(clave);
        if (guardada.count() == 1 && ahora && *ahora == datos->Textos(fila)) return guardada;
    } catch (...) {
        Informa_Error();
        return std::nullopt;
    }
    Muestra_Mensaje("ER", "0554");
    Refresca_Datos();   // on the same record while the list holds it
    Habilita_Botones();
    return std::nullopt;
}

void frmBrowse::Habilita_Botones()
{
    if (Fila_Vacia()) return;
    cmdModificar->setEnabled(true);
    cmdEliminar->setEnabled(true);
}

void frmBrowse::Ajusta_Ancho()
{
    Ensancha(plataforma::Falta_Para_Columnas(gridConsultar));
    plataforma::Fija_Columnas_Estiradas(gridConsultar);
}

void frmBrowse::Ensancha(int falta)
{
    plataforma::Ensancha(this, falta, {gridConsultar}, {cmdAgregar, cmdModificar, cmdEliminar, cmdCancelar});
}

void frmBrowse::Muestra_Contador()
{
    const long filas = parametros_.listaCadaFila ? datos->Cuenta() : Cuenta_Registros(parametros_.tabla);
    lblContador->setText(QString::number(filas) + Q(parametros_.contador));
}

void frmBrowse::Refresca_Datos() { Relee(false); }

void frmBrowse::Lista_Desfasada() { Relee(true); }

void frmBrowse::Relee(bool trasMovimiento)
{
    CursorEspera espera;
    const int fila = Fila_Actual();
    const db::Value clave = datos->Clave(fila);
    // What the grid shows: the move the user has just made stands on the list read again. The
    // first row in view stays first by its key; a view at the list's bottom stays at its bottom,
    // and a highlight the user moved onto the last row goes to the list's last row as it is now.
    QScrollBar *barra = gridConsultar->verticalScrollBar();
    const int arriba = trasMovimiento ? gridConsultar->rowAt(0) : -1;
    const db::Value claveArriba = arriba >= 0 ? datos->Clave(arriba) : db::Value();
    const bool alFondo = trasMovimiento && barra->maximum() > 0 && barra->value() == barra->maximum();
    const bool alFinal = trasMovimiento && fila >= 0 && fila == datos->rowCount() - 1 && clave != claveLeida_;
    const QRect vista = gridConsultar->viewport()->rect();
    const bool actualEnVista = trasMovimiento && fila >= 0 && vista.intersects(gridConsultar->visualRect(datos->index(fila, 0)));
    std::optional<int> lugar, lugarArriba;
    try {
        datos->Refresca();
        if (!clave.isNull()) lugar = datos->Posicion(clave);
        if (!claveArriba.isNull() && !alFondo) {
            // Read from the start, the rows of a jump already stand where the list puts them now:
            // the page the grid is about to show tells, before any counting.
            if (arriba < datos->rowCount() && datos->Clave(arriba) == claveArriba) lugarArriba = arriba;
            else lugarArriba = datos->Posicion(claveArriba);
        }
        Muestra_Contador();
        errorLista_ = false;
        alDia_ = true;
    } catch (...) {
        // Told once: closing the box activates the window, which reads the list again.
        if (!errorLista_) {
            errorLista_ = true;
            Informa_Error();
        }
    }
    const int filas = datos->rowCount();
    if (filas > 0) {
        const int nueva = alFinal ? filas - 1 : lugar ? *lugar : std::clamp(fila, 0, filas - 1);
        if (!trasMovimiento) {
            Fija_Fila(nueva);
        } else {
            // The highlight goes back on its record without moving the view to it.
            gridConsultar->doItemsLayout();
            gridConsultar->setAutoScroll(false);
            gridConsultar->setCurrentIndex(datos->index(nueva, 0));
            gridConsultar->setAutoScroll(true);
            if (alFondo) barra->setValue(barra->maximum());
            else if (arriba >= 0)
                gridConsultar->scrollTo(datos->index(lugarArriba.value_or(std::clamp(arriba, 0, filas - 1)), 0),
                                        QAbstractItemView::PositionAtTop);
            if (actualEnVista) gridConsultar->scrollTo(datos->index(nueva, 0));
        }
    }
    claveLeida_ = datos->Clave(Fila_Actual());
    plataforma::Ajusta_Columnas(gridConsultar);
    Ajusta_Ancho();
}

// ---------------------------------------------------------------------------------------------
// The entry dialog

bool frmBrowse::Carga_Dialogo(const std::string &modo)
{
    frmDialogo.reset();
    PS_Modo_Edicion = modo;
    try {
        const ParametrosRegistro &registro = *parametros_.registro;
        frmDialogo = registro.creaDialogo ? registro.creaDialogo(registro, this)
                                          : std::make_unique<frmInformado>(registro, this);
    } catch (...) {
        Informa_Error();
        return false;
    }
    frmDialogo->setWindowTitle(Q(parametros_.registro->Titulo(modo)));
    refrescadaPorDialogo_ = false;
    cierraTrasDialogo_ = false;
    connect(frmDialogo.get(), &frmInformado::Cierra_Lista, this, [this] { cierraTrasDialogo_ = true; });
    connect(frmDialogo.get(), &frmInformado::Refresca_Lista, this, [this] {
        Refresca_Datos();
        Habilita_Botones();
        refrescadaPorDialogo_ = true;
    });
    return true;
}

void frmBrowse::Muestra_Dialogo()
{
    frmDialogo->exec();
    frmDialogo.reset();
    if (!refrescadaPorDialogo_) Refresca_Datos();
    if (cierraTrasDialogo_) close();
}

void frmBrowse::Mostrar_para_Modificar()
{
    frmInformado &d = *frmDialogo;
    const DisposicionLista &c = parametros_.disposicion;
    d.Muestra_Documento_Guardado(Celda(c.tipoPersona).trimmed(), Celda(c.codDoc).trimmed().toStdString(),
                                 Celda(c.numDoc));
    if (c.importe >= 0) d.txtImporteTotal->setText(Celda(c.importe).trimmed());
    d.txtApellidoPaterno->setText(Celda(c.apPaterno).trimmed());
    d.txtApellidoMaterno->setText(Celda(c.apMaterno).trimmed());
    d.txt1erNombre->setText(Celda(c.nombre1).trimmed());
    d.txt2doNombre->setText(Celda(c.nombre2).trimmed());
    d.txtRazonSocial->setText(Celda(c.razonSocial).trimmed());
    d.Copia_Fila([this](int columna) { return Celda(columna); });
    if (d.Sin_Documento()) d.txtRazonSocial->setReadOnly(true);
}

void frmBrowse::Abre_Editor(const std::string &modo)
{
    if (modo != "1" && (Fila_Vacia() || !Fila_Como_Se_Ve())) return;
    try {
        parametros_.abreEditor(*this, modo);
    } catch (...) {
        Informa_Error();
    }
    QApplication::processEvents();
    Refresca_Datos();   // on the same record while the list holds it
    Habilita_Botones();
}

void frmBrowse::cmdAgregar_Click()
{
    if (parametros_.abreEditor) return Abre_Editor("1");
    if (!Carga_Dialogo("1")) return;
    if (parametros_.limpiaCargandoAlAgregar) PB_Cargando = false;
    Muestra_Dialogo();   // one entry after another until the user leaves it
}

void frmBrowse::cmdModificar_Click()
{
    if (parametros_.abreEditor) return Abre_Editor("2");
    if (Fila_Vacia()) return;
    std::optional<db::RowsAsRead> vista = Fila_Como_Se_Ve();
    if (!vista) return;
    PB_Cargando = true;
    if (!Carga_Dialogo("2")) return;
    PB_Cargando = true;
    Mostrar_para_Modificar();
    frmDialogo->Toma_Fila_Mostrada(std::move(*vista));
    frmDialogo->Bloquea_Segun_Modo();   // only the amount can change
    PB_Cargando = !parametros_.modificaSinCargando;
    Muestra_Dialogo();
    // The dialog's closing has read the list again, which keeps the grid on the changed record.
    if (parametros_.modificaSinCargando) PB_Cargando = false;
}

void frmBrowse::cmdEliminar_Click()
{
    if (parametros_.abreEditor) return Abre_Editor("3");
    if (Fila_Vacia()) return;
    std::optional<db::RowsAsRead> vista = Fila_Como_Se_Ve();
    if (!vista) return;
    if (!Carga_Dialogo("3")) return;
    if (parametros_.eliminaSinCargando) PB_Cargando = false;
    Mostrar_para_Modificar();
    frmDialogo->Toma_Fila_Mostrada(std::move(*vista));
    frmDialogo->Bloquea_Segun_Modo();   // nothing can change, only be confirmed
    Muestra_Dialogo();
    if (parametros_.actualizaCabAlVaciar && datos->rowCount() == 0) {
        try {
            Actualiza_Estado_CAB();
        } catch (...) {
            Informa_Error();
        }
    }
}
