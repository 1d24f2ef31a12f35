// The picker of counterparts without document, opened from a real entry dialog.
#include "Entorno.h"
#include "ParametrosRegistro.h"

#include <QAbstractItemModelTester>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {

// The control that holds (or gets back, once the window is active again) the window's focus.
QString Foco(const QWidget *ventana) { return ventana->focusWidget() ? ventana->focusWidget()->objectName() : QString(); }

// The grid's visible rows: correlative, then name or business name, then the person type's text.
QStringList Filas(const frmSinRUC *p)
{
    QStringList filas;
    for (int i = 0; i < p->datEnSinRUC->rowCount(); ++i)
        filas << QString::fromStdString(p->datEnSinRUC->Texto(i, 0) + " " + p->datEnSinRUC->Texto(i, 6) + " / " +
                                        p->datEnSinRUC->Texto(i, 8));
    return filas;
}

// The grid's current row moved to the row of `correlativo`.
void Ubica(frmSinRUC *p, const std::string &correlativo)
{
    for (int i = 0; i < p->datEnSinRUC->rowCount(); ++i)
        if (p->datEnSinRUC->Texto(i, 0) == correlativo) p->gridSinRuc->setCurrentIndex(p->datEnSinRUC->index(i, 6));
}

} // namespace

class TstSinRuc : public QObject {
    Q_OBJECT
    std::unique_ptr<Entorno> entorno;
    std::unique_ptr<frmInformado> dlg;

    // A new row of the income dialog, shown, with the person type and document type "-" chosen,
    // which opens the picker: `accion` runs on it.
    void abre(const QString &tipo, const std::function<void(frmSinRUC *)> &accion)
    {
        dlg = Dialogo_Nuevo(Parametros_Ventas());
        QVERIFY(Muestra_Activo(dlg.get()));
        Con_Picker picker(accion);
        dlg->cboTipoPersona->setCurrentIndex(Indice_Item(dlg->cboTipoPersona, tipo));
        if (tipo != "03")   // "03" is allowed only without document: its click opened the picker
            dlg->cboTipoDocIdentidad->setCurrentIndex(Indice_Item(dlg->cboTipoDocIdentidad, "-"));
        QCOMPARE(picker.veces(), 1);
    }

private slots:
    void init()
    {
        entorno = std::make_unique<Entorno>();
        QVERIFY(entorno->valido);
        // The natural person without document ("01" with "-") is not allowed by the installer's rows.
        PDb_Base->execute("UPDATE param SET funcion = replace(funcion, '017026', '01701-026') WHERE numero = '899'"
                          " AND argumento = ?",
                          {Periodo() + "0002"});
    }
    void cleanup()
    {
        dlg.reset();
        entorno.reset();
    }

    // Each activation reads the list again and keeps the picked entry current, also after
    // another program added entries that sort before it, whichever row it is on: "Seleccionar"
    // then copies that entry.
    void activationKeepsThePickedEntry_data()
    {
        QTest::addColumn<QString>("correlativo");
        QTest::addColumn<QString>("razon");
        QTest::newRow("first row") << "00000001" << "ALFA SAC";
        QTest::newRow("middle row") << "00000002" << "BETA SAC";
        QTest::newRow("last row") << "00000003" << "GAMMA SAC";
    }
    void activationKeepsThePickedEntry()
    {
        QFETCH(QString, correlativo);
        QFETCH(QString, razon);
        Inserta_SinRuc("00000001", "02", "ALFA SAC");
        Inserta_SinRuc("00000002", "02", "BETA SAC");
        Inserta_SinRuc("00000003", "02", "GAMMA SAC");
        std::string actual;
        abre("02", [&](frmSinRUC *p) {
            Ubica(p, correlativo.toStdString());
            {
                auto otra = db::Database::open(PDb_Base->path());
                otra->execute("INSERT INTO EnSinRuc (correlativo, tip_doc_d, Doc_id_d, tipo_persona, razon_social)"
                              " VALUES ('00000009', 6, ?, '02', 'AAA PRIMERA SAC')",
                              {std::string(Declarante)});
            }
            QEvent activa(QEvent::WindowActivate);
            QApplication::sendEvent(p, &activa);
            QCOMPARE(p->datEnSinRUC->rowCount(), 4);
            actual = p->datEnSinRUC->Texto(p->gridSinRuc->currentIndex().row(), 0);
            p->cmdSeleccionar->click();
        });
        QCOMPARE(QString::fromStdString(actual), correlativo);
        QCOMPARE(dlg->txtNumDocIdentidad->text(), correlativo);
        QCOMPARE(dlg->txtRazonSocial->text(), razon);
    }

    // The list: the declarant's counterparts without document of the caller's person type, of
    // every year, ordered by name without regard to case.
    void listsTheDeclarantsEntriesOfThePersonType()
    {
        Inserta_SinRuc("00000003", "02", "BETA SOCIEDAD");
        Inserta_SinRuc("00000001", "02", "alfa comercial");
        Inserta_SinRuc("00000002", "03", "ANTES SUCESION");
        Inserta_SinRuc("00000004", "01", "", "PEREZ", "ROJAS", "ANA", "MARIA");
        Inserta_SinRuc("00000001", "02", "OTRO DECLARANTE", "", "", "", "", "20999999999");
        // The same number under another document type is another declarant.
        Inserta_SinRuc("00000005", "02", "OTRO TIPO DE DOCUMENTO", "", "", "", "", Declarante, 1);
        QStringList filas;
        bool visibles = false;
        QStringList titulos;
        abre("02", [&](frmSinRUC *p) {
            QAbstractItemModelTester tester(p->datEnSinRUC, QAbstractItemModelTester::FailureReportingMode::QtTest);
            filas = Filas(p);
            visibles = true;
            for (int c = 0; c < ModeloSinRuc::Columnas; ++c)
                if (p->gridSinRuc->isColumnHidden(c) != (c != 6 && c != 8)) visibles = false;
            titulos << p->datEnSinRUC->headerData(6, Qt::Horizontal).toString()
                    << p->datEnSinRUC->headerData(8, Qt::Horizontal).toString();
        });
        QCOMPARE(filas, (QStringList{"00000001 alfa comercial   / Entidades sin RUC",
                                     "00000003 BETA SOCIEDAD   / Entidades sin RUC"}));
        QVERIFY(visibles);
        QCOMPARE(titulos, (QStringList{"Nombre /Razon social", "Tipo persona"}));
    }

    // Picking fills the number and the names the caller's frame shows, locks the business name,
    // closes the picker and puts the focus on the amount.
    void pickingFillsTheCaller_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("correlativo");
        QTest::addColumn<QStringList>("nombres");   // paternal, maternal, first, second, business name
        QTest::newRow("company") << "02" << "00000005" << QStringList{"", "", "", "", "ALFA SOCIEDAD"};
        QTest::newRow("natural person") << "01" << "00000006" << QStringList{"PEREZ", "ROJAS", "ANA", "MARIA", ""};
    }
    void pickingFillsTheCaller()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, correlativo);
        QFETCH(QStringList, nombres);
        Inserta_SinRuc("00000005", "02", "ALFA SOCIEDAD");
        Inserta_SinRuc("00000006", "01", "", "PEREZ", "ROJAS", "ANA", "MARIA");
        bool cerrado = false;
        abre(tipo, [&](frmSinRUC *p) {
            Ubica(p, correlativo.toStdString());
            p->cmdSeleccionar->click();
            cerrado = !p->isVisible();
        });
        QVERIFY(cerrado);
        QCOMPARE(dlg->txtNumDocIdentidad->text(), correlativo);
        QCOMPARE((QStringList{dlg->txtApellidoPaterno->text(), dlg->txtApellidoMaterno->text(),
                              dlg->txt1erNombre->text(), dlg->txt2doNombre->text(), dlg->txtRazonSocial->text()}),
                 nombres);
        QVERIFY(dlg->txtRazonSocial->isReadOnly());
        QCOMPARE(Foco(dlg.get()), QString("txtImporteTotal"));
        QCOMPARE(QString::fromStdString(dlg->sTipoDocIdent), QString("-"));
    }

    // A stored row of another person type than the caller's is refused, the picker stays open,
    // and the business name is locked all the same.
    void personTypeMismatchCopiesNothing()
    {
        Inserta_SinRuc("00000005", "02", "ALFA SOCIEDAD");
        msgbox::Script script;
        bool abierto = false;
        abre("02", [&](frmSinRUC *p) {
            // The caller's person type changed while the list was up.
            dlg->Fija_Arg_TipoPersona("03");
            p->cmdSeleccionar->click();
            abierto = p->isVisible();
        });
        QVERIFY(abierto);
        QCOMPARE(script.shown().size(), size_t(1));
        QCOMPARE(script.shown()[0].text, std::string("No coincide con tipo de persona seleccionado"));
        QCOMPARE(script.shown()[0].title, std::string("Error"));
        QCOMPARE(script.shown()[0].icon(), int(msgbox::Critical));
    }
    void mismatchThroughTheRoutine()
    {
        Inserta_SinRuc("00000005", "02", "ALFA SOCIEDAD");
        msgbox::Script script;
        QString numero = "x";
        abre("02", [&](frmSinRUC *p) {
            p->Seleccionar_EntSinRUC(dlg.get(), "03");
            numero = dlg->txtNumDocIdentidad->text();
        });
        QCOMPARE(numero, QString());
        QCOMPARE(script.shown().size(), size_t(1));
    }

    // An empty list: "Seleccionar" does nothing; "Nuevo" proposes the first correlative.
    void emptyListAndFirstCorrelative()
    {
        QStringList filas{"x"};
        bool abiertoTrasSeleccionar = false;
        abre("02", [&](frmSinRUC *p) {
            filas = Filas(p);
            p->cmdSeleccionar->click();
            abiertoTrasSeleccionar = p->isVisible();
            p->cmdNuevo->click();
        });
        QVERIFY(filas.isEmpty());
        QVERIFY(abiertoTrasSeleccionar);
        QCOMPARE(dlg->txtNumDocIdentidad->text(), QString("00000001"));
    }

    // "Nuevo": one above the declarant's highest correlative of any person type and year, names
    // emptied, the business name left editable.
    void newCorrelativeFollowsTheDeclarantsHighest()
    {
        Inserta_SinRuc("00000007", "03", "BETA SUCESION");
        Inserta_SinRuc("00000002", "02", "ALFA SOCIEDAD");
        Inserta_SinRuc("00000090", "02", "DE OTRO", "", "", "", "", "20999999999");
        Inserta_SinRuc("00000050", "02", "OTRO TIPO DE DOCUMENTO", "", "", "", "", Declarante, 1);
        abre("02", [&](frmSinRUC *p) {
            dlg->txtRazonSocial->setText("TECLEADO");
            p->cmdNuevo->click();
        });
        QCOMPARE(dlg->txtNumDocIdentidad->text(), QString("00000008"));
        QCOMPARE(dlg->txtRazonSocial->text(), QString());
        QVERIFY(!dlg->txtRazonSocial->isReadOnly());
        QCOMPARE(Foco(dlg.get()), QString("txtImporteTotal"));
        // Nothing is written until the dialog's save.
        QCOMPARE(PDb_Base->scalar("SELECT count(*) FROM EnSinRuc").toInt(), 4);
    }

    // "Salir" leaves the caller with no person type chosen and the focus on that list; Esc and
    // closing the window do nothing.
    void onlyTheButtonsLeaveThePicker()
    {
        bool tras_esc = false;
        bool tras_cerrar = false;
        abre("03", [&](frmSinRUC *p) {
            QTest::keyClick(p, Qt::Key_Escape);
            tras_esc = p->isVisible();
            p->close();
            tras_cerrar = p->isVisible();
            p->cmdCancelar->click();
        });
        QVERIFY(tras_esc);
        QVERIFY(tras_cerrar);
        QCOMPARE(dlg->cboTipoPersona->currentIndex(), -1);
        QCOMPARE(dlg->PS_Arg_TipoPersona(), std::string());
        QVERIFY(dlg->lblTipoDoc->isHidden());
        QCOMPARE(Foco(dlg.get()), QString("cboTipoPersona"));
    }

    // The lease dialog has no amount: picking there leaves its focus where it was.
    void leaseCallerKeepsItsFocus()
    {
        Inserta_SinRuc("00000005", "02", "ALFA SOCIEDAD");
        QDialog arrendamiento;
        arrendamiento.setObjectName("frmArrendamiento");
        arrendamiento.setProperty("PS_Arg_TipoPersona", "02");
        for (const char *nombre : {"txtNumDocIdentidad", "txtRazonSocial", "txtApellidoPaterno", "txtApellidoMaterno",
                                   "txt1erNombre", "txt2doNombre", "txtNombreVia"}) {
            auto *caja = new QLineEdit(&arrendamiento);
            caja->setObjectName(nombre);
        }
        auto *juridica = new QGroupBox(&arrendamiento);
        juridica->setObjectName("fraPersonaJuridica");
        QVERIFY(Muestra_Activo(&arrendamiento));
        arrendamiento.findChild<QLineEdit *>("txtNombreVia")->setFocus();
        PF_Llamador_SinRuc = &arrendamiento;

        frmSinRUC picker(&arrendamiento);
        QTimer::singleShot(0, [&] { picker.cmdSeleccionar->click(); });
        picker.exec();

        QCOMPARE(arrendamiento.findChild<QLineEdit *>("txtNumDocIdentidad")->text(), QString("00000005"));
        QCOMPARE(arrendamiento.findChild<QLineEdit *>("txtRazonSocial")->text(), QString("ALFA SOCIEDAD"));
        QCOMPARE(Foco(&arrendamiento), QString("txtNombreVia"));
    }
};

QTEST_MAIN(TstSinRuc)
#include "tst_frmSinRUC.moc"
