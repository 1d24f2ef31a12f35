// The declarant selection on a started program: activation, a new year and the deletion.
#include "BarradeEstadoKorvan.h"
#include "Globals.h"
#include "RegistrosDeclarante.h"
#include "Reloj.h"
#include "Sesion.h"
#include "frmEjercicio.h"
#include "frmSeleccionar.h"
#include "frmmenu.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QtTest>

namespace {
// The three document numbers are the declarants used across the tests. Each test's session setup
// decides which of them are registered, for which user, year and form.
const std::string Pena = "10401234565";     // DEMO's RUC taxpayers
const std::string Andina = "20456789014";
const std::string Sur = "20601112222";

// Finds the grid by object name. findChild returns null when no child has that name, so every
// caller depends on the form creating "gridSeleccionar".
QTableView *Grid(frmSeleccionar &s) { return s.findChild<QTableView *>("gridSeleccionar"); }

// The run state, the status bar and the menus, as one comparable text.
QString Estado(frmmenu &menu)
{
    // The snapshot starts with document type, document number and period, each followed by a bar.
    // Two snapshots are equal only if all three globals are unchanged.
    QString e = QString("%1|%2|%3|").arg(PI_TipDoc_Declarante).arg(QString::fromStdString(PS_DocId_Declarante))
                    .arg(QString::fromStdString(PS_Periodo));
    BarradeEstadoKorvan *b = menu.BarradeEstadoKorvan1();
    // Then the status bar's number, name and exercise period are added, so a stale or cleared bar
    // also changes the text.
    e += b->numdoc() + "|" + b->razonsocial() + "|" + b->periodo_ejercicio() + "|";
    // Each action named "mnu…" or "Toolbar1…" adds its name with + or - for enabled and v or h for
    // visible, e.g. "mnuContIndep-v " for a visible disabled item. The order follows findChildren,
    // so snapshots are compared only within one menu object.
    for (QAction *a : menu.findChildren<QAction *>())
        if (a->objectName().startsWith("mnu") || a->objectName().startsWith("Toolbar1"))
            e += a->objectName() + (a->isEnabled() ? "+" : "-") + (a->isVisible() ? "v " : "h ");
    return e;
}

// Every year's data of the declarant in the ten tables, and one entry in each directory.
void Datos(const TestEnv &env, const std::string &ruc, const std::string &anio)
{
    // Adds one row for ruc and anio to each table in Tablas_Declaracion through Agrega_Fila. The
    // directory entries come from separate Agrega_Directorios calls in the tests.
    for (const char *t : Tablas_Declaracion) Agrega_Fila(env, t, ruc, anio);
}

// Sums Cuenta over the same tables. After one Datos call for a year, the tests expect 10.
long long Filas_Declaracion(const TestEnv &env, const std::string &ruc, const std::string &anio)
{
    long long n = 0;
    for (const char *t : Tablas_Declaracion) n += Cuenta(env, t, ruc, anio);
    return n;
}

// Counts the declarant's entries in EnSinRuc and Declarados. The tests expect 2 after one
// Agrega_Directorios call and 0 once the directories are removed.
long long Directorios(const TestEnv &env, const std::string &ruc)
{
    return Cuenta(env, "EnSinRuc", ruc) + Cuenta(env, "Declarados", ruc);
}
} // namespace

class TstFrmSeleccionar : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs this after each test function. Calling vb::Reloj::libera undoes a fixed date
    // such as the one nuevo sets, and every top-level widget is closed so no window carries into
    // the next test.
    void cleanup()
    {
        vb::Reloj::libera();
        for (QWidget *w : QApplication::topLevelWidgets()) w->close();
    }

    // Only the session user's registrations are listed, whatever their form number. So two rows
    // appear, and the ADMIN registration of Pena cannot be positioned.
    void lista()
    {
        Sesion s("DEMO", [](TestEnv &env) {
            Agrega_Registro(env, "DEMO", Andina, "2020");
            Agrega_Registro(env, "DEMO", Sur, "1998", "8888");   // another form is listed too
            Agrega_Registro(env, "ADMIN", Pena, "2020");         // another user's is not
        });
        QVERIFY(s.iniciada());
        frmmenu menu;
        frmSeleccionar sel(menu);
        QAbstractItemModel *m = Grid(sel)->model();
        // As long as it lives, the tester checks the grid model for consistency and reports
        // problems as QtTest failures.
        QAbstractItemModelTester tester(m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(m->rowCount(), 2);
        QCOMPARE(m->columnCount(), 15);
        QCOMPARE(m->headerData(0, Qt::Horizontal).toString(), QString("Nro. Documento"));
        QCOMPARE(m->headerData(1, Qt::Horizontal).toString(), QString("Nombre/ Denominación"));
        QCOMPARE(m->headerData(2, Qt::Horizontal).toString(), QString("Ejercicio"));
        QVERIFY(Posiciona(sel, Andina, "2020"));
        // The row is read back from the current index that Posiciona moved, so the name and column
        // 4 are checked on Andina's row.
        const int fila = Grid(sel)->currentIndex().row();
        QCOMPARE(m->index(fila, 1).data().toString(), QString("COMERCIAL ANDINA DEMO S.A.C."));   // names from Cont
        QCOMPARE(m->index(fila, 4).data().toString(), QString("6"));
        QVERIFY(Posiciona(sel, Sur, "1998"));
        QVERIFY(!Posiciona(sel, Pena, "2020"));
    }

    // Activation sets the run state, the status bar and the data menus; the rentas item is
    // there only for 1998.
    void activacion_data()
    {
        // Each row gives the year to register and whether mnuContIndep should end up both visible
        // and enabled.
        QTest::addColumn<QString>("anio");
        QTest::addColumn<bool>("rentas");
        QTest::newRow("1998") << "1998" << true;
        QTest::newRow("2020") << "2020" << false;
    }
    void activacion()
    {
        QFETCH(QString, anio);
        QFETCH(bool, rentas);
        // The lambda captures anio by reference, so the registered year is the data row's.
        Sesion s("DEMO", [&](TestEnv &env) { Agrega_Registro(env, "DEMO", Andina, anio.toStdString()); });
        QVERIFY(s.iniciada());
        frmmenu menu;
        frmSeleccionar sel(menu);
        sel.show();
        QVERIFY(Posiciona(sel, Andina, anio.toStdString()));
        // Activating the positioned row hides the window and copies the row into the globals, the
        // status bar and the menus.
        sel.Seleccionar_Informante();
        QVERIFY(!sel.isVisible());
        QCOMPARE(PI_TipDoc_Declarante, std::int16_t(6));
        QCOMPARE(PS_DocId_Declarante, Andina);
        // PS_Periodo holds the year padded with two spaces to six characters, e.g. "2020" becomes
        // "2020  ". The status bar shows it without the padding.
        QCOMPARE(PS_Periodo, anio.toStdString() + "  ");
        QCOMPARE(menu.BarradeEstadoKorvan1()->numdoc(), QString::fromStdString(Andina));
        QCOMPARE(menu.BarradeEstadoKorvan1()->razonsocial(), QString("COMERCIAL ANDINA DEMO S.A.C."));
        QCOMPARE(menu.BarradeEstadoKorvan1()->periodo_ejercicio(), anio);
        QAction *contIndep = menu.findChild<QAction *>("mnuContIndep");
        QCOMPARE(contIndep->isVisible(), rentas);
        QCOMPARE(contIndep->isEnabled(), rentas);
        QVERIFY(menu.findChild<QAction *>("mnuReporteConsolidado")->isEnabled());
        // Both toolbar buttons must be enabled once a declarant is active; activacionSinRegistros
        // checks they are disabled otherwise.
        QVERIFY(menu.Boton(5)->isEnabled());
        QVERIFY(menu.Boton(8)->isEnabled());
    }

    // An activation on an empty list leaves no declarant: the status bar empties and the data
    // menus are disabled; the rentas item keeps its visibility.
    void activacionSinRegistros()
    {
        // A session with no setup lambda, so the list has no rows.
        Sesion s;
        QVERIFY(s.iniciada());
        frmmenu menu;
        // The globals and status bar are filled by hand first, so the test proves activation on an
        // empty list clears them instead of leaving stale values.
        PI_TipDoc_Declarante = 6;
        PS_DocId_Declarante = Andina;
        Fija_Periodo("1998");
        menu.Muestra_Declarante(QString::fromStdString(Andina), "ANDINA", "1998");

        frmSeleccionar sel(menu);
        sel.show();
        // The script records every message shown while it lives. With no answers queued, an empty
        // shown() proves nothing was asked.
        msgbox::Script script;
        sel.Eliminar_Informante();   // nothing to delete: no question
        QVERIFY(script.shown().empty());
        sel.Seleccionar_Informante();
        QVERIFY(!sel.isVisible());
        QCOMPARE(PI_TipDoc_Declarante, std::int16_t(0));
        QCOMPARE(PS_DocId_Declarante, std::string());
        // A cleared period is six spaces, not an empty string, the same width as an active padded
        // one.
        QCOMPARE(PS_Periodo, std::string(6, ' '));
        QCOMPARE(menu.BarradeEstadoKorvan1()->numdoc(), QString());
        QCOMPARE(menu.BarradeEstadoKorvan1()->razonsocial(), QString());
        QCOMPARE(menu.BarradeEstadoKorvan1()->periodo_ejercicio(), QString());
        QAction *contIndep = menu.findChild<QAction *>("mnuContIndep");
        // Here mnuContIndep stays visible and is only disabled, unlike the 2020 row of activacion
        // where it ends up hidden.
        QVERIFY(contIndep->isVisible());
        QVERIFY(!contIndep->isEnabled());
        QVERIFY(!menu.findChild<QAction *>("mnuPorTipoOperacion")->isEnabled());
        QVERIFY(!menu.Boton(5)->isEnabled());
        QVERIFY(!menu.Boton(8)->isEnabled());
    }

    // A document type that is not a number is reported; the window stays open and the run
    // state keeps its declarant.
    void activacionConError()
    {
        Sesion s("DEMO", [](TestEnv &env) {
            // Raw SQL is needed because tip_doc_d gets 'X', which is not a number; every other
            // test registers through Agrega_Registro.
            env.exec("INSERT INTO RegDeclarante (tip_doc_d, Doc_id_d, Periodo, Formulario, Usuario) "
                     "VALUES ('X', ?, '2020', '9572', 'DEMO')",
                     {Andina});
        });
        QVERIFY(s.iniciada());
        frmmenu menu;
        frmSeleccionar sel(menu);
        sel.show();
        // Snapshot taken before activation. Comparing it afterwards proves the failed activation
        // changed no global, status bar field or menu state.
        const QString antes = Estado(menu);
        msgbox::Script script;
        sel.Seleccionar_Informante();
        QCOMPARE(script.shown().size(), size_t(1));
        // rfind with position 0 matches only at the start, so this checks that the message begins
        // with "Error tecnico:  13", with two spaces.
        QVERIFY(script.shown()[0].text.rfind("Error tecnico:  13", 0) == 0);
        QVERIFY(sel.isVisible());
        QCOMPARE(Estado(menu), antes);
    }

    // No at the first question or Cancel at the second changes nothing, also for a row that
    // is not the active one.
    void eliminacionNoConfirmada_data()
    {
        // Each row gives the answers queued for the confirmations and the year to position on. No
        // needs one answer because the second question never comes.
        QTest::addColumn<QList<int>>("respuestas");
        QTest::addColumn<QString>("fila");
        QTest::newRow("No, active row") << QList<int>{msgbox::No} << "2020";
        QTest::newRow("Cancel, active row") << QList<int>{msgbox::Yes, msgbox::Cancel} << "2020";
        QTest::newRow("No, other row") << QList<int>{msgbox::No} << "2021";
        QTest::newRow("Cancel, other row") << QList<int>{msgbox::Yes, msgbox::Cancel} << "2021";
    }
    void eliminacionNoConfirmada()
    {
        QFETCH(QList<int>, respuestas);
        QFETCH(QString, fila);
        Sesion s("DEMO", [](TestEnv &env) {
            for (const char *anio : {"2020", "2021"}) {
                Agrega_Registro(env, "DEMO", Andina, anio);
                // Both years get rows in every declaration table, so counting the positioned year
                // afterwards shows nothing was deleted.
                Datos(env, Andina, anio);
            }
            Agrega_Directorios(env, Andina);
        });
        QVERIFY(s.iniciada());
        frmmenu menu;
        {
            frmSeleccionar activa(menu);
            QVERIFY(Posiciona(activa, Andina, "2020"));
            activa.Seleccionar_Informante();
        }
        const QString antes = Estado(menu);

        frmSeleccionar sel(menu);
        sel.show();
        QVERIFY(Posiciona(sel, Andina, fila.toStdString()));
        msgbox::Script script;
        for (int r : respuestas) script.answer(r);
        sel.Eliminar_Informante();
        // The number of messages shown equals the answers queued: one for No, two for Yes then
        // Cancel.
        QCOMPARE(script.shown().size(), size_t(respuestas.size()));
        QCOMPARE(Estado(menu), antes);
        QVERIFY(sel.isVisible());
        // Without a year, Cuenta counts both registrations, 2020 and 2021.
        QCOMPARE(Cuenta(s.env, "RegDeclarante", Andina), 2LL);
        QCOMPARE(Filas_Declaracion(s.env, Andina, fila.toStdString()), 10LL);
        QCOMPARE(Directorios(s.env, Andina), 2LL);
    }

    // Without Posiciona, the only row is the one acted on. Stopping at Cancel pins the exact text,
    // title and style of both questions without deleting anything.
    void preguntasDeEliminacion()
    {
        Sesion s("DEMO", [](TestEnv &env) { Agrega_Registro(env, "DEMO", Andina, "2020"); });
        QVERIFY(s.iniciada());
        frmmenu menu;
        frmSeleccionar sel(menu);
        msgbox::Script script;
        script.answer(msgbox::Yes).answer(msgbox::Cancel);
        sel.Eliminar_Informante();
        QCOMPARE(script.shown().size(), size_t(2));
        const msgbox::Shown &primera = script.shown()[0];
        // The label padding and the space after the year are part of the expected text, so any
        // change to the message layout fails this comparison.
        QCOMPARE(primera.text, std::string("¿Está seguro que desea eliminar al informante seleccionado?\n"
                                           "        Nro. Documento : 20456789014\n"
                                           "        Denominación    : COMERCIAL ANDINA DEMO S.A.C.\n"
                                           "        Ejercicio             : 2020 "));
        QCOMPARE(primera.title, std::string("Eliminar informante"));
        // The style ORs together the icon, the button set and the default button. DefaultButton2
        // makes the second button the default.
        QCOMPARE(primera.style, int(msgbox::Critical | msgbox::YesNo | msgbox::DefaultButton2));
        const msgbox::Shown &segunda = script.shown()[1];
        QCOMPARE(segunda.text, std::string("Se eliminarán todos los registros del informante\n "));
        QCOMPARE(segunda.title, std::string("Eliminar informante"));
        QCOMPARE(segunda.style, int(msgbox::Exclamation | msgbox::OkCancel | msgbox::DefaultButton2));
    }

    // A confirmed deletion removes the year's rows from the ten tables; the directories go
    // only with the declarant's last registration, whoever made it.
    void eliminacion_data()
    {
        // An empty string means no extra registration. The isEmpty checks in the setup and the
        // assertions switch that case on.
        QTest::addColumn<QString>("otro_usuario");   // empty: none
        QTest::addColumn<QString>("otro_anio");      // empty: none
        QTest::addColumn<bool>("quedan_directorios");
        QTest::newRow("another year of the user") << "" << "2021" << true;
        QTest::newRow("same year of another user") << "ADMIN" << "" << true;
        QTest::newRow("last registration") << "" << "" << false;
    }
    void eliminacion()
    {
        QFETCH(QString, otro_usuario);
        QFETCH(QString, otro_anio);
        QFETCH(bool, quedan_directorios);
        Sesion s("DEMO", [&](TestEnv &env) {
            Agrega_Registro(env, "DEMO", Andina, "2020");
            Datos(env, Andina, "2020");
            Datos(env, Andina, "2019");   // a year nobody has registered any more
            Datos(env, Sur, "2020");      // another declarant's same year
            // The same declarant-year under another form number: not this declaration's rows.
            for (const char *t : Tablas_Declaracion)
                env.exec(std::string("INSERT INTO ") + t +
                             " (tip_doc_d, Doc_id_d, Periodo, Formulario) VALUES (6, ?, '2020', '8888')",
                         {Andina});
            if (!otro_anio.isEmpty()) {
                Agrega_Registro(env, "DEMO", Andina, otro_anio.toStdString());
                Datos(env, Andina, otro_anio.toStdString());
            }
            // The other user's registration is for the same declarant and year, so deleting DEMO's
            // must leave that registration and the directories in place.
            if (!otro_usuario.isEmpty()) Agrega_Registro(env, otro_usuario.toStdString(), Andina, "2020");
            Agrega_Directorios(env, Andina);
            Agrega_Directorios(env, Sur);
        });
        QVERIFY(s.iniciada());
        frmmenu menu;
        // Only when another year is registered can it be activated before deleting 2020; otherwise
        // 2020 is the only listed row.
        if (!otro_anio.isEmpty()) {
            // The active year is another one: the deletion still leaves no declarant.
            frmSeleccionar activa(menu);
            QVERIFY(Posiciona(activa, Andina, otro_anio.toStdString()));
            activa.Seleccionar_Informante();
            QCOMPARE(PS_DocId_Declarante, Andina);
        }
        frmSeleccionar sel(menu);
        sel.show();
        // The deletion targets 2020 even when 2021 is the active year.
        QVERIFY(Posiciona(sel, Andina, "2020"));
        msgbox::Script script;
        // Answering Yes to the question and OK to the warning confirms the deletion. Exactly two
        // messages show that no error followed.
        script.answer(msgbox::Yes).answer(msgbox::OK);
        sel.Eliminar_Informante();
        QCOMPARE(script.shown().size(), size_t(2));
        QCOMPARE(PS_DocId_Declarante, std::string());
        QCOMPARE(menu.BarradeEstadoKorvan1()->numdoc(), QString());
        QVERIFY(!menu.Boton(5)->isEnabled());

        // Only DEMO's 2020 registration must go. Another user's registration of the same year is
        // counted further down.
        QCOMPARE(s.env.scalar("SELECT count(*) FROM RegDeclarante WHERE Usuario = 'DEMO' AND Doc_id_d = ? "
                              "AND Periodo = '2020'",
                              {Andina})
                     .toInt(),
                 0LL);
        for (const char *t : Tablas_Declaracion) {
            const std::string sql = std::string("SELECT count(*) FROM ") + t +
                                    " WHERE Doc_id_d = ? AND Periodo = '2020' AND Formulario = ?";
            // For each table, the 9572 rows of 2020 are gone while the single form-8888 row added
            // in setup remains.
            QCOMPARE(s.env.scalar(sql, {Andina, "9572"}).toInt(), 0LL);
            QCOMPARE(s.env.scalar(sql, {Andina, "8888"}).toInt(), 1LL);
        }
        QCOMPARE(Filas_Declaracion(s.env, Andina, "2019"), 10LL);
        QCOMPARE(Filas_Declaracion(s.env, Sur, "2020"), 10LL);
        if (!otro_anio.isEmpty()) QCOMPARE(Filas_Declaracion(s.env, Andina, otro_anio.toStdString()), 10LL);
        if (!otro_usuario.isEmpty()) QCOMPARE(Cuenta(s.env, "RegDeclarante", Andina, "2020"), 1LL);
        // The directories go only in the last-registration case. A remaining year or another
        // user's registration keeps both entries, and Sur's entries always stay.
        QCOMPARE(Directorios(s.env, Andina), quedan_directorios ? 2LL : 0LL);
        QCOMPARE(Directorios(s.env, Sur), 2LL);
        // The list closes once it is empty.
        QCOMPARE(sel.isVisible(), !otro_anio.isEmpty());
    }

    // A trigger aborts every delete on Declarados, so the deletion fails after both confirmations.
    void eliminacionFallida()
    {
        Sesion s("DEMO", [](TestEnv &env) {
            Agrega_Registro(env, "DEMO", Andina, "2020");
            Datos(env, Andina, "2020");
            Agrega_Directorios(env, Andina);
            env.exec("CREATE TRIGGER falla BEFORE DELETE ON Declarados BEGIN SELECT RAISE(ABORT, 'bloqueado'); END");
        });
        QVERIFY(s.iniciada());
        frmmenu menu;
        {
            frmSeleccionar activa(menu);
            // Without Posiciona, activation acts on the only row, making 2020 active before the
            // deletion.
            activa.Seleccionar_Informante();
        }
        frmSeleccionar sel(menu);
        sel.show();
        msgbox::Script script;
        script.answer(msgbox::Yes).answer(msgbox::OK);
        sel.Eliminar_Informante();
        // Three messages appear: the two questions and the error report.
        QCOMPARE(script.shown().size(), size_t(3));
        QVERIFY(script.shown()[2].text.rfind("Error tecnico: ", 0) == 0);
        QVERIFY(!sel.isVisible());
        // No transaction is left open. The counts below show that the registration and declaration
        // rows deleted before the failure were restored as well.
        QCOMPARE(PDb_Base->transactionDepth(), 0);
        QCOMPARE(Cuenta(s.env, "RegDeclarante", Andina), 1LL);
        QCOMPARE(Filas_Declaracion(s.env, Andina, "2020"), 10LL);
        QCOMPARE(Directorios(s.env, Andina), 2LL);
        QCOMPARE(PS_DocId_Declarante, std::string());   // the clearing stays
    }

    // A registration of another form number can be activated; its deletion finds nothing to
    // delete and still leaves no declarant.
    void otroFormulario()
    {
        // This registration is under form 8888. The counts below show the deletion leaves the
        // registration, the Datos rows and the directories, yet the active declarant is still
        // cleared.
        Sesion s("DEMO", [](TestEnv &env) {
            Agrega_Registro(env, "DEMO", Andina, "2020", "8888");
            Datos(env, Andina, "2020");
            Agrega_Directorios(env, Andina);
        });
        QVERIFY(s.iniciada());
        frmmenu menu;
        {
            frmSeleccionar activa(menu);
            activa.Seleccionar_Informante();
            QCOMPARE(PS_DocId_Declarante, Andina);
        }
        frmSeleccionar sel(menu);
        sel.show();
        msgbox::Script script;
        script.answer(msgbox::Yes).answer(msgbox::OK);
        sel.Eliminar_Informante();
        QCOMPARE(script.shown().size(), size_t(2));
        QCOMPARE(PS_DocId_Declarante, std::string());
        QCOMPARE(menu.BarradeEstadoKorvan1()->numdoc(), QString());
        QCOMPARE(Cuenta(s.env, "RegDeclarante", Andina), 1LL);
        QCOMPARE(Filas_Declaracion(s.env, Andina, "2020"), 10LL);
        QCOMPARE(Directorios(s.env, Andina), 2LL);
        // The list stays open because its row was not deleted.
        QVERIFY(sel.isVisible());
    }

    // "&Nuevo" registers a year through its dialog and lists it; the active declarant stays.
    void nuevo()
    {
        // The clock's date is fixed before the session starts; cleanup releases it.
        vb::Reloj::fija({2024, 3, 1});
        Sesion s("DEMO", [](TestEnv &env) { Agrega_Registro(env, "DEMO", Andina, "2020"); });
        QVERIFY(s.iniciada());
        frmmenu menu;
        frmSeleccionar sel(menu);
        sel.Seleccionar_Informante();
        const QString antes = Estado(menu);
        // Cleared so the value captured inside the dialog can only have been set by
        // cmdNuevo_Click.
        PS_Modo_Edicion.clear();
        msgbox::Script script;
        std::string modo;
        // The callback runs on the frmEjercicio that the button opens. It acts as a user would:
        // picks Sur in cmbRuc, fires its click handler, types 2022 and adds.
        Cuando_Abra<frmEjercicio>([&](frmEjercicio *d) {
            modo = PS_Modo_Edicion;
            auto *lista = d->findChild<QComboBox *>("cmbRuc");
            lista->setCurrentIndex(lista->findText(QString::fromStdString(Sur)));
            d->cmbRuc_Click();
            d->findChild<QLineEdit *>("txtPeriodo")->setText("2022");
            d->cmdAdicionar_Click();
        });
        sel.cmdNuevo_Click();
        // The dialog sees edit mode "1" when it is opened from &Nuevo.
        QCOMPARE(modo, std::string("1"));
        // The list is reloaded and now shows DEMO's 2020 row plus the new Sur 2022 row.
        QCOMPARE(Grid(sel)->model()->rowCount(), 2);
        QVERIFY(Posiciona(sel, Sur, "2022"));
        // Adding a year does not activate it: the globals, status bar and menus all match the
        // snapshot.
        QCOMPARE(Estado(menu), antes);
    }

    void escapeCierra()
    {
        Sesion s;
        QVERIFY(s.iniciada());
        frmmenu menu;
        frmSeleccionar sel(menu);
        sel.show();
        // Escape on the grid reaches the dialog, which closes with the Rejected result.
        QTest::keyClick(Grid(sel), Qt::Key_Escape);
        QVERIFY(!sel.isVisible());
        QCOMPARE(sel.result(), int(QDialog::Rejected));
    }
};

// QTEST_MAIN supplies main and creates the application object the widgets need. It then runs each
// private slot in order, with cleanup after each one.
QTEST_MAIN(TstFrmSeleccionar)
#include "tst_frmseleccionar.moc"
