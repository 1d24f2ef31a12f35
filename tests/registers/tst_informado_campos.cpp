// The entry dialog's layout, lists, edit modes, keys, hints and paste block, on a real database.
#include "Entorno.h"
#include "Globals.h"
#include "ParametrosRegistro.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace {

// Maps a data row's register name to its parameter set. Any name other than "Ventas" or "Compras"
// gives the insurance parameters, so a misspelt name in a data row quietly tests the insurance
// register.
const ParametrosRegistro *Registro(const QString &nombre)
{
    if (nombre == "Ventas") return &Parametros_Ventas();
    if (nombre == "Compras") return &Parametros_Compras();
    return &Parametros_Seguros();
}

// Keeps the first two characters of each item and trims them, so items compare by their code
// alone. For example, an item beginning "6 " becomes "6" and one beginning "01" stays "01". A list
// with no items gives an empty QStringList, which is what the year without a parameter row
// expects.
QStringList Codigos(const QComboBox *lista)
{
    QStringList codigos;
    for (int i = 0; i < lista->count(); ++i) codigos << lista->itemText(i).left(2).trimmed();
    return codigos;
}

// Gives the object name of the widget holding the application focus, or an empty string when no
// widget has it. A focus check can then fail with a readable name instead of dereferencing null.
QString Foco() { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }

} // namespace

// Each test function and each data row gets a fresh environment in init(). Cleanup destroys the
// dialog first, then the environment, so nothing opened by one test reaches the next.
class TstInformadoCampos : public QObject {
    Q_OBJECT
    std::unique_ptr<Entorno> entorno;
    // Declared after entorno, so on destruction it would go first even without cleanup(). Cleanup
    // also resets it first, explicitly.
    std::unique_ptr<frmInformado> dlg;

    // A dialog of mode "1" of the register, shown and active.
    void abre(const ParametrosRegistro &p = Parametros_Ventas())
    {
        // The dialog is built for the given register and must end up shown and active before the
        // test touches it. Keyboard and focus checks depend on that.
        dlg = Dialogo_Nuevo(p);
        QVERIFY(Muestra_Activo(dlg.get()));
    }

private slots:
    // Runs before every test function and every data row. When the environment reports it is not
    // valid, the test stops here.
    void init()
    {
        entorno = std::make_unique<Entorno>();
        QVERIFY(entorno->valido);
    }
    void cleanup()
    {
        // Order matters: the dialog goes before the environment it was built on. The clipboard is
        // then emptied so text placed by the paste tests cannot leak into later ones.
        dlg.reset();
        entorno.reset();
        QGuiApplication::clipboard()->clear();
    }

    // Opening for a new row: only the person-type list can be used, filled from the year's row
    // of the register's operation kind.
    void newRowStartsWithOnlyThePersonTypeList_data()
    {
        // Columns: the register, the year set before opening, the person-type codes expected in
        // the list, and the amount label expected for that register.
        QTest::addColumn<QString>("registro");
        QTest::addColumn<QString>("periodo");
        QTest::addColumn<QStringList>("tipos");
        QTest::addColumn<QString>("etiquetaMonto");
        QTest::newRow("income") << "Ventas" << "2003" << QStringList{"01", "02", "03", "04"}
                                << "Total anual de ingresos en S/.";
        QTest::newRow("cost/expense") << "Compras" << "2003" << QStringList{"01", "02", "03"}
                                      << "Total anual  de adquisiciones en S/.";
        QTest::newRow("insurance") << "Seguros" << "2003" << QStringList{"01", "02", "03"}
                                   << "Total anual indemnizaciones S/.";
        // The year 1999 has no parameter row, so the person-type list stays empty. The amount
        // label still follows the register.
        QTest::newRow("year without its parameter row") << "Ventas" << "1999" << QStringList{}
                                                        << "Total anual de ingresos en S/.";
    }
    void newRowStartsWithOnlyThePersonTypeList()
    {
        QFETCH(QString, registro);
        QFETCH(QString, periodo);
        QFETCH(QStringList, tipos);
        QFETCH(QString, etiquetaMonto);
        // The period is set before the dialog is built, because the list is filled from that
        // year's row.
        Fija_Periodo(periodo.toStdString());
        abre(*Registro(registro));

        // The dialog's object name is the register's own name. Tests elsewhere identify the
        // calling window by this name.
        QCOMPARE(dlg->objectName(), QString::fromStdString(Registro(registro)->nombre));
        QCOMPARE(Codigos(dlg->cboTipoPersona), tipos);
        // No person type is preselected: the index is -1, not the first item.
        QCOMPARE(dlg->cboTipoPersona->currentIndex(), -1);
        QVERIFY(dlg->cboTipoPersona->isEnabled());
        QVERIFY(!dlg->cboTipoDocIdentidad->isEnabled());
        QVERIFY(!dlg->txtNumDocIdentidad->isEnabled());
        QVERIFY(!dlg->txtImporteTotal->isEnabled());
        // The disabled amount box shows a grey base colour. Once a person type is chosen it gets
        // the application palette's base colour back, as personTypeClick checks.
        QCOMPARE(dlg->txtImporteTotal->palette().color(QPalette::Base), QColor(0xC0, 0xC0, 0xC0));
        QVERIFY(dlg->fraPersonaNatural->isHidden());
        QVERIFY(dlg->fraPersonaJuridica->isHidden());
        QVERIFY(dlg->lblTipoDoc->isHidden());
        QCOMPARE(dlg->Label4->text(), etiquetaMonto);
        // A freshly opened dialog counts as saved, so leaving it at once asks nothing.
        QVERIFY(dlg->bGrabado);
        // These are the lengths before any document type is chosen. Choosing a type then sets the
        // number's length to 8, 11 or 12, as documentTypeClick shows.
        QCOMPARE(dlg->txtNumDocIdentidad->maxLength(), 15);
        QCOMPARE(dlg->txtImporteTotal->maxLength(), 19);
    }

    // What choosing a person type does: its frame, its document list, the first document type
    // for the types with a business name, and where the focus goes.
    void personTypeClick_data()
    {
        QTest::addColumn<QString>("registro");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<bool>("natural");
        QTest::addColumn<QStringList>("documentos");
        QTest::addColumn<QString>("documento");   // sTipoDocIdent after the click
        QTest::addColumn<QString>("razon");
        QTest::addColumn<bool>("razonBloqueada");
        QTest::addColumn<QString>("foco");
        // For a natural person no document type is chosen: documento is empty, so the index is -1,
        // and the focus stays on the document list. For the company types "6" is preselected and
        // the focus jumps to the number.
        QTest::newRow("natural person") << "Ventas" << "01" << true << QStringList{"01", "02", "03", "04", "06", "07"}
                                        << "" << "" << false << "cboTipoDocIdentidad";
        QTest::newRow("company: first type selected") << "Ventas" << "02" << false << QStringList{"06", "-"} << "6"
                                                      << "" << false << "txtNumDocIdentidad";
        // Only here is the business name filled and made read-only by the click itself.
        QTest::newRow("ticket buyer of the income register") << "Ventas" << "04" << false << QStringList{"06"} << "6"
                                                             << "ADQUIRENTE-TICKET" << true << "txtNumDocIdentidad";
    }
    void personTypeClick()
    {
        QFETCH(QString, registro);
        QFETCH(QString, tipo);
        QFETCH(bool, natural);
        QFETCH(QStringList, documentos);
        QFETCH(QString, documento);
        QFETCH(QString, razon);
        QFETCH(bool, razonBloqueada);
        QFETCH(QString, foco);
        abre(*Registro(registro));
        // Records every message box shown. The empty check at the end proves that choosing a
        // person type raises no question or warning.
        msgbox::Script script;

        Elige(dlg->cboTipoPersona, tipo);

        QCOMPARE(QString::fromStdString(dlg->PS_Arg_TipoPersona()), tipo);
        QCOMPARE(dlg->fraPersonaNatural->isHidden(), !natural);
        QCOMPARE(dlg->fraPersonaJuridica->isHidden(), natural);
        QCOMPARE(Codigos(dlg->cboTipoDocIdentidad), documentos);
        QCOMPARE(QString::fromStdString(dlg->sTipoDocIdent), documento);
        // The index follows the expected document: -1 when none is chosen, 0 when the first type
        // was picked automatically.
        QCOMPARE(dlg->cboTipoDocIdentidad->currentIndex(), documento.isEmpty() ? -1 : 0);
        QVERIFY(dlg->cboTipoDocIdentidad->isEnabled());
        QVERIFY(dlg->txtNumDocIdentidad->isEnabled());
        QVERIFY(dlg->txtImporteTotal->isEnabled());
        // Enabling the amount also restores the normal base colour in place of the grey it opened
        // with.
        QCOMPARE(dlg->txtImporteTotal->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));
        QCOMPARE(dlg->Label3->text(), QString("Nº de documento de identidad:"));
        QCOMPARE(dlg->txtRazonSocial->text(), razon);
        QCOMPARE(dlg->txtRazonSocial->isReadOnly(), razonBloqueada);
        QCOMPARE(Foco(), foco);
        QVERIFY(script.shown().empty());
    }

    // Only the income register has the ticket buyer: elsewhere "04" is an ordinary company.
    void ticketBuyerOnlyInTheIncomeRegister()
    {
        // The installer's cost/expense row has no "04": this year's row allows it.
        PDb_Base->execute("UPDATE param SET funcion = funcion || '046' WHERE numero = '899' AND argumento = ?",
                          {Periodo() + "0001"});
        // Opened only after the row is changed, so the dialog reads the year's row with "04"
        // allowed.
        abre(Parametros_Compras());
        // In the cost/expense register "04" behaves like any company type. It shows the company
        // frame with an empty, editable business name, unlike the fixed ticket-buyer name of the
        // income register.
        Elige(dlg->cboTipoPersona, "04");
        QVERIFY(!dlg->fraPersonaJuridica->isHidden());
        QCOMPARE(dlg->txtRazonSocial->text(), QString());
        QVERIFY(!dlg->txtRazonSocial->isReadOnly());
    }

    // Choosing another person type empties every box typed so far, and that counts as a change.
    void anotherPersonTypeEmptiesTheBoxes()
    {
        abre();
        Elige(dlg->cboTipoPersona, "01");
        Elige(dlg->cboTipoDocIdentidad, "1");
        dlg->txtNumDocIdentidad->setText("12345678");
        dlg->txtImporteTotal->setText("20000");
        dlg->txtApellidoPaterno->setText("PEREZ");
        dlg->txt1erNombre->setText("ANA");
        // The flag is forced back to saved, so a false value afterwards can only come from the
        // change of person type, not from the typing above.
        dlg->bGrabado = true;

        Elige(dlg->cboTipoPersona, "02");

        // The business name box is checked too, although nothing was typed into it, so every box
        // of both frames must be empty after the switch.
        for (QLineEdit *caja : {dlg->txtNumDocIdentidad, dlg->txtImporteTotal, dlg->txtApellidoPaterno,
                                dlg->txt1erNombre, dlg->txtRazonSocial})
            QVERIFY2(caja->text().isEmpty(), qPrintable(caja->objectName()));
        QVERIFY(!dlg->bGrabado);
    }

    // Choosing a document type: its flags, the number's length and where the focus goes.
    void documentTypeClick_data()
    {
        // Columns: the chosen type, the two flags the dialog keeps for the DNI and RUC cases, the
        // number box's maximum length (8, 11 or 12 in the rows), and where the focus lands.
        QTest::addColumn<QString>("documento");
        QTest::addColumn<bool>("tipo1");
        QTest::addColumn<bool>("ruc");
        QTest::addColumn<int>("largo");
        QTest::addColumn<QString>("foco");
        QTest::newRow("DNI keeps the focus on the list") << "1" << true << false << 8 << "cboTipoDocIdentidad";
        QTest::newRow("RUC") << "6" << false << true << 11 << "txtNumDocIdentidad";
        QTest::newRow("other type") << "4" << false << false << 12 << "txtNumDocIdentidad";
    }
    void documentTypeClick()
    {
        QFETCH(QString, documento);
        QFETCH(bool, tipo1);
        QFETCH(bool, ruc);
        QFETCH(int, largo);
        QFETCH(QString, foco);
        abre();
        Elige(dlg->cboTipoPersona, "01");
        // A number is typed first, so the empty text checked later proves that choosing a document
        // type clears it.
        dlg->txtNumDocIdentidad->setText("999");

        Elige(dlg->cboTipoDocIdentidad, documento);

        QCOMPARE(QString::fromStdString(dlg->sTipoDocIdent), documento);
        QCOMPARE(dlg->bEsTipoDoc1, tipo1);
        QCOMPARE(dlg->bEsRuc, ruc);
        QCOMPARE(dlg->txtNumDocIdentidad->maxLength(), largo);
        QCOMPARE(dlg->txtNumDocIdentidad->text(), QString());
        QCOMPARE(Foco(), foco);
    }

    // A person type allowed only without document opens the picker at once in a new row; the
    // document type "-" chosen by code does the same as one chosen by the user.
    void withoutDocumentOpensThePicker_data()
    {
        // Two ways to reach "no document": a person type whose only option is "-", and "-" chosen
        // from the list after a company type.
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<bool>("eligeGuion");
        QTest::newRow("person type allowed only without document") << "03" << false;
        QTest::newRow("document type '-' chosen") << "02" << true;
    }
    void withoutDocumentOpensThePicker()
    {
        QFETCH(QString, tipo);
        QFETCH(bool, eligeGuion);
        abre();
        std::string llamador;
        {
            // Con_Picker calls this with the picker. Here it records the object name of
            // PF_Llamador_SinRuc while the picker is open.
            Con_Picker picker([&](frmSinRUC *) { llamador = PF_Llamador_SinRuc->objectName().toStdString(); });
            Elige(dlg->cboTipoPersona, tipo);
            if (eligeGuion) Elige(dlg->cboTipoDocIdentidad, "-");
            // Checked inside the block, while the picker hook still exists. Exactly one opening
            // shows that "-", whether chosen by the user or by code, opens the picker only once.
            QCOMPARE(picker.veces(), 1);
        }
        // The picker's caller is the income dialog, named as its object name.
        QCOMPARE(llamador, std::string("frmVentasBienesPrest"));
        // The picker was left with "Salir": no person type is chosen any more.
        QCOMPARE(dlg->cboTipoPersona->currentIndex(), -1);
        // The "SIN DOCUMENTO" label stays hidden because no person was taken from the picker.
        QVERIFY(dlg->lblTipoDoc->isHidden());
    }
    void withoutDocumentShowsTheLabelInPlaceOfTheList()
    {
        abre();
        Elige(dlg->cboTipoPersona, "02");
        {
            Con_Picker picker([](frmSinRUC *p) { p->cmdNuevo->click(); });
            Elige(dlg->cboTipoDocIdentidad, "-");
            QCOMPARE(picker.veces(), 1);
        }
        QVERIFY(dlg->Sin_Documento());
        QCOMPARE(dlg->lblTipoDoc->text(), QString("SIN DOCUMENTO"));
        QVERIFY(dlg->cboTipoDocIdentidad->isHidden());
        QCOMPARE(dlg->Label3->text(), QString("Nº Autogenerado"));
        QVERIFY(!dlg->txtNumDocIdentidad->isEnabled());
        QCOMPARE(dlg->txtNumDocIdentidad->text(), QString("00000001"));
        QCOMPARE(QString::fromStdString(dlg->sTipoDocIdent), QString("-"));

        // Choosing a person type puts the list back.
        Elige(dlg->cboTipoPersona, "01");
        QVERIFY(!dlg->Sin_Documento());
        QVERIFY(!dlg->cboTipoDocIdentidad->isHidden());
    }
    void withoutDocumentInModeTwoOpensNoPicker()
    {
        // The mode is set before the dialog is constructed. The dialog is built directly and never
        // shown, as the list window's modify path does in the later test.
        PS_Modo_Edicion = "2";
        dlg = std::make_unique<frmInformado>(Parametros_Ventas());
        Con_Picker picker([](frmSinRUC *) {});
        Elige(dlg->cboTipoPersona, "02");
        // The frame is disabled by hand, so the last check proves that choosing "-" enables it
        // again in mode "2".
        dlg->fraPersonaJuridica->setEnabled(false);
        Elige(dlg->cboTipoDocIdentidad, "-");
        // A short wait lets any queued opening of the picker run before counting. Zero openings
        // shows that mode "2" opens none.
        QTest::qWait(20);
        QCOMPARE(picker.veces(), 0);
        QVERIFY(dlg->Sin_Documento());
        QVERIFY(dlg->fraPersonaJuridica->isEnabled());
    }

    // Typed characters pass each box's filter of the input-validation component.
    void keyFilters_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("documento");
        QTest::addColumn<QString>("caja");
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("queda");
        // Each row gives the person and document type that set the box's filter, the box's object
        // name, the characters typed, and the text that must remain.
        QTest::newRow("RUC number: digits only") << "02" << "6" << "txtNumDocIdentidad" << "20a1-3 " << "2013";
        QTest::newRow("DNI number: digits only") << "01" << "1" << "txtNumDocIdentidad" << "4x5y" << "45";
        QTest::newRow("other number: letters and digits, capitals")
            << "01" << "7" << "txtNumDocIdentidad" << "ab-12.c" << "AB12C";
        QTest::newRow("amount: digits only") << "01" << "1" << "txtImporteTotal" << "1.5e,3-" << "153";
        QTest::newRow("name: capitals, name characters") << "01" << "1" << "txtApellidoPaterno" << "peña@d'or"
                                                         << "PEÑAD'OR";
        QTest::newRow("business name") << "02" << "6" << "txtRazonSocial" << "abc s.a.c. & co*" << "ABC S.A.C. & CO";
    }
    void keyFilters()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, documento);
        QFETCH(QString, caja);
        QFETCH(QString, tecleado);
        QFETCH(QString, queda);
        // The dialog is not shown here. Key events go straight to the box, so the filters act
        // without window activation.
        dlg = Dialogo_Nuevo(Parametros_Ventas());
        Elige(dlg->cboTipoPersona, tipo);
        Elige(dlg->cboTipoDocIdentidad, documento);
        // The box is looked up by the object name from the data row.
        auto *box = dlg->findChild<QLineEdit *>(caja);
        Teclea(box, tecleado);
        QCOMPARE(box->text(), queda);
    }

    // Enter moves to the next field, never presses "&Aceptar".
    void enterMovesToTheNextField_data()
    {
        QTest::addColumn<QString>("tipo");
        // With enDirectorio the RUC is stored in the directory before it is typed. Leaving the
        // number then fills the business name, and Enter on the amount skips to "&Aceptar".
        QTest::addColumn<bool>("enDirectorio");
        QTest::addColumn<QString>("desde");
        QTest::addColumn<QString>("hacia");
        QTest::newRow("number to amount") << "01" << false << "txtNumDocIdentidad" << "txtImporteTotal";
        QTest::newRow("amount to the paternal surname") << "01" << false << "txtImporteTotal" << "txtApellidoPaterno";
        QTest::newRow("amount to the business name") << "02" << false << "txtImporteTotal" << "txtRazonSocial";
        QTest::newRow("amount after a directory hit") << "02" << true << "txtImporteTotal" << "cmdGrabar";
        QTest::newRow("paternal to maternal") << "01" << false << "txtApellidoPaterno" << "txtApellidoMaterno";
        QTest::newRow("maternal to first name") << "01" << false << "txtApellidoMaterno" << "txt1erNombre";
        QTest::newRow("first to second name") << "01" << false << "txt1erNombre" << "txt2doNombre";
        QTest::newRow("second name to Aceptar") << "01" << false << "txt2doNombre" << "cmdGrabar";
        QTest::newRow("business name to Aceptar") << "02" << false << "txtRazonSocial" << "cmdGrabar";
    }
    void enterMovesToTheNextField()
    {
        QFETCH(QString, tipo);
        QFETCH(bool, enDirectorio);
        QFETCH(QString, desde);
        QFETCH(QString, hacia);
        abre();
        msgbox::Script script;
        Elige(dlg->cboTipoPersona, tipo);
        // A natural person also gets type "6", so the eleven-digit number below fits. Company
        // types already have "6" chosen by the click.
        if (tipo == "01") Elige(dlg->cboTipoDocIdentidad, "6");
        const std::string ruc = "20123456786";
        if (enDirectorio) Inserta_Declarado(6, ruc, 2, "EL SOL SAC");
        dlg->txtNumDocIdentidad->setText(QString::fromStdString(ruc));
        // The number's lost-focus handler is called directly, so the directory lookup runs without
        // moving the focus first.
        if (enDirectorio) dlg->txtNumDocIdentidad_LostFocus();
        dlg->txtImporteTotal->setText("20000");

        auto *origen = dlg->findChild<QWidget *>(desde);
        origen->setFocus(Qt::TabFocusReason);
        QTest::keyClick(origen, Qt::Key_Return);

        // Polled, since the focus move triggered by Enter may arrive through queued events.
        QTRY_COMPARE(Foco(), hacia);
        // Arriving in the amount by Enter selects its whole text, "20000", so typing replaces it.
        if (hacia == "txtImporteTotal") QCOMPARE(dlg->txtImporteTotal->selectedText(), QString("20000"));
        QVERIFY(dlg->isVisible());
        // On failure the text of the first unexpected message box is printed.
        QVERIFY2(script.shown().empty(), script.shown().empty() ? "" : script.shown().front().text.c_str());
    }

    // Enter on a button presses it; Esc closes the dialog, asking first when something changed.
    void enterPressesTheFocusedButton()
    {
        abre();
        msgbox::Script script;
        // In a list Enter does nothing: there is no default button.
        dlg->cboTipoPersona->setFocus(Qt::TabFocusReason);
        QTest::keyClick(dlg->cboTipoPersona, Qt::Key_Return);
        QVERIFY(dlg->isVisible());
        QVERIFY(script.shown().empty());

        // On "Salir", Enter clicks the button. Nothing was changed, so no question is asked and
        // the dialog hides.
        dlg->cmdCancelar->setFocus(Qt::TabFocusReason);
        QTest::keyClick(dlg->cmdCancelar, Qt::Key_Return);
        QVERIFY(!dlg->isVisible());
    }
    void escapeCloses_data()
    {
        // respuesta 0 means no answer is scripted. With nothing changed, no box is expected to
        // need one.
        QTest::addColumn<bool>("cambiado");
        QTest::addColumn<int>("respuesta");
        QTest::addColumn<bool>("abierto");
        QTest::newRow("nothing changed: no question") << false << 0 << false;
        QTest::newRow("changed, No: closes without saving") << true << int(msgbox::No) << false;
        QTest::newRow("changed, Cancel: stays open") << true << int(msgbox::Cancel) << true;
    }
    void escapeCloses()
    {
        QFETCH(bool, cambiado);
        QFETCH(int, respuesta);
        QFETCH(bool, abierto);
        abre();
        Elige(dlg->cboTipoPersona, "02");
        if (cambiado) dlg->txtRazonSocial->setText("EL SOL");
        msgbox::Script script;
        if (respuesta) script.answer(respuesta);

        // Esc is sent to the person-type list, an unchanged control, and acts on the whole dialog.
        QTest::keyClick(dlg->cboTipoPersona, Qt::Key_Escape);

        QCOMPARE(dlg->isVisible(), abierto);
        // One question is asked, only when the business name was typed. It has Yes, No and Cancel,
        // and the title "Confirmar".
        QCOMPARE(script.shown().size(), size_t(cambiado ? 1 : 0));
        if (cambiado) {
            QCOMPARE(script.shown()[0].text, std::string("La información ha sido modificada. ¿Desea guardar los cambios?"));
            QCOMPARE(script.shown()[0].buttons(), int(msgbox::YesNoCancel));
            QCOMPARE(script.shown()[0].title, std::string("Confirmar"));
        }
        // Cancel keeps the dialog open and the typed text untouched.
        if (abierto) QCOMPARE(dlg->txtRazonSocial->text(), QString("EL SOL"));
    }

    // Nothing can be pasted into an entry box, whichever way the desktop offers it.
    void pasteIsBlocked_data()
    {
        QTest::addColumn<QString>("manera");
        // Whether that way of pasting leaves the clipboard empty. Shift+Insert and the right
        // button empty it; Ctrl+V leaves it.
        QTest::addColumn<bool>("vaciaPortapapeles");
        QTest::newRow("Shift+Insert") << "shift-insert" << true;
        QTest::newRow("Ctrl+V") << "ctrl-v" << false;
        QTest::newRow("right button") << "right-button" << true;
    }
    void pasteIsBlocked()
    {
        QFETCH(QString, manera);
        QFETCH(bool, vaciaPortapapeles);
        abre();
        msgbox::Script script;   // leaving an empty amount is refused: not what is looked at here
        Elige(dlg->cboTipoPersona, "01");
        // Type "7" lets the number take letters and digits, so "PEGADO" would pass every box's key
        // filter. An empty box therefore shows that the paste itself was refused.
        Elige(dlg->cboTipoDocIdentidad, "7");
        const QString pegable = "PEGADO";
        for (QLineEdit *caja : {dlg->txtNumDocIdentidad, dlg->txtImporteTotal, dlg->txtApellidoPaterno,
                                dlg->txtApellidoMaterno, dlg->txt1erNombre, dlg->txt2doNombre}) {
            // Refilled for each box, because some ways empty the clipboard on the previous box.
            QGuiApplication::clipboard()->setText(pegable);
            caja->setFocus(Qt::MouseFocusReason);
            if (manera == "shift-insert") QTest::keyClick(caja, Qt::Key_Insert, Qt::ShiftModifier);
            else if (manera == "ctrl-v") QTest::keyClick(caja, Qt::Key_V, Qt::ControlModifier);
            else QTest::mousePress(caja, Qt::RightButton);
            // Checked while the right button is still down; the matching release comes only after
            // the clipboard check.
            QVERIFY2(caja->text().isEmpty(), qPrintable(caja->objectName()));
            QCOMPARE(QGuiApplication::clipboard()->text().isEmpty(), vaciaPortapapeles);
            if (manera == "right-button") QTest::mouseRelease(caja, Qt::RightButton);
        }
    }
    void contextMenuOffersNoPaste()
    {
        abre();
        Elige(dlg->cboTipoPersona, "02");
        QGuiApplication::clipboard()->setText("PEGADO");
        // Opened from the keyboard: no mouse button was pressed first.
        QContextMenuEvent evento(QContextMenuEvent::Keyboard, QPoint(5, 5),
                                 dlg->txtRazonSocial->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(dlg->txtRazonSocial, &evento);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QAction *pegar = nullptr;
        // When several actions start with "&Pegar", the last one is kept.
        for (QAction *accion : menu->actions())
            if (accion->text().startsWith("&Pegar")) pegar = accion;
        QVERIFY(pegar);
        QVERIFY(!pegar->isEnabled());
        // Closed so that no popup stays active for the checks or tests that follow.
        menu->close();
        QVERIFY(dlg->txtRazonSocial->text().isEmpty());
    }

    // The clean flag: a change made while the dialog is being filled does not count.
    void changesMarkTheDialogUnlessFilling()
    {
        dlg = Dialogo_Nuevo(Parametros_Ventas());
        QVERIFY(dlg->bGrabado);
        // While the global loading flag is true, text changes leave the dialog saved. Setting it
        // to false again makes the next change count.
        PB_Cargando = true;
        dlg->txtImporteTotal->setText("5");
        QVERIFY(dlg->bGrabado);
        PB_Cargando = false;
        dlg->txtImporteTotal->setText("6");
        QVERIFY(!dlg->bGrabado);
    }

    // Mode "2" as the list window opens it: its filling never counts, the amount's rewriting on
    // taking and leaving the focus neither, the first typed change does.
    void modifyModeIsCleanUntilTheUserTypes()
    {
        PS_Modo_Edicion = "2";
        dlg = std::make_unique<frmInformado>(Parametros_Ventas());
        // Filling runs with the loading flag on, as the list window would do. The later check
        // shows that showing the dialog turns the flag off.
        PB_Cargando = true;
        Elige(dlg->cboTipoPersona, "02");
        dlg->txtNumDocIdentidad->setText("20123456786");
        // The amount arrives formatted. Taking the focus shows it as "25000" with length 15, and
        // leaving restores "25,000"; neither rewrite marks a change.
        dlg->txtImporteTotal->setText("25,000");
        dlg->txtRazonSocial->setText("EL SOL SAC");
        // The mode's locks are applied only after the boxes are filled.
        dlg->Bloquea_Segun_Modo();
        QVERIFY(dlg->bGrabado);

        // Only the amount can change; it is the first control that takes the focus.
        QVERIFY(Muestra_Activo(dlg.get()));
        QTRY_COMPARE(Foco(), QString("txtImporteTotal"));
        QCOMPARE(dlg->txtImporteTotal->text(), QString("25000"));
        QCOMPARE(dlg->txtImporteTotal->maxLength(), 15);
        QVERIFY(!PB_Cargando);
        dlg->txtImporteTotal_LostFocus();
        QCOMPARE(dlg->txtImporteTotal->text(), QString("25,000"));
        QVERIFY(dlg->bGrabado);

        // The got-focus handler is called to put back the unformatted "25000". End then "1" gives
        // "250001", and this real keystroke marks the dialog changed.
        dlg->txtImporteTotal_GotFocus();
        QTest::keyClick(dlg->txtImporteTotal, Qt::Key_End);
        QTest::keyClick(dlg->txtImporteTotal, Qt::Key_1);
        QCOMPARE(dlg->txtImporteTotal->text(), QString("250001"));
        QVERIFY(!dlg->bGrabado);
    }

    // What each mode leaves editable.
    void modesLeaveTheirFieldsEditable_data()
    {
        QTest::addColumn<QString>("modo");
        QTest::addColumn<QStringList>("editables");
        // In new mode all five data controls are editable.
        const QStringList todos = {"cboTipoPersona", "cboTipoDocIdentidad", "txtNumDocIdentidad", "txtImporteTotal",
                                   "txtRazonSocial"};
        QTest::newRow("new") << "1" << todos;
        QTest::newRow("modify: the amount only") << "2" << QStringList{"txtImporteTotal"};
        QTest::newRow("delete: nothing") << "3" << QStringList{};
    }
    void modesLeaveTheirFieldsEditable()
    {
        QFETCH(QString, modo);
        QFETCH(QStringList, editables);
        PS_Modo_Edicion = modo.toStdString();
        dlg = std::make_unique<frmInformado>(Parametros_Ventas());
        // Loading is switched on as the list window does while filling, so the click on the person
        // type is not a user change.
        PB_Cargando = true;
        Elige(dlg->cboTipoPersona, "02");
        dlg->Bloquea_Segun_Modo();
        for (const char *nombre : {"cboTipoPersona", "cboTipoDocIdentidad", "txtNumDocIdentidad", "txtImporteTotal",
                                   "txtRazonSocial"}) {
            auto *control = dlg->findChild<QWidget *>(nombre);
            // Each control's enabled state must match whether the row lists it. The failure
            // message names the control.
            QVERIFY2(control->isEnabled() == editables.contains(nombre), nombre);
        }
        // Both buttons stay enabled in every mode, including delete.
        QVERIFY(dlg->cmdGrabar->isEnabled());
        QVERIFY(dlg->cmdCancelar->isEnabled());
    }

    // A click into a filled box selects its whole text, as the keyboard's focus does, so that what
    // is typed next replaces it: clicking into the amount "50,000" and typing 52000 gives 52000,
    // never 5000052000. So does the first click into a box that already had the focus (the amount
    // a dialog opens on); once the user has typed, a click places the cursor.
    void clickIntoAFilledBoxSelectsItsWholeText_data()
    {
        QTest::addColumn<bool>("yaEnfocada");
        QTest::addColumn<QString>("caja");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("esperado");
        // Each row gives whether the box already had the focus, the box, its starting text, what
        // is typed, and the text expected after typing.
        QTest::newRow("amount") << false << "txtImporteTotal" << "50,000" << "52000" << "52000";
        QTest::newRow("number") << false << "txtNumDocIdentidad" << "20123456786" << "20100001111" << "20100001111";
        QTest::newRow("business name") << false << "txtRazonSocial" << "EL SOL" << "LUNA" << "LUNA";
        QTest::newRow("amount with the focus already") << true << "txtImporteTotal" << "50,000" << "52000" << "52000";
    }
    void clickIntoAFilledBoxSelectsItsWholeText()
    {
        QFETCH(bool, yaEnfocada);
        QFETCH(QString, caja);
        QFETCH(QString, texto);
        QFETCH(QString, tecleado);
        QFETCH(QString, esperado);
        abre();
        Elige(dlg->cboTipoPersona, "02");
        auto *box = dlg->findChild<QLineEdit *>(caja);
        box->setText(texto);
        // The focus is parked on "Salir", so the click really moves it into the box.
        dlg->cmdCancelar->setFocus(Qt::TabFocusReason);
        msgbox::Script script;
        // With yaEnfocada the box takes the focus by keyboard first, which already selects the
        // whole text. The click that follows is then the first one into an already focused box.
        if (yaEnfocada) {
            box->setFocus(Qt::TabFocusReason);
            QCOMPARE(box->selectedText(), box->text());
        }

        // Between the second and third characters, where a click would leave the cursor.
        const QPoint dentro(box->fontMetrics().horizontalAdvance(box->text().left(2)) + 4, box->height() / 2);
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, dentro);
        QVERIFY(box->hasFocus());
        // The click selects everything instead of placing the cursor.
        QCOMPARE(box->selectedText(), box->text());
        Teclea(box, tecleado);
        // Typing replaces the selection: "50,000" followed by typing 52000 leaves "52000".
        QCOMPARE(box->text(), esperado);

        // A click into the box that has the focus already places the cursor as usual.
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, dentro);
        // After typing, a second click behaves normally: nothing is selected and the cursor sits
        // inside the text, before its end.
        QVERIFY(!box->hasSelectedText());
        QVERIFY(box->cursorPosition() < box->text().length());
    }

    // Each control writes its hint when it takes the focus; the registers have texts of their own.
    void hintsFollowTheFocus_data()
    {
        // Hints depend on the register and, for "&Aceptar", on the edit mode.
        QTest::addColumn<QString>("registro");
        QTest::addColumn<QString>("modo");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("ayuda");
        QTest::newRow("person type") << "Ventas" << "1" << "cboTipoPersona"
                                     << "Seleccione tipo de persona entre las opciones disponibles";
        QTest::newRow("number") << "Ventas" << "1" << "txtNumDocIdentidad"
                                << "Registre el número de documento de identidad del informado";
        QTest::newRow("business name") << "Ventas" << "1" << "txtRazonSocial"
                                       << "Registre Denominación/Razón Social del informado";
        QTest::newRow("Aceptar, new") << "Ventas" << "1" << "cmdGrabar" << "Grabar registro";
        QTest::newRow("Aceptar, modify") << "Ventas" << "2" << "cmdGrabar" << "Modificar registro";
        QTest::newRow("Salir, income") << "Ventas" << "1" << "cmdCancelar" << "Salir de operaciones que generan ingreso";
        QTest::newRow("Salir, cost") << "Compras" << "1" << "cmdCancelar"
                                     << "Salir de operaciones que generan costo y/o gasto";
        QTest::newRow("business name, cost") << "Compras" << "1" << "txtRazonSocial"
                                             << "Registre la Denominación/Razón social del informado";
        QTest::newRow("number, insurance") << "Seguros" << "1" << "txtNumDocIdentidad"
                                           << "Registre número de documento de identidad";
    }
    void hintsFollowTheFocus()
    {
        QFETCH(QString, registro);
        QFETCH(QString, modo);
        QFETCH(QString, control);
        QFETCH(QString, ayuda);
        abre(*Registro(registro));
        // The mode is changed after opening. The "&Aceptar" hint, "Grabar" or "Modificar", is
        // therefore decided when the button takes the focus.
        PS_Modo_Edicion = modo.toStdString();
        Elige(dlg->cboTipoPersona, "02");
        dlg->txtNumDocIdentidad->setText("20123456786");
        dlg->txtRazonSocial->setText("EL SOL");
        msgbox::Script script;
        // From another control, so that the focus really moves.
        (control == "cmdCancelar" ? dlg->cmdGrabar : dlg->cmdCancelar)->setFocus(Qt::TabFocusReason);
        // The hint label is emptied, so the expected text can only come from the focus change
        // below.
        dlg->lblAyuda->clear();

        auto *w = dlg->findChild<QWidget *>(control);
        w->setFocus(Qt::TabFocusReason);

        QCOMPARE(dlg->lblAyuda->text(), ayuda);
        // Line edits also select their whole text when taking the focus by keyboard.
        if (auto *caja = qobject_cast<QLineEdit *>(w)) QCOMPARE(caja->selectedText(), caja->text());
    }
};

// QTEST_MAIN supplies main() with a QApplication. The .moc include is needed because the Q_OBJECT
// class is declared in this .cpp.
QTEST_MAIN(TstInformadoCampos)
#include "tst_informado_campos.moc"
