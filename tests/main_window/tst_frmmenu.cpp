// The main window on a started program: menus and toolbar, register warnings, help, About,
// and the unload with its version stamp and closing review.
#include "Ayuda.h"
#include "BarradeEstadoKorvan.h"
#include "Globals.h"
#include "Inicio.h"
#include "LimiteTamano.h"
#include "Sesion.h"
#include "Ventanas.h"
#include "frmAcercade.h"
#include "frmSeleccionar.h"
#include "frmmenu.h"
#include "VisorAyuda.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QtTest>

#include <optional>

namespace {
// The same declarant the dialog tests use, which the default fixtures give DEMO.
const std::string Andina = "20456789014";

// These eleven items are disabled until a declarant-year is activated, and enabled after, as
// menusYBarra checks.
const char *const Items_Datos[11] = {"mnuCompraOtrasAdqBienesServicios", "mnuVentasBienesPrestacionesServContratos",
                                     "mnuArrendamientoLocalesComerciales", "mnuOperacionesSeguros",
                                     "mnuOperacionesTarjeta", "mnuContNoIndep", "mnuTransferenciaDatos",
                                     "mnuPorTipoOperacion", "mnuPorDocumentoIdentidad", "mnuPorNombreRazSocial",
                                     "mnuReporteConsolidado"};

// Items are found by object name; the result is null when no action has that name.
QAction *Item(frmmenu &m, const char *nombre) { return m.findChild<QAction *>(nombre); }

// Records which work windows the main window opened, and the flags they would read.
struct Aperturas {
    // The names of the windows the menu asked for, in the order asked.
    QStringList abiertas;
    // The two consolidated-report flags as they stood at each opening, one entry per name in
    // abiertas.
    QList<bool> consolidado_menu, consolidado_salida;
    // Each of the twelve windows is registered with a lambda that records instead of building the
    // window. So triggering an item returns at once and nothing is shown.
    Aperturas()
    {
        const std::pair<Ventana, const char *> ventanas[] = {
            {Ventana::frmBrowse1, "frmBrowse1"},
            {Ventana::frmBrowse2, "frmBrowse2"},
            {Ventana::frmBrowArr, "frmBrowArr"},
            {Ventana::frmBrowse4, "frmBrowse4"},
            {Ventana::frmBrowse5, "frmBrowse5"},
            {Ventana::frmRenta, "frmRenta"},
            {Ventana::frmBwIng, "frmBwIng"},
            {Ventana::frmConsultasDocumIdentidad, "frmConsultasDocumIdentidad"},
            {Ventana::frmConsultaNombreRazSocial, "frmConsultaNombreRazSocial"},
            {Ventana::frmConsultaTipoOperacion, "frmConsultaTipoOperacion"},
            {Ventana::FrmConsolidado, "FrmConsolidado"},
            {Ventana::frmTransferencia, "frmTransferencia"},
        };
        for (const auto &[v, nombre] : ventanas)
            Registra_Ventana(v, [this, n = QString(nombre)](QWidget *padre) {
                // QVERIFY in the lambda returns from the lambda only, but QTest still records the
                // failure for the running test.
                QVERIFY(qobject_cast<frmmenu *>(padre));
                abiertas << n;
                consolidado_menu << PB_Consolidado_Menu;
                consolidado_salida << PB_Consolidado_Salida;
            });
    }
    // Every registration, from value 0 through frmTransferencia, is reset to an empty function.
    // The recording lambdas capture this and must not run after the object is gone.
    ~Aperturas()
    {
        for (int v = 0; v <= int(Ventana::frmTransferencia); ++v) Registra_Ventana(static_cast<Ventana>(v), {});
    }
};

// Opens URLs instead of the desktop.
} // namespace

class TstFrmMenu : public QObject {
    Q_OBJECT

private slots:
    void cleanup()
    {
        // Windows a test left open are closed so they do not take the focus in the next test.
        for (QWidget *w : QApplication::topLevelWidgets()) w->close();
    }

    void ventana()
    {
        Sesion s;
        QVERIFY(s.iniciada());
        frmmenu menu;
        // instancia() returns the main window just built, which the other windows reach it by.
        QCOMPARE(frmmenu::instancia(), &menu);
        QCOMPARE(menu.windowTitle(), QString("Operaciones con Terceros - v 3.3"));
        QVERIFY(!(menu.windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(menu.windowFlags() & Qt::WindowMaximizeButtonHint));
        // Before any activation, the status bar shows form 9572, style 0, and a single space in
        // each declarant field.
        BarradeEstadoKorvan *barra = menu.BarradeEstadoKorvan1();
        QCOMPARE(barra->formulario(), QString("9572"));
        QCOMPARE(barra->estilo(), 0);
        QCOMPARE(barra->periodo_ejercicio(), QString(" "));
        QCOMPARE(barra->razonsocial(), QString(" "));
        QCOMPARE(barra->numdoc(), QString(" "));

        QStringList menus;
        for (QAction *a : menu.menuBar()->actions()) menus << a->text();
        QCOMPARE(menus, QStringList({"Datos del &Ejercicio", "&Registro", "&Procesos", "&Consultas y Reportes", "&Ayuda"}));
        QCOMPARE(Item(menu, "mnuOperacionesTarjeta")->text(),
                 QString("Operaciones con tarjetas de débito/crédito  (sólo administradoras de tarjetas)"));
        QVERIFY(Item(menu, "mnuGuion1")->isSeparator());
        QVERIFY(Item(menu, "mnuguion")->isSeparator());
        QVERIFY(Item(menu, "mnuGuion2")->isSeparator());
        QCOMPARE(menu.findChild<QMenu *>("mnuTransferenciaDatos1")->title(), QString("Transferencia desde archivos"));

        // Toolbar buttons 1 to 8 in order. An empty tooltip marks a separator (buttons 3, 4, 6 and
        // 7), and every other button must carry an icon.
        const QStringList tooltips = {"Seleccionar Informante y ejercicio a informar", "Salir", "", "",
                                      "Transferencia desde archivos", "", "", "Ayuda"};
        for (int i = 1; i <= 8; ++i) {
            QAction *b = menu.Boton(i);
            QCOMPARE(b->toolTip(), tooltips[i - 1]);
            QCOMPARE(b->isSeparator(), tooltips[i - 1].isEmpty());
            if (!b->isSeparator()) QVERIFY(!b->icon().isNull());
        }
        QCOMPARE(menu.findChild<QToolBar *>("Toolbar1")->actions().size(), 8);
    }

    // Before an activation only the selection, exit, help and About work; after one every data
    // item does, and the rentas item is there for 1998 alone.
    void menusYBarra_data()
    {
        QTest::addColumn<QString>("anio");   // empty: no activation
        QTest::addColumn<bool>("datos");
        QTest::addColumn<bool>("rentas_visible");
        QTest::addColumn<bool>("rentas_habilitado");
        // Hidden at start: Qt reports a hidden action as disabled, so it cannot be triggered.
        QTest::newRow("at start") << "" << false << false << false;
        // Only a 1998 activation shows and enables the rentas item. A 2021 activation hides it
        // like the start does.
        QTest::newRow("1998") << "1998" << true << true << true;
        QTest::newRow("2021") << "2021" << true << false << false;
    }
    void menusYBarra()
    {
        QFETCH(QString, anio);
        QFETCH(bool, datos);
        QFETCH(bool, rentas_visible);
        QFETCH(bool, rentas_habilitado);
        Sesion s("DEMO", [&](TestEnv &env) {
            Agrega_Registro(env, "DEMO", Andina, "1998");
            Agrega_Registro(env, "DEMO", Andina, "2021");
        });
        QVERIFY(s.iniciada());
        frmmenu menu;
        // Activa goes through the selection window as a user would.
        if (!anio.isEmpty()) Activa(menu, Andina, anio.toStdString());
        // QVERIFY2 prints the item's name when its state differs.
        for (const char *item : Items_Datos) QVERIFY2(Item(menu, item)->isEnabled() == datos, item);
        // Import button 5 follows the data items, while buttons 1, 2 and 8 work in every state.
        QCOMPARE(menu.Boton(5)->isEnabled(), datos);
        QVERIFY(menu.Boton(8)->isEnabled());
        QVERIFY(menu.Boton(1)->isEnabled());
        QVERIFY(menu.Boton(2)->isEnabled());
        for (const char *item : {"mnuSeleccionarDeclarante", "mnuSalir", "mnuContenido", "mnuAcercade"})
            QVERIFY2(Item(menu, item)->isEnabled(), item);
        QCOMPARE(Item(menu, "mnuContIndep")->isVisible(), rentas_visible);
        QCOMPARE(Item(menu, "mnuContIndep")->isEnabled(), rentas_habilitado);
    }

    // The five registers of special declarants warn while their table holds no row of the
    // active declarant-year; Cancel opens nothing.
    void avisoRegistroVacio_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("tabla");   // empty: a register that never warns
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<QString>("aviso");
        // The cost and income registers have no table in the data and open at once.
        QTest::newRow("cost/expense") << "mnuCompraOtrasAdqBienesServicios" << "" << "frmBrowse1" << "";
        QTest::newRow("income") << "mnuVentasBienesPrestacionesServContratos" << "" << "frmBrowse2" << "";
        QTest::newRow("leases") << "mnuArrendamientoLocalesComerciales" << "Arrendatarios" << "frmBrowArr"
                                << "Esta   opción  será   utilizada  por  el  Declarante\n"
                                   "que  arrienda (alquila) locales  que son destinados\n"
                                   "a realizar actividades empresariales o profesionales.";
        QTest::newRow("insurance") << "mnuOperacionesSeguros" << "Seguros" << "frmBrowse4"
                                   << "Esta  opción  será  utilizada,  únicamente\n"
                                      "por las EMPRESAS ASEGURADORAS, \n"
                                      "para registrar el pago de indemnizaciones\n"
                                      "a sus beneficiarios, durante el ejercicio a\n"
                                      "informar.";
        QTest::newRow("card sales") << "mnuOperacionesTarjeta" << "Tarjetas" << "frmBrowse5"
                                    << "Esta opción será utilizada,  únicamente\n"
                                       "por las ADMINISTRADORAS de tarjetas\n"
                                       "de crédito y/o débito, para registrar la\n"
                                       "información de las operaciones realizadas\n"
                                       "por los establecimientos afiliados.";
        // The table names stand as the schema has them.
        QTest::newRow("rentas") << "mnuContIndep" << "t782arta" << "frmRenta"
                                << "Esta opción  será utilizada  únicamente por los\n"
                                   "CONTRATOS DE COLABORACION EMPRESARIAL\n"
                                   "sin personería jurídica, para registrar la atribución\n"
                                   "de  rentas del ejercicio a los participantes.";
        QTest::newRow("contracts") << "mnuContNoIndep" << "t783cing" << "frmBwIng"
                                   << "Esta opción será utilizada únicamente por los operadores\n"
                                      "de CONTRATOS DE COLABORACION EMPRESARIAL,\n"
                                      "para registrar la atribución de ingresos/costo y/o gastos\n"
                                      "durante el ejercicio a los participantes.";
    }
    void avisoRegistroVacio()
    {
        QFETCH(QString, item);
        QFETCH(QString, tabla);
        QFETCH(QString, ventana);
        QFETCH(QString, aviso);
        Sesion s("DEMO", [&](TestEnv &env) {
            Agrega_Registro(env, "DEMO", Andina, "1998");
            // Rows of another year or another declarant do not count.
            if (!tabla.isEmpty()) {
                Agrega_Fila(env, tabla.toStdString(), Andina, "1999");
                // These rows must not stop the warning: one is Andina's for 1999, the other is
                // another RUC's for 1998.
                Agrega_Fila(env, tabla.toStdString(), "20601112222", "1998");
            }
        });
        QVERIFY(s.iniciada());
        frmmenu menu;
        Activa(menu, Andina, "1998");
        // The recorder is installed after the activation, so abiertas holds only the item's
        // openings.
        Aperturas aperturas;
        QAction *accion = Item(menu, item.toUtf8().constData());
        // Registers with a table warn once while that table holds no row of the active
        // declarant-year.
        const size_t avisos = tabla.isEmpty() ? 0 : 1;
        {
            msgbox::Script script;
            // Cancel on the warning keeps the window from opening.
            script.answer(msgbox::Cancel);
            accion->trigger();
            QCOMPARE(script.shown().size(), avisos);
            if (avisos) {
                QCOMPARE(QString::fromStdString(script.shown()[0].text), aviso);
                QCOMPARE(script.shown()[0].title, std::string("Advertencia"));
                // The second button, Cancel, is the default, so Enter on the warning opens
                // nothing.
                QCOMPARE(script.shown()[0].style, int(msgbox::Exclamation | msgbox::OkCancel | msgbox::DefaultButton2));
                QVERIFY(aperturas.abiertas.isEmpty());
            } else {
                QCOMPARE(aperturas.abiertas, QStringList{ventana});
            }
        }
        if (tabla.isEmpty()) return;
        {
            msgbox::Script script;
            // OK lets the window open after the same one warning.
            script.answer(msgbox::OK);
            accion->trigger();
            QCOMPARE(script.shown().size(), size_t(1));
            QCOMPARE(aperturas.abiertas, QStringList{ventana});
        }
        // Once the register has a row of the year it opens without a word.
        Agrega_Fila(s.env, tabla.toStdString(), Andina, "1998");
        {
            msgbox::Script script;
            accion->trigger();
            QVERIFY(script.shown().empty());
            // The second opening adds a second entry, with no warning before it.
            QCOMPARE(aperturas.abiertas, QStringList({ventana, ventana}));
        }
    }

    void consultas_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<bool>("consolidado_menu");
        QTest::newRow("by type") << "mnuPorTipoOperacion" << "frmConsultaTipoOperacion" << false;
        QTest::newRow("by document") << "mnuPorDocumentoIdentidad" << "frmConsultasDocumIdentidad" << false;
        QTest::newRow("by name") << "mnuPorNombreRazSocial" << "frmConsultaNombreRazSocial" << false;
        QTest::newRow("consolidated") << "mnuReporteConsolidado" << "FrmConsolidado" << true;
        QTest::newRow("import") << "mnuTransferenciaDatos" << "frmTransferencia" << false;
    }
    void consultas()
    {
        QFETCH(QString, item);
        QFETCH(QString, ventana);
        QFETCH(bool, consolidado_menu);
        Sesion s("DEMO", [](TestEnv &env) { Agrega_Registro(env, "DEMO", Andina, "2021"); });
        QVERIFY(s.iniciada());
        frmmenu menu;
        Activa(menu, Andina, "2021");
        Aperturas aperturas;
        // The flag is set to the opposite of the expected value beforehand, so the recorded value
        // shows the item itself set it.
        PB_Consolidado_Menu = !consolidado_menu;
        msgbox::Script script;
        Item(menu, item.toUtf8().constData())->trigger();
        QVERIFY(script.shown().empty());
        QCOMPARE(aperturas.abiertas, QStringList{ventana});
        // The import item has no expected flag value, so its recorded flag is not checked.
        if (item != "mnuTransferenciaDatos") QCOMPARE(aperturas.consolidado_menu[0], consolidado_menu);
    }

    // The import button asks for a declarant first; with one it opens the import.
    void botonTransferencia()
    {
        Sesion s("DEMO", [](TestEnv &env) { Agrega_Registro(env, "DEMO", Andina, "2021"); });
        QVERIFY(s.iniciada());
        frmmenu menu;
        Aperturas aperturas;
        {
            msgbox::Script script;
            // The handler is called directly with the button's index, so its own check for a
            // declarant runs before any activation.
            menu.Toolbar1_ButtonClick(5);
            QCOMPARE(script.shown().size(), size_t(1));
            QCOMPARE(script.shown()[0].text, std::string("Seleccione informante y ejercicio"));
            QCOMPARE(script.shown()[0].title, std::string("Error"));
            QVERIFY(aperturas.abiertas.isEmpty());
        }
        Activa(menu, Andina, "2021");
        msgbox::Script script;
        // After the activation, button 5 opens the import without any box.
        menu.Boton(5)->trigger();
        QVERIFY(script.shown().empty());
        QCOMPARE(aperturas.abiertas, QStringList{"frmTransferencia"});
    }

    // The selection's caption follows the user's declarants among the counted document types.
    void seleccion_data()
    {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("one declarant") << "UNO" << "Seleccione ejercicio a informar";
        QTest::newRow("several") << "DEMO" << "Seleccione informante y ejercicio";
    }
    void seleccion()
    {
        QFETCH(QString, usuario);
        QFETCH(QString, titulo);
        Sesion s(usuario.toStdString(), [](TestEnv &env) {
            Agrega_Contribuyente(env, "UNO", "20100200304", "UNICA S.A.");
            // Document type 5 is not counted, so UNO has one counted declarant.
            Agrega_Contribuyente(env, "UNO", "X1", "NO CUENTA", 5);   // a type that is not counted
        });
        QVERIFY(s.iniciada());
        frmmenu menu;
        // The mode is cleared so that a "1" read while the dialog is open can only come from the
        // opening.
        PS_Modo_Edicion.clear();
        bool abierta = false;
        // The zero-time timer fires once exec has started the dialog's event loop. Cancelling
        // there ends exec, so trigger returns.
        Cuando_Abra<frmSeleccionar>([&](frmSeleccionar *d) {
            abierta = PS_Modo_Edicion == "1";
            d->cmdCancelar_Click();
        });
        menu.Boton(1)->trigger();
        QVERIFY(abierta);
        // The caption depends on the count: one declarant, or several.
        QCOMPARE(Item(menu, "mnuSeleccionarDeclarante")->text(), titulo);
    }

    void muestraMenu()
    {
        Sesion s;
        QVERIFY(s.iniciada());
        Resultado_Inicio inicio;
        inicio.continuar = true;
        inicio.titulo_seleccion = "Seleccione ejercicio a informar";
        // Muestra_Menu builds and shows the window from the start result and returns it. The
        // QPointer becomes null when the window deletes itself.
        QPointer<frmmenu> menu = Muestra_Menu(inicio);
        QVERIFY(menu->isVisible());
        QCOMPARE(Item(*menu, "mnuSeleccionarDeclarante")->text(), QString("Seleccione ejercicio a informar"));
        menu->close();
        QTRY_VERIFY(menu.isNull());   // it deletes itself
        // Closing the window also closes the program's database connection.
        QVERIFY(!PDb_Base);
    }

    // "Contenido de la Ayuda" and toolbar button 8 open the help window at the contents of the
    // help file the host installed; without the file, a message instead.
    void ayuda_data()
    {
        QTest::addColumn<bool>("existe");
        QTest::newRow("help file present") << true;
        QTest::newRow("help file missing") << false;
    }
    void ayuda()
    {
        QFETCH(bool, existe);
        Sesion s;
        QVERIFY(s.iniciada());
        const QString archivo = QString::fromStdString(Archivo_Ayuda());
        // The help file lives in the environment's folder, under 9572.
        QCOMPARE(archivo, QString::fromStdString(s.env.path() + "9572/VektHelp.htm"));
        if (!existe) QVERIFY(QFile::remove(archivo));
        frmmenu menu;
        msgbox::Script script;
        // Both commands run in turn. With the file, each opens the help window at topic 0, and the
        // window is closed before the next command. Without it, each shows a box, two in all.
        for (QAction *orden : {menu.Boton(8), Item(menu, "mnuContenido")}) {
            orden->trigger();
            if (existe) {
                QVERIFY(script.shown().empty());
                QVERIFY(plataforma::Ventana_Ayuda());
                QCOMPARE(plataforma::Tema_Mostrado(), 0);
                plataforma::Ventana_Ayuda()->close();
            }
        }
        if (!existe) {
            QVERIFY(!plataforma::Ventana_Ayuda());
            QCOMPARE(script.shown().size(), size_t(2));
            // The missing file's full path ends the message.
            QCOMPARE(script.shown()[0].text, "No se encontró el archivo de ayuda:\n" + archivo.toStdString());
        }
    }

    void ayudaDelFondo()
    {
        Sesion s;
        QVERIFY(s.iniciada());
        frmmenu menu;
        // With no focused child the main window's context is 0.
        QCOMPARE(menu.HelpContextID(), 0);
        menu.show();
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        menu.findChild<QWidget *>("Picture1")->setFocus();
        // Focusing Picture1 gives the window context 1017. QTRY waits because the focus change
        // arrives through events.
        QTRY_COMPARE(menu.HelpContextID(), 1017);
        // F1 opens the help window at the main window's section.
        QTest::keyClick(&menu, Qt::Key_F1);
        QVERIFY(plataforma::Ventana_Ayuda());
        // F1 opens help at whatever context the window reports.
        QCOMPARE(plataforma::Tema_Mostrado(), 1017);
        plataforma::Ventana_Ayuda()->close();
    }

    void acercaDe()
    {
        Sesion s;
        QVERIFY(s.iniciada());
        frmmenu menu;
        QString titulo, version;
        bool defecto = false;
        // The About dialog is read while it is modal. Return then presses its default button and
        // ends it, so no modal widget is left.
        Cuando_Abra<frmAcercade>([&](frmAcercade *d) {
            titulo = d->windowTitle();
            version = d->findChild<QLineEdit *>("txtVersion")->text();
            defecto = d->findChild<QPushButton *>("cmdAceptar")->isDefault();
            QVERIFY(!d->findChild<QLineEdit *>("txtVersion")->isEnabled());
            QTest::keyClick(d, Qt::Key_Return);
        });
        Item(menu, "mnuAcercade")->trigger();
        QCOMPARE(titulo, QString("Acerca de Brennix "));
        // The version text must match the "3.3" of the window title and the header stamp.
        QCOMPARE(version, QString("Versión 3.3"));
        QVERIFY(defecto);
        QVERIFY(!QApplication::activeModalWidget());
    }

    // Leaving stamps "3.3" into the RUC headers of form 9572 that lack it, each with a new
    // check number, and leaves every other header as it was.
    void sello()
    {
        Sesion s("DEMO", [](TestEnv &env) {
            const char *sql = "INSERT INTO CAB (Doc_id_d, tip_doc_d, Periodo, Formulario, nrocheque, estado, cNumero) "
                              "VALUES (?, ?, ?, ?, ?, 0, '999999')";
            // db::Value() binds NULL. Headers 1 to 3 hold NULL, "3.2" and "" as nrocheque, and all
            // three are stamped.
            env.exec(sql, {"20000000001", 6, "2020", "9572", db::Value()});
            env.exec(sql, {"20000000002", 6, "2020", "9572", "3.2"});
            env.exec(sql, {"20000000003", 6, "2020", "9572", ""});
            // These three are left alone: one already holds "3.3", one has document type 1, and
            // one has form 9999.
            env.exec(sql, {"20000000004", 6, "2020", "9572", "3.3"});
            env.exec(sql, {"40000005", 1, "2020", "9572", db::Value()});
            env.exec(sql, {"20000000006", 6, "2020", "9999", db::Value()});
        });
        QVERIFY(s.iniciada());
        {
            frmmenu menu;
            menu.show();
            msgbox::Script script;
            // Closing runs the unload, which stamps without showing a box and closes the database.
            menu.close();
            QVERIFY(script.shown().empty());
            QVERIFY(!PDb_Base);
        }
        auto cab = [&](const std::string &doc) { return Fila_Completa(s.env, "SELECT * FROM CAB WHERE Doc_id_d = ?", {doc}); };
        for (const char *doc : {"20000000001", "20000000002", "20000000003"}) {
            const auto fila = cab(doc);
            QCOMPARE(fila[4].toString(), std::string("3.3"));
            // Each stamped header gets a check number valid for its new values.
            QVERIFY2(Sello_Correcto(fila, 5), doc);
        }
        // The unchanged '999999' shows these rows were not rewritten.
        for (const char *doc : {"20000000004", "40000005", "20000000006"}) QCOMPARE(cab(doc)[6].toString(), std::string("999999"));
        QVERIFY(cab("40000005")[4].isNull());
        QVERIFY(cab("20000000006")[4].isNull());
    }

    // The stamp is one transaction: when one header cannot be written none is, and the exit
    // goes on without a word.
    void selloFallido()
    {
        Sesion s("DEMO", [](TestEnv &env) {
            const char *sql = "INSERT INTO CAB (Doc_id_d, tip_doc_d, Periodo, Formulario, nrocheque, estado, cNumero) "
                              "VALUES (?, 6, '2020', '9572', NULL, 0, '999999')";
            env.exec(sql, {"20000000001"});
            env.exec(sql, {"20000000002"});
            // WHEN limits the abort to the second header, so the first one's update succeeds until
            // the transaction fails.
            env.exec("CREATE TRIGGER falla BEFORE UPDATE ON CAB WHEN NEW.Doc_id_d = '20000000002' "
                     "BEGIN SELECT RAISE(ABORT, 'bloqueado'); END");
        });
        QVERIFY(s.iniciada());
        {
            frmmenu menu;
            msgbox::Script script;
            menu.close();
            QVERIFY(script.shown().empty());
            QVERIFY(!PDb_Base);
        }
        // Both headers are still NULL, so the first one's update was undone with the failed one.
        QCOMPARE(s.env.scalar("SELECT count(*) FROM CAB WHERE nrocheque IS NULL").toInt(), 2LL);
    }

    // Leaving on a disk almost full (here the file size the system allows, a few kilobytes over the
    // database's): the rows stored during the run (an import, say) fit in the log, but its copy into
    // the file cannot grow the file. The end says so in one box: the changes are stored, where they
    // wait, that that file must be kept and copied with the database, and that the next program
    // completes the copy; and the next program finds every row. With room, the end leaves no log
    // and says nothing.
    void finQueNoCopiaElRegistro_data()
    {
        QTest::addColumn<bool>("casiLleno");
        QTest::newRow("room") << false;
        QTest::newRow("almost full") << true;
    }
    void finQueNoCopiaElRegistro()
    {
        QFETCH(bool, casiLleno);
        Sesion s("DEMO", [](TestEnv &env) {
            // A file large enough for the log of the rows below to fit under the limit.
            auto d = env.open();
            d->executeScript("CREATE TABLE relleno (b BLOB); INSERT INTO relleno VALUES (zeroblob(400000));");
            // Closing before start-up leaves the file at its full size with no log left over.
            d->closeCleanly();
        });
        QVERIFY(s.iniciada());
        const std::string archivo = PDb_Base->path();
        // SQLite names the write-ahead log after the database with "-wal" added.
        const QString registro = QString::fromStdString(archivo + "-wal");
        msgbox::Script script;
        {
            // The limit lives only inside this block. It covers the run and the close, and is
            // lifted before the checks that reopen the database.
            std::optional<LimiteTamano> limite;
            if (casiLleno) {
                // The limit is the database file's current size plus 16384 bytes.
                limite.emplace(QFileInfo(QString::fromStdString(archivo)).size() + 16 * 1024);
                QVERIFY(limite->activo());
            }
            frmmenu menu;
            menu.show();
            // The recursive CTE counts i from 1 to 1000, so 1000 Ventas rows are inserted. printf
            // pads each document number to 11 digits; i = 7 gives "00000000007".
            PDb_Base->execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000)"
                              " INSERT INTO Ventas (tip_doc_d, Doc_id_d, Periodo, num_doc_ident, razon_social)"
                              " SELECT 6, ?, '2021', printf('%011d', i), printf('EMPRESA %06d DE SERVICIOS', i) FROM n",
                              {Andina});
            menu.close();
            // The close still ends the connection, whether or not the log could be copied.
            QVERIFY(!PDb_Base);
        }
        if (casiLleno) {
            QCOMPARE(script.shown().size(), size_t(1));
            QCOMPARE(script.shown()[0].text,
                     "Vekt terminó y sus cambios están guardados.\nEl disco está lleno: no se pudo escribir en la base "
                     "de datos '" + archivo + "'.\nLos cambios esperan en el archivo '" + archivo +
                         "-wal' hasta que se copien en la base de datos: no borre ese archivo, y si copia la base de "
                         "datos, copie también ese archivo con ella.\nEl próximo programa que abra la base de datos "
                         "completará la copia. Libere espacio en el disco antes de abrirla.");
            QCOMPARE(script.shown()[0].title, std::string("Advertencia"));
            QCOMPARE(script.shown()[0].icon(), int(msgbox::Exclamation));
            // With the copy refused, the log stays beside the database, as the box says.
            QVERIFY(QFile::exists(registro));
        } else {
            QVERIFY(script.shown().empty());
            QVERIFY(!QFile::exists(registro));
        }
        // Opening through s.env reads the log, so all 1000 rows are found and the file passes
        // SQLite's integrity check.
        QCOMPARE(Cuenta(s.env, "Ventas", Andina, "2021"), 1000LL);
        QCOMPARE(s.env.scalar("PRAGMA integrity_check").toString(), std::string("ok"));
        QVERIFY(!QFile::exists(registro));   // the next program has copied the log
    }

    // The closing review runs only while a declarant is shown in the status bar; leaving also
    // brings the active header's status up to date.
    void revisionAlSalir_data()
    {
        QTest::addColumn<QString>("antes");   // what happens before leaving
        QTest::addColumn<bool>("revision");
        QTest::newRow("never activated") << "" << false;
        QTest::newRow("activated") << "activar" << true;
        // Deleting even a different year's registration clears the status bar's declarant, so no
        // review runs on exit.
        QTest::newRow("activated, then deleted") << "eliminar" << false;
    }
    void revisionAlSalir()
    {
        QFETCH(QString, antes);
        QFETCH(bool, revision);
        Sesion s("DEMO", [](TestEnv &env) {
            Agrega_Registro(env, "DEMO", Andina, "2021");
            Agrega_Registro(env, "DEMO", Andina, "2022");
            // The 2021 header starts with estado 9 and check '000000'. Only the exit after an
            // activation changes it.
            env.exec("INSERT INTO CAB (Doc_id_d, tip_doc_d, Periodo, Formulario, nrocheque, estado, cNumero) "
                     "VALUES (?, 6, '2021', '9572', '3.3', 9, '000000')",
                     {Andina});
            Agrega_Fila(env, "Ventas", Andina, "2021");
        });
        QVERIFY(s.iniciada());
        // The recorder outlives the menu, so it still catches the FrmConsolidado that the exit
        // opens.
        Aperturas aperturas;
        {
            frmmenu menu;
            if (!antes.isEmpty()) Activa(menu, Andina, "2021");
            if (antes == "eliminar") {
                frmSeleccionar sel(menu);
                msgbox::Script script;
                // The two answers are taken in order: Yes confirms the deletion, and OK
                // acknowledges its result.
                script.answer(msgbox::Yes).answer(msgbox::OK);
                // Posiciona fails when the registration is not in the selection's grid.
                QVERIFY(Posiciona(sel, Andina, "2022"));   // not the active year
                sel.Eliminar_Informante();
            }
            QVERIFY(PO_Utilitario);   // released by "Salir"
            msgbox::Script script;
            Item(menu, "mnuSalir")->trigger();
            QVERIFY(!PO_Utilitario);
            // The exit shows no box in any of the three cases.
            QVERIFY(script.shown().empty());
            QVERIFY(!menu.isVisible());
        }
        QCOMPARE(aperturas.abiertas, revision ? QStringList{"FrmConsolidado"} : QStringList{});
        // The review opens with the exit flag set. Without a review the flag is left false.
        if (revision) QCOMPARE(aperturas.consolidado_salida[0], true);
        else QVERIFY(!PB_Consolidado_Salida);
        const auto cab = Fila_Completa(s.env, "SELECT * FROM CAB WHERE Doc_id_d = ? AND Periodo = '2021'", {Andina});
        QVERIFY(!cab.empty());
        // With an activation, exit sets the header's estado to 0 and stamps a new check number.
        // Otherwise it stays 9.
        QCOMPARE(cab[5].toInt(), antes == "activar" ? 0LL : 9LL);
        if (antes == "activar") QVERIFY(Sello_Correcto(cab, 5));
    }

    void captura()
    {
        Sesion s("DEMO", [](TestEnv &env) { Agrega_Registro(env, "DEMO", Andina, "2021"); });
        QVERIFY(s.iniciada());
        frmmenu menu;
        Activa(menu, Andina, "2021");
        menu.show();
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        // The picture is written under the test folder given by CARPETA_PRUEBA, and save must
        // report success.
        const QString archivo = QStringLiteral(CARPETA_PRUEBA) + "/frmmenu.png";
        QVERIFY(menu.grab().save(archivo));
        QVERIFY(QFile::exists(archivo));
    }
};

QTEST_MAIN(TstFrmMenu)
#include "tst_frmmenu.moc"
