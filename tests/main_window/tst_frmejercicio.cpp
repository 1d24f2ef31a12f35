// The fiscal-year registration dialog on a started program: its checks, its save and its keys.
#include "Globals.h"
#include "Inicio.h"
#include "Mensajes.h"
#include "Reloj.h"
#include "Sesion.h"
#include "Ventanas.h"
#include "frmEjercicio.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

namespace {
// The default Sesion gives user DEMO this taxpayer, so Elige can find it. If the RUC were missing
// from the list, findText would return -1, setCurrentIndex(-1) would clear the choice, and the
// click handler would see nothing chosen.
const std::string Andina = "20456789014";   // one of DEMO's three RUC taxpayers
const std::string NombreAndina = "COMERCIAL ANDINA DEMO S.A.C.";

// Each helper finds a control by object name. If the form renames a widget, the helper returns
// null.
QComboBox *Lista(frmEjercicio &d) { return d.findChild<QComboBox *>("cmbRuc"); }
QLineEdit *Anio(frmEjercicio &d) { return d.findChild<QLineEdit *>("txtPeriodo"); }
QLineEdit *Nombre(frmEjercicio &d) { return d.findChild<QLineEdit *>("txtRazonSocial"); }
QPushButton *Aceptar(frmEjercicio &d) { return d.findChild<QPushButton *>("cmdAdicionar"); }

// The index is set first, and then the dialog's click handler is called as a user's choice would
// call it. The handler fills the name box, which the tests then read, as anio does with Nombre.
void Elige(frmEjercicio &d, const std::string &ruc)
{
    // findText returns the row of the exact RUC text in the combo's own model.
    Lista(d)->setCurrentIndex(Lista(d)->findText(QString::fromStdString(ruc)));
    d.cmbRuc_Click();
}

// count(*) always returns one row, so toInt always has a value to read. A result of 0 means that
// user, RUC and year are not registered.
long long Registros(const TestEnv &env, const std::string &usuario, const std::string &ruc, const std::string &anio)
{
    return env
        .scalar("SELECT count(*) FROM RegDeclarante WHERE Usuario = ? AND Doc_id_d = ? AND Periodo = ?",
                {usuario, ruc, anio})
        .toInt();
}

// Shows the dialog and gives its window the focus, so key and focus tests see what a user sees.
void Muestra(frmEjercicio &d)
{
    // The key and focus tests need the window active. Until then QApplication has no focus widget,
    // so hasFocus is false for every control.
    d.show();
    d.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&d));
}
} // namespace

class TstFrmEjercicio : public QObject {
    Q_OBJECT

private slots:
    // The program's clock is fixed in 2024 for every test. That makes "current year" 2024 and
    // "next year" 2025 in anio_data, and makes unSoloRuc propose 2023.
    void init() { vb::Reloj::fija({2024, 6, 15}); }
    void cleanup()
    {
        vb::Reloj::libera();
        // fallaAlCargar installs an end-of-application hook whose lambda refers to one of that
        // test's locals. The hook is cleared here so no later test calls it.
        Fija_Fin_Aplicacion({});
        // A dialog left shown by one test would otherwise stay open and could take the focus in
        // the next test.
        for (QWidget *w : QApplication::topLevelWidgets()) w->close();
    }

    // The rows bracket the accepted range on both sides. 1997 is refused and 1998 accepted; 2024,
    // the clock's year, is accepted and 2025 refused. So a year is accepted from 1998 through the
    // current year.
    void anio_data()
    {
        QTest::addColumn<QString>("anio");
        QTest::addColumn<QString>("tipo");     // empty: the year is registered
        QTest::addColumn<QString>("codigo");
        QTest::newRow("1997") << "1997" << "ME" << "0572";
        QTest::newRow("1998") << "1998" << "" << "";
        QTest::newRow("current year") << "2024" << "" << "";
        QTest::newRow("next year") << "2025" << "ME" << "0571";
        // A three-digit year and the malformed four-character texts below all expect the same
        // code, ME 0581.
        QTest::newRow("three digits") << "202" << "ME" << "0581";
        // Four characters that are no four digits, whatever value Val reads in them.
        QTest::newRow("2E03") << "2E03" << "ME" << "0581";
        QTest::newRow("1E99") << "1E99" << "ME" << "0581";
        QTest::newRow("20O3") << "20O3" << "ME" << "0581";
        // The data is the four characters "-200", so the minus sign, not the length, is what the
        // check meets.
        QTest::newRow("-2003") << "-200" << "ME" << "0581";
        QTest::newRow("blank inside") << "20 3" << "ME" << "0581";
        // An empty year has a code of its own, ME 0566, apart from the malformed ones.
        QTest::newRow("empty") << "" << "ME" << "0566";
    }
    void anio()
    {
        QFETCH(QString, anio);
        QFETCH(QString, tipo);
        QFETCH(QString, codigo);
        // With no arguments the session starts as DEMO with no extra rows, so RegDeclarante and
        // CAB start empty. The refusal branch's zero counts rely on this.
        Sesion s;
        QVERIFY(s.iniciada());
        frmEjercicio d;
        Elige(d, Andina);
        QCOMPARE(Nombre(d)->text().toStdString(), NombreAndina);
        Anio(d)->setText(anio);

        // The script records the boxes shown while it lives. It is made after the dialog is built,
        // so only the save's boxes count.
        msgbox::Script script;
        d.cmdAdicionar_Click();
        // Either way exactly one box appears: the success message or the refusal, never both.
        QCOMPARE(script.shown().size(), size_t(1));
        const std::string periodo = anio.toStdString();
        if (tipo.isEmpty()) {
            QCOMPARE(script.shown()[0].text, std::string("La información fue grabada satisfactoriamente"));
            QCOMPARE(script.shown()[0].title, std::string("Mensaje"));
            QCOMPARE(script.shown()[0].icon(), int(msgbox::Information));
            // A successful save accepts the dialog, which is what closes it for a caller of exec.
            QCOMPARE(d.result(), int(QDialog::Accepted));

            // Fila_Completa returns the columns in table order, so the indexes below follow
            // RegDeclarante's layout. Column 0 is the document type (6 for a RUC), 3 the form and
            // 5 the business name.
            const auto registro = Fila_Completa(s.env,
                                                "SELECT * FROM RegDeclarante WHERE Usuario = 'DEMO' AND Doc_id_d = ? "
                                                "AND Periodo = ?",
                                                {Andina, periodo});
            QVERIFY(!registro.empty());
            QCOMPARE(registro[0].toInt(), 6LL);
            QCOMPARE(registro[3].toString(), std::string("9572"));
            QCOMPARE(registro[5].toString(), NombreAndina);
            // The check number must match the row as written, so any change to the columns the
            // save writes must keep this stamp valid.
            QVERIFY(Sello_Correcto(registro, 4));

            // The save also adds a CAB header for the RUC and year. Its columns follow the INSERT
            // column order used later in this file: 1 type, 3 form, 4 nrocheque ("3.3"), 5 estado
            // (9), 6 cNumero.
            const auto cab = Fila_Completa(s.env, "SELECT * FROM CAB WHERE Doc_id_d = ? AND Periodo = ?", {Andina, periodo});
            QVERIFY(!cab.empty());
            QCOMPARE(cab[1].toInt(), 6LL);
            QCOMPARE(cab[3].toString(), std::string("9572"));
            QCOMPARE(cab[4].toString(), std::string("3.3"));
            QCOMPARE(cab[5].toInt(), 9LL);
            QVERIFY(Sello_Correcto(cab, 5));
        } else {
            // Es_Mensaje compares the box with the stored text for that type and code.
            QVERIFY(Es_Mensaje(s.env, script.shown()[0], tipo.toStdString(), codigo.toStdString()));
            QVERIFY(d.result() != QDialog::Accepted);
            // A refused year leaves no row in either table.
            QCOMPARE(s.env.scalar("SELECT count(*) FROM RegDeclarante").toInt(), 0LL);
            QCOMPARE(s.env.scalar("SELECT count(*) FROM CAB").toInt(), 0LL);
        }
    }

    // A registration holds the names the start-up's refresh gives it, from the last of the
    // taxpayer's rows (its empty names empty, not Null): the next start finds nothing to write, so
    // it neither writes nor waits for another program's write lock.
    void registroComoLoDejaElArranque_data()
    {
        QTest::addColumn<QString>("otroNombre");   // another user's row of the same taxpayer, after it
        // With no other user's row, the registration carries Andina's own name from the default
        // fixtures.
        QTest::newRow("one row of the taxpayer") << QString();
        QTest::newRow("another user's row typed apart") << "ANDINA SEGUN OTRO";
    }
    void registroComoLoDejaElArranque()
    {
        QFETCH(QString, otroNombre);
        // The preparation runs before start-up, so start-up's refresh already sees the OTRO row. A
        // registration made afterwards must carry the name the refresh would pick: OTRO's name
        // when that row exists, not OTRA EMPRESA's.
        Sesion s("DEMO", [&](TestEnv &env) {
            if (!otroNombre.isEmpty()) Agrega_Contribuyente(env, "OTRO", Andina, otroNombre.toStdString());
            Agrega_Contribuyente(env, "DEMO", "20111111113", "OTRA EMPRESA");   // another taxpayer, after it
        });
        QVERIFY(s.iniciada());
        frmEjercicio d;
        Elige(d, Andina);
        Anio(d)->setText("2023");
        msgbox::Script script;
        d.cmdAdicionar_Click();
        QCOMPARE(d.result(), int(QDialog::Accepted));

        // In SQLite, || yields NULL when any operand is NULL. So the "////" tail proves the four
        // personal-name columns are empty strings, not Null.
        const std::string nombres =
            "SELECT razon_social || '/' || ap_paterno || '/' || ap_materno || '/' || nombre1 || '/' || nombre2 "
            "FROM RegDeclarante WHERE Usuario = 'DEMO' AND Doc_id_d = ? AND Periodo = '2023'";
        const std::string razon = otroNombre.isEmpty() ? NombreAndina : otroNombre.toStdString();
        QCOMPARE(s.env.scalar(nombres, {Andina}).toString(), razon + "////");
        // The refresh must leave the stamp valid too, or the next start would see a row to
        // rewrite.
        QVERIFY(Sello_Correcto(Fila_Completa(s.env, "SELECT * FROM RegDeclarante WHERE Doc_id_d = ?", {Andina}), 4));

        // SQLite fires an AFTER UPDATE trigger for each row an UPDATE touches, even one that sets
        // equal values. A zero count in escritos therefore means the refresh issued no UPDATE on
        // any row.
        s.env.exec("CREATE TABLE escritos (doc TEXT)");
        s.env.exec("CREATE TRIGGER cuenta AFTER UPDATE ON RegDeclarante BEGIN INSERT INTO escritos VALUES (NEW.Doc_id_d); END");
        Actualiza_RegDeclarante();
        QCOMPARE(s.env.scalar("SELECT count(*) FROM escritos").toInt(), 0LL);
        // The names read the same after the second refresh as after the save.
        QCOMPARE(s.env.scalar(nombres, {Andina}).toString(), razon + "////");
    }

    // With nothing chosen the RUC is asked for first, even when the year is empty too.
    void rucAntesQueAnio_data()
    {
        QTest::addColumn<QString>("usuario");
        // SINRUC owns only a document-type-1 taxpayer, so its list has no RUC. DEMO has several,
        // and none is chosen when the dialog opens.
        QTest::newRow("no RUC taxpayer") << "SINRUC";
        QTest::newRow("several, none chosen") << "DEMO";
    }
    void rucAntesQueAnio()
    {
        QFETCH(QString, usuario);
        // The same preparation runs for both rows. For DEMO the SINRUC row belongs to another user
        // and stays out of DEMO's list.
        Sesion s(usuario.toStdString(), [](TestEnv &env) { Agrega_Contribuyente(env, "SINRUC", "40999888", "SOLO DNI", 1); });
        QVERIFY(s.iniciada());
        frmEjercicio d;
        QCOMPARE(Lista(d)->currentIndex(), -1);
        Anio(d)->clear();
        msgbox::Script script;
        d.cmdAdicionar_Click();
        QCOMPARE(script.shown().size(), size_t(1));
        // Both RUC and year are empty, yet the one box is ER 0563. The RUC check runs before the
        // year check and stops the save.
        QVERIFY(Es_Mensaje(s.env, script.shown()[0], "ER", "0563"));
        QCOMPARE(s.env.scalar("SELECT count(*) FROM RegDeclarante").toInt(), 0LL);
    }

    // With exactly one RUC taxpayer the dialog chooses it, disables the list, copies the name and
    // fills the year.
    void unSoloRuc()
    {
        Sesion s("UNO", [](TestEnv &env) { Agrega_Contribuyente(env, "UNO", "20100200304", "UNICA S.A."); });
        QVERIFY(s.iniciada());
        frmEjercicio d;
        QVERIFY(!Lista(d)->isEnabled());
        QCOMPARE(Lista(d)->currentText(), QString("20100200304"));
        QCOMPARE(Nombre(d)->text(), QString("UNICA S.A."));
        QCOMPARE(Anio(d)->text(), QString("2023"));   // the previous year is proposed

        msgbox::Script script;
        // The save succeeds with the values the dialog filled in, with no edits.
        d.cmdAdicionar_Click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(Registros(s.env, "UNO", "20100200304", "2023"), 1LL);
    }

    void yaRegistrado()
    {
        // The existing registration uses form 8888, not 9572, yet the save is refused. The
        // duplicate check matches user, RUC and year, not the form.
        Sesion s("DEMO", [](TestEnv &env) { Agrega_Registro(env, "DEMO", Andina, "2022", "8888"); });
        QVERIFY(s.iniciada());
        frmEjercicio d;
        Elige(d, Andina);
        Anio(d)->setText("2022");
        msgbox::Script script;
        d.cmdAdicionar_Click();
        QCOMPARE(script.shown().size(), size_t(1));
        QVERIFY(Es_Mensaje(s.env, script.shown()[0], "ER", "0233"));
        // The result stays unset, so the user can change the year and try again.
        QVERIFY(d.result() != QDialog::Accepted);   // the dialog stays open
        QCOMPARE(Registros(s.env, "DEMO", Andina, "2022"), 1LL);
        // The refusal writes no CAB header either.
        QCOMPARE(s.env.scalar("SELECT count(*) FROM CAB").toInt(), 0LL);
    }

    void otroUsuarioReusaCabecera()
    {
        // ADMIN has already registered Andina for 2022, with a header whose values differ from a
        // fresh one: "3.2", estado 0 and cNumero '111111'.
        Sesion s("DEMO", [](TestEnv &env) {
            Agrega_Registro(env, "ADMIN", Andina, "2022");
            env.exec("INSERT INTO CAB (Doc_id_d, tip_doc_d, Periodo, Formulario, nrocheque, estado, cNumero) "
                     "VALUES (?, 6, '2022', '9572', '3.2', 0, '111111')",
                     {Andina});
        });
        QVERIFY(s.iniciada());
        frmEjercicio d;
        Elige(d, Andina);
        Anio(d)->setText("2022");
        msgbox::Script script;
        d.cmdAdicionar_Click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        // DEMO's registration is added beside ADMIN's. A registration belongs to a user, while the
        // header is shared by RUC and year.
        QCOMPARE(Registros(s.env, "DEMO", Andina, "2022"), 1LL);
        QCOMPARE(Registros(s.env, "ADMIN", Andina, "2022"), 1LL);
        const auto cab = Fila_Completa(s.env, "SELECT * FROM CAB WHERE Doc_id_d = ?", {Andina});
        // The existing header is reused as it is. It does not get the "3.3" and estado 9 that a
        // new header gets in anio, and CAB still has one row.
        QCOMPARE(cab[4].toString(), std::string("3.2"));
        QCOMPARE(cab[5].toInt(), 0LL);
        QCOMPARE(cab[6].toString(), std::string("111111"));
        QCOMPARE(s.env.scalar("SELECT count(*) FROM CAB").toInt(), 1LL);
    }

    // A save that fails after the header was added leaves neither row, shows the engine
    // error's message and keeps the dialog open for another try.
    void fallaAlGrabar_data()
    {
        QTest::addColumn<QString>("falla");
        QTest::addColumn<QString>("codigo");
        // The trigger's insert into CLAVES fails, so the RegDeclarante insert fails after the CAB
        // header was added. The empty CAB afterwards shows the header was undone with it.
        QTest::newRow("duplicate key after the header") << "duplicado" << "0534";
        QTest::newRow("database locked by another user: a refused save") << "bloqueo" << "0553";
    }
    void fallaAlGrabar()
    {
        QFETCH(QString, falla);
        QFETCH(QString, codigo);
        Sesion s;
        QVERIFY(s.iniciada());
        if (falla == "duplicado")
            s.env.exec("CREATE TRIGGER falla BEFORE INSERT ON RegDeclarante "
                       "BEGIN INSERT INTO CLAVES (Usuario, Tipo) VALUES ('DEMO', '1'); END");
        std::unique_ptr<db::Database> otro;
        // A second connection opens a transaction and writes CLAVES, so it holds SQLite's write
        // lock while the dialog saves.
        if (falla == "bloqueo") {
            otro = s.env.open();
            otro->beginTrans();
            otro->execute("UPDATE CLAVES SET Tipo = Tipo");
            // A busy timeout of 0 makes the main connection's write fail at once instead of
            // waiting for the lock.
            PDb_Base->setBusyTimeout(0);
        }
        frmEjercicio d;
        Elige(d, Andina);
        Anio(d)->setText("2023");
        msgbox::Script script;
        d.cmdAdicionar_Click();
        QCOMPARE(script.shown().size(), size_t(1));
        QVERIFY(Es_Mensaje(s.env, script.shown()[0], "ER", codigo.toStdString()));
        QVERIFY(d.result() != QDialog::Accepted);
        // The other connection's rollback releases the lock before the counts are read, so the
        // counts see only committed rows.
        if (otro) otro->rollback();
        QCOMPARE(s.env.scalar("SELECT count(*) FROM RegDeclarante").toInt(), 0LL);
        QCOMPARE(s.env.scalar("SELECT count(*) FROM CAB").toInt(), 0LL);
        // A depth of 0 shows the failed save ended its own transaction and left none open for
        // later work.
        QCOMPARE(PDb_Base->transactionDepth(), 0);
    }

    void fallaAlCargar()
    {
        Sesion s;
        QVERIFY(s.iniciada());
        int fin = -1;
        // The hook records the exit code instead of ending the test process.
        Fija_Fin_Aplicacion([&](int codigo) { fin = codigo; });
        // Cont is dropped after start-up, so the dialog's load, which reads it, fails inside the
        // constructor.
        PDb_Base->execute("DROP TABLE Cont");
        msgbox::Script script;
        frmEjercicio d;
        QCOMPARE(fin, 1);
        QCOMPARE(script.shown().size(), size_t(1));
        // rfind with position 0 can only match at the start, so this checks the engine error text
        // begins with the prefix.
        QVERIFY(script.shown()[0].text.rfind("Error tecnico: ", 0) == 0);
        QVERIFY(script.shown()[0].text.find("\nIntente nuevamente por favor.") != std::string::npos);
        QCOMPARE(script.shown()[0].title, std::string("Mensaje"));
        QCOMPARE(script.shown()[0].icon(), int(msgbox::Critical));
        // exec returns Rejected without waiting for input, so the test does not block on a dialog
        // whose load failed.
        QCOMPARE(d.exec(), int(QDialog::Rejected));   // never shown
    }

    void teclasDelAnio_data()
    {
        QTest::addColumn<QString>("inicial");
        QTest::addColumn<bool>("todo_seleccionado");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<QString>("final");
        QTest::addColumn<bool>("pasa_a_aceptar");
        // The fourth digit completes "2024" and moves the focus to Aceptar. A third digit, as in
        // the next row, leaves it on the year.
        QTest::newRow("fourth digit") << "202" << false << int(Qt::Key_4) << "2024" << true;
        QTest::newRow("third digit") << "20" << false << int(Qt::Key_1) << "201" << false;
        // With the whole year selected, the digit replaces it, and "5" is one digit, so the focus
        // stays.
        QTest::newRow("digit over the selected year") << "2023" << true << int(Qt::Key_5) << "5" << false;
        // A letter is dropped before it reaches the text, and no box is shown for it.
        QTest::newRow("letter refused") << "202" << false << int(Qt::Key_A) << "202" << false;
        QTest::newRow("backspace") << "202" << false << int(Qt::Key_Backspace) << "20" << false;
        // Return moves the focus on even with two digits. No box appears, so Return only moves the
        // focus and runs none of the save's checks.
        QTest::newRow("enter") << "20" << false << int(Qt::Key_Return) << "20" << true;
    }
    void teclasDelAnio()
    {
        QFETCH(QString, inicial);
        QFETCH(bool, todo_seleccionado);
        QFETCH(int, tecla);
        QFETCH(QString, final);
        QFETCH(bool, pasa_a_aceptar);
        Sesion s;
        QVERIFY(s.iniciada());
        frmEjercicio d;
        Elige(d, Andina);
        Muestra(d);
        QLineEdit *anio = Anio(d);
        anio->setFocus();
        anio->setText(inicial);
        if (todo_seleccionado)
            anio->selectAll();
        else
            anio->end(false);
        msgbox::Script script;
        // keyClick sends the key through Qt's event delivery, so the dialog's own key handling
        // runs as it does for a real key.
        QTest::keyClick(anio, static_cast<Qt::Key>(tecla));
        QCOMPARE(anio->text(), final);
        QCOMPARE(Aceptar(d)->hasFocus(), pasa_a_aceptar);
        QCOMPARE(anio->hasFocus(), !pasa_a_aceptar);
        // Typing shows no box in any row, so year checks run only on the save.
        QVERIFY(script.shown().empty());
    }

    void shiftInsertNoPega()
    {
        Sesion s;
        QVERIFY(s.iniciada());
        frmEjercicio d;
        Muestra(d);
        QApplication::clipboard()->setText("1999");
        QLineEdit *anio = Anio(d);
        anio->setFocus();
        anio->clear();
        // Shift+Insert is a paste key. The year stays empty, and the clipboard set to "1999" must
        // come out empty as well.
        QTest::keyClick(anio, Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(anio->text(), QString());
        QVERIFY(QApplication::clipboard()->text().isEmpty());
    }

    // Nothing is pasted into the year, whichever way the desktop offers it.
    void pegadoRehusado_data()
    {
        QTest::addColumn<QString>("manera");
        QTest::newRow("Ctrl+V") << "ctrl-v";
        QTest::newRow("Shift+Insert") << "shift-insert";
        QTest::newRow("middle button") << "middle-button";
        QTest::newRow("context menu") << "context-menu";
        QTest::newRow("drop") << "drop";
    }
    void pegadoRehusado()
    {
        QFETCH(QString, manera);
        Sesion s;
        QVERIFY(s.iniciada());
        frmEjercicio d;
        Muestra(d);
        Elige(d, Andina);
        QLineEdit *anio = Anio(d);
        anio->setFocus();
        anio->clear();
        // "2E03" is one of the texts anio_data refuses. Where the platform has a selection
        // clipboard (X11), it is filled too, so the middle-button row has text to paste.
        QApplication::clipboard()->setText("2E03");
        if (QApplication::clipboard()->supportsSelection())
            QApplication::clipboard()->setText("2E03", QClipboard::Selection);
        if (manera == "ctrl-v") {
            QTest::keyClick(anio, Qt::Key_V, Qt::ControlModifier);
        } else if (manera == "shift-insert") {
            QTest::keyClick(anio, Qt::Key_Insert, Qt::ShiftModifier);
        } else if (manera == "middle-button") {
            QTest::mouseClick(anio, Qt::MiddleButton);
        } else if (manera == "context-menu") {
            // A keyboard-reason context menu makes the line edit build its standard menu. That
            // menu is shown as a popup without blocking, so activePopupWidget finds it.
            QContextMenuEvent evento(QContextMenuEvent::Keyboard, QPoint(5, 5), anio->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(anio, &evento);
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            QVERIFY(menu);
            bool pegar = false;
            // The paste entry is found by its Spanish text. It must be present and disabled.
            for (QAction *accion : menu->actions())
                if (accion->text().startsWith("&Pegar")) {
                    pegar = true;
                    QVERIFY(!accion->isEnabled());
                }
            QVERIFY(pegar);
            menu->close();
        } else {
            // For a drop the test checks only that the line edit accepts no drops.
            QVERIFY(!anio->acceptDrops());
        }
        // Whatever the route, the year must still be empty afterwards.
        QCOMPARE(anio->text(), QString());
        // "&Aceptar" with nothing in the year registers nothing.
        msgbox::Script script;
        // With the year empty, the save shows its message (ME 0566 in anio_data), and the script
        // absorbs that message.
        d.cmdAdicionar_Click();
        QCOMPARE(s.env.scalar("SELECT count(*) FROM RegDeclarante").toInt(), 0LL);
        QCOMPARE(s.env.scalar("SELECT count(*) FROM CAB").toInt(), 0LL);
    }

    // Leaving the RUC list by the keyboard always lands on the year, whichever way.
    void salidaDeLaListaPorTeclado_data()
    {
        QTest::addColumn<int>("tecla");
        QTest::newRow("tab") << int(Qt::Key_Tab);
        QTest::newRow("backtab") << int(Qt::Key_Backtab);
    }
    void salidaDeLaListaPorTeclado()
    {
        QFETCH(int, tecla);
        Sesion s;
        QVERIFY(s.iniciada());
        frmEjercicio d;
        Muestra(d);
        Lista(d)->setFocus();
        // QTRY_VERIFY waits because the focus change arrives through the event loop.
        QTRY_VERIFY(Lista(d)->hasFocus());
        // While the list has the focus, the status label asks for the RUC.
        QCOMPARE(d.findChild<QLabel *>("lblMensaje")->text(), QString("Seleccione número de RUC..."));
        QTest::keyClick(Lista(d), static_cast<Qt::Key>(tecla));
        QTRY_VERIFY(Anio(d)->hasFocus());
        QCOMPARE(d.findChild<QLabel *>("lblMensaje")->text(), QString("Ingrese el año correspondiente"));
        // After the move the label asks for the year, and the year's text is selected whole, so
        // typing replaces it.
        QCOMPARE(Anio(d)->selectedText(), Anio(d)->text());
    }

    // A click into the filled year selects it whole, so the year typed replaces it: "2025"
    // clicked and 1998 typed gives 1998.
    void clicEnElAnioSeleccionaTodo()
    {
        // UNO has one RUC, so the list is filled and disabled, and Tab order cannot land in it.
        Sesion s("UNO", [](TestEnv &env) { Agrega_Contribuyente(env, "UNO", "20100200304", "UNICA S.A."); });
        QVERIFY(s.iniciada());
        frmEjercicio d;
        Muestra(d);
        Anio(d)->setText("2025");
        // The focus starts on Aceptar, so the click brings the focus into the year from another
        // control.
        Aceptar(d)->setFocus(Qt::TabFocusReason);
        // The click lands just past the advance of "20", inside the text. A plain QLineEdit would
        // put the cursor between digits there; the full selection shows the dialog selects the
        // whole year.
        const QPoint dentro(Anio(d)->fontMetrics().horizontalAdvance("20") + 3, Anio(d)->height() / 2);
        QTest::mouseClick(Anio(d), Qt::LeftButton, {}, dentro);
        QVERIFY(Anio(d)->hasFocus());
        QCOMPARE(Anio(d)->selectedText(), QString("2025"));
        QTest::keyClicks(Anio(d), "1998");
        QCOMPARE(Anio(d)->text(), QString("1998"));
        // "1998" is four digits, so the last keystroke moves the focus as in teclasDelAnio.
        QTRY_VERIFY(Aceptar(d)->hasFocus());   // the fourth digit moves on
    }

    // Opening the RUC list with the mouse leaves the cursor on the list, also when the pop-up takes
    // the focus a second time as it does on X; only choosing a RUC moves it to the year.
    void listaAbiertaConElRaton_data()
    {
        QTest::addColumn<bool>("elige");
        QTest::newRow("opened and closed with Esc") << false;
        QTest::newRow("a RUC chosen with the mouse") << true;
    }
    void listaAbiertaConElRaton()
    {
        QFETCH(bool, elige);
        Sesion s;
        QVERIFY(s.iniciada());
        frmEjercicio d;
        Muestra(d);
        QTRY_VERIFY(Lista(d)->hasFocus());
        // The click lands 8 pixels from the right edge, over the arrow, which opens the popup.
        QTest::mouseClick(Lista(d), Qt::LeftButton, {}, QPoint(Lista(d)->width() - 8, Lista(d)->height() / 2));
        QAbstractItemView *vista = Lista(d)->view();
        QTRY_VERIFY(vista->isVisible());
        vista->setFocus(Qt::OtherFocusReason);   // the pop-up window activated by the window manager
        // processEvents delivers the pending focus events, so the dialog's focus handlers have run
        // before the year's focus is checked.
        QApplication::processEvents();
        QVERIFY(!Anio(d)->hasFocus());
        QCOMPARE(d.findChild<QLabel *>("lblMensaje")->text(), QString("Seleccione número de RUC..."));
        if (elige) {
            // The combo and its view share one model, so the combo's row for Andina is also the
            // view's row.
            const QModelIndex fila = vista->model()->index(Lista(d)->findText(QString::fromStdString(Andina)), 0);
            const QPoint sobreElRuc = vista->visualRect(fila).center();
            // The pointer goes to the RUC before it is clicked, as the user's does: the pop-up takes
            // a release once the pointer has moved from where it was opened (until then it ignores
            // one for a while, the end of the click that opened it).
            QTest::mouseMove(vista->viewport(), sobreElRuc);
            QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, sobreElRuc);
            QTRY_VERIFY(Anio(d)->hasFocus());
            // Choosing with the mouse fills the name just as Elige's direct call does.
            QCOMPARE(Nombre(d)->text(), QString::fromStdString(NombreAndina));
        } else {
            // Esc closes the popup without choosing, so the name stays empty and the focus goes
            // back to the list.
            QTest::keyClick(vista, Qt::Key_Escape);
            QTRY_VERIFY(!vista->isVisible());
            QTRY_VERIFY(Lista(d)->hasFocus());
            QVERIFY(Nombre(d)->text().isEmpty());
            QCOMPARE(d.findChild<QLabel *>("lblMensaje")->text(), QString("Seleccione número de RUC..."));
        }
    }

    void clicEnSalirDesdeLaLista()
    {
        Sesion s;
        QVERIFY(s.iniciada());
        frmEjercicio d;
        Muestra(d);
        Lista(d)->setFocus();
        QTRY_VERIFY(Lista(d)->hasFocus());
        // The click reaches Salir even though the list held the focus.
        QTest::mouseClick(d.findChild<QPushButton *>("cmdSalir"), Qt::LeftButton);
        QTRY_VERIFY(!d.isVisible());
        // Leaving rejects the dialog and registers nothing.
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QCOMPARE(s.env.scalar("SELECT count(*) FROM RegDeclarante").toInt(), 0LL);
    }
};

QTEST_MAIN(TstFrmEjercicio)
#include "tst_frmejercicio.moc"
