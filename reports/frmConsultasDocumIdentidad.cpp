// The query by identity document: type list, number box, RUC-state options.
#include "frmConsultasDocumIdentidad.h"

#include "Apoyo.h"
#include "BloqueoPegado.h"
#include "Campos.h"
#include "FiltroTeclas.h"
#include "ModReporte.h"
#include "Parametros.h"
#include "SqlConsultas.h"
#include "Utilitario.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

frmConsultasDocumIdentidad::frmConsultasDocumIdentidad(QWidget *parent)
    : frmConsulta({"frmConsultasDocumIdentidad", "Consultas por documento de identidad", "2", "Vekt02",
                   {"&Preliminar", "&Envio a Spool", "&Imprimir", "&Salir"}},
                  Columnas_Operaciones("Nro. Documento "), parent, true)
{
    const int ancho = 8205;
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    // The frame ends at 60 + 1455 = 1515, and the grid frame starts at 1620.
    Coloca(Frame1, 120, 60, ancho - 240, 1455);

    auto *lblTipo = new QLabel("Tipo de documento:", Frame1);
    lblTipo->setObjectName("Label1");
    Coloca(lblTipo, 180, 300, 1575, 255);
    cboTipoDocumento = new QComboBox(Frame1);
    cboTipoDocumento->setObjectName("cboTipoDocumento");
    Coloca(cboTipoDocumento, 1800, 240, 5985, 315);

    auto *lblNumero = new QLabel("Nro. Documento:", Frame1);
    lblNumero->setObjectName("Label2");
    Coloca(lblNumero, 180, 720, 1575, 255);
    txtNumDocumento = new QLineEdit(Frame1);
    txtNumDocumento->setObjectName("txtNumDocumento");
    txtNumDocumento->setMaxLength(15);
    Coloca(txtNumDocumento, 1800, 660, 2055, 315);

    // The three RUC-state options share one row, start hidden and appear only while the RUC type
    // is chosen.
    auto opcion = [&](const char *nombre, const char *texto, int izquierda, int ancho) {
        auto *o = new QRadioButton(QString::fromUtf8(texto), Frame1);
        o->setObjectName(nombre);
        o->setVisible(false);
        Coloca(o, izquierda, 1065, ancho, 285);
        return o;
    };
    optValidoInvalido = opcion("optValidoInvalido", "RUC validos e invalidos", 1800, 2475);
    optValidos = opcion("optValidos", "RUC validos", 4395, 1455);
    optInvalidos = opcion("optInvalidos", "RUC invalidos", 5970, 1575);

    Crea_Marco(1620, ancho, 2640);
    Muestra_Columnas({{0, 2700}, {1, 2100}, {2, 1500}, {3, 1500}, {4, 1650}});

    // The number box takes the plain name filter, so unlike the name query's boxes it accepts an
    // apostrophe.
    FiltroTeclas::instala(txtNumDocumento, Componente().filtroNombre());
    BloqueoPegado::instala(txtNumDocumento);
    connect(cboTipoDocumento, qOverload<int>(&QComboBox::activated), this,
            &frmConsultasDocumIdentidad::cboTipoDocumento_Click);
    connect(txtNumDocumento, &QLineEdit::textEdited, this, &frmConsultasDocumIdentidad::txtNumDocumento_Change);
    connect(optValidos, &QRadioButton::clicked, this, &frmConsultasDocumIdentidad::optValidos_Click);
    connect(optInvalidos, &QRadioButton::clicked, this, &frmConsultasDocumIdentidad::optInvalidos_Click);
    connect(optValidoInvalido, &QRadioButton::clicked, this, &frmConsultasDocumIdentidad::optValidoInvalido_Click);

    Form_Load();
}

void frmConsultasDocumIdentidad::Form_Load()
{
    try {
        Carga_TipoDoc(cboTipoDocumento, 76, false);
        Ajusta_Combo(this, cboTipoDocumento);
    } catch (...) {
        Informa_Error();
    }
    // Nothing is chosen and the number box stays disabled until a type is picked.
    cboTipoDocumento->setCurrentIndex(-1);
    txtNumDocumento->setEnabled(false);
}

std::string frmConsultasDocumIdentidad::Codigo() const
{
    // The code takes the first two characters of the item text and normalises them.
    return Normaliza_Codigo(Item_TipoDoc(cboTipoDocumento).substr(0, 2));
}

// This tests the raw item text, before normalisation.
bool frmConsultasDocumIdentidad::Es_Ruc() const { return Item_TipoDoc(cboTipoDocumento).starts_with("06"); }

void frmConsultasDocumIdentidad::cboTipoDocumento_Click()
{
    if (cboTipoDocumento->currentIndex() < 0) return;
    Inicia_Consulta();
    txtNumDocumento->setEnabled(true);
    // Clearing by code emits no textEdited, so no filtered query runs here.
    txtNumDocumento->clear();
    const bool ruc = Es_Ruc();
    if (ruc) {
        // Choosing the RUC resets the options to both states. For other types, the stored state is
        // left as it was.
        optValidoInvalido->setChecked(true);
        PBy_Ruc_Estado = Ruc_Todos;
    }
    for (QRadioButton *o : {optValidoInvalido, optValidos, optInvalidos}) o->setVisible(ruc);
    // The first query for a type has no number and no RUC state.
    Reconsulta(Sql_Consulta_Documento(Codigo()));
}

void frmConsultasDocumIdentidad::Filtra()
{
    if (cboTipoDocumento->currentIndex() < 0) return;
    // The shared number filter is refreshed on every query, so it always matches the box.
    PS_Filtro_NumDoc = txtNumDocumento->text().toStdString();
    Reconsulta(Sql_Consulta_Documento(Codigo(), PS_Filtro_NumDoc, PBy_Ruc_Estado));
}

void frmConsultasDocumIdentidad::txtNumDocumento_Change() { Filtra(); }

void frmConsultasDocumIdentidad::optValidos_Click()
{
    PBy_Ruc_Estado = Ruc_Validos;
    Filtra();
}

void frmConsultasDocumIdentidad::optInvalidos_Click()
{
    PBy_Ruc_Estado = Ruc_Invalidos;
    Filtra();
}

void frmConsultasDocumIdentidad::optValidoInvalido_Click()
{
    PBy_Ruc_Estado = Ruc_Todos;
    Filtra();
}

void frmConsultasDocumIdentidad::Copia_Filtros()
{
    PS_Filtro_NumDoc = txtNumDocumento->text().toStdString();
    // The document type is stored as the full item text, not the normalised code.
    PS_Filtro_TipoDoc = Item_TipoDoc(cboTipoDocumento);
}

void frmConsultasDocumIdentidad::Tras_Rango()
{
    // The viewer could not show the last range it was asked for.
    if (!PB_Vista_Previa_OK) close();
}
