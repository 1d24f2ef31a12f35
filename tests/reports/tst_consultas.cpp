// The three query screens on a database with rows in every register: what each lists, in which
// order, with which labels and counter, for each filter; the RUC-state choice; names with Ñ,
// accents, quotes, "%" and "_"; the report buttons' refusal without rows.
#include "ColumnasCortadas.h"
#include "Operaciones.h"
#include "Parametros.h"
#include "frmConsultaNombreRazSocial.h"
#include "frmConsultaTipoOperacion.h"
#include "frmConsultasDocumIdentidad.h"

#include <QAbstractItemModelTester>
#include <functional>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableView>

namespace {

// The rows of a screen: name, document number, amount and label, as the grid shows them.
QStringList Filas(const frmConsulta &p, const char *etiqueta = "vConst", const char *importe = "importe_total")
{
    QStringList filas;
    const int nombre = p.datVekt->Columna("vNombRaz"), numero = p.datVekt->Columna("num_doc_ident"),
              monto = p.datVekt->Columna(importe), texto = p.datVekt->Columna(etiqueta);
    for (int i = 0; i < p.datVekt->rowCount(); ++i)
        filas << QStringList{p.datVekt->Texto(i, nombre).trimmed(), p.datVekt->Texto(i, numero),
                             p.datVekt->Texto(i, monto), p.datVekt->Texto(i, texto)}
                     .join('|');
    return filas;
}

QString Contador(const frmConsulta &p) { return p.lblContador->text(); }

// Chooses the list item as the user does (the click event follows the choice).
void Elige(QComboBox *lista, int indice)
{
    lista->setCurrentIndex(indice);
    emit lista->activated(indice);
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
