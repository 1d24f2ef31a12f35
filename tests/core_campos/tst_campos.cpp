// Entry-field routines over real widgets found by name.
#include "Campos.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// Converts the UTF-8 std::string the routines return, so accented results compare as characters.
QString q(const std::string &s) { return QString::fromStdString(s); }

const QStringList Cajas{"txtNumDocIdentidad", "txtImporteTotal",   "txtApellidoPaterno", "txtApellidoMaterno",
                        "txt1erNombre",       "txt2doNombre",      "txtRazonSocial",     "txtTransacciones",
                        "txtImporteEgresos",  "txtNombreVia"};

// An entry dialog with every box of the template (names nested in frames, as the dialogs
// have them), the lease code label, and a record of the order in which boxes change.
class Dialogo : public QWidget {
public:
    // Boxes whose names contain Apellido or Nombre go inside the fraPersonaNatural group,
    // txtNombreVia among them; the rest sit on the dialog itself. Every box starts as X so that
    // emptying it emits textChanged, which appends its name to cambios.
    explicit Dialogo(const QStringList &cajas = Cajas)
    {
        auto *natural = new QGroupBox(this);
        natural->setObjectName("fraPersonaNatural");
        auto *capa = new QVBoxLayout(natural);
        for (const QString &nombre : cajas) {
            const bool enMarco = nombre.contains("Apellido") || nombre.contains("Nombre");
            auto *caja = new QLineEdit("X", enMarco ? static_cast<QWidget *>(natural) : this);
            if (enMarco) capa->addWidget(caja);
            caja->setObjectName(nombre);
            connect(caja, &QLineEdit::textChanged, this, [this, nombre] { cambios << nombre; });
        }
        // The label starts with a code so the lease case can show it emptied; a QLabel emits no
        // textChanged, so it never enters cambios.
        auto *codigo = new QLabel("000123", this);
        codigo->setObjectName("lblCodInm");
    }
    QString texto(const QString &nombre) const
    {
        if (auto *e = findChild<QLineEdit *>(nombre)) return e->text();
        return findChild<QLabel *>(nombre)->text();
    }
    QStringList cambios;
};

} // namespace

class TstCampos : public QObject {
    Q_OBJECT

private slots:
    // Closes any top-level window still open after a test so the next one starts without it.
    void cleanup()
    {
        for (QWidget *w : QApplication::topLevelWidgets()) w->close();
    }

    // Rows by dialog class: any other class, G and x empty the document, the amount and the five
    // names in that order; T adds txtTransacciones and IE adds txtImporteEgresos at the end; A
    // skips the amount and empties lblCodInm. txtNombreVia is never emptied.
    void limpiaControles_data()
    {
        QTest::addColumn<QString>("clase");
        QTest::addColumn<QStringList>("vaciadas");   // in the order they are emptied
        const QStringList documento{"txtNumDocIdentidad"};
        const QStringList nombres{"txtApellidoPaterno", "txtApellidoMaterno", "txt1erNombre", "txt2doNombre", "txtRazonSocial"};
        const QStringList comun = documento + QStringList{"txtImporteTotal"} + nombres;
        QTest::newRow("every other dialog") << "" << comun;
        QTest::newRow("G") << "G" << comun;
        QTest::newRow("x") << "x" << comun;
        QTest::newRow("card sales") << "T" << comun + QStringList{"txtTransacciones"};
        QTest::newRow("participant with income and cost") << "IE" << comun + QStringList{"txtImporteEgresos"};
        QTest::newRow("lease: no amount, its code") << "A" << documento + nombres + QStringList{"lblCodInm"};
    }
    void limpiaControles()
    {
        QFETCH(QString, clase);
        QFETCH(QStringList, vaciadas);
        Dialogo d;
        Limpia_Controles(&d, clase.toStdString());
        QStringList cajasVaciadas = vaciadas;
        // Only line edits record changes, so the label is left out of the expected order.
        cajasVaciadas.removeAll("lblCodInm");
        QCOMPARE(d.cambios, cajasVaciadas);   // each change raised, in this order
        for (const QString &nombre : Cajas + QStringList{"lblCodInm"})
            QCOMPARE(d.texto(nombre).isEmpty(), vaciadas.contains(nombre));
    }

    void limpiaControlesPassesOverMissingControls()
    {
        // Class T asks for txtImporteTotal and txtTransacciones, which this dialog lacks;
        // Limpia_Controles passes over them and still empties the two boxes present.
        Dialogo d({"txtNumDocIdentidad", "txtRazonSocial"});   // like the lease dialog: no amount box
        Limpia_Controles(&d, "T");
        QCOMPARE(d.cambios, (QStringList{"txtNumDocIdentidad", "txtRazonSocial"}));
    }

    void quitaComas_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("resultado");
        // When the text holds a comma, commas go and everything before the last one is
        // upper-cased, accented letters included, so a,b,c becomes ABc. Digits are unaffected, so
        // grouped amounts just lose their commas.
        QTest::newRow("thousands") << "1,234,567" << "1234567";
        QTest::newRow("with decimals") << "12,345.50" << "12345.50";
        QTest::newRow("capitals before the last comma") << "a,b,c" << "ABc";
        QTest::newRow("accented letters") << "ñandú,ají" << "ÑANDÚají";
        QTest::newRow("no comma: unchanged") << "sin comas" << "sin comas";
        QTest::newRow("only commas") << ",,," << "";
        QTest::newRow("empty") << "" << "";
    }
    void quitaComas()
    {
        QFETCH(QString, texto);
        std::string argumento = texto.toStdString();
        const QString resultado = q(Quita_Comas(argumento));
        QTEST(resultado, "resultado");
        QTEST(q(argumento), "resultado");   // the argument receives it too
    }

    void normalizaCodigo_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("codigo");
        // Text that reads as a number becomes its whole value without leading zeros, blanks,
        // grouping or a sign on zero: 06 gives 6, 1,000 gives 1000, -0 gives 0. Anything else is
        // only trimmed, and a lone dash stays.
        QTest::newRow("leading zero") << "06" << "6";
        QTest::newRow("already plain") << "6" << "6";
        QTest::newRow("blanks") << " 07 " << "7";
        QTest::newRow("zero") << "00" << "0";
        QTest::newRow("negative zero") << "-0" << "0";
        QTest::newRow("grouped thousands") << "1,000" << "1000";
        QTest::newRow("no document") << "-" << "-";
        QTest::newRow("not numeric: trimmed") << "  AB  " << "AB";
        QTest::newRow("digits and a letter") << "6A" << "6A";
        QTest::newRow("empty") << "" << "";
    }
    void normalizaCodigo()
    {
        QFETCH(QString, texto);
        QTEST(q(Normaliza_Codigo(texto.toStdString())), "codigo");
    }

    void soloNumeros_data()
    {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<bool>("aceptada");
        // Digits, the minus sign, Backspace (8) and Enter (13) pass; each row is named after its
        // key.
        for (char c : std::string("0159-")) QTest::addRow("'%c'", c) << int(c) << true;
        QTest::newRow("Backspace") << 8 << true;
        QTest::newRow("Enter") << 13 << true;
        // Plus, point, comma, letters, blank, Tab, Escape and 0xD1 are refused.
        for (char c : std::string("+.,a ")) QTest::addRow("'%c'", c) << int(c) << false;
        QTest::newRow("Tab") << 9 << false;
        QTest::newRow("Escape") << 27 << false;
        QTest::newRow("Ñ") << 0xD1 << false;
    }
    void soloNumeros()
    {
        QFETCH(int, tecla);
        QFETCH(bool, aceptada);
        // Solo_Numeros takes the key code by reference and sets it to 0 when it refuses the key,
        // as the next check expects.
        std::int16_t KeyAscii = static_cast<std::int16_t>(tecla);
        QCOMPARE(Solo_Numeros(KeyAscii), aceptada);
        QCOMPARE(int(KeyAscii), aceptada ? tecla : 0);
    }

    void enviaTab_data()
    {
        QTest::addColumn<QString>("tecla");
        QTest::addColumn<bool>("mueve");
        QTest::newRow("TAB") << "TAB" << true;
        QTest::newRow("lower case") << "tab" << false;
        QTest::newRow("other key") << "ENTER" << false;
        QTest::newRow("empty") << "" << false;
    }
    void enviaTab()
    {
        QFETCH(QString, tecla);
        QFETCH(bool, mueve);
        QWidget ventana;
        auto *capa = new QVBoxLayout(&ventana);
        auto *primera = new QLineEdit(&ventana);
        auto *segunda = new QLineEdit(&ventana);
        capa->addWidget(primera);
        capa->addWidget(segunda);
        // Focus moves only in an active window, so the test waits for activation before placing
        // the focus.
        ventana.show();
        ventana.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&ventana));
        primera->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), primera);

        Envia_Tab(tecla.toStdString());
        QCOMPARE(QApplication::focusWidget(), primera);   // sent without waiting: moves after the handler
        if (mueve) {
            QTRY_COMPARE(QApplication::focusWidget(), segunda);
        } else {
            // One pass over pending events would deliver any key Envia_Tab had posted; the focus
            // staying put shows nothing was sent.
            QCoreApplication::processEvents();
            QCOMPARE(QApplication::focusWidget(), primera);
        }
    }

    void ubicaVentana()
    {
        QWidget ventana;
        // Starting maximised lets the test show that Ubica_Ventana leaves that state.
        ventana.showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));
        if (ventana.logicalDpiX() != 96 || ventana.logicalDpiY() != 96) QSKIP("the figures below are for 96 dots an inch");

        // Results are compared with frameGeometry, so the figures give the outer size including
        // the frame.
        Ubica_Ventana(&ventana, 0, 0, 7320, 9555);   // the main window's place
        QVERIFY(!(ventana.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)));
        QTRY_COMPARE(ventana.frameGeometry(), QRect(0, 0, 637, 488));   // 15 twips a pixel

        // Left 1440 and top 720 give 96 and 48; height 1440 gives 96 and width 2880 gives 192, so
        // the third argument is the height and the fourth the width, as 7320 → 488 high and 9555 →
        // 637 wide above.
        Ubica_Ventana(&ventana, 1440, 720, 1440, 2880);
        QTRY_COMPARE(ventana.frameGeometry(), QRect(96, 48, 192, 96));
    }

    void ubicaVentanaRestoresAMinimisedWindow()
    {
        QWidget ventana;
        ventana.showMinimized();
        Ubica_Ventana(&ventana, 150, 150, 3000, 3000);
        QVERIFY(!(ventana.windowState() & Qt::WindowMinimized));
    }

    void anchoCaracterIsAnAverageLetter()
    {
        QWidget form;
        const int ancho = Ancho_Caracter(&form);
        QVERIFY(ancho > 0);
        // Between the narrowest and the widest letter.
        const QFontMetrics m(QFontDatabase::systemFont(QFontDatabase::GeneralFont), &form);
        // One pixel of slack is allowed under the width of i.
        QVERIFY(ancho >= m.horizontalAdvance('i') - 1);
        QVERIFY(ancho <= m.horizontalAdvance('W'));
    }

    // The drop-down list is the longest item less two characters wide, never narrower than
    // the combo itself.
    void ajustaCombo_data()
    {
        QTest::addColumn<QStringList>("elementos");
        QTest::addColumn<int>("caracteres");
        QTest::newRow("longest item") << QStringList{"AVENIDA", "CONJUNTO HABITACIONAL DEL NORTE", "JIRON"} << 31;
        QTest::newRow("two characters") << QStringList{"ab"} << 2;
        // With no items the requested width is character width × (0 − 2), below zero, and the
        // list's minimum width is expected at 0.
        QTest::newRow("empty list: negative width") << QStringList() << 0;
    }
    void ajustaCombo()
    {
        QFETCH(QStringList, elementos);
        QFETCH(int, caracteres);
        QWidget form;
        auto *combo = new QComboBox(&form);
        combo->addItems(elementos);
        combo->setFixedWidth(40);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));

        Ajusta_Combo(&form, combo);
        // Two characters less than the longest item: 31 letters ask for 29 character widths, for
        // example 203 pixels at 7 a character.
        const int pedido = Ancho_Caracter(&form) * (caracteres - 2);
        QCOMPARE(combo->view()->minimumWidth(), std::max(0, pedido));
        if (elementos.isEmpty()) return;   // an empty combo opens no list
        combo->showPopup();
        // The list opens in its own top-level container, so its width is read from the view's
        // window, not the view.
        QWidget *lista = combo->view()->window();
        QTRY_VERIFY(lista->isVisible());
        QVERIFY(lista->width() >= std::max(pedido, combo->width()));
        combo->hidePopup();
    }

    void anchoComboSetsTheWidthInCharacters()
    {
        QWidget form;
        auto *combo = new QComboBox(&form);
        combo->addItems({"CONJUNTO HABITACIONAL DEL NORTE Y DEL SUR"});
        combo->setFixedWidth(40);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));

        Ajusta_Combo(&form, combo);
        Ancho_Combo(&form, combo, 25);   // after Ajusta_Combo, as the lease dialog does: the later width holds
        // 25 less the same two characters gives 23 widths, under the 39 the long item alone would
        // ask for.
        const int pedido = Ancho_Caracter(&form) * 23;
        QCOMPARE(combo->view()->minimumWidth(), pedido);
        combo->showPopup();
        QTRY_VERIFY(combo->view()->window()->isVisible());
        QVERIFY(combo->view()->window()->width() >= pedido);
        combo->hidePopup();
    }
};

// QTEST_MAIN makes a full application object, which the widget, focus and pop-up tests need.
QTEST_MAIN(TstCampos)
#include "tst_campos.moc"
