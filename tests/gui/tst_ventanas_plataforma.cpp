// The window layer's behaviour shared by every window: message boxes shown for real (Spanish
// buttons, centred over the window the user works in) and buttons pressed by their access key.
#include "MsgBox.h"
#include "QtMsgBox.h"
#include "Escala.h"
#include "VisorAyuda.h"

#include <QDialog>
#include <QPointer>
#include <QScreen>
#include <QFile>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpression>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <QtTest>

#include <functional>

namespace {

struct CajaVista {
    QStringList botones;
    QWidget *padre = nullptr;
    QString defecto;
    int ancho = 0;
    int anchoTexto = 0;   // the width of the box's text
    int finTexto = 0;     // where the box's text ends, from the box's left edge
    QFont fuenteTexto;
    Qt::WindowFlags banderas, nativas;   // the box's and its native window's, as the window manager sees them
    QSize minimo, maximo;
};

// Answers the next box shown for real: records it and presses the button captioned `pulsa`
// (without its access-key mark); an empty caption closes the box with Esc.
void Responde(CajaVista &vista, const QString &pulsa)
{
    QTimer::singleShot(0, [&vista, pulsa] {
        auto *caja = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!caja) return;
        vista.padre = caja->parentWidget();
        vista.ancho = caja->width();
        if (auto *texto = caja->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))) {
            vista.anchoTexto = texto->width();
            vista.finTexto = texto->geometry().right() + 1;
            vista.fuenteTexto = texto->font();
        }
        vista.banderas = caja->windowFlags();
        vista.nativas = caja->windowHandle()->flags();
        vista.minimo = caja->minimumSize();
        vista.maximo = caja->maximumSize();
        QAbstractButton *elegido = nullptr;
        for (QAbstractButton *b : caja->buttons()) {
            const QString texto = b->text().remove('&');
            vista.botones << texto;
            if (texto == pulsa) elegido = b;
        }
        if (caja->defaultButton()) vista.defecto = caja->defaultButton()->text().remove('&');
        if (elegido) elegido->click();
        else QTest::keyClick(caja, Qt::Key_Escape);
    });
}

// A help file with the contents and the sections 1002, 1007 and 2218, in `carpeta`, made the
// application's help file.
bool Fija_Ayuda_De_Prueba(const QTemporaryDir &carpeta)
{
    const QString archivo = carpeta.filePath("VektHelp.htm");
    QFile f(archivo);
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write("<html><body><a name=\"contenido\"></a><h1>Contenido</h1><a name=\"1002\"></a><h2>1002</h2>"
            "<a name=\"1007\"></a><h2>1007</h2><a name=\"2218\"></a><h2>2218</h2></body></html>");
    f.close();
    plataforma::Fija_Archivo_Ayuda(archivo.toStdString());
    return true;
}

} // namespace

class TstVentanasPlataforma : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { msgbox::installQtPresenter(); }

    void cleanup()
    {
        for (QWidget *w : QApplication::topLevelWidgets()) w->close();
    }

    // Every kind of box shows its buttons in Spanish, in order, and answers what was pressed
    // (Esc: Cancel, else No, else the only button).
    void spanishButtons_data()
    {
        QTest::addColumn<int>("estilo");
        QTest::addColumn<QStringList>("botones");
        QTest::addColumn<QString>("pulsa");
        QTest::addColumn<int>("respuesta");
        QTest::addColumn<QString>("defecto");
        QTest::newRow("aceptar") << int(msgbox::OkOnly) << QStringList{"Aceptar"} << "Aceptar" << int(msgbox::OK) << "Aceptar";
        QTest::newRow("aceptar, Esc") << int(msgbox::OkOnly) << QStringList{"Aceptar"} << "" << int(msgbox::OK) << "Aceptar";
        QTest::newRow("aceptar/cancelar") << int(msgbox::OkCancel | msgbox::DefaultButton2)
                                          << QStringList{"Aceptar", "Cancelar"} << "Aceptar" << int(msgbox::OK) << "Cancelar";
        QTest::newRow("sí/no") << int(msgbox::YesNo) << QStringList{"Sí", "No"} << "No" << int(msgbox::No) << "Sí";
        QTest::newRow("sí/no, Esc") << int(msgbox::YesNo) << QStringList{"Sí", "No"} << "" << int(msgbox::No) << "Sí";
        QTest::newRow("sí/no/cancelar, Esc") << int(msgbox::YesNoCancel | msgbox::DefaultButton3)
                                             << QStringList{"Sí", "No", "Cancelar"} << "" << int(msgbox::Cancel) << "Cancelar";
        QTest::newRow("anular/reintentar/omitir") << int(msgbox::AbortRetryIgnore)
                                                  << QStringList{"Anular", "Reintentar", "Omitir"} << "Omitir"
                                                  << int(msgbox::Ignore) << "Anular";
        QTest::newRow("reintentar/cancelar") << int(msgbox::RetryCancel) << QStringList{"Reintentar", "Cancelar"}
                                             << "Reintentar" << int(msgbox::Retry) << "Reintentar";
    }
    void spanishButtons()
    {
        QFETCH(int, estilo);
        QFETCH(QStringList, botones);
        QFETCH(QString, pulsa);
        QFETCH(int, respuesta);
        QFETCH(QString, defecto);
        CajaVista vista;
        Responde(vista, pulsa);
        QCOMPARE(msgbox::show("texto", estilo | msgbox::Question, "Consulta"), respuesta);
        QCOMPARE(vista.botones, botones);
        QCOMPARE(vista.defecto, defecto);
    }

    // A box is a fixed dialog: no minimise or maximise button, no size of its own; the close
    // button only where Esc answers the box, as the close button does the same.
    void boxIsAFixedDialog_data()
    {
        QTest::addColumn<int>("estilo");
        QTest::addColumn<bool>("cierre");
        QTest::newRow("aceptar") << int(msgbox::OkOnly | msgbox::Information) << true;
        QTest::newRow("sí/no") << int(msgbox::YesNo | msgbox::Question) << true;
        QTest::newRow("anular/reintentar/omitir, no Esc") << int(msgbox::AbortRetryIgnore | msgbox::Critical) << false;
    }
    void boxIsAFixedDialog()
    {
        QFETCH(int, estilo);
        QFETCH(bool, cierre);
        CajaVista vista;
        Responde(vista, cierre ? QString() : QString("Omitir"));   // Esc where it answers
        msgbox::show("texto", estilo, "Mensaje");
        for (const Qt::WindowFlags banderas : {vista.banderas, vista.nativas}) {
            QCOMPARE(banderas & Qt::WindowType_Mask, Qt::Dialog);
            QVERIFY(banderas.testFlag(Qt::CustomizeWindowHint));
            QVERIFY(banderas.testFlag(Qt::WindowTitleHint));
            QVERIFY(!banderas.testFlag(Qt::WindowMinimizeButtonHint));
            QVERIFY(!banderas.testFlag(Qt::WindowMaximizeButtonHint));
            QCOMPARE(banderas.testFlag(Qt::WindowCloseButtonHint), cierre);
        }
        QVERIFY(!vista.minimo.isEmpty());
        QCOMPARE(vista.maximo, vista.minimo);
    }

    // A dialog of the program's own is made fixed as it is shown, whatever flags it was made with:
    // only its title, the size it was shown at, and no close button.
    void dialogShownFixed()
    {
        QWidget principal;
        principal.show();
        QDialog dialogo(&principal, Qt::Window | Qt::WindowMinMaxButtonsHint);
        dialogo.resize(320, 200);
        dialogo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialogo));
        const Qt::WindowFlags esperadas = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        QCOMPARE(dialogo.windowFlags(), esperadas);
        QCOMPARE(dialogo.windowHandle()->flags(), esperadas);
        QCOMPARE(dialogo.minimumSize(), QSize(320, 200));
        QCOMPARE(dialogo.maximumSize(), QSize(320, 200));
        // A plain window keeps what it asked for.
        QCOMPARE(principal.windowFlags() & Qt::WindowType_Mask, Qt::Window);
        QVERIFY(principal.maximumSize() != principal.minimumSize());
    }

    // Ctrl+Home and Ctrl+End select the first and the last row also when the highlight is on that
    // row already, in another cell: the view read Ctrl as "toggle" and took the highlight away.
    // From another row they select as before.
    void ctrlHomeAndEndKeepTheirRowSelected_data()
    {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("desdeFila");
        QTest::addColumn<int>("desdeColumna");
        QTest::addColumn<int>("esperada");
        QTest::newRow("Ctrl+End on the last row") << int(Qt::Key_End) << 2 << 0 << 2;
        QTest::newRow("Ctrl+Home on the first row") << int(Qt::Key_Home) << 0 << 2 << 0;
        QTest::newRow("Ctrl+End from the middle") << int(Qt::Key_End) << 1 << 0 << 2;
        QTest::newRow("Ctrl+Home from the middle") << int(Qt::Key_Home) << 1 << 2 << 0;
    }
    void ctrlHomeAndEndKeepTheirRowSelected()
    {
        QFETCH(int, tecla);
        QFETCH(int, desdeFila);
        QFETCH(int, desdeColumna);
        QFETCH(int, esperada);
        QDialog dialogo;
        auto *grilla = new QTableView(&dialogo);
        auto *capa = new QVBoxLayout(&dialogo);
        capa->addWidget(grilla);
        QStandardItemModel modelo(3, 3);
        grilla->setModel(&modelo);
        grilla->setSelectionBehavior(QAbstractItemView::SelectRows);
        grilla->setSelectionMode(QAbstractItemView::SingleSelection);
        dialogo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialogo));
        grilla->setFocus();
        grilla->setCurrentIndex(modelo.index(desdeFila, desdeColumna));
        const auto fila = [&] {
            const QModelIndexList filas = grilla->selectionModel()->selectedRows();
            return filas.size() == 1 ? filas.front().row() : -1;
        };
        QCOMPARE(fila(), desdeFila);
        for (int vez = 0; vez < 2; ++vez) {
            QTest::keyClick(grilla, static_cast<Qt::Key>(tecla), Qt::ControlModifier);
            QCoreApplication::processEvents();
            QCOMPARE(grilla->currentIndex().row(), esperada);
            QCOMPARE(fila(), esperada);
        }
    }

    // Tab and Shift+Tab leave a grid for the next and the previous control; the arrow keys move
    // from cell to cell inside it.
    void tabLeavesTheGrid()
    {
        QDialog dialogo;
        auto *antes = new QLineEdit(&dialogo);
        auto *grilla = new QTableView(&dialogo);
        auto *despues = new QPushButton("Salir", &dialogo);
        auto *capa = new QVBoxLayout(&dialogo);
        for (QWidget *w : {static_cast<QWidget *>(antes), static_cast<QWidget *>(grilla), static_cast<QWidget *>(despues)})
            capa->addWidget(w);
        QStandardItemModel modelo(3, 3);
        grilla->setModel(&modelo);
        dialogo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialogo));
        grilla->setFocus(Qt::TabFocusReason);
        grilla->setCurrentIndex(modelo.index(0, 0));
        QTest::keyClick(grilla, Qt::Key_Right);
        QTest::keyClick(grilla, Qt::Key_Down);
        QCOMPARE(grilla->currentIndex(), modelo.index(1, 1));
        QCOMPARE(dialogo.focusWidget(), grilla);
        QTest::keyClick(grilla, Qt::Key_Tab);
        QCOMPARE(dialogo.focusWidget(), despues);
        QTest::keyClick(despues, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(dialogo.focusWidget(), grilla);
        QTest::keyClick(grilla, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(dialogo.focusWidget(), antes);
        QCOMPARE(grilla->currentIndex(), modelo.index(1, 1));   // leaving moved no cell
    }

    // A box is wide enough for its whole title in the title bar's bold font and the bar's icon and
    // buttons, however short its text: the window manager would elide the title otherwise.
    void boxWideEnoughForItsTitle_data()
    {
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("estilo");
        QTest::newRow("query screen, no rows") << "Consultas por documento de identidad"
                                               << "No existen datos para visualizar" << int(msgbox::Information);
        QTest::newRow("long title, one word") << "Atribución de ingreso/costo/gasto-operador de contrato de colab. empres."
                                              << "Error" << int(msgbox::Critical);
        QTest::newRow("short title, three buttons") << "Consulta" << "¿Desea guardar la información?"
                                                    << int(msgbox::YesNoCancel | msgbox::Question);
    }
    void boxWideEnoughForItsTitle()
    {
        QFETCH(QString, titulo);
        QFETCH(QString, texto);
        QFETCH(int, estilo);
        CajaVista vista;
        Responde(vista, "");
        msgbox::show(texto.toStdString(), estilo, titulo.toStdString());
        QFont negrita = QApplication::font("QMessageBox");
        negrita.setBold(true);
        QVERIFY2(vista.ancho >= QFontMetrics(negrita).horizontalAdvance(titulo) + msgbox::Holgura_Titulo,
                 qPrintable(QString("%1 px wide").arg(vista.ancho)));
    }

    // Each line the text breaks itself shows whole on one line, as long as it fits three quarters
    // of the screen; a longer line wraps and the box stays within the screen.
    void boxKeepsEachLineWhole_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::newRow("import's layout files") << "Las estructuras que deberán tener los archivos de origen para la "
                                                  "transferencia\nde datos (txt o dbf), se encuentran en los archivos "
                                                  "txt.lee y dbf.lee del directorio:\n/home/usuario/vekt/9572";
        QTest::newRow("carriage returns") << "¡Algunos registros han sido rechazados!\rVerifique Archivo Log: "
                                             "/home/usuario/vekt/RPT/Ingresos.log\r¿Desea Visualizar Reporte de errores?";
        QTest::newRow("one line wider than the screen") << QString(400, QChar('W'));
        // Wider than what the box leaves for its text on a 1280-pixel screen, narrower than three
        // quarters of it.
        QTest::newRow("a line a little narrower than three quarters of the screen")
            << "Sus archivos, 9572202501797298438.PRN y 9572202501797298438.TXT entre ellos, están en las carpetas"
               " RPT y TMP de la base de datos:\n/tmp/vekt/RPT";
        QTest::newRow("a line as wide as its words") << "Se generó la constancia de presentación de 10401234565 PEÑA"
                                                        " QUISPE ROSA ELENA, ejercicio 2025.\n/tmp/vekt/RPT";
    }
    void boxKeepsEachLineWhole()
    {
        QFETCH(QString, texto);
        CajaVista vista;
        Responde(vista, "");
        msgbox::show(texto.toStdString(), msgbox::Information | msgbox::OkOnly, "Mensaje");
        const int pantalla = QApplication::primaryScreen()->availableGeometry().width();
        const QFontMetrics medida(vista.fuenteTexto);
        for (const QString &linea : texto.split(QRegularExpression("\\r\\n|\\r|\\n"))) {
            const int necesita = medida.horizontalAdvance(linea);
            if (necesita <= pantalla * 3 / 4 && necesita <= vista.ancho - (vista.finTexto - vista.anchoTexto))
                QVERIFY2(vista.anchoTexto >= necesita,
                         qPrintable(QString("%1 px for a line of %2 px: %3").arg(vista.anchoTexto).arg(necesita).arg(linea)));
        }
        // The text ends inside the box: no line is cut at its edge.
        QVERIFY2(vista.finTexto <= vista.ancho, qPrintable(QString("text ends at %1 in a box %2 wide").arg(vista.finTexto).arg(vista.ancho)));
        QVERIFY(vista.ancho <= pantalla);
    }

    // Two boxes one after the other, from a modal dialog and from a plain window: both are
    // children of the window the user works in, so the desktop centres them over it.
    void secondBoxHasTheWorkingWindowAsParent_data()
    {
        QTest::addColumn<bool>("modal");
        QTest::newRow("modal dialog") << true;
        QTest::newRow("main window") << false;
    }
    void secondBoxHasTheWorkingWindowAsParent()
    {
        QFETCH(bool, modal);
        QWidget principal;
        principal.resize(600, 400);
        principal.show();
        principal.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&principal));
        QDialog dialogo(&principal);
        CajaVista primera, segunda;
        auto dosCajas = [&] {
            Responde(primera, "Aceptar");
            msgbox::show("primera", msgbox::OkOnly, "Mensaje");
            Responde(segunda, "Aceptar");
            msgbox::show("segunda", msgbox::OkOnly, "Mensaje");
        };
        QWidget *esperado = &principal;
        if (modal) {
            esperado = &dialogo;
            QTimer::singleShot(0, [&] {
                dosCajas();
                dialogo.accept();
            });
            dialogo.exec();
        } else {
            dosCajas();
        }
        QCOMPARE(primera.padre, esperado);
        QCOMPARE(segunda.padre, esperado);
    }

    // Alt + the access key moves the focus to the button before its click: the box left behind
    // has run its leaving check, and a check that keeps the focus cancels the click.
    void accessKeyTakesTheFocusBeforeTheClick_data()
    {
        QTest::addColumn<bool>("retiene");
        QTest::newRow("check passes") << false;
        QTest::newRow("check keeps the focus") << true;
    }
    void accessKeyTakesTheFocusBeforeTheClick()
    {
        QFETCH(bool, retiene);
        QDialog ventana;
        auto *caja = new QLineEdit(&ventana);
        auto *boton = new QPushButton("&Aceptar", &ventana);
        auto *capa = new QVBoxLayout(&ventana);
        capa->addWidget(caja);
        capa->addWidget(boton);
        QStringList orden;
        struct Salida : QObject {
            std::function<void()> f;
            bool eventFilter(QObject *, QEvent *e) override
            {
                if (e->type() == QEvent::FocusOut) f();
                return false;
            }
        } salida;
        salida.f = [&] {
            orden << "sale:" + caja->text();
            if (retiene) caja->setFocus();
        };
        caja->installEventFilter(&salida);
        QObject::connect(boton, &QPushButton::clicked, [&] {
            orden << "clic";
            caja->clear();
        });
        ventana.show();
        ventana.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&ventana));
        caja->setFocus();
        caja->setText("150");
        QTest::keyClick(&ventana, Qt::Key_A, Qt::AltModifier);
        QApplication::processEvents();
        if (retiene) {
            QCOMPARE(orden, QStringList{"sale:150"});
            QCOMPARE(QApplication::focusWidget(), caja);
        } else {
            QCOMPARE(orden, (QStringList{"sale:150", "clic"}));
            QCOMPARE(QApplication::focusWidget(), boton);
        }
    }

    // Where two buttons of a window share an access key, each Alt+key moves the focus to the next
    // of them and presses none; a hidden or disabled one is skipped; a key of one button still
    // presses it, after the box left behind has run its leaving check.
    void sharedAccessKeyMovesTheFocusInTurn_data()
    {
        QTest::addColumn<QString>("tercero");   // the third button's state: "shown", "hidden", "disabled"
        QTest::newRow("two buttons share it") << "absent";
        QTest::newRow("three buttons share it") << "shown";
        QTest::newRow("a hidden third") << "hidden";
        QTest::newRow("a disabled third") << "disabled";
    }
    void sharedAccessKeyMovesTheFocusInTurn()
    {
        QFETCH(QString, tercero);
        QDialog ventana;
        auto *caja = new QLineEdit(&ventana);
        auto *seleccionar = new QPushButton("S&eleccionar", &ventana);
        auto *eliminar = new QPushButton("&Eliminar", &ventana);
        auto *editar = new QPushButton("&Editar", &ventana);
        auto *salir = new QPushButton("&Salir", &ventana);
        auto *capa = new QVBoxLayout(&ventana);
        for (QWidget *w : std::initializer_list<QWidget *>{caja, seleccionar, eliminar, editar, salir}) capa->addWidget(w);
        editar->setVisible(tercero == "shown" || tercero == "disabled");
        editar->setEnabled(tercero != "disabled");
        if (tercero == "absent") editar->setText("E&ditar");
        QStringList orden;
        for (QPushButton *b : {seleccionar, eliminar, editar, salir})
            QObject::connect(b, &QPushButton::clicked, [&orden, b] { orden << "clic " + b->text(); });
        struct Salida : QObject {
            QStringList *orden;
            bool eventFilter(QObject *, QEvent *e) override
            {
                if (e->type() == QEvent::FocusOut) *orden << "sale";
                return false;
            }
        } salida;
        salida.orden = &orden;
        caja->installEventFilter(&salida);
        ventana.show();
        ventana.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&ventana));
        caja->setFocus();

        QList<QWidget *> esperados{seleccionar, eliminar};
        if (tercero == "shown") esperados << editar;
        for (int vuelta = 0; vuelta < 2 * esperados.size(); ++vuelta) {
            QTest::keyClick(&ventana, Qt::Key_E, Qt::AltModifier);
            QApplication::processEvents();
            QCOMPARE(QApplication::focusWidget(), esperados[vuelta % esperados.size()]);
        }
        QCOMPARE(orden, QStringList{"sale"});

        caja->setFocus();
        QTest::keyClick(&ventana, Qt::Key_S, Qt::AltModifier);
        QApplication::processEvents();
        QCOMPARE(orden, (QStringList{"sale", "sale", "clic &Salir"}));
        QCOMPARE(QApplication::focusWidget(), salir);
    }

    // F1 opens the help window at the topic of the control that has the focus: its own, else
    // its window's, else the contents; beside a modal dialog the help window belongs to it, so
    // that it can be used while the dialog waits.
    void f1OpensTheTopicOfTheFocusedWindow_data()
    {
        QTest::addColumn<int>("temaVentana");
        QTest::addColumn<int>("temaControl");
        QTest::addColumn<int>("esperado");
        QTest::newRow("window's topic") << 1002 << 0 << 1002;
        QTest::newRow("control's own topic") << 1007 << 2218 << 2218;
        QTest::newRow("no topic: the contents") << 0 << 0 << 0;
    }
    void f1OpensTheTopicOfTheFocusedWindow()
    {
        QFETCH(int, temaVentana);
        QFETCH(int, temaControl);
        QFETCH(int, esperado);
        QTemporaryDir carpeta;
        QVERIFY(Fija_Ayuda_De_Prueba(carpeta));

        QDialog dialogo;
        dialogo.setProperty(plataforma::Propiedad_Tema_Ayuda, temaVentana);
        auto *caja = new QLineEdit(&dialogo);
        caja->setProperty(plataforma::Propiedad_Tema_Ayuda, temaControl);
        new QVBoxLayout(&dialogo);
        dialogo.layout()->addWidget(caja);
        QWidget *ayuda = nullptr;
        int tema = -1;
        QTimer::singleShot(0, [&] {
            caja->setFocus();
            QTest::keyClick(caja, Qt::Key_F1);
            ayuda = plataforma::Ventana_Ayuda();
            tema = plataforma::Tema_Mostrado();
            if (ayuda) QCOMPARE(ayuda->parentWidget(), &dialogo);
            dialogo.accept();
        });
        dialogo.exec();
        QVERIFY(ayuda);
        QCOMPARE(tema, esperado);
        plataforma::Fija_Archivo_Ayuda({});
    }

    // F1 in a dialog while the help window of the window under it is open shows the dialog's
    // topic in a help window of the dialog at once, and that window stays.
    void f1InAnotherWindowShowsItsTopicAtOnce()
    {
        QTemporaryDir carpeta;
        QVERIFY(Fija_Ayuda_De_Prueba(carpeta));

        QDialog lista;
        lista.setProperty(plataforma::Propiedad_Tema_Ayuda, 1002);
        auto *grilla = new QLineEdit(&lista);
        lista.show();
        lista.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&lista));
        grilla->setFocus();
        QTest::keyClick(grilla, Qt::Key_F1);
        QPointer<QWidget> primera = plataforma::Ventana_Ayuda();
        QVERIFY(primera);
        QCOMPARE(plataforma::Tema_Mostrado(), 1002);

        QDialog editor(&lista);
        editor.setProperty(plataforma::Propiedad_Tema_Ayuda, 1007);
        auto *caja = new QLineEdit(&editor);
        QPointer<QWidget> segunda;
        int tema = -1;
        bool visible = false;
        QTimer::singleShot(0, [&] {
            caja->setFocus();
            QTest::keyClick(caja, Qt::Key_F1);
            // Whatever the first window left to be deleted later is gone now.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            segunda = plataforma::Ventana_Ayuda();
            tema = plataforma::Tema_Mostrado();
            visible = segunda && segunda->isVisible();
            editor.accept();
        });
        editor.exec();
        QVERIFY(segunda);
        QVERIFY(visible);
        QCOMPARE(segunda->parentWidget(), &editor);
        QCOMPARE(tema, 1007);
        QVERIFY(!primera);
        plataforma::Fija_Archivo_Ayuda({});
    }

    // F1 with the help file missing shows one box: F1 pressed again in it, or held down so that
    // it repeats, puts no second box over it, so one Esc closes it. A program without a help file
    // shows nothing on F1.
    void f1ShowsOneBoxForAMissingHelpFile_data()
    {
        QTest::addColumn<QString>("archivo");
        QTest::addColumn<bool>("repetida");
        QTest::addColumn<int>("cajas");
        QTest::newRow("F1 again in the box") << "/nonexistent/VektHelp.htm" << false << 1;
        QTest::newRow("F1 held down") << "/nonexistent/VektHelp.htm" << true << 1;
        QTest::newRow("no help file") << "" << false << 0;
    }
    void f1ShowsOneBoxForAMissingHelpFile()
    {
        QFETCH(QString, archivo);
        QFETCH(bool, repetida);
        QFETCH(int, cajas);
        plataforma::Fija_Archivo_Ayuda(archivo.toStdString());
        QDialog dialogo;
        auto *caja = new QLineEdit(&dialogo);
        new QVBoxLayout(&dialogo);
        dialogo.layout()->addWidget(caja);
        int mostradas = 0;
        QString texto;
        bool quedaAbierta = true;
        auto f1 = [repetida](QWidget *w) {
            QKeyEvent pulsada(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier, QString(), repetida);
            QApplication::sendEvent(w, &pulsada);
        };
        QTimer::singleShot(0, [&] {
            QTimer::singleShot(0, [&] {
                auto *primera = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                if (!primera) return;
                mostradas = 1;
                texto = primera->text();
                // A box put over this one is counted and closed, so the test goes on.
                QTimer::singleShot(0, [&, primera] {
                    auto *otra = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                    if (otra && otra != primera) {
                        ++mostradas;
                        otra->reject();
                    }
                });
                // Held down, the key repeats where the focus was when the box came (the window
                // manager may not have given the box the focus yet).
                f1(repetida ? caja : primera->focusWidget() ? primera->focusWidget() : primera);
                QTest::keyClick(primera, Qt::Key_Escape);
            });
            caja->setFocus();
            QTest::keyClick(caja, Qt::Key_F1);
            quedaAbierta = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()) != nullptr;
            dialogo.accept();
        });
        dialogo.exec();
        plataforma::Fija_Archivo_Ayuda({});
        QCOMPARE(mostradas, cajas);
        QVERIFY(!quedaAbierta);
        if (cajas) QCOMPARE(texto, "No se encontró el archivo de ayuda:\n" + archivo);
        QVERIFY(!plataforma::Ventana_Ayuda());
    }

    // The help window opens over the window it helps with and whole inside the screen's free
    // area, also for a window near the screen's edge.
    void helpWindowOpensWholeOnTheScreen_data()
    {
        QTest::addColumn<QPoint>("lugar");
        QTest::newRow("bottom right corner") << QPoint(1, 1);
        QTest::newRow("top left corner") << QPoint(-1, -1);
    }
    void helpWindowOpensWholeOnTheScreen()
    {
        QFETCH(QPoint, lugar);
        QTemporaryDir carpeta;
        QVERIFY(Fija_Ayuda_De_Prueba(carpeta));

        QWidget ventana;
        ventana.resize(200, 150);
        const QRect zona = QGuiApplication::primaryScreen()->availableGeometry();
        ventana.move(lugar.x() > 0 ? zona.right() - 200 : zona.left(), lugar.y() > 0 ? zona.bottom() - 150 : zona.top());
        ventana.show();
        ventana.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&ventana));
        QWidget *ayuda = plataforma::Muestra_Tema_Ayuda(plataforma::Tema_Contenido);
        QVERIFY(ayuda);
        QVERIFY(QTest::qWaitForWindowExposed(ayuda));
        QVERIFY2(zona.contains(ayuda->frameGeometry()),
                 qPrintable(QString("%1,%2 %3x%4").arg(ayuda->x()).arg(ayuda->y()).arg(ayuda->width()).arg(ayuda->height())));
        QVERIFY(ayuda->frameGeometry().intersects(ventana.frameGeometry()));
        plataforma::Fija_Archivo_Ayuda({});
    }

    // A modal window that closes hands the focus back to the window it worked over, even when the
    // window manager has meanwhile activated another program's window ("Brennix" here): after a
    // box that stays over its dialog, the dialog; after a box and its dialog closed one right
    // after the other, or a dialog alone, the window the dialog was opened from.
    void closingModalWindowsHandTheFocusBack_data()
    {
        QTest::addColumn<bool>("caja");
        QTest::addColumn<bool>("cierraDialogo");
        QTest::newRow("box, then its dialog closes") << true << true;
        QTest::newRow("box over a dialog that stays") << true << false;
        QTest::newRow("dialog alone") << false << true;
    }
    void closingModalWindowsHandTheFocusBack()
    {
        QFETCH(bool, caja);
        QFETCH(bool, cierraDialogo);
        QWidget ventana;
        ventana.setWindowTitle("Vekt");
        QWidget anfitrion;
        anfitrion.setWindowTitle("Brennix");
        anfitrion.show();
        ventana.show();
        ventana.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&ventana));

        QDialog dialogo(&ventana);
        QWidget *activaTrasCaja = nullptr;
        CajaVista vista;
        QTimer::singleShot(0, [&] {
            if (caja) {
                Responde(vista, "Aceptar");
                msgbox::show("La información fue grabada satisfactoriamente", msgbox::Information | msgbox::OkOnly,
                             "Mensaje");
            }
            if (!cierraDialogo) {
                // The window manager's pick comes after the box is gone; the comparison after
                // exec() says whether it came.
                anfitrion.activateWindow();
                static_cast<void>(QTest::qWaitFor([&] { return QApplication::activeWindow() == &dialogo; }));
                activaTrasCaja = QApplication::activeWindow();
            }
            dialogo.accept();
        });
        dialogo.exec();
        anfitrion.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &ventana);
        if (!cierraDialogo) QCOMPARE(activaTrasCaja, &dialogo);
        if (caja) QCOMPARE(vista.padre, &dialogo);
    }

    // A grid whose columns fit keeps its stretched column, so that the columns fill the grid to its
    // right edge, also when it is exactly as wide as they need; a pixel narrower, the stretched
    // column takes the width of its text and keeps it, for the grid to scroll sideways to it.
    void stretchedColumnKeptWhileColumnsFit_data()
    {
        QTest::addColumn<int>("holgura");   // the grid's width past what its columns need
        QTest::addColumn<bool>("estirada");
        QTest::newRow("room to spare") << 150 << true;
        QTest::newRow("just the room needed") << 0 << true;
        QTest::newRow("a pixel short") << -1 << false;
    }
    void stretchedColumnKeptWhileColumnsFit()
    {
        QFETCH(int, holgura);
        QFETCH(bool, estirada);
        QStandardItemModel modelo(3, 3);
        for (int f = 0; f < 3; ++f)
            for (int c = 0; c < 3; ++c) modelo.setItem(f, c, new QStandardItem(QString("celda %1").arg(f)));
        const QString importe = QStringLiteral("999,999,999,999,999");
        modelo.setItem(1, 2, new QStandardItem(importe));
        QTableView grilla;
        grilla.setModel(&modelo);
        grilla.setColumnWidth(0, 90);
        grilla.setColumnWidth(1, 140);
        grilla.horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
        grilla.resize(700, 200);
        grilla.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grilla));
        grilla.resize(grilla.width() + plataforma::Falta_Para_Columnas(&grilla) + holgura, 200);
        QCOMPARE(plataforma::Falta_Para_Columnas(&grilla), -holgura);

        plataforma::Fija_Columnas_Estiradas(&grilla);
        QCoreApplication::processEvents();
        QHeaderView *cabecera = grilla.horizontalHeader();
        QCOMPARE(cabecera->sectionResizeMode(2) == QHeaderView::Stretch, estirada);
        QVERIFY(grilla.columnWidth(2) >= grilla.fontMetrics().horizontalAdvance(importe));
        if (estirada) QCOMPARE(cabecera->length(), grilla.viewport()->width());
        // Columns made narrower by the user's window stay as the text needs.
        const int ancho = grilla.columnWidth(2);
        grilla.resize(grilla.width() - 60, 200);
        QCoreApplication::processEvents();
        if (!estirada) QCOMPARE(grilla.columnWidth(2), ancho);
    }

    // A grid's columns fit the rows first shown without measuring every row read, and widen
    // to a longer text once the grid scrolls to it.
    void columnsWidenAsTheGridScrolls()
    {
        QStandardItemModel modelo(400, 1);
        for (int i = 0; i < modelo.rowCount(); ++i) modelo.setItem(i, 0, new QStandardItem(QString("fila %1").arg(i)));
        const QString larga = QString("una razón social mucho más larga que las demás filas").repeated(2);
        modelo.setItem(350, 0, new QStandardItem(larga));
        QTableView grilla;
        grilla.setModel(&modelo);
        grilla.resize(300, 200);
        grilla.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grilla));
        plataforma::Ajusta_Columnas(&grilla);
        const int necesita = grilla.fontMetrics().horizontalAdvance(larga);
        QVERIFY(grilla.columnWidth(0) < necesita);
        grilla.scrollTo(modelo.index(350, 0));
        QTRY_VERIFY(grilla.columnWidth(0) >= necesita);
    }
};

QTEST_MAIN(TstVentanasPlataforma)
#include "tst_ventanas_plataforma.moc"
