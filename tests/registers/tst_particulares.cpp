// What single registers change in the templates: the cost dialog's error traps, the card dialog's
// paste block, and each list's own layout and amount format.
#include "Entorno.h"
#include "Globals.h"
#include "ParametrosLista.h"
#include "ParametrosRegistro.h"
#include "ModeloConsulta.h"
#include "frmBrowse.h"
#include "frmTarjetas.h"

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {

const ParametrosLista &Lista(const QString &nombre)
{
    if (nombre == "Compras") return Parametros_Lista_Compras();
    if (nombre == "Ventas") return Parametros_Lista_Ventas();
    if (nombre == "Seguros") return Parametros_Lista_Seguros();
    return Parametros_Lista_Tarjetas();
}

void Elige(QComboBox *lista, const QString &codigo)
{
    const int i = Indice_Item(lista, codigo);
    QVERIFY2(i >= 0, qPrintable(codigo));
    lista->setCurrentIndex(i);
}

// The directory can no longer be read: the number's look-up raises an engine error.
void Pierde_Directorio() { PDb_Base->execute("ALTER TABLE Declarados RENAME TO Declarados_fuera"); }

} // namespace

class TstParticulares : public QObject {
    Q_OBJECT
    std::unique_ptr<Entorno> entorno;
    std::unique_ptr<frmInformado> dlg;

    // A business-name counterpart with a RUC typed into a new row of the register.
    void abre_con_ruc(const ParametrosRegistro &p)
    {
        dlg = Dialogo_Nuevo(p);
        dlg->setWindowTitle(QString::fromStdString(p.Titulo("1")));
        QVERIFY(Muestra_Activo(dlg.get()));
        Elige(dlg->cboTipoPersona, "02");
        QCOMPARE(dlg->sTipoDocIdent, std::string("6"));
        dlg->txtNumDocIdentidad->setText("20123456786");
        dlg->txtRazonSocial->setText("EL SOL");
    }

private slots:
    void init()
    {
        entorno = std::make_unique<Entorno>();
        QVERIFY(entorno->valido);
    }
    void cleanup()
    {
        dlg.reset();
        entorno.reset();
        QGuiApplication::clipboard()->clear();
    }

    // The cost dialog shows an error of its closing in a box "unload" titled with its caption. A
    // dialog with nothing unsaved still closes; unsaved work stays open for the user.
    void costClosingErrorShowsUnloadBox_data()
    {
        QTest::addColumn<bool>("cambiado");
        QTest::addColumn<QString>("como");
        QTest::newRow("clean, Esc") << false << "esc";
        QTest::newRow("clean, Salir") << false << "salir";
        QTest::newRow("changed, Esc, Yes") << true << "esc";
        QTest::newRow("changed, Salir, Yes") << true << "salir";
    }
    void costClosingErrorShowsUnloadBox()
    {
        QFETCH(bool, cambiado);
        QFETCH(QString, como);
        abre_con_ruc(Parametros_Compras());
        if (cambiado) {
            Pierde_Directorio();   // the save's checks fail inside the closing
        } else {
            dlg->bGrabado = true;
            // The list's refresh fails while the dialog closes.
            connect(dlg.get(), &frmInformado::Refresca_Lista, [] {
                throw db::DbError(db::err::RecordDeleted, "lista perdida");
            });
        }
        msgbox::Script script;
        script.answer(msgbox::Yes).answer(msgbox::OK);
        if (como == "esc") QTest::keyClick(dlg.get(), Qt::Key_Escape);
        else dlg->cmdCancelar->click();

        const auto &cajas = script.shown();
        QVERIFY(!cajas.empty());
        const msgbox::Shown &error = cajas.back();
        QCOMPARE(error.text, std::string("unload"));
        QCOMPARE(error.icon(), int(msgbox::Critical));
        QCOMPARE(error.title, std::string("Nueva operación que genere costo y/o gasto"));
        QCOMPARE(cajas.size(), size_t(cambiado ? 2 : 1));   // after the question, when there was one
        QCOMPARE(dlg->isVisible(), cambiado);
        if (cambiado) QCOMPARE(dlg->txtRazonSocial->text(), QString("EL SOL"));
        QCOMPARE(Cuenta("SELECT count(*) FROM Compras"), 0LL);
    }

    // Registers without the trap let the error go to their caller.
    void otherRegistersRaiseClosingErrors()
    {
        abre_con_ruc(Parametros_Seguros());
        Pierde_Directorio();
        msgbox::Script script;
        script.answer(msgbox::Yes);
        QVERIFY_THROWS_EXCEPTION(db::DbError, dlg->Form_Unload());
    }

    // An engine error in the number's checks on leaving the box: the cost dialog ends them
    // quietly, the other registers raise it.
    void numberCheckErrorsSilencedInCostOnly_data()
    {
        QTest::addColumn<QString>("registro");
        QTest::addColumn<bool>("silencia");
        QTest::newRow("cost") << "Compras" << true;
        QTest::newRow("income") << "Ventas" << false;
        QTest::newRow("insurance") << "Seguros" << false;
    }
    void numberCheckErrorsSilencedInCostOnly()
    {
        QFETCH(QString, registro);
        QFETCH(bool, silencia);
        abre_con_ruc(*Lista(registro).registro);
        Pierde_Directorio();
        msgbox::Script script;
        bool lanzo = false;
        try {
            dlg->txtNumDocIdentidad_LostFocus();
        } catch (const db::DbError &) {
            lanzo = true;
        }
        QCOMPARE(lanzo, !silencia);
        QVERIFY(script.shown().empty());
        QCOMPARE(dlg->txtNumDocIdentidad->text(), QString("20123456786"));
    }

    // The card dialog: the right button empties the clipboard in the number, transactions, amount
    // and business-name boxes; in the four name boxes only Shift+Insert does.
    void cardPasteBlockByBox_data()
    {
        QTest::addColumn<QString>("persona");
        QTest::addColumn<QString>("caja");
        QTest::addColumn<bool>("raton");
        QTest::addColumn<bool>("vacia");
        for (const char *caja : {"txtApellidoPaterno", "txtApellidoMaterno", "txt1erNombre", "txt2doNombre"}) {
            QTest::addRow("%s right button", caja) << "01" << caja << true << false;
            QTest::addRow("%s Shift+Insert", caja) << "01" << caja << false << true;
        }
        for (const char *caja : {"txtNumDocIdentidad", "txtTransacciones", "txtImporteTotal", "txtRazonSocial"}) {
            QTest::addRow("%s right button", caja) << "02" << caja << true << true;
            QTest::addRow("%s Shift+Insert", caja) << "02" << caja << false << true;
        }
    }
    void cardPasteBlockByBox()
    {
        QFETCH(QString, persona);
        QFETCH(QString, caja);
        QFETCH(bool, raton);
        QFETCH(bool, vacia);
        PS_Modo_Edicion = "1";
        dlg = Crea_frmTarjetas(Parametros_Tarjetas(), nullptr);
        QVERIFY(Muestra_Activo(dlg.get()));
        Elige(dlg->cboTipoPersona, persona);
        auto *box = dlg->findChild<QLineEdit *>(caja);
        QVERIFY(box && box->isVisible());
        QGuiApplication::clipboard()->setText("PEGADO");
        msgbox::Script script;   // leaving a box may check it: not what is looked at here
        if (raton) {
            QTest::mousePress(box, Qt::RightButton);
            QTest::mouseRelease(box, Qt::RightButton);
        } else {
            box->setFocus(Qt::MouseFocusReason);
            QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
            QVERIFY(box->text().isEmpty());
        }
        QCOMPARE(QGuiApplication::clipboard()->text().isEmpty(), vacia);
    }

    // Each list keeps its own layout inside its window: the grid clear of the buttons, the buttons
    // in order down the right, the counter under the grid.
    void listLayoutFits_data()
    {
        QTest::addColumn<QString>("lista");
        for (const char *l : {"Ventas", "Compras", "Seguros", "Tarjetas"}) QTest::newRow(l) << l;
    }
    void listLayoutFits()
    {
        QFETCH(QString, lista);
        frmBrowse ventana(Lista(lista));
        const QRect marco(QPoint(0, 0), ventana.size());
        QRect anterior;
        for (QPushButton *b : {ventana.cmdAgregar, ventana.cmdModificar, ventana.cmdEliminar, ventana.cmdCancelar}) {
            QVERIFY2(marco.contains(b->geometry()), qPrintable(b->objectName()));
            QVERIFY(!b->geometry().intersects(ventana.gridConsultar->geometry()));
            if (!anterior.isNull()) QVERIFY(b->geometry().top() > anterior.bottom());
            anterior = b->geometry();
        }
        QVERIFY(marco.contains(ventana.gridConsultar->geometry()));
        QVERIFY(marco.contains(ventana.lblContador->geometry()));
        QVERIFY(ventana.lblContador->geometry().top() > ventana.gridConsultar->geometry().bottom());
    }

    // The lists differ where their registers' designs do: the window's height and the counter.
    void listsHaveTheirOwnSizes()
    {
        frmBrowse ingreso(Parametros_Lista_Ventas());
        frmBrowse costo(Parametros_Lista_Compras());
        frmBrowse seguro(Parametros_Lista_Seguros());
        frmBrowse tarjeta(Parametros_Lista_Tarjetas());
        QVERIFY(ingreso.height() < seguro.height());
        QVERIFY(seguro.height() < costo.height());
        QVERIFY(costo.height() < tarjeta.height());
        QCOMPARE(costo.lblContador->y(), tarjeta.lblContador->y());
        QVERIFY(ingreso.lblContador->y() < seguro.lblContador->y());
        QVERIFY(seguro.lblContador->y() < costo.lblContador->y());
    }

    // The card list shows its amounts with group separators; the others as stored.
    void cardListFormatsTheAmount_data()
    {
        QTest::addColumn<QString>("lista");
        QTest::addColumn<QString>("importe");
        QTest::newRow("cards") << "Tarjetas" << "1,234,567";
        QTest::newRow("income") << "Ventas" << "1234567";
    }
    void cardListFormatsTheAmount()
    {
        QFETCH(QString, lista);
        QFETCH(QString, importe);
        Inserta_Registro(lista.toStdString(), "02", "6", "20123456786");
        PDb_Base->execute("UPDATE " + lista.toStdString() + " SET IMPORTE_TOTAL = 1234567");
        frmBrowse ventana(Lista(lista));
        QCOMPARE(ventana.datos->Texto(0, frmBrowse::colImporte), importe);
    }
};

QTEST_MAIN(TstParticulares)
#include "tst_particulares.moc"
