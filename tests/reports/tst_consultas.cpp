// The three query screens on a database with rows in every register: what each lists, in which
// order, with which labels and counter, for each filter; the RUC-state choice; names with Ñ,
// accents, quotes, "%" and "_"; the report buttons' refusal without rows; queries read away from
// the window, their first page shown before their count, given up by the next key.
#include "ColumnasCortadas.h"
#include "LecturaAparte.h"
#include "ModeloLista.h"
#include "Operaciones.h"
#include "Parametros.h"
#include "RetencionLectura.h"
#include "frmConsultaNombreRazSocial.h"
#include "frmConsultaTipoOperacion.h"
#include "frmConsultasDocumIdentidad.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <functional>
#include <set>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>

namespace {

// Runs the events until the screen's last query stands in its grid (read away from the window).
bool Espera(const frmConsulta &p) { return QTest::qWaitFor([&p] { return !p.Consultando(); }, 20000); }

// The rows of a screen: name, document number, amount and label, as the grid shows them.
QStringList Filas(const frmConsulta &p, const char *etiqueta = "vConst", const char *importe = "importe_total")
{
    if (!Espera(p)) return {"the query never came"};
    QStringList filas;
    const int nombre = p.datVekt->Columna("vNombRaz"), numero = p.datVekt->Columna("num_doc_ident"),
              monto = p.datVekt->Columna(importe), texto = p.datVekt->Columna(etiqueta);
    for (int i = 0; i < p.datVekt->rowCount(); ++i)
        filas << QStringList{p.datVekt->Texto(i, nombre).trimmed(), p.datVekt->Texto(i, numero),
                             p.datVekt->Texto(i, monto), p.datVekt->Texto(i, texto)}
                     .join('|');
    return filas;
}

QString Contador(const frmConsulta &p) { return Espera(p) ? p.lblContador->text() : "the query never came"; }

// Chooses the list item as the user does (the click event follows the choice), and waits for the
// screen's query.
void Elige(QComboBox *lista, int indice)
{
    lista->setCurrentIndex(indice);
    emit lista->activated(indice);
    if (auto *p = qobject_cast<frmConsulta *>(lista->window())) QVERIFY(Espera(*p));
}

void Elige_Codigo(QComboBox *lista, const QString &codigo)
{
    const int i = Indice_Item(lista, codigo);
    QVERIFY2(i >= 0, qPrintable(codigo));
    Elige(lista, i);
}

// In Spanish alphabetical order: "álvarez" among the A's.
const QStringList FilasRuc = {
    "álvarez sur|20100000044|800|Tarjetas",
    "álvarez sur|20100000044|800|Tarjetas",
    "CONSORCIO DOS|20100000077|500|Atrib. Costo/Gasto",
    "CONSORCIO UNO|20100000066|400|Atrib. Ingresos",
    "CONSORCIO UNO|20100000066|400|Atrib. Ingresos",
    "CONSORCIO UNO|20100000066|300|Atrib. Costo/Gasto",
    "O'HARA 100%_SUR|20100000033|700|Ingreso",
    "PEÑA S.A.C.|20100000011|1,000|Costo/Gasto",
    "PEÑA S.A.C.|20100000011|5,000|Ingreso",
    "ZETA RENTAS|20100000055|-150|Atrib. Renta",
};

const QStringList FilasPersonas = {
    "GARCÍA ÑUÑEZ JOSÉ|40000001|3,000|Ingreso",
    "GARCÍA ÑUÑEZ JOSÉ|40000001||Arrendamiento",
    "GARCÍA ÑUÑEZ JOSÉ|40000001||Arrendamiento",
    "GARRIDO  ANA|40000002|2,000|Seguros",
    "SIN LOCAL ÑUÑEZ JOSÉ|40000009||Arrendamiento",
};

QStringList Sin(QStringList filas, const QString &quitar)
{
    filas.removeAll(quitar);
    return filas;
}


// `cuantas` income rows and a fifth as many cost rows of natural persons with a DNI, surname
// GARCIA, numbers 41 followed by the row's; and their neighbours, three rows each: another
// declarant's and another year's, a company's with a DNI and a person's with a RUC of the same
// surname and numbers, a surname and number just past GARCI and 41 (GARCJA, 42...), a zero amount.
void Inserta_Vecinos(int cuantas)
{
    const std::string filas =
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) INSERT INTO %1"
        " (tip_doc_d, Doc_id_d, Periodo, Formulario, tipo_persona, tipo_doc_ident, num_doc_ident, IMPORTE_TOTAL,"
        " ap_paterno, ap_materno, nombre1, ruc_estado) SELECT ?, ?, ?, '9572', ?, ?, printf(?, i), ?, ?, 'PAZ',"
        " printf('N%05d', i), 0 FROM n";
    auto inserta = [&](const char *tabla, int n, const std::string &doc, const std::string &periodo,
                       const char *persona, const char *documento, const char *numero, double importe,
                       const char *paterno) {
        PDb_Base->execute(QString::fromStdString(filas).arg(tabla).toStdString(),
                          {n, 6, doc, periodo, persona, documento, numero, importe, paterno});
    };
    const std::string yo = PS_DocId_Declarante, anio = Periodo();
    inserta("Ventas", cuantas, yo, anio, "01", "1", "41%08d", 10, "GARCIA");
    inserta("Compras", cuantas / 5, yo, anio, "01", "1", "41%08d", 20, "GARCIA");
    inserta("Ventas", 3, "20999999999", anio, "01", "1", "41%08d", 10, "GARCIA");   // another declarant
    inserta("Ventas", 3, yo, "1999", "01", "1", "41%08d", 10, "GARCIA");              // another year
    inserta("Seguros", 3, yo, anio, "02", "1", "41%08d", 10, "GARCIA");               // a company with a DNI
    inserta("Seguros", 3, yo, anio, "01", "6", "41%09d", 10, "GARCIA");               // a person with a RUC
    inserta("Seguros", 3, yo, anio, "01", "1", "42%08d", 10, "GARCJA");               // just past both
    inserta("Compras", 3, yo, anio, "01", "1", "4199999%03d", 0, "GARCIA");           // nothing to declare
}

// Inserta_Vecinos alone in the registers of people, whose other rows would stand among its names.
void Solo_Vecinos(int cuantas)
{
    for (const char *tabla : {"Ventas", "Compras", "Seguros", "Tarjetas", "Arrendatarios"})
        PDb_Base->execute(std::string("DELETE FROM ") + tabla);
    Inserta_Vecinos(cuantas);
}

// Every row the grid of `p` reaches, walked to its end: each a row of its own with a name.
int Filas_Alcanzadas(const frmConsulta &p)
{
    auto *modelo = qobject_cast<ModeloLista *>(p.datVekt);
    if (!modelo) return -1;
    std::set<std::string> claves;
    for (int i = 0; i < modelo->rowCount(); ++i) {
        if (!modelo->Texto(i, 0).startsWith("GARC")) return -2 - i;
        claves.insert(modelo->Clave(i).toString());
    }
    if (!modelo->Texto(modelo->rowCount(), 0).isEmpty()) return -1;
    return static_cast<int>(claves.size());
}

} // namespace

class TstConsultas : public QObject {
    Q_OBJECT
    std::unique_ptr<Entorno> entorno;

private slots:
    void init()
    {
        entorno = std::make_unique<Entorno>();
        QVERIFY(entorno->valido);
        Inserta_Operaciones();
    }
    void cleanup()
    {
        for (QWidget *w : QApplication::topLevelWidgets()) w->close();
        entorno.reset();
    }

    // ---- query by identity document

    void documentoListsEveryOperationOfTheTypeOnceEach()
    {
        frmConsultasDocumIdentidad p;
        QAbstractItemModelTester probador(p.datVekt, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(PS_Tipo_Consulta, std::string("2"));
        QCOMPARE(p.windowTitle(), QString("Consultas por documento de identidad"));
        QVERIFY(Contador(p).isEmpty());
        QVERIFY(!p.txtNumDocumento->isEnabled());
        QCOMPARE(p.cboTipoDocumento->currentIndex(), -1);

        // Equal card rows, equal contract amounts: every recorded operation is a row of its own.
        // A zero cost and another year's income are not listed.
        Elige_Codigo(p.cboTipoDocumento, "06");
        QCOMPARE(Filas(p), FilasRuc);
        QCOMPARE(Contador(p), QString("10 Registro(s)"));
        QVERIFY(p.txtNumDocumento->isEnabled());
        QVERIFY(p.optValidoInvalido->isVisibleTo(&p) && p.optValidoInvalido->isChecked());
        QCOMPARE(PDb_Base->scalar("SELECT count(*) FROM (" + PRs_Consulta.sql + ")", PRs_Consulta.parametros).toInt(), 10LL);

        // Both leases of one tenant; a tenant without property row is listed here too.
        Elige_Codigo(p.cboTipoDocumento, "01");
        QCOMPARE(Filas(p), FilasPersonas);
        QCOMPARE(Contador(p), QString("5 Registro(s)"));
        QVERIFY(!p.optValidoInvalido->isVisibleTo(&p));

        Elige_Codigo(p.cboTipoDocumento, "07");
        QVERIFY(Filas(p).isEmpty());
        QCOMPARE(Contador(p), QString("0 Registro(s)"));
    }

    // The type list shows each type's code and description, and nothing after them, in the list
    // and in the chosen value; the program reads the type's whole item.
    void documentoTypeListShowsCodeAndDescription()
    {
        frmConsultasDocumIdentidad p;
        QStringList vistos;
        for (int i = 0; i < p.cboTipoDocumento->count(); ++i) vistos << p.cboTipoDocumento->itemText(i);
        QCOMPARE(vistos, (QStringList{"06  -  REG. UNICO DE CONTRIBUYENTES", "01  -  LIBRETA ELECTORAL O DNI",
                                      "04  -  CARNET DE EXTRANJERIA", "07  -  PASAPORTE",
                                      "02  -  CARNET FUERZAS POLICIALES", "03  -  CARNET FUERZAS ARMADAS"}));
        Elige_Codigo(p.cboTipoDocumento, "07");
        QCOMPARE(p.cboTipoDocumento->currentText(), QString("07  -  PASAPORTE"));
        QVERIFY(!p.optValidoInvalido->isVisibleTo(&p));
        Elige_Codigo(p.cboTipoDocumento, "06");
        QCOMPARE(p.cboTipoDocumento->currentText(), QString("06  -  REG. UNICO DE CONTRIBUYENTES"));
        QCOMPARE(Item_TipoDoc(p.cboTipoDocumento),
                 "06  -  " + QString("REG. UNICO DE CONTRIBUYENTES").leftJustified(60).toStdString() + "11 5 1");
        QVERIFY(p.optValidoInvalido->isVisibleTo(&p));
        QCOMPARE(Contador(p), QString("10 Registro(s)"));
    }

    void documentoNumberAndRucStateNarrowTheList()
    {
        frmConsultasDocumIdentidad p;
        Elige_Codigo(p.cboTipoDocumento, "06");
        Teclea(p.txtNumDocumento, "2010000001");
        QCOMPARE(Filas(p), (QStringList{"PEÑA S.A.C.|20100000011|1,000|Costo/Gasto", "PEÑA S.A.C.|20100000011|5,000|Ingreso"}));
        QCOMPARE(PS_Filtro_NumDoc, std::string("2010000001"));

        QTest::keyClick(p.txtNumDocumento, Qt::Key_Backspace);
        QCOMPARE(Contador(p), QString("10 Registro(s)"));
        p.optInvalidos->click();
        QCOMPARE(PBy_Ruc_Estado, std::uint8_t(1));
        QCOMPARE(Filas(p), QStringList{"O'HARA 100%_SUR|20100000033|700|Ingreso"});
        p.optValidos->click();
        QCOMPARE(Filas(p), Sin(FilasRuc, "O'HARA 100%_SUR|20100000033|700|Ingreso"));
        QCOMPARE(Contador(p), QString("9 Registro(s)"));
        p.optValidoInvalido->click();
        QCOMPARE(Filas(p), FilasRuc);

        // The invalid-RUC choice has no effect on another type; choosing a type empties the box.
        p.optInvalidos->click();
        Elige_Codigo(p.cboTipoDocumento, "01");
        QVERIFY(p.txtNumDocumento->text().isEmpty());
        Teclea(p.txtNumDocumento, "40000001");
        QCOMPARE(Filas(p), FilasPersonas.mid(0, 3));
        // Back on the RUC type the choice starts again at "both".
        Elige_Codigo(p.cboTipoDocumento, "06");
        QVERIFY(p.optValidoInvalido->isChecked());
        QCOMPARE(Filas(p), FilasRuc);
    }

    void documentoPatternCharactersAndQuotesMatchThemselves()
    {
        Empresa("Compras", "20%", "POR CIENTO", 10);
        Empresa("Compras", "2_1", "SUBRAYA", 10);
        Empresa("Compras", "O'1", "COMILLA", 10);
        frmConsultasDocumIdentidad p;
        Elige_Codigo(p.cboTipoDocumento, "06");
        Teclea(p.txtNumDocumento, "O'");   // the box takes a quote: it matches a quote
        QCOMPARE(Filas(p), QStringList{"COMILLA|O'1|10|Costo/Gasto"});
        for (const auto &[texto, esperado] :
             std::vector<std::pair<QString, QStringList>>{{"20%", {"POR CIENTO|20%|10|Costo/Gasto"}},
                                                          {"2_", {"SUBRAYA|2_1|10|Costo/Gasto"}},
                                                          {"%", {}},
                                                          {"_", {}},
                                                          {"\\", {}}}) {
            p.txtNumDocumento->setText(texto);
            p.txtNumDocumento_Change();
            QCOMPARE(Filas(p), esperado);
        }
    }

    void documentoBoxRefusesPastingAndEscCloses()
    {
        frmConsultasDocumIdentidad p;
        QVERIFY(Muestra_Activo(&p));
        Elige_Codigo(p.cboTipoDocumento, "06");
        QApplication::clipboard()->setText("20100000011");
        p.txtNumDocumento->setFocus();
        QTest::keyClick(p.txtNumDocumento, Qt::Key_Insert, Qt::ShiftModifier);
        QVERIFY(p.txtNumDocumento->text().isEmpty());
        QTest::keyClick(p.txtNumDocumento, Qt::Key_Return);   // Enter stays in the box
        QVERIFY(p.isVisible());
        QTest::keyClick(p.txtNumDocumento, Qt::Key_Escape);
        QVERIFY(!p.isVisible());
    }

    void reportButtonsRefuseWithoutRows()
    {
        msgbox::Script guion;
        frmConsultasDocumIdentidad p;
        std::vector<QPushButton *> botones{p.cmdPreliminar, p.cmdEnvioSpool, p.cmdImprimir};
        for (QPushButton *b : botones) b->click();   // before any type is chosen
        Elige_Codigo(p.cboTipoDocumento, "07");
        for (QPushButton *b : botones) b->click();   // a type without operations
        QCOMPARE(guion.shown().size(), size_t(6));
        for (const msgbox::Shown &s : guion.shown()) {
            QCOMPARE(s.text, std::string("No existen datos para visualizar"));
            QCOMPARE(s.title, std::string("Consultas por documento de identidad"));
            QCOMPARE(s.icon(), int(msgbox::Critical));
        }
        QCOMPARE(PDb_Base->scalar("SELECT count(*) FROM SPOOL").toInt(), 0LL);
        QVERIFY(!QFile::exists(QString::fromStdString(PS_Ruta_Rpt + "/Prueba.txt")));

        frmConsultaNombreRazSocial n;
        n.cmdImprimir->click();
        frmConsultaTipoOperacion t;
        t.cmdEnvioSpool->click();
        QCOMPARE(guion.shown().at(6).title, std::string("Consulta por Nombre/Razón Social"));
        QCOMPARE(guion.shown().at(7).title, std::string("Consulta por tipo de operación"));
    }

    // A report that cannot be written tells the user why in Spanish: what failed, the file and
    // the system's reason, with none of the library's English wording.
    void previewWithoutReportFolderTellsWhyInSpanish()
    {
        const std::string carpeta = PS_Ruta_Rpt;
        PS_Ruta_Rpt += "/falta";
        msgbox::Script guion;
        frmConsultasDocumIdentidad p;
        Elige_Codigo(p.cboTipoDocumento, "06");
        p.cmdPreliminar->click();
        PS_Ruta_Rpt = carpeta;
        QCOMPARE(guion.shown().size(), size_t(1));
        const QString texto = QString::fromStdString(guion.shown()[0].text);
        QCOMPARE(texto, "Error tecnico:  76\nNo se pudo crear el archivo del reporte.\nArchivo: " +
                            QString::fromStdString(carpeta) + "/falta/Prueba.txt\nMotivo: No existe el archivo o el "
                            "directorio.\nIntente nuevamente por favor.");
        QCOMPARE(guion.shown()[0].icon(), int(msgbox::Critical));
    }

    // ---- query by name or razón social

    void nombreListsThePersonTypeAndNarrowsByNames()
    {
        frmConsultaNombreRazSocial p;
        QCOMPARE(PS_Tipo_Consulta, std::string("1"));
        QVERIFY(!p.txtApellidoPaterno->isVisibleTo(&p) && !p.txtRazonSocial->isVisibleTo(&p));
        QCOMPARE(p.cboTipoPersona->itemText(0), QString("01 PERSONA NATURAL"));

        Elige(p.cboTipoPersona, 0);
        QCOMPARE(Filas(p), FilasPersonas);
        QCOMPARE(Contador(p), QString("5 Registro(s)"));
        QVERIFY(p.txtApellidoPaterno->isVisibleTo(&p) && !p.txtRazonSocial->isVisibleTo(&p));

        // A blank second surname or second name lets rows without one through.
        Teclea(p.txtApellidoPaterno, "gar");
        QCOMPARE(p.txtApellidoPaterno->text(), QString("GAR"));
        QCOMPARE(Filas(p), FilasPersonas.mid(0, 4));
        Teclea(p.txtApellidoMaterno, "ñu");   // Ñ of another case still matches
        QCOMPARE(Filas(p), FilasPersonas.mid(0, 3));
        p.txtApellidoMaterno->clear();
        Teclea(p.txt2doNombre, "M");   // GARCÍA has no second name: a typed one leaves him out
        QCOMPARE(Filas(p), QStringList{FilasPersonas.at(3)});
        QCOMPARE(PS_Filtro_Nombre2, std::string("M"));

        // Accents are letters of their own; the first surname must hold a value.
        p.txt2doNombre->clear();
        p.txtApellidoPaterno->setText("GARCI");
        p.Nombres_Change();
        QVERIFY(Filas(p).isEmpty());
        p.txtApellidoPaterno->setText("garcí");
        p.Nombres_Change();
        QCOMPARE(Filas(p), FilasPersonas.mid(0, 3));
    }

    void nombreBusinessNameGroupAndPatternCharacters()
    {
        frmConsultaNombreRazSocial p;
        Elige_Codigo(p.cboTipoPersona, "01");
        Teclea(p.txtApellidoPaterno, "GARCÍA");
        Elige_Codigo(p.cboTipoPersona, "02");   // the boxes are emptied and the other group shown
        QVERIFY(p.txtApellidoPaterno->text().isEmpty() && !p.txtApellidoPaterno->isVisibleTo(&p));
        QVERIFY(p.txtRazonSocial->isVisibleTo(&p));
        QCOMPARE(Contador(p), QString("10 Registro(s)"));

        Teclea(p.txtRazonSocial, "ÁLVAREZ");   // stored in small letters
        QCOMPARE(Filas(p), FilasRuc.mid(0, 2));
        p.txtRazonSocial->clear();
        Teclea(p.txtRazonSocial, "O'HA");   // the apostrophe never gets in
        QCOMPARE(p.txtRazonSocial->text(), QString("OHA"));
        QVERIFY(Filas(p).isEmpty());

        for (const auto &[texto, filas] : std::vector<std::pair<QString, int>>{
                 {"O'HARA 100%_", 1}, {"O'HARA 100_", 0}, {"O'HARA 1%", 0}, {"%", 0}, {"_", 0}, {"pe", 2}, {"", 10}}) {
            p.txtRazonSocial->setText(texto);
            p.txtRazonSocial_Change();
            QCOMPARE(Filas(p).size(), filas);
        }
        // A person type outside "01" to "04" keeps the boxes as they stand.
        p.txtRazonSocial->setText("PE");
        Elige_Codigo(p.cboTipoPersona, "07");
        QVERIFY(p.txtRazonSocial->isVisibleTo(&p));
        QCOMPARE(p.txtRazonSocial->text(), QString("PE"));
        QCOMPARE(Contador(p), QString("0 Registro(s)"));
    }

    void nombreBoxesMoveOnWhenFullOrOnEnter()
    {
        frmConsultaNombreRazSocial p;
        QVERIFY(Muestra_Activo(&p));
        Elige_Codigo(p.cboTipoPersona, "01");
        Teclea(p.txtApellidoPaterno, QString(19, 'A'));
        QCOMPARE(QApplication::focusWidget(), p.txtApellidoPaterno);
        QTest::keyClick(p.txtApellidoPaterno, Qt::Key_B);
        QCOMPARE(p.txtApellidoPaterno->text(), QString(19, 'A') + "B");
        QCOMPARE(QApplication::focusWidget(), p.txtApellidoMaterno);
        QTest::keyClick(p.txtApellidoMaterno, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), p.txt1erNombre);
        p.txt2doNombre->setFocus();
        QTest::keyClick(p.txt2doNombre, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), p.txt2doNombre);
    }

    // ---- query by operation type

    void tipoListsEachKindWithItsCounterAndColumns()
    {
        frmConsultaTipoOperacion p;
        QCOMPARE(PS_Tipo_Consulta, std::string("3"));
        QCOMPARE(p.cboTipoOperacion->count(), 6);   // no rentas outside 1998
        const auto visibles = [&] {
            QList<int> v;
            for (int c = 0; c < p.datVekt->columnCount(); ++c)
                if (!p.gridConsultar->isColumnHidden(c)) v << c;
            return v;
        };

        Elige(p.cboTipoOperacion, 0);   // every cost row, a zero amount too
        QCOMPARE(Filas(p), (QStringList{"CERO SRL|20100000022||Costo/Gasto", "PEÑA S.A.C.|20100000011|1,000|Costo/Gasto"}));
        QCOMPARE(Contador(p), QString("2 Registro(s)"));
        QCOMPARE(p.datVekt->Texto(0, 2), QString("REGISTRO UNICO DE CONTRIBUYENTES"));   // the built-in pair
        QCOMPARE(visibles(), (QList<int>{1, 2, 3, 4}));

        Elige(p.cboTipoOperacion, 2);   // the tenant without property is counted, not listed
        QCOMPARE(Filas(p), FilasPersonas.mid(1, 2));
        QCOMPARE(Contador(p), QString("3 Registro(s)"));
        QCOMPARE(p.datVekt->Texto(0, 2), QString("LIBRETA ELECTORAL"));
        QCOMPARE(p.datVekt->Texto(0, 6), QString("URBANIZACION"));
        QCOMPARE(p.datVekt->Texto(0, 8), QString("AVENIDA"));
        QCOMPARE(visibles(), (QList<int>{1, 2, 3, 5, 6, 7, 8, 9, 10, 14}));
        QCOMPARE(PS_Operacion_Inicial, std::string("Arrendamiento"));

        Elige(p.cboTipoOperacion, 4);
        QCOMPARE(Filas(p), FilasRuc.mid(0, 2));
        QCOMPARE(p.datVekt->Texto(0, 11), QString("Tarjeta de Crédito"));
        QCOMPARE(p.datVekt->Texto(1, 11), QString("Tarjeta de Débito"));
        QCOMPARE(visibles(), (QList<int>{1, 2, 3, 4, 12}));

        Elige(p.cboTipoOperacion, 5);   // the contracts, ordered by contract
        QCOMPARE(Filas(p, "vTipoOper", "mto_ingreso"),
                 (QStringList{"CONSORCIO UNO|20100000066|400|Atrib Ingresos",
                              "CONSORCIO UNO|20100000066|300|Atrib Costo/Gasto",
                              "CONSORCIO DOS|20100000077|500|Atrib Costo/Gasto",
                              "CONSORCIO UNO|20100000066|400|Atrib Ingresos"}));
        QCOMPARE(p.datVekt->Texto(0, 0), QString("001"));
        QCOMPARE(p.datVekt->Texto(2, 0), QString("002"));
        QCOMPARE(Contador(p), QString("4 Registro(s)"));
        QCOMPARE(PS_Operacion_Inicial, std::string("Atrib Ingresos"));
        QCOMPARE(visibles(), (QList<int>{0, 1, 2, 3, 21, 23}));

        Elige(p.cboTipoOperacion, 3);
        QCOMPARE(Filas(p), QStringList{FilasPersonas.at(3)});
        Elige(p.cboTipoOperacion, 1);
        QCOMPARE(Filas(p), (QStringList{FilasPersonas.at(0), FilasRuc.at(6), FilasRuc.at(8)}));
        QCOMPARE(PS_Operacion_Inicial, std::string("Ingreso"));
    }

    void tipoOffersTheRentasIn1998Only()
    {
        Fija_Periodo("1998");
        Empresa("t782arta", "20100000055", "ZETA RENTAS", -150);
        frmConsultaTipoOperacion p;
        QCOMPARE(p.cboTipoOperacion->count(), 7);
        Elige(p.cboTipoOperacion, 5);
        QCOMPARE(Filas(p), QStringList{"ZETA RENTAS|20100000055|-150|Atrib. Renta"});
        QCOMPARE(Contador(p), QString("1 Registro(s)"));
        Elige(p.cboTipoOperacion, 6);   // no contract in 1998
        QCOMPARE(Contador(p), QString("0 Registro(s)"));
        QCOMPARE(PS_Operacion_Inicial, std::string("Atrib. Renta"));   // kept from the last list with rows
    }

    // ---- the width

    // After each query the screen widens until every shown column is whole, up to the screen's
    // width, past which the grid scrolls sideways: its top frame widens with the grid, the
    // buttons stay at the right edge, the height stays.
    void columnsShowWholeUpToTheScreensWidth_data()
    {
        QTest::addColumn<int>("pantalla");   // 0: the window fits the screen
        QTest::addColumn<QString>("consulta");
        QTest::addColumn<QString>("eleccion");
        QTest::newRow("document, RUC") << 0 << "documento" << "06";
        QTest::newRow("name, companies") << 0 << "nombre" << "02";
        QTest::newRow("type, leases: ten columns") << 1 << "tipo" << "2";
    }
    void columnsShowWholeUpToTheScreensWidth()
    {
        QFETCH(int, pantalla);
        QFETCH(QString, consulta);
        QFETCH(QString, eleccion);
        std::unique_ptr<frmConsulta> p;
        std::function<void()> elige;
        if (consulta == "documento") {
            auto *d = new frmConsultasDocumIdentidad;
            p.reset(d);
            elige = [d, eleccion] { Elige_Codigo(d->cboTipoDocumento, eleccion); };
        } else if (consulta == "nombre") {
            auto *n = new frmConsultaNombreRazSocial;
            p.reset(n);
            elige = [n, eleccion] { Elige_Codigo(n->cboTipoPersona, eleccion); };
        } else {
            auto *t = new frmConsultaTipoOperacion;
            p.reset(t);
            elige = [t, eleccion] { Elige(t->cboTipoOperacion, eleccion.toInt()); };
        }
        // Before a query the screen keeps its design, whatever columns it shows.
        const int diseno = p->width();
        p->show();
        QVERIFY(QTest::qWaitForWindowExposed(p.get()));
        QCOMPARE(p->width(), diseno);
        elige();
        QVERIFY(p->width() >= diseno);
        QVERIFY(p->datVekt->rowCount() > 0);
        const QSize alAbrir = p->size();
        QTableView *grilla = p->gridConsultar;
        const int ancho = p->screen()->availableGeometry().width();
        if (pantalla) {
            QVERIFY2(!Columnas_Cortadas(grilla).isEmpty(), "the fixture's ten columns fit the screen: no test");
            // As wide as the screen; its frame, unknown before the window was first shown, aside.
            QVERIFY(p->width() <= ancho && p->frameGeometry().width() >= ancho);
        } else {
            QCOMPARE(Columnas_Cortadas(grilla), QStringList());
            QVERIFY(p->frameGeometry().width() <= ancho);
        }
        auto *marco = p->findChild<QGroupBox *>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(marco);
        QCOMPARE(marco->geometry().right(), grilla->geometry().right());
        QCOMPARE(p->width() - p->cmdSalir->geometry().right(), p->width() - grilla->geometry().right());
        QCOMPARE(p->height(), alAbrir.height());
        QCOMPARE(p->minimumSize(), p->maximumSize());
        QVERIFY(p->screen()->availableGeometry().contains(p->frameGeometry()));
    }

    // ---- reading away from the window

    // A letter typed while the last letter's query is still being read gives that query up: the
    // letter shows at once, the counter says "Contando..." from the first letter on, and the grid
    // and the counter change once, to the last text's rows.
    void letraDuranteUnaConsultaLaAbandona()
    {
        frmConsultaNombreRazSocial p;
        Elige_Codigo(p.cboTipoPersona, "01");
        QCOMPARE(Contador(p), QString("5 Registro(s)"));
        auto *lectura = p.findChild<LecturaAparte *>();
        QVERIFY(lectura);
        QSignalSpy reinicios(p.datVekt, &QAbstractItemModel::modelReset);

        RetencionLectura retenida;   // the first letter's query waits in the reading thread
        QTest::keyClick(p.txtApellidoPaterno, Qt::Key_G);
        QCOMPARE(p.txtApellidoPaterno->text(), QString("G"));
        QVERIFY(p.Consultando());
        QTRY_COMPARE(retenida.Lecturas(), 1);   // "G" is being read
        for (Qt::Key k : {Qt::Key_A, Qt::Key_R, Qt::Key_R}) QTest::keyClick(p.txtApellidoPaterno, k);
        QCOMPARE(p.txtApellidoPaterno->text(), QString("GARR"));
        // The grid still shows the person type's rows while the letters' queries are read; the
        // counter says that the new text's rows are being counted.
        QCOMPARE(p.datVekt->rowCount(), 5);
        QCOMPARE(p.lblContador->text(), QString("Contando..."));
        retenida.Suelta();

        QCOMPARE(Filas(p), QStringList{FilasPersonas.at(3)});
        QCOMPARE(Contador(p), QString("1 Registro(s)"));
        QCOMPARE(lectura->Interrumpidas(), 1);
        QCOMPARE(reinicios.count(), 1);
        QCOMPARE(retenida.Lecturas(), 2);   // "G" given up, "GA" and "GAR" replaced before they started
        QCOMPARE(PS_Filtro_ApPaterno, std::string("GARR"));
    }

    // A report asked for while the last text's query is still being read waits for it: its
    // counter and rows are that text's.
    void reporteDeLaUltimaConsulta()
    {
        msgbox::Script guion;
        frmConsultasDocumIdentidad p;
        Elige_Codigo(p.cboTipoDocumento, "01");
        RetencionLectura retenida;
        Teclea(p.txtNumDocumento, "40000002");
        QVERIFY(p.Consultando());
        QTimer::singleShot(50, &p, [&retenida] { retenida.Suelta(); });
        p.cmdEnvioSpool->click();
        QCOMPARE(PS_Contador_Consulta, std::string("1 Registro(s)"));
        QCOMPARE(PDb_Base->scalar("SELECT count(*) FROM (" + PRs_Consulta.sql + ")", PRs_Consulta.parametros).toInt(), 1LL);
        QCOMPARE(PDb_Base->scalar("SELECT count(*) FROM SPOOL").toInt(), 1LL);
        QCOMPARE(Textos(guion), QStringList{"Se envió reporte al Administrador de Reportes"});
    }

    // The grid shows the first page while the rows are still being counted, and the counter says
    // so; Ctrl+End then waits for the count and reaches the last row; the count, when it comes,
    // makes the counter equal to the rows the grid reaches. A report asked for meanwhile waits
    // for the count.
    void primeraPaginaAntesDeLaCuenta_data()
    {
        QTest::addColumn<QString>("consulta");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("filas");
        QTest::newRow("document, type only") << "documento" << "" << 1326;
        QTest::newRow("name and surname") << "nombre" << "GARCI" << 1323;
    }
    void primeraPaginaAntesDeLaCuenta()
    {
        QFETCH(QString, consulta);
        QFETCH(QString, texto);
        QFETCH(int, filas);
        Solo_Vecinos(1100);
        msgbox::Script guion;
        // The screen; the query is asked for by the text's last key, or by choosing the type.
        std::unique_ptr<frmConsulta> p;
        std::function<void()> pide, ultimaTecla;
        if (consulta == "documento") {
            auto *d = new frmConsultasDocumIdentidad;
            p.reset(d);
            pide = [d] {
                d->cboTipoDocumento->setCurrentIndex(Indice_Item(d->cboTipoDocumento, "01"));
                emit d->cboTipoDocumento->activated(d->cboTipoDocumento->currentIndex());
            };
            ultimaTecla = pide;
        } else {
            auto *n = new frmConsultaNombreRazSocial;
            p.reset(n);
            n->show();   // shown first: the box selects its text when it takes the focus
            Elige_Codigo(n->cboTipoPersona, "01");
            Teclea(n->txtApellidoPaterno, texto.chopped(1));
            QVERIFY(Espera(*n));
            pide = [n] { n->Nombres_Change(); };
            ultimaTecla = [n, texto] { Teclea(n->txtApellidoPaterno, texto.right(1)); };
        }
        p->show();
        {
            RetencionLectura retenida(LecturaAparte::Tras_Adelanto);   // the rows are counted once let go
            ultimaTecla();
            // The page is handed to the window before the reading thread reaches the hold: each
            // is waited for.
            QTRY_VERIFY(p->Contando());
            QTRY_COMPARE(retenida.Lecturas(), 1);
            QVERIFY(p->Consultando());
            QCOMPARE(p->lblContador->text(), QString("Contando..."));
            QCOMPARE(p->datVekt->rowCount(), ModeloLista::TamanoPagina);
            QCOMPARE(p->datVekt->Texto(0, 0), QString("GARCIA PAZ N00001"));
            QCOMPARE(p->gridConsultar->currentIndex().row(), 0);
            // Scrolled to the last row read, the grid reads the next page.
            QScrollBar *barra = p->gridConsultar->verticalScrollBar();
            barra->setValue(barra->maximum());
            QCOMPARE(p->datVekt->rowCount(), 2 * ModeloLista::TamanoPagina);
            QCOMPARE(p->lblContador->text(), QString("Contando..."));

            // Ctrl+End before the count: the grid waits for it and goes to the list's last row.
            QTimer::singleShot(50, p.get(), [&retenida] { retenida.Suelta(); });
            p->gridConsultar->setFocus();
            QTest::keyClick(p->gridConsultar, Qt::Key_End, Qt::ControlModifier);
            QVERIFY(!p->Consultando());
            QCOMPARE(p->lblContador->text(), QString::number(filas) + " Registro(s)");
            QCOMPARE(p->datVekt->rowCount(), filas);
            QCOMPARE(p->gridConsultar->currentIndex().row(), filas - 1);
            QCOMPARE(Filas_Alcanzadas(*p), filas);
        }
        // The same query again, its rows counted without a hold, and a report of it.
        pide();
        QVERIFY(p->Consultando());
        p->cmdEnvioSpool->click();
        QCOMPARE(PS_Contador_Consulta, QString::number(filas).toStdString() + " Registro(s)");
        QCOMPARE(Textos(guion), QStringList{"Se envió reporte al Administrador de Reportes"});
    }

    // A letter typed while the last text's rows are counted gives the count up: its counter and
    // scroll bar never show, and the last text's rows and count stand. A report asked for then is
    // of the last text.
    void letraDuranteLaCuentaLaAbandona()
    {
        Solo_Vecinos(1100);
        msgbox::Script guion;
        frmConsultaNombreRazSocial p;
        Elige_Codigo(p.cboTipoPersona, "01");
        auto *lectura = p.findChild<LecturaAparte *>();
        QVERIFY(lectura);
        RetencionLectura retenida(LecturaAparte::Tras_Adelanto);
        QTest::keyClick(p.txtApellidoPaterno, Qt::Key_G);
        QTRY_VERIFY(p.Contando());   // the first page of "G" stands, its rows being counted
        QCOMPARE(p.datVekt->rowCount(), ModeloLista::TamanoPagina);
        QSignalSpy insertadas(p.datVekt, &QAbstractItemModel::rowsInserted);
        Teclea(p.txtApellidoPaterno, "ARCJ");
        QCOMPARE(p.txtApellidoPaterno->text(), QString("GARCJ"));
        QVERIFY(p.Consultando());
        QTimer::singleShot(50, &p, [&retenida] { retenida.Suelta(); });
        p.cmdEnvioSpool->click();
        QCOMPARE(PS_Contador_Consulta, std::string("3 Registro(s)"));
        QCOMPARE(PS_Filtro_ApPaterno, std::string("GARCJ"));
        QCOMPARE(PDb_Base->scalar("SELECT count(*) FROM (" + PRs_Consulta.sql + ")", PRs_Consulta.parametros).toInt(), 3LL);
        QCOMPARE(Textos(guion), QStringList{"Se envió reporte al Administrador de Reportes"});
        QCOMPARE(Contador(p), QString("3 Registro(s)"));
        QCOMPARE(p.datVekt->rowCount(), 3);
        QCOMPARE(p.datVekt->Texto(2, 0).left(6), QString("GARCJA"));
        QCOMPARE(insertadas.count(), 0);   // the count of "G" never reached the grid
        QCOMPARE(lectura->Interrumpidas(), 1);
        QCOMPARE(retenida.Lecturas(), 1);
    }

    // The counter equals the rows the grid reaches, pages past the first, none of the neighbours.
    void contadorIgualALasFilasQueLaGrillaAlcanza_data()
    {
        QTest::addColumn<QString>("consulta");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("filas");
        // 1,100 + 220 rows of the fixture, and three of the neighbours' rows where they match too.
        QTest::newRow("document, type only") << "documento" << "" << 1326;
        QTest::newRow("document and number") << "documento" << "41" << 1323;
        QTest::newRow("document, a number of two rows") << "documento" << "4100000007" << 2;
        QTest::newRow("name, type only") << "nombre" << "" << 1326;
        QTest::newRow("name and surname") << "nombre" << "GARCI" << 1323;
        QTest::newRow("name, a surname no one has") << "nombre" << "GARCIAS" << 0;
    }
    void contadorIgualALasFilasQueLaGrillaAlcanza()
    {
        QFETCH(QString, consulta);
        QFETCH(QString, texto);
        QFETCH(int, filas);
        Solo_Vecinos(1100);
        std::unique_ptr<frmConsulta> p;
        if (consulta == "documento") {
            auto *d = new frmConsultasDocumIdentidad;
            p.reset(d);
            Elige_Codigo(d->cboTipoDocumento, "01");
            if (!texto.isEmpty()) Teclea(d->txtNumDocumento, texto);
        } else {
            auto *n = new frmConsultaNombreRazSocial;
            p.reset(n);
            Elige_Codigo(n->cboTipoPersona, "01");
            if (!texto.isEmpty()) Teclea(n->txtApellidoPaterno, texto);
        }
        QCOMPARE(Contador(*p), QString::number(filas) + " Registro(s)");
        QCOMPARE(p->datVekt->rowCount(), filas);
        QCOMPARE(Filas_Alcanzadas(*p), filas);
    }

    // ---- the order of the names

    // The three screens list the names in Spanish alphabetical order, with the fixture's names
    // among the other operations' names.
    void screensListNamesInSpanishAlphabeticalOrder()
    {
        Inserta_Nombres();
        auto nombres = [](const frmConsulta &p) {
            QStringList n;
            for (const QString &fila : Filas(p)) n << fila.section('|', 0, 0).simplified();
            return n;
        };
        const QStringList personas = {"CACERES SANCHEZ JOSE", "CÁCERES SANCHEZ JOSÉ", "GARCÍA ÑUÑEZ JOSÉ",
                                      "GARCÍA ÑUÑEZ JOSÉ",    "GARCÍA ÑUÑEZ JOSÉ",    "GARRIDO ANA",
                                      "GÜERE LAZO RAÚL",      "GUERRA LAZO RAÚL",     "NUNEZ ZAPATA LUIS",
                                      "NÚÑEZ DEL AGUILA ROSA", "ÑAHUI QUISPE CÉSAR",  "obando paz irma",
                                      "SIN LOCAL ÑUÑEZ JOSÉ", "VALDIVIA ROJAS ANA"};
        {
            frmConsultaNombreRazSocial p;
            Elige_Codigo(p.cboTipoPersona, "01");
            QCOMPARE(nombres(p), personas);
            Elige_Codigo(p.cboTipoPersona, "02");
            QCOMPARE(nombres(p), (QStringList{"Álamos s.a.c.", "álvarez sur", "álvarez sur", "CONSORCIO DOS",
                                              "CONSORCIO UNO", "CONSORCIO UNO", "CONSORCIO UNO",
                                              "CORPORACION INDUSTRIAL DE LOS ANDES S.A.", "NORTE S.A.",
                                              "ÑANDÚ E.I.R.L.", "O'HARA 100%_SUR", "PEÑA S.A.C.", "PEÑA S.A.C.",
                                              "ZETA RENTAS", "ZÚÑIGA HNOS S.A."}));
        }
        {
            frmConsultasDocumIdentidad p;
            Elige_Codigo(p.cboTipoDocumento, "01");
            QCOMPARE(nombres(p), personas);
        }
        {
            frmConsultaTipoOperacion p;
            Elige(p.cboTipoOperacion, 1);   // income: people and companies together
            QCOMPARE(nombres(p),
                     (QStringList{"Álamos s.a.c.", "CACERES SANCHEZ JOSE", "CÁCERES SANCHEZ JOSÉ",
                                  "CORPORACION INDUSTRIAL DE LOS ANDES S.A.", "GARCÍA ÑUÑEZ JOSÉ", "GÜERE LAZO RAÚL",
                                  "GUERRA LAZO RAÚL", "NORTE S.A.", "NUNEZ ZAPATA LUIS", "NÚÑEZ DEL AGUILA ROSA",
                                  "ÑAHUI QUISPE CÉSAR", "ÑANDÚ E.I.R.L.", "O'HARA 100%_SUR", "obando paz irma",
                                  "PEÑA S.A.C.", "VALDIVIA ROJAS ANA", "ZÚÑIGA HNOS S.A."}));
        }
    }
};

QTEST_MAIN(TstConsultas)
#include "tst_consultas.moc"
