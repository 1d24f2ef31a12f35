// The query by name or razón social: person-type list and the two groups of name boxes.
#include "frmConsultaNombreRazSocial.h"

#include "Apoyo.h"
#include "BloqueoPegado.h"
#include "FiltroTeclas.h"
#include "Parametros.h"
#include "Utilitario.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// The name boxes' keys: as any free text, but an apostrophe never gets in.
FiltroTecla Filtro_Sin_Apostrofo()
{
    return [filtro = Componente().filtroNombre()](char32_t tecla) -> char32_t {
        const char32_t c = filtro(tecla);
        return c == U'\'' ? 0 : c;
    };
}

std::string Texto(const QLineEdit *caja) { return caja->text().toStdString(); }

} // namespace

frmConsultaNombreRazSocial::frmConsultaNombreRazSocial(QWidget *parent)
    : frmConsulta({"frmConsultaNombreRazSocial", "Consulta por Nombre/Razón Social", "1", "Vekt01",
                   {"Preliminar", "Envio a Spool", "Imprimir", "Salir"}},
                  Columnas_Operaciones("Nro. Documento"), parent, true)
{
    const int ancho = 8205;
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    Coloca(Frame1, 120, 60, ancho - 240, 1545);

    // Each label is placed 60 below the top it is given, so a label and a box called with the same
    // top share one row: a 255-high label in a 315-high box's row.
    auto etiqueta = [&](const char *nombre, const char *texto, int izquierda, int arriba, int anchoEtiqueta) {
        auto *l = new QLabel(QString::fromUtf8(texto), Frame1);
        l->setObjectName(nombre);
        Coloca(l, izquierda, arriba + 60, anchoEtiqueta, 255);
        return l;
    };
    // Every name box starts hidden, refuses pasting and passes its keys through the filter that
    // drops the apostrophe; `largo` is the box's maximum length.
    auto caja = [&](const char *nombre, int largo, int izquierda, int arriba, int anchoCaja) {
        auto *t = new QLineEdit(Frame1);
        t->setObjectName(nombre);
        t->setMaxLength(largo);
        Coloca(t, izquierda, arriba, anchoCaja, 315);
        t->setVisible(false);
        BloqueoPegado::instala(t);
        FiltroTeclas::instala(t, Filtro_Sin_Apostrofo());
        return t;
    };

    etiqueta("Label1", "Tipo de persona:", 180, 240, 1455);
    cboTipoPersona = new QComboBox(Frame1);
    cboTipoPersona->setObjectName("cboTipoPersona");
    Coloca(cboTipoPersona, 1680, 240, 3375, 315);

    // The four name labels are kept together so that Muestra_Grupo can show or hide them as one
    // set with their boxes.
    etiquetasNombres_ = {etiqueta("Label2", "Apellido Paterno:", 180, 660, 1455),
                         etiqueta("Label3", "Apellido Materno:", 4020, 660, 1455),
                         etiqueta("Label4", "Primer Nombre:", 180, 1080, 1455),
                         etiqueta("Label5", "Segundo Nombre:", 4020, 1080, 1455)};
    txtApellidoPaterno = caja("txtApellidoPaterno", 20, 1680, 660, 2175);
    txtApellidoMaterno = caja("txtApellidoMaterno", 20, 5535, 660, 2175);
    txt1erNombre = caja("txt1erNombre", 20, 1680, 1080, 2175);
    txt2doNombre = caja("txt2doNombre", 20, 5535, 1080, 2175);
    // The razón social label and box take the same row (top 660) as the surnames, so only one of
    // the two groups can be visible at a time.
    etiquetaRazon_ = etiqueta("Label6", "Denominación/ Razón social:", 180, 660, 2220);
    txtRazonSocial = caja("txtRazonSocial", 40, 2460, 660, 5250);
    // Every label stays hidden until a person type shows its group.
    for (QLabel *l : etiquetasNombres_) l->setVisible(false);
    etiquetaRazon_->setVisible(false);

    // The grid frame starts at 1710, just below Frame1, which ends at 60 + 1545 = 1605.
    Crea_Marco(1710, ancho, 2640);
    Muestra_Columnas({{0, 2700}, {1, 2100}, {2, 1500}, {3, 1500}, {4, 1650}});

    connect(cboTipoPersona, qOverload<int>(&QComboBox::activated), this,
            &frmConsultaNombreRazSocial::cboTipoPersona_Click);
    // Enter, or a 20th character, moves on to the next name box; the second name keeps the focus.
    const std::vector<QLineEdit *> nombres = {txtApellidoPaterno, txtApellidoMaterno, txt1erNombre, txt2doNombre};
    for (size_t i = 0; i < nombres.size(); ++i) {
        QLineEdit *t = nombres[i];
        // The last box is its own next box, so Enter or a full box leaves the focus where it is.
        QLineEdit *siguiente = i + 1 < nombres.size() ? nombres[i + 1] : t;
        connect(t, &QLineEdit::returnPressed, siguiente, [siguiente] { siguiente->setFocus(); });
        connect(t, &QLineEdit::textEdited, this, [this, t, siguiente](const QString &texto) {
            // `lleno` holds only when this edit reaches the maximum and the length stored before
            // it was lower. For example, 19 stored and a 20th key typed gives true. An edit inside
            // a box already holding 20 gives false. A box never edited has no "largo", which reads
            // as 0.
            const bool lleno = texto.length() == t->maxLength() && t->property("largo").toInt() < t->maxLength();
            // The new length is stored before filtering, so the next edit compares with it.
            t->setProperty("largo", texto.length());
            Nombres_Change();
            if (lleno) siguiente->setFocus();
        });
    }
    connect(txtRazonSocial, &QLineEdit::textEdited, this, &frmConsultaNombreRazSocial::txtRazonSocial_Change);

    // The combo is loaded only after every widget exists and every signal is connected.
    Form_Load();
}

void frmConsultaNombreRazSocial::Form_Load()
{
    try {
        // If loading parameter "896" fails, the error is reported and the form goes on with
        // whatever the combo holds.
        Carga_Combo_Parametro("896", cboTipoPersona);
    } catch (...) {
        Informa_Error();
    }
    // Leaving no item chosen makes the handlers return early until the user picks a type.
    cboTipoPersona->setCurrentIndex(-1);
}

std::string frmConsultaNombreRazSocial::Tipo_Persona() const
{
    return Obtiene_Argumento("896", cboTipoPersona->currentText().trimmed().toStdString());
}

void frmConsultaNombreRazSocial::Muestra_Grupo(bool nombres)
{
    // Clearing all five boxes also resets "largo" to 0, so the full-box check starts over.
    // Clearing by code does not emit textEdited, so this triggers no filtering.
    for (QLineEdit *t : {txtApellidoPaterno, txtApellidoMaterno, txt1erNombre, txt2doNombre, txtRazonSocial}) {
        t->clear();
        t->setProperty("largo", 0);
    }
    for (QLineEdit *t : {txtApellidoPaterno, txtApellidoMaterno, txt1erNombre, txt2doNombre}) t->setVisible(nombres);
    for (QLabel *l : etiquetasNombres_) l->setVisible(nombres);
    txtRazonSocial->setVisible(!nombres);
    etiquetaRazon_->setVisible(!nombres);
    (nombres ? txtApellidoPaterno : txtRazonSocial)->setFocus();
}

void frmConsultaNombreRazSocial::cboTipoPersona_Click()
{
    if (cboTipoPersona->currentIndex() < 0) return;
    Inicia_Consulta();
    try {
        // If the lookup fails, the type is left empty and the query below still runs with it.
        tipoPersona_ = Tipo_Persona();
    } catch (...) {
        tipoPersona_.clear();
        Informa_Error();
    }
    // The first query uses the type alone, before any box text applies.
    Reconsulta(Sql_Consulta_Nombre(tipoPersona_));
    // Another code keeps the boxes as they are.
    if (tipoPersona_ == "01")
        Muestra_Grupo(true);
    else if (tipoPersona_ == "02" || tipoPersona_ == "03" || tipoPersona_ == "04")
        Muestra_Grupo(false);
}

void frmConsultaNombreRazSocial::Filtra(FiltroNombre::Grupo grupo)
{
    if (cboTipoPersona->currentIndex() < 0) return;
    // All five texts are sent, whichever group is visible; `grupo` records which set of boxes was
    // edited.
    FiltroNombre f;
    f.grupo = grupo;
    f.apPaterno = Texto(txtApellidoPaterno);
    f.apMaterno = Texto(txtApellidoMaterno);
    f.nombre1 = Texto(txt1erNombre);
    f.nombre2 = Texto(txt2doNombre);
    f.razonSocial = Texto(txtRazonSocial);
    Reconsulta(Sql_Consulta_Nombre(tipoPersona_, f));
}

void frmConsultaNombreRazSocial::Nombres_Change()
{
    // The shared name filters are refreshed on every edit, before the query reruns.
    PS_Filtro_ApPaterno = Texto(txtApellidoPaterno);
    PS_Filtro_ApMaterno = Texto(txtApellidoMaterno);
    PS_Filtro_Nombre1 = Texto(txt1erNombre);
    PS_Filtro_Nombre2 = Texto(txt2doNombre);
    Filtra(FiltroNombre::Grupo::Nombres);
}

void frmConsultaNombreRazSocial::txtRazonSocial_Change()
{
    PS_Filtro_RazonSocial = Texto(txtRazonSocial);
    Filtra(FiltroNombre::Grupo::RazonSocial);
}

void frmConsultaNombreRazSocial::Copia_Filtros()
{
    PS_Filtro_ApPaterno = Texto(txtApellidoPaterno);
    PS_Filtro_ApMaterno = Texto(txtApellidoMaterno);
    PS_Filtro_Nombre1 = Texto(txt1erNombre);
    PS_Filtro_Nombre2 = Texto(txt2doNombre);
    PS_Filtro_RazonSocial = Texto(txtRazonSocial);
    // This stores the type's description as shown in the combo, not its two-character code.
    PS_Filtro_TipoPersona = cboTipoPersona->currentText().toStdString();
}
