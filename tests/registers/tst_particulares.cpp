// What single registers change in the templates: the cost dialog's error traps, document check and
// recordset, the card dialog's paste block and list refresh, the filling flag each list leaves,
// the frames' fonts, and each list's own layout and amount format.
#include "Entorno.h"
#include "Globals.h"
#include "ParametrosLista.h"
#include "ParametrosRegistro.h"
#include "ModeloConsulta.h"
#include "Ruc.h"
#include "frmBrowse.h"
#include "frmComprasAdquisic.h"
#include "frmTarjetas.h"

#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <optional>

namespace {

const ParametrosLista &Lista(const QString &nombre)
{
    if (nombre == "Compras") return Parametros_Lista_Compras();
    if (nombre == "Ventas") return Parametros_Lista_Ventas();
    if (nombre == "Seguros") return Parametros_Lista_Seguros();
    return Parametros_Lista_Tarjetas();
}

// The directory can no longer be read: the number's look-up raises an engine error.
void Pierde_Directorio() { PDb_Base->execute("ALTER TABLE Declarados RENAME TO Declarados_fuera"); }

// Records the filling flag when an entry dialog is first shown, before its own handlers run.
class Espia_Cargando : public QObject {
public:
    Espia_Cargando() { qApp->installEventFilter(this); }
    ~Espia_Cargando() override { qApp->removeEventFilter(this); }
    std::optional<bool> alMostrar;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && !alMostrar && qobject_cast<frmInformado *>(watched))
            alMostrar = PB_Cargando;
        return false;
    }
};

// A company with a RUC typed into a new row; the card dialog also gets its transactions.
void Llena_Empresa(frmInformado *d, const std::string &ruc)
{
    Elige(d->cboTipoPersona, "02");
    d->txtNumDocIdentidad->setText(QString::fromStdString(ruc));
    d->txtRazonSocial->setText("BODEGA SAC");
    d->txtImporteTotal->setText("20000");
    if (auto *t = qobject_cast<frmTarjetas *>(d)) t->txtTransacciones->setText("12");
}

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

    // The filling flag as each list leaves it: the card list's "&Nuevo" does not clear it (the
    // card dialog's activation does); the cost list's "&Modificar" shows the dialog with it
    // cleared and clears it again after; the income list's keeps it set.
    void listsLeaveTheFillingFlag_data()
    {
        QTest::addColumn<QString>("lista");
        QTest::addColumn<bool>("modificar");
        QTest::addColumn<bool>("alMostrar");
        QTest::addColumn<int>("despues");   // -1: left to the dialog's own focus handlers
        QTest::newRow("cards, new") << "Tarjetas" << false << true << 1;
        QTest::newRow("income, new") << "Ventas" << false << false << 1;
        QTest::newRow("cost, new") << "Compras" << false << false << 1;
        QTest::newRow("cost, modify") << "Compras" << true << false << 0;
        QTest::newRow("income, modify") << "Ventas" << true << true << -1;
    }
    void listsLeaveTheFillingFlag()
    {
        QFETCH(QString, lista);
        QFETCH(bool, modificar);
        QFETCH(bool, alMostrar);
        QFETCH(int, despues);
        Inserta_Registro(lista.toStdString(), "02", "6", "20123456786");
        frmBrowse ventana(Lista(lista));
        QVERIFY(Muestra_Activo(&ventana));
        PB_Cargando = true;
        Espia_Cargando espia;
        bool limpio = false;
        Con_Modal<frmInformado> dialogo([&](frmInformado *d) {
            limpio = d->bGrabado;
            // Set as the dialog closes, so that what follows is the list's own doing.
            connect(d, &QDialog::finished, [] { PB_Cargando = true; });
        });
        (modificar ? ventana.cmdModificar : ventana.cmdAgregar)->click();
        QCOMPARE(dialogo.veces(), 1);
        QVERIFY(espia.alMostrar.has_value());
        QCOMPARE(*espia.alMostrar, alMostrar);
        QVERIFY(limpio);   // the dialog opens clean whatever the flag
        if (despues >= 0) QCOMPARE(PB_Cargando, despues == 1);
    }

    // Each save of the card dialog has the list read again while the dialog stays open for the
    // next merchant; the other registers' lists wait for the dialog to close.
    void cardSaveRefreshesTheListAtOnce_data()
    {
        QTest::addColumn<QString>("lista");
        QTest::addColumn<int>("filas");
        QTest::newRow("cards") << "Tarjetas" << 1;
        QTest::newRow("cost") << "Compras" << 0;
    }
    void cardSaveRefreshesTheListAtOnce()
    {
        QFETCH(QString, lista);
        QFETCH(int, filas);
        frmBrowse ventana(Lista(lista));
        QVERIFY(Muestra_Activo(&ventana));
        msgbox::Script script;
        int abiertas = -1;
        QString contador;
        Con_Modal<frmInformado> dialogo([&](frmInformado *d) {
            Llena_Empresa(d, Digito_Verificador("2066666666"));
            d->cmdGrabar->click();
            QVERIFY(d->isVisible());
            abiertas = ventana.datos->rowCount();
            contador = ventana.lblContador->text();
        });
        ventana.cmdAgregar->click();
        QVERIFY(Mostrado(script, "La información fue grabada satisfactoriamente"));
        QCOMPARE(abiertas, filas);
        QCOMPARE(contador, QString("%1 Registro(s)").arg(filas));
        QCOMPARE(ventana.datos->rowCount(), 1);   // every list has it once the dialog is gone
    }

    // The cost dialog's document check carries the register's name and is what "&Aceptar" runs
    // in mode "1": a duplicate or the declarant's own number is refused and the boxes emptied; a
    // new counterpart passes.
    void costDocumentCheck_data()
    {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<bool>("pasa");
        QTest::addColumn<bool>("vaciada");
        QTest::newRow("duplicate") << "20123456786" << false << true;
        QTest::newRow("declarant's own") << QString(Declarante) << false << false;
        QTest::newRow("new") << QString::fromStdString(Digito_Verificador("2066666666")) << true << false;
    }
    void costDocumentCheck()
    {
        QFETCH(QString, numero);
        QFETCH(bool, pasa);
        QFETCH(bool, vaciada);
        Inserta_Registro("Compras", "02", "6", "20123456786");
        PS_Modo_Edicion = "1";
        auto creado = Parametros_Compras().creaDialogo(Parametros_Compras(), nullptr);
        auto *d = qobject_cast<frmComprasAdquisic *>(creado.get());
        QVERIFY(d);
        dlg = std::move(creado);
        PB_Cargando = false;
        QVERIFY(Muestra_Activo(d));
        Llena_Empresa(d, numero.toStdString());
        {
            msgbox::Script script;
            QCOMPARE(d->Verifica_Documento(), pasa);
            QCOMPARE(d->txtRazonSocial->text().isEmpty(), vaciada);
            QCOMPARE(script.shown().size(), size_t(pasa ? 0 : 1));
        }
        // "&Aceptar" goes through the same check.
        Llena_Empresa(d, numero.toStdString());
        msgbox::Script script;
        d->cmdGrabar->click();
        QCOMPARE(Mostrado(script, "La información fue grabada satisfactoriamente"), pasa);
        QCOMPARE(Cuenta("SELECT count(*) FROM Compras"), pasa ? 2LL : 1LL);
    }

    // Frame2 and fraPersonaNatural have a bold dark-blue font; the card dialog's business-name
    // frame as well. The controls inside keep the dialog's plain font and its size, also those
    // the card dialog adds after the frame was highlighted.
    void framesBoldDarkBlue_data()
    {
        QTest::addColumn<QString>("lista");
        QTest::addColumn<QString>("marco");
        QTest::addColumn<bool>("resaltado");
        for (const char *l : {"Ventas", "Compras", "Seguros", "Tarjetas"}) {
            QTest::addRow("%s Frame2", l) << l << "Frame2" << true;
            QTest::addRow("%s fraPersonaNatural", l) << l << "fraPersonaNatural" << true;
            QTest::addRow("%s fraPersonaJuridica", l) << l << "fraPersonaJuridica" << (QString(l) == "Tarjetas");
        }
    }
    void framesBoldDarkBlue()
    {
        QFETCH(QString, lista);
        QFETCH(QString, marco);
        QFETCH(bool, resaltado);
        const ParametrosRegistro &p = *Lista(lista).registro;
        PS_Modo_Edicion = "1";
        dlg = p.creaDialogo ? p.creaDialogo(p, nullptr) : std::make_unique<frmInformado>(p);
        QVERIFY(Muestra_Activo(dlg.get()));
        auto *frame = dlg->findChild<QGroupBox *>(marco);
        QVERIFY(frame);
        frame->ensurePolished();
        QCOMPARE(frame->font().bold(), resaltado);
        QCOMPARE(frame->palette().color(QPalette::WindowText) == QColor(0x00, 0x00, 0x80), resaltado);
        for (QLabel *etiqueta : frame->findChildren<QLabel *>()) {
            etiqueta->ensurePolished();
            QVERIFY2(!etiqueta->font().bold(), qPrintable(etiqueta->objectName()));
            QVERIFY2(etiqueta->font().pointSizeF() == dlg->font().pointSizeF(), qPrintable(etiqueta->objectName()));
        }
    }

    // The cost dialog closes its recordset on every close; the other registers only when the
    // close saved first.
    void costClosesItsRecordsetOnEveryClose_data()
    {
        QTest::addColumn<QString>("registro");
        QTest::addColumn<QString>("como");
        QTest::addColumn<bool>("abierto");
        QTest::newRow("cost, clean") << "Compras" << "limpio" << false;
        QTest::newRow("cost, changed, No") << "Compras" << "no" << false;
        QTest::newRow("cost, changed, Yes") << "Compras" << "si" << false;
        QTest::newRow("income, clean") << "Ventas" << "limpio" << true;
        QTest::newRow("income, changed, No") << "Ventas" << "no" << true;
        QTest::newRow("income, changed, Yes") << "Ventas" << "si" << false;
    }
    void costClosesItsRecordsetOnEveryClose()
    {
        QFETCH(QString, registro);
        QFETCH(QString, como);
        QFETCH(bool, abierto);
        abre_con_ruc(*Lista(registro).registro);
        dlg->txtImporteTotal->setText("20000");
        if (como == "limpio") dlg->bGrabado = true;
        QVERIFY(dlg->rsRegistro.isOpen());
        msgbox::Script script;
        script.answer(como == "si" ? msgbox::Yes : msgbox::No);
        QTest::keyClick(dlg.get(), Qt::Key_Escape);
        QVERIFY(!dlg->isVisible());
        QCOMPARE(dlg->rsRegistro.isOpen(), abierto);
        QCOMPARE(Cuenta("SELECT count(*) FROM " + registro.toStdString()), como == "si" ? 1LL : 0LL);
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
