// The entry dialog's checks: the document number on leaving it, the amount on taking and leaving
// the focus, and the final validation of "&Aceptar", on a real database.
#include "Entorno.h"
#include "ParametrosRegistro.h"
#include "QtMsgBox.h"
#include "Ruc.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace {

// A RUC that passes the check digit, and the same with a wrong one.
std::string Ruc_Valido() { return Digito_Verificador("2012345678"); }
// Starts from the valid RUC and changes only its final character. The length and the leading
// digits stay those of an accepted RUC, and only the check digit fails.
std::string Ruc_Invalido()
{
    std::string ruc = Ruc_Valido();
    // Moves the last digit up by one and wraps '9' to '0' rather than producing ':'. A final '4'
    // becomes '5', and a final '9' becomes '0'.
    ruc.back() = ruc.back() == '9' ? '0' : static_cast<char>(ruc.back() + 1);
    return ruc;
}

// "ER 0238" for a coded message, otherwise the literal text of a box.
bool Coincide(const msgbox::Shown &caja, const QString &esperado)
{
    // Both prefixes are handled the same way. The first three characters are dropped and
    // Es_Mensaje matches by code, so "ER 0238" is checked as "0238". Any other expectation must
    // equal the box's whole text.
    if (esperado.startsWith("ER ") || esperado.startsWith("ME ")) return Es_Mensaje(caja, esperado.mid(3).toStdString());
    return caja.text == esperado.toStdString();
}

// Puts every recorded box into one string so a single comparison covers them all, and a failure
// shows any extra box. No boxes give an empty string.
QString Textos(const std::vector<msgbox::Shown> &cajas)
{
    QStringList t;
    for (const auto &c : cajas) t << QString::fromStdString(c.text);
    return t.join(" | ");
}

// Returns an empty string when no widget has the focus, so the comparisons never touch a null
// pointer.
QString Foco() { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }

// The year's "899" rows copied from 2001, for a year the installer does not cover.
void Copia_Filas_899(const std::string &anio)
{
    // SQL substr counts from 1, so substr(argumento, 5) keeps everything after the four-character
    // year. For anio "2000", argument 20010001 is copied as 20000001. The 2001 rows themselves are
    // left in place.
    PDb_Base->execute("INSERT INTO param (numero, argumento, funcion, Correl_param) SELECT numero, ? || substr(argumento, 5),"
                      " funcion, Correl_param FROM param WHERE numero = '899' AND argumento LIKE '2001%'",
                      {anio});
}

} // namespace

// Each test function builds its own environment in init and drops it in cleanup. The dialog is
// either made by nuevo or constructed directly in validacion, and replacing dlg destroys the
// previous one.
class TstInformadoControles : public QObject {
    Q_OBJECT
    std::unique_ptr<Entorno> entorno;
    // The dialog under test. Most slots call its LostFocus and GotFocus handlers directly instead
    // of moving the focus, so only the handler named runs.
    std::unique_ptr<frmInformado> dlg;

    void nuevo(const ParametrosRegistro &p, const QString &tipo, const QString &documento)
    {
        dlg = Dialogo_Nuevo(p);
        if (!tipo.isEmpty()) Elige(dlg->cboTipoPersona, tipo);
        // The document-type combo is chosen only when the chosen person type has not put the
        // dialog in RUC mode. In RUC mode the document argument is ignored.
        if (!documento.isEmpty() && !dlg->bEsRuc) Elige(dlg->cboTipoDocIdentidad, documento);
    }

private slots:
    // Qt Test runs init before each test function and before each data row, so every row starts
    // from a new environment. The copies give period 2000 the rows that the "... in 2000" rows
    // depend on.
    void init()
    {
        entorno = std::make_unique<Entorno>();
        // If the environment did not come up, QVERIFY returns from init at this point and nothing
        // is copied.
        QVERIFY(entorno->valido);
        Copia_Filas_899("2000");
    }
    void cleanup()
    {
        // The dialog is released first, so it is destroyed while the environment it was built in
        // still exists.
        dlg.reset();
        entorno.reset();
    }

    // The number's checks on leaving the box, in their order: own document, duplicate, type and
    // RUC length by period, directory look-up.
    void numberCheckOnLeaving_data()
    {
        QTest::addColumn<QString>("periodo");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("documento");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("preparacion");
        QTest::addColumn<QString>("mensaje");    // "" none, "ER 0238" coded, else literal
        QTest::addColumn<QString>("numeroQueda");
        QTest::addColumn<QString>("razonQueda");
        QTest::addColumn<bool>("nombresLibres");   // name frames enabled afterwards

        const QString valido = QString::fromStdString(Ruc_Valido());
        const QString largo = "La longitud del RUC es inválida";
        QTest::newRow("RUC of 10 digits in 2005") << "2005" << "02" << "6" << "2012345678" << "" << largo
                                                  << "2012345678" << "" << true;
        QTest::newRow("RUC of 11 digits in 2005") << "2005" << "02" << "6" << valido << "" << "" << valido << "" << true;
        QTest::newRow("RUC of 8 digits in 2005") << "2005" << "02" << "6" << "20123456" << "" << largo << "20123456"
                                                 << "" << true;
        // 2001 is the first year of the 11-character rule.
        QTest::newRow("RUC of 10 digits in 2001") << "2001" << "02" << "6" << "2012345678" << "" << largo
                                                  << "2012345678" << "" << true;
        QTest::newRow("RUC of 8 digits in 2001") << "2001" << "02" << "6" << "20123456" << "" << largo << "20123456"
                                                 << "" << true;
        QTest::newRow("RUC of 11 digits in 2001") << "2001" << "02" << "6" << valido << "" << "" << valido << "" << true;
        // In 2000, an 8-digit RUC passes and a 10-digit one is still refused. In 2001 and 2005,
        // only 11 digits pass.
        QTest::newRow("RUC of 10 digits in 2000") << "2000" << "02" << "6" << "2012345678" << "" << largo
                                                  << "2012345678" << "" << true;
        QTest::newRow("RUC of 11 digits in 2000") << "2000" << "02" << "6" << valido << "" << "" << valido << "" << true;
        QTest::newRow("RUC of 8 digits in 2000") << "2000" << "02" << "6" << "20123456" << "" << "" << "20123456" << ""
                                                 << true;
        QTest::newRow("DNI of 7 digits") << "2005" << "01" << "1" << "1234567" << "" << "Número de documento inválido"
                                         << "1234567" << "" << true;
        QTest::newRow("DNI of 8 digits") << "2005" << "01" << "1" << "12345678" << "" << "" << "12345678" << "" << true;
        // The declarant's own number is refused, but it stays in the box for correction.
        QTest::newRow("the declarant's own number")
            << "2005" << "02" << "6" << Declarante << ""
            << "No se permite ingresar el número de documento del informante" << Declarante << "" << true;
        // A duplicate empties the number box and the amount, and it leaves the name frames
        // enabled.
        QTest::newRow("already recorded this year") << "2005" << "02" << "6" << valido << "duplicado" << "ER 0238"
                                                    << "" << "" << true;
        // Even after a duplicate, person type "04" ends up with the fixed business name.
        QTest::newRow("ticket buyer already recorded keeps its name")
            << "2005" << "04" << "6" << valido << "duplicado" << "ER 0238" << "" << "ADQUIRENTE-TICKET" << true;
        // A directory hit fills the business name and raises no box. It also disables both name
        // frames.
        QTest::newRow("found in the directory") << "2005" << "02" << "6" << valido << "directorio" << "" << valido
                                                << "EL SOL SAC" << false;
        // The directory holds this number as a natural person with a surname and a name. Against
        // type "02", the number box is emptied and the frames are locked.
        QTest::newRow("in the directory under another person type")
            << "2005" << "02" << "6" << valido << "otro-tipo" << "No coincide tipo de persona" << "" << "" << false;
    }
    void numberCheckOnLeaving()
    {
        QFETCH(QString, periodo);
        QFETCH(QString, tipo);
        QFETCH(QString, documento);
        QFETCH(QString, numero);
        QFETCH(QString, preparacion);
        QFETCH(QString, mensaje);
        QFETCH(QString, numeroQueda);
        QFETCH(QString, razonQueda);
        QFETCH(bool, nombresLibres);
        Fija_Periodo(periodo.toStdString());
        const std::string n = numero.toStdString();
        // The preparations go into the database before the dialog is built, so the handler's
        // look-ups find them. The duplicate is recorded in "Ventas" under the row's own type and
        // document.
        if (preparacion == "duplicado") Inserta_Registro("Ventas", tipo.toStdString(), documento.toStdString(), n);
        if (preparacion == "directorio") Inserta_Declarado(6, n, 2, "EL SOL SAC");
        if (preparacion == "otro-tipo") Inserta_Declarado(6, n, 1, "", "ROJAS", "ANA");
        nuevo(Parametros_Ventas(), tipo, documento);
        dlg->txtNumDocIdentidad->setText(numero);
        // A non-empty amount lets the last check tell which outcomes clear it.
        dlg->txtImporteTotal->setText("20000");
        // The script is created only now, right before the handler, so shown() holds just the
        // boxes the handler raises.
        msgbox::Script script;

        dlg->txtNumDocIdentidad_LostFocus();

        // Leaving the number raises at most one box, and every expected refusal carries the
        // critical icon.
        QCOMPARE(script.shown().size(), size_t(mensaje.isEmpty() ? 0 : 1));
        if (!mensaje.isEmpty()) {
            QVERIFY2(Coincide(script.shown()[0], mensaje), script.shown()[0].text.c_str());
            QCOMPARE(script.shown()[0].icon(), int(msgbox::Critical));
        }
        // A refusal for length, document or own number keeps the typed text. Only the duplicate
        // and the type mismatch empty it.
        QCOMPARE(dlg->txtNumDocIdentidad->text(), numeroQueda);
        QCOMPARE(dlg->txtRazonSocial->text(), razonQueda);
        QCOMPARE(dlg->fraPersonaJuridica->isEnabled(), nombresLibres);
        QCOMPARE(dlg->fraPersonaNatural->isEnabled(), nombresLibres);
        // Emptied boxes: the duplicate and the person-type mismatch clear the amount too.
        const bool vaciado = preparacion == "duplicado" || preparacion == "otro-tipo";
        QCOMPARE(dlg->txtImporteTotal->text(), vaciado ? QString() : QString("20000"));
    }

    // A directory hit locks the names it filled in; the next, unknown, document frees them.
    void directoryHitLocksTheNamesUntilANewDocument()
    {
        // The person is stored under document type 1 with a surname and a first name. The trailing
        // argument is the state that PBy_Ruc_Estado shows after the hit.
        Inserta_Declarado(1, "12345678", 1, "", "QUISPE", "ROSA", 1);
        nuevo(Parametros_Ventas(), "01", "1");
        msgbox::Script script;
        dlg->txtNumDocIdentidad->setText("12345678");
        dlg->txtNumDocIdentidad_LostFocus();
        QVERIFY(!dlg->fraPersonaNatural->isEnabled());
        QCOMPARE(dlg->txtApellidoPaterno->text(), QString("QUISPE"));
        QCOMPARE(dlg->txt1erNombre->text(), QString("ROSA"));
        QCOMPARE(int(PBy_Ruc_Estado), 1);   // the directory's state

        // A second number that is not in the directory enables the natural-person frame again.
        // Like the hit, it raises no box.
        dlg->txtNumDocIdentidad->setText("87654321");
        dlg->txtNumDocIdentidad_LostFocus();
        QVERIFY(dlg->fraPersonaNatural->isEnabled());
        QVERIFY(script.shown().empty());
    }

    // The RUC's check digit is asked about only by "&Aceptar"; a RUC kept although invalid gets
    // state 1, and the next entry starts again from 0.
    void invalidRucKeptOnlyOnYes_data()
    {
        QTest::addColumn<int>("respuesta");
        QTest::addColumn<bool>("resultado");
        QTest::addColumn<int>("estado");
        QTest::addColumn<QString>("foco");
        QTest::newRow("Yes keeps it") << int(msgbox::Yes) << true << 1 << "txtImporteTotal";
        QTest::newRow("No goes back to the number") << int(msgbox::No) << false << 0 << "txtNumDocIdentidad";
    }
    void invalidRucKeptOnlyOnYes()
    {
        QFETCH(int, respuesta);
        QFETCH(bool, resultado);
        QFETCH(int, estado);
        QFETCH(QString, foco);
        nuevo(Parametros_Ventas(), "02", "6");
        // The dialog is shown and activated, so setFocus and Foco() reflect real focus.
        QVERIFY(Muestra_Activo(dlg.get()));
        // The focus sits on cmdGrabar, as after clicking "&Aceptar". The focus seen afterwards is
        // therefore where Valida_Documento put it.
        dlg->cmdGrabar->setFocus(Qt::MouseFocusReason);
        dlg->txtNumDocIdentidad->setText(QString::fromStdString(Ruc_Invalido()));
        msgbox::Script script;

        dlg->txtNumDocIdentidad_LostFocus();   // leaving the box does not ask
        QVERIFY(script.shown().empty());

        // The answer is queued before the check. Valida_Documento consumes it at its confirmation
        // box.
        script.answer(respuesta);
        QCOMPARE(dlg->Valida_Documento(), resultado);
        QCOMPARE(script.shown().size(), size_t(1));
        QCOMPARE(script.shown()[0].text, std::string("Número de RUC es inválido. ¿Desea continuar?"));
        QCOMPARE(script.shown()[0].title, std::string("Confirmar"));
        QCOMPARE(script.shown()[0].buttons(), int(msgbox::YesNo));
        // With Yes, the RUC is kept with state 1 and the focus moves on to the amount. With No,
        // the state stays 0 and the focus returns to the number.
        QCOMPARE(int(PBy_Ruc_Estado), estado);
        QCOMPARE(Foco(), foco);

        // The next counterpart of the same dialog, a DNI.
        dlg->txtImporteTotal->setText("20000");
        dlg->cboTipoPersona->setFocus(Qt::MouseFocusReason);
        // The counterpart changes to a natural person with a DNI. Validation passes and the state
        // goes back to 0.
        Elige(dlg->cboTipoPersona, "01");
        Elige(dlg->cboTipoDocIdentidad, "1");
        dlg->txtNumDocIdentidad->setText("12345678");
        QVERIFY(dlg->Valida_Documento());
        QCOMPARE(int(PBy_Ruc_Estado), 0);
        // No further box was added, so the DNI was accepted silently.
        QCOMPARE(script.shown().size(), size_t(1));
    }

    // Leaving the amount: formatted with separators; a hard minimum refuses an amount not above
    // N x UIT, a soft one lets it pass; an empty or zero amount is refused while a minimum applies.
    void amountOnLeaving_data()
    {
        QTest::addColumn<QString>("modo");
        QTest::addColumn<int>("uits");
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("queda");
        // With 3 UIT, the minimum is 9,300 (3 × 3100, as the hints show), so 9300 is "equal" and
        // 9301 is "one above". Mode "1" is hard and "0" is soft.
        const QString duro = "Ingrese importe total mayor a 3 UIT";
        QTest::newRow("hard, equal to the minimum") << "1" << 3 << "9300" << duro << "9,300";
        QTest::newRow("hard, one above") << "1" << 3 << "9301" << "" << "9,301";
        QTest::newRow("soft, equal to the minimum") << "0" << 3 << "9300" << "" << "9,300";
        QTest::newRow("soft, one above") << "0" << 3 << "9301" << "" << "9,301";
        // Zero and empty amounts get the coded refusal whenever uits is non-zero, in either mode.
        // With no minimum they pass unchanged.
        QTest::newRow("hard, zero") << "1" << 3 << "0" << "ER 0230" << "0";
        QTest::newRow("soft, empty") << "0" << 3 << "" << "ER 0230" << "";
        QTest::newRow("no minimum, empty") << "0" << 0 << "" << "" << "";
        QTest::newRow("no minimum, one") << "1" << 0 << "1" << "" << "1";
        // Fifteen digits, the unformatted limit, grow to 19 characters with four separators.
        QTest::newRow("fifteen digits") << "1" << 3 << "123456789012345" << "" << "123,456,789,012,345";
    }
    void amountOnLeaving()
    {
        QFETCH(QString, modo);
        QFETCH(int, uits);
        QFETCH(QString, tecleado);
        QFETCH(QString, mensaje);
        QFETCH(QString, queda);
        Fija_Minimo("02", modo.toStdString(), uits);
        nuevo(Parametros_Ventas(), "02", "6");
        // GotFocus runs first, as in a real entry. The box is therefore in its editing state, with
        // the 15-character limit, before the text is typed.
        dlg->txtImporteTotal_GotFocus();
        dlg->txtImporteTotal->setText(tecleado);
        // bGrabado is set beforehand, so the test can show that rewriting the text with separators
        // does not clear it.
        dlg->bGrabado = true;
        msgbox::Script script;

        dlg->txtImporteTotal_LostFocus();

        QCOMPARE(script.shown().size(), size_t(mensaje.isEmpty() ? 0 : 1));
        if (!mensaje.isEmpty()) {
            QVERIFY2(Coincide(script.shown()[0], mensaje), script.shown()[0].text.c_str());
            // Literal refusals also carry the title "Error". Coded ones are checked by code only.
            if (!mensaje.startsWith("ER ")) QCOMPARE(script.shown()[0].title, std::string("Error"));
        }
        // Even a refused amount is rewritten with separators: "9300" stays refused and becomes
        // "9,300".
        QCOMPARE(dlg->txtImporteTotal->text(), queda);
        // The limit stays 15 when the box is empty, because nothing was formatted. It becomes 19
        // once the text has been rewritten.
        QCOMPARE(dlg->txtImporteTotal->maxLength(), tecleado.isEmpty() ? 15 : 19);
        QVERIFY(dlg->bGrabado);   // the rewriting is not a change
        // PB_Cargando must be clear after the handler, whether the amount passed or was refused.
        QVERIFY(!PB_Cargando);
    }

    // Taking the focus: the hint with the minimum, the separators removed, the whole text selected.
    void amountHint_data()
    {
        QTest::addColumn<QString>("registro");
        QTest::addColumn<QString>("modo");
        QTest::addColumn<int>("uits");
        QTest::addColumn<QString>("ayuda");
        // The hint depends on the register and the mode. For insurance at 2 UIT the figure is
        // 6,200 (2 × 3100), and with no minimum it is "S/. 0".
        QTest::newRow("income, soft")
            << "Ventas" << "0" << 3
            << "La declaración es obligatoria, cuando el monto total de los ingresos es mayor a S/.9,300 .Si las "
               "transacciones estuvieron gravadas con IGV, considere la base imponible. En los demás casos, considere "
               "el importe total.";
        QTest::newRow("income, hard") << "Ventas" << "1" << 3
                                      << "Debe ser mayor a S/.9,300 .Si estuviesen gravadas con IGV consignar la base "
                                         "imponible, en los demás casos consignar el importe total antes de tributos";
        QTest::newRow("no minimum") << "Ventas" << "1" << 0 << "Debe ser mayor a S/. 0";
        QTest::newRow("insurance, soft") << "Seguros" << "0" << 2
                                         << "El monto mínimo obligatorio mayor a S/.6,200 .Si estuviesen gravadas con "
                                            "IGV consignar la base imponible, en los demás casos consignar el importe "
                                            "total antes de tributos";
    }
    void amountHint()
    {
        QFETCH(QString, registro);
        QFETCH(QString, modo);
        QFETCH(int, uits);
        QFETCH(QString, ayuda);
        const ParametrosRegistro &p = registro == "Ventas" ? Parametros_Ventas() : Parametros_Seguros();
        Fija_Minimo(p.tipoOperacion, modo.toStdString(), uits);
        nuevo(p, "02", "6");
        // The box starts in the state LostFocus leaves: formatted text and the 19-character limit.
        dlg->txtImporteTotal->setText("1,234,567");
        dlg->txtImporteTotal->setMaxLength(19);
        dlg->bGrabado = true;

        dlg->txtImporteTotal_GotFocus();

        QCOMPARE(dlg->lblAyuda->text(), ayuda);
        QCOMPARE(dlg->txtImporteTotal->text(), QString("1234567"));
        // The whole stripped text is selected, so typing replaces the previous amount.
        QCOMPARE(dlg->txtImporteTotal->selectedText(), QString("1234567"));
        QCOMPARE(dlg->txtImporteTotal->maxLength(), 15);
        QVERIFY(dlg->bGrabado);
        QVERIFY(!PB_Cargando);
    }

    // A refused amount takes the focus back, and its GotFocus removes the separators again.
    void refusedAmountTakesTheFocusBack()
    {
        // Hard mode at 3 UIT, so "9300" is refused.
        Fija_Minimo("02", "1", 3);
        nuevo(Parametros_Ventas(), "02", "6");
        dlg->txtNumDocIdentidad->setText(QString::fromStdString(Ruc_Valido()));
        QVERIFY(Muestra_Activo(dlg.get()));
        dlg->txtImporteTotal->setFocus(Qt::TabFocusReason);
        msgbox::Script script;
        // Teclea enters the amount as keystrokes into the focused box.
        Teclea(dlg->txtImporteTotal, "9300");

        // Moving the focus for real sends the amount its focus-out, so the handler runs through
        // the events and not by a direct call.
        dlg->txtRazonSocial->setFocus(Qt::TabFocusReason);

        QCOMPARE(Textos(script.shown()), QString("Ingrese importe total mayor a 3 UIT"));
        // The refusal puts the focus back on the amount. That runs its GotFocus, which strips
        // "9,300" to "9300" and selects it.
        QCOMPARE(Foco(), QString("txtImporteTotal"));
        QCOMPARE(dlg->txtImporteTotal->text(), QString("9300"));
        QCOMPARE(dlg->txtImporteTotal->selectedText(), QString("9300"));
    }

    // "&Aceptar"'s checks stop at the first that fails, with its message and the focus on the
    // field to correct.
    void validacion_data()
    {
        QTest::addColumn<QString>("registro");
        QTest::addColumn<QString>("modo");
        QTest::addColumn<QString>("minimo");     // "0" soft, "1" hard: 3 UIT of 3100
        QTest::addColumn<QString>("preparacion");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("documento");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("monto");
        QTest::addColumn<QString>("paterno");
        QTest::addColumn<QString>("nombre1");
        QTest::addColumn<QString>("razon");      // "=" leaves what the dialog holds
        QTest::addColumn<QList<int>>("respuestas");
        QTest::addColumn<QStringList>("mensajes");
        QTest::addColumn<bool>("resultado");
        QTest::addColumn<QString>("foco");

        const QString ruc = QString::fromStdString(Ruc_Valido());
        const QString rucMonto = "Posiblemente está tratando de registrar un número de RUC en la casilla de montos. "
                                 "¿Desea corregir la información que acaba de ingresar?";
        const QString minimo = "El monto no es mayor al mínimo obligatorio 3 UIT ¿Desea ingresarlo? ";
        const QList<int> nada;
        const QList<int> si{msgbox::Yes};
        const QList<int> no{msgbox::No};
        // Most rows register in "Ventas", in mode "1", with a soft minimum. Only the columns from
        // preparacion on change per row. The number at the start of a row name is the step it
        // exercises.
        auto fila = [&](const char *nombre) -> QTestData & { return QTest::newRow(nombre) << "Ventas" << "1" << "0"; };

        fila("1 no person type") << "" << "" << "" << "" << "" << "" << "" << "" << nada << QStringList{"ME 0236"}
                                 << false << "cboTipoPersona";
        fila("2 no document type") << "" << "01" << "" << "" << "" << "" << "" << "" << nada << QStringList{"ME 0009"}
                                   << false << "cboTipoDocIdentidad";
        fila("3 no number") << "" << "01" << "1" << "" << "" << "" << "" << "" << nada << QStringList{"ER 0010"}
                            << false << "txtNumDocIdentidad";
        fila("4 the declarant's own number")
            << "" << "02" << "6" << Declarante << "20000" << "" << "" << "EL SOL" << nada
            << QStringList{"No se permite ingresar el número de documento del informante"} << false
            << "txtNumDocIdentidad";
        // A duplicate found by "&Aceptar" gives the same coded box as on leaving the number, but
        // the focus is put on the number.
        fila("4 already recorded") << "duplicado" << "02" << "6" << ruc << "20000" << "" << "" << "EL SOL" << nada
                                   << QStringList{"ER 0238"} << false << "txtNumDocIdentidad";
        fila("5 empty amount") << "" << "02" << "6" << ruc << "" << "" << "" << "EL SOL" << nada
                               << QStringList{"ER 0230"} << false << "txtImporteTotal";
        fila("5 amount of zero") << "" << "02" << "6" << ruc << "000" << "" << "" << "EL SOL" << nada
                                 << QStringList{"ER 0230"} << false << "txtImporteTotal";
        // An 11-digit amount starting with "20" is taken for a RUC. Answering Yes (correct it)
        // refuses the entry and returns the focus to the amount.
        fila("6 a RUC in the amount, corrected") << "" << "02" << "6" << ruc << "20123456789" << "" << "" << "EL SOL"
                                                 << si << QStringList{rucMonto} << false << "txtImporteTotal";
        // Separators do not hide the RUC: "20,123,456,789" is still asked about. Answering No
        // keeps it and the validation passes.
        fila("6 a RUC in the amount, kept") << "" << "02" << "6" << ruc << "20,123,456,789" << "" << "" << "EL SOL"
                                            << no << QStringList{rucMonto} << true << "";
        // Starting with "30" or having twelve digits is not taken for a RUC, so no question is
        // asked.
        fila("6 eleven digits from 30") << "" << "02" << "6" << ruc << "30123456789" << "" << "" << "EL SOL" << nada
                                        << QStringList{} << true << "";
        fila("6 twelve digits from 20") << "" << "02" << "6" << ruc << "201234567890" << "" << "" << "EL SOL" << nada
                                        << QStringList{} << true << "";
        // The soft minimum asks for confirmation. No refuses the entry and returns to the amount;
        // Yes (next row) accepts it.
        fila("7 minimum, not kept") << "" << "02" << "6" << ruc << "9300" << "" << "" << "EL SOL" << no
                                    << QStringList{minimo} << false << "txtImporteTotal";
        fila("7 minimum, kept") << "" << "02" << "6" << ruc << "9,300" << "" << "" << "EL SOL" << si
                                << QStringList{minimo} << true << "";
        fila("7 one above the minimum") << "" << "02" << "6" << ruc << "9301" << "" << "" << "EL SOL" << nada
                                        << QStringList{} << true << "";
        QTest::newRow("7 minimum asked in hard mode too")
            << "Ventas" << "1" << "1" << "" << "02" << "6" << ruc << "9300" << "" << "" << "EL SOL" << no
            << QStringList{minimo} << false << "txtImporteTotal";
        fila("8 no business name") << "" << "02" << "6" << ruc << "20000" << "" << "" << "" << nada
                                   << QStringList{"ER 0003"} << false << "txtRazonSocial";
        // The directory fills an empty business name and locks the box, so the coded 0003 box is
        // followed by 0231. No focus is checked for this row.
        fila("8 no business name, box locked by the directory")
            << "directorio-sin-nombre" << "02" << "6" << ruc << "20000" << "" << "" << "=" << nada
            << QStringList{"ER 0003", "ME 0231"} << false << "";
        // In "Ventas", type "04" without a name is accepted and gets the fixed name.
        fila("8 ticket buyer without name gets its fixed name") << "" << "04" << "6" << ruc << "20000" << "" << ""
                                                                << "" << nada << QStringList{} << true << "";
        // In "Compras", with '046' appended to the function of the period's "0001" row, type "04"
        // still needs its business name.
        QTest::newRow("8 '04' elsewhere needs its name")
            << "Compras" << "1" << "0" << "compras-04" << "04" << "6" << ruc << "20000" << "" << "" << "" << nada
            << QStringList{"ER 0003"} << false << "txtRazonSocial";
        fila("9 no paternal surname") << "" << "01" << "1" << "12345678" << "20000" << "" << "ANA" << "" << nada
                                      << QStringList{"ER 0008"} << false << "txtApellidoPaterno";
        // A first name of a single space counts as missing.
        fila("9 no first name") << "" << "01" << "1" << "12345678" << "20000" << "ROJAS" << " " << "" << nada
                                << QStringList{"ER 0008"} << false << "txt1erNombre";
        fila("9 surname and first name suffice") << "" << "01" << "1" << "12345678" << "20000" << "ROJAS" << "ANA"
                                                 << "" << nada << QStringList{} << true << "";
        // In mode "2" the declarant's own number passes, because the document checks do not run.
        QTest::newRow("modify: no document checks")
            << "Ventas" << "2" << "0" << "" << "02" << "6" << Declarante << "20000" << "" << "" << "EL SOL" << nada
            << QStringList{} << true << "";
    }
    void validacion()
    {
        QFETCH(QString, registro);
        QFETCH(QString, modo);
        QFETCH(QString, minimo);
        QFETCH(QString, preparacion);
        QFETCH(QString, tipo);
        QFETCH(QString, documento);
        QFETCH(QString, numero);
        QFETCH(QString, monto);
        QFETCH(QString, paterno);
        QFETCH(QString, nombre1);
        QFETCH(QString, razon);
        QFETCH(QList<int>, respuestas);
        QFETCH(QStringList, mensajes);
        QFETCH(bool, resultado);
        QFETCH(QString, foco);

        const ParametrosRegistro &p = registro == "Ventas" ? Parametros_Ventas() : Parametros_Compras();
        // The minimum is always 3 UIT. Only its mode comes from the row.
        Fija_Minimo(p.tipoOperacion, minimo.toStdString(), 3);
        // The duplicate goes into the chosen register's own table, always under document "6".
        if (preparacion == "duplicado") Inserta_Registro(p.tabla, tipo.toStdString(), "6", numero.toStdString());
        if (preparacion == "directorio-sin-nombre") Inserta_Declarado(6, numero.toStdString(), 2, "");
        if (preparacion == "compras-04")
            PDb_Base->execute("UPDATE param SET funcion = funcion || '046' WHERE numero = '899' AND argumento = ?",
                              {Periodo() + "0001"});
        // The edit mode is set before the dialog is constructed directly. For every mode other
        // than "1", PB_Cargando stays set while the fields are filled and during the validation.
        PS_Modo_Edicion = modo.toStdString();
        dlg = std::make_unique<frmInformado>(p);
        PB_Cargando = modo != "1";
        if (!tipo.isEmpty()) Elige(dlg->cboTipoPersona, tipo);
        if (!documento.isEmpty() && !dlg->bEsRuc) Elige(dlg->cboTipoDocIdentidad, documento);
        dlg->txtNumDocIdentidad->setText(numero);
        dlg->txtImporteTotal->setText(monto);
        dlg->txtApellidoPaterno->setText(paterno);
        dlg->txt1erNombre->setText(nombre1);
        // "=" keeps what the dialog already holds, which is what lets the directory look-up below
        // lock an empty name.
        if (razon != "=") dlg->txtRazonSocial->setText(razon);
        // The directory look-up runs after the fields are filled, so it is what leaves the
        // business-name box locked and empty.
        if (preparacion == "directorio-sin-nombre") dlg->txtNumDocIdentidad_LostFocus();
        // As when the user clicks "&Aceptar": the button holds the focus.
        dlg->cmdGrabar->setFocus(Qt::MouseFocusReason);
        QVERIFY(Muestra_Activo(dlg.get()));
        msgbox::Script script;
        // The answers are queued in order, and each question box consumes the next one.
        for (int r : respuestas) script.answer(r);

        QCOMPARE(dlg->Validacion(), resultado);

        // The boxes must match the list in number and in order.
        QCOMPARE(script.shown().size(), size_t(mensajes.size()));
        for (qsizetype i = 0; i < mensajes.size(); ++i)
            QVERIFY2(Coincide(script.shown()[size_t(i)], mensajes[i]), script.shown()[size_t(i)].text.c_str());
        if (!foco.isEmpty()) QCOMPARE(Foco(), foco);
        // Every "04" row in "Ventas" must end with the fixed business name.
        if (tipo == "04" && registro == "Ventas") QCOMPARE(dlg->txtRazonSocial->text(), QString("ADQUIRENTE-TICKET"));
    }

    // An empty number of a counterpart without document opens the picker again.
    void emptyNumberWithoutDocumentOpensThePicker()
    {
        dlg = Dialogo_Nuevo(Parametros_Ventas());
        {
            // The inner scope removes this picker before the second one is installed. Choosing
            // person type "03" opens the picker once, and its Nuevo fills in a number.
            Con_Picker picker([](frmSinRUC *p) { p->cmdNuevo->click(); });
            Elige(dlg->cboTipoPersona, "03");
            QCOMPARE(picker.veces(), 1);
        }
        dlg->txtNumDocIdentidad->clear();
        msgbox::Script script;
        // The second picker counts only the opening that comes from the validation.
        Con_Picker picker([](frmSinRUC *p) { p->cmdNuevo->click(); });
        QVERIFY(!dlg->Validacion());
        QCOMPARE(picker.veces(), 1);
        QCOMPARE(script.shown().size(), size_t(1));
        QVERIFY(Es_Mensaje(script.shown()[0], "0010"));
        // The empty number raises the coded 0010 box and opens the picker again. The picker's
        // Nuevo fills in the number.
        QCOMPARE(dlg->txtNumDocIdentidad->text(), QString("00000001"));
        // The picker records this dialog as its caller.
        QCOMPARE(PF_Llamador_SinRuc, static_cast<QWidget *>(dlg.get()));
    }

    // A message box shown by the number's focus-out handler does not run the handler again, nor
    // the amount's, which the focus was moving to.
    void boxInFocusOutDoesNotReenter()
    {
        nuevo(Parametros_Ventas(), "02", "6");
        QVERIFY(Muestra_Activo(dlg.get()));
        dlg->txtNumDocIdentidad->setFocus(Qt::TabFocusReason);
        Teclea(dlg->txtNumDocIdentidad, "2012345678");
        msgbox::Script script;
        // While the box is up the window loses and regains the focus, as with a real box.
        script.onShow([this](const msgbox::Shown &) {
            QWidget *foco = QApplication::focusWidget();
            QFocusEvent sale(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
            QApplication::sendEvent(foco, &sale);
            QFocusEvent entra(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
            QApplication::sendEvent(foco, &entra);
        });

        // A real Tab leaves the number, so its focus-out handler runs. The ten-digit RUC is
        // refused there.
        QTest::keyClick(dlg->txtNumDocIdentidad, Qt::Key_Tab);

        // Only one box means neither the number's handler nor the amount's ran again during the
        // simulated focus changes.
        QCOMPARE(Textos(script.shown()), QString("La longitud del RUC es inválida"));
        QCOMPARE(Foco(), QString("txtNumDocIdentidad"));
        // The focus is back on the number, with its hint shown and its text selected for
        // correction.
        QCOMPARE(dlg->lblAyuda->text(), QString("Registre el número de documento de identidad del informado"));
        QCOMPARE(dlg->txtNumDocIdentidad->selectedText(), QString("2012345678"));

        // The handler still runs the next time the box is left.
        QTest::keyClick(dlg->txtNumDocIdentidad, Qt::Key_Tab);
        // A later Tab still runs the handler and adds a second box.
        QCOMPARE(script.shown().size(), size_t(2));
    }

    // A box shown while a text box has the focus (here by "&Aceptar"'s checks, which leave the
    // focus in the amount) is no focus change: the amount's LostFocus does not run.
    void boxOverTheFocusedBoxIsNoLostFocus()
    {
        nuevo(Parametros_Ventas(), "02", "6");
        // A valid RUC and a business name let the validation reach the empty amount and stop there
        // with 0230.
        dlg->txtNumDocIdentidad->setText(QString::fromStdString(Ruc_Valido()));
        dlg->txtRazonSocial->setText("EL SOL");
        QVERIFY(Muestra_Activo(dlg.get()));
        dlg->txtImporteTotal->setFocus(Qt::TabFocusReason);
        msgbox::Script script;
        // The faked focus-out on the amount must not run its LostFocus. That handler would raise a
        // second box for the empty amount.
        script.onShow([](const msgbox::Shown &) {
            QWidget *foco = QApplication::focusWidget();
            QFocusEvent sale(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
            QApplication::sendEvent(foco, &sale);
            QFocusEvent entra(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
            QApplication::sendEvent(foco, &entra);
        });

        QVERIFY(!dlg->Validacion());

        QCOMPARE(script.shown().size(), size_t(1));
        QVERIFY(Es_Mensaje(script.shown()[0], "0230"));
        QCOMPARE(Foco(), QString("txtImporteTotal"));
    }

    // The same with the desktop's real message box, which takes the focus while it is up.
    void realBoxInFocusOutDoesNotReenter()
    {
        nuevo(Parametros_Ventas(), "02", "6");
        QVERIFY(Muestra_Activo(dlg.get()));
        dlg->txtNumDocIdentidad->setFocus(Qt::TabFocusReason);
        Teclea(dlg->txtNumDocIdentidad, "2012345678");
        // Real QMessageBox dialogs are shown for this test, and the presenter is reset before the
        // comparisons.
        msgbox::installQtPresenter();
        QStringList vistas;
        QTimer cierra;
        // Every 10 ms, any active modal message box has its text recorded and is accepted,
        // standing in for a user who closes it.
        connect(&cierra, &QTimer::timeout, [&] {
            if (auto *caja = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                vistas << caja->text();
                caja->accept();
            }
        });
        cierra.start(10);

        QTest::keyClick(dlg->txtNumDocIdentidad, Qt::Key_Tab);
        // Waiting 100 ms processes events, so the box opens and the timer can close it.
        QTest::qWait(100);
        cierra.stop();
        // The timer stops and the presenter is reset before the comparisons.
        msgbox::setPresenter({});

        QCOMPARE(vistas, QStringList{"La longitud del RUC es inválida"});
        // QWidget::focusWidget gives the dialog's last focused child even when the dialog is not
        // the active window, so this holds after the real box took the focus.
        QCOMPARE(dlg->focusWidget(), static_cast<QWidget *>(dlg->txtNumDocIdentidad));
    }
};

// QTEST_MAIN builds the application and runs every private slot, with init and cleanup around each
// one.
QTEST_MAIN(TstInformadoControles)
#include "tst_informado_controles.moc"
