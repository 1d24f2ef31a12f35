// The page-range dialog: its texts, the key filter, the five checks in order, the range handed
// to the viewer, and the flag that holds only while the dialog is open.
#include "Globals.h"
#include "Informe.h"
#include "ModReporte.h"
#include "MsgBox.h"
#include "frmImpxPag.h"
#include "frmPreview.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

// Tests the page-range dialog against a 12-page report written into a temporary folder. Before
// each test, init builds a fresh dialog prepared for 12 pages of "Prueba.txt" and shows it;
// cleanup destroys it. The helper preliminar fills both boxes and presses "&Preliminar". A
// zero-delay timer then catches the modal viewer that press opens, records its page count and each
// page's first text in a Vista, and rejects it so the press returns. The globals PS_Ruta_Rpt,
// PB_Rango_Paginas and PI_Pagina_Desde/Hasta are the state the dialog shares with these checks.
struct Vista {
    int imagenes = -1;   // -1: no viewer opened
    // Trimmed first text of each viewer page, or an empty string for a page with no entries.
    QStringList primeras;
};

} // namespace

// The temporary folder lives as long as the test object, so the report written in initTestCase
// serves every test.
class TstFrmImpxPag : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // Recreated by init and destroyed by cleanup, so each test starts from the dialog's opening
    // state.
    std::unique_ptr<frmImpxPag> dlg;

    // Boxes are found by object name, so renaming a box in the dialog breaks these lookups.
    QLineEdit *caja(const char *nombre) { return dlg->findChild<QLineEdit *>(nombre); }

    // Presses "&Preliminar" and reports the viewer it opened, closing it.
    Vista preliminar(const QString &desde, const QString &hasta)
    {
        caja("txtPagDesde")->setText(desde);
        caja("txtPagHasta")->setText(hasta);
        Vista v;
        // The timer fires inside the modal loop the click starts, while the viewer is the active
        // modal widget; rejecting it ends that loop. If the range is refused, no viewer is modal
        // and v keeps -1.
        QTimer::singleShot(0, [&] {
            auto *vista = qobject_cast<frmPreview *>(QApplication::activeModalWidget());
            if (!vista) return;
            v.imagenes = vista->iTotHojas;
            for (const auto &img : vista->Paginas().imagenes)
                v.primeras << (img.empty() ? QString() : QString::fromStdString(img.front().texto).trimmed());
            vista->reject();
        });
        dlg->findChild<QPushButton *>("cmdAccion0")->click();
        // Lets a timer that no modal loop consumed fire now, so it cannot fire during a later
        // test.
        QCoreApplication::processEvents();
        return v;
    }

private slots:
    void initTestCase()
    {
        // Reports are looked up under PS_Ruta_Rpt; the expected texts in rangoAceptado assume each
        // page opens with "CABECERA DE PAGINA n".
        PS_Ruta_Rpt = dir.path().toStdString();
        escribeInforme(PS_Ruta_Rpt + "/Prueba.txt", 12);
    }
    void init()
    {
        // Lowered before the dialog is built, so textos proves that opening the dialog raises it.
        PB_Rango_Paginas = false;
        dlg = std::make_unique<frmImpxPag>();
        // The 12 feeds both the caption and the total box.
        dlg->Prepara(12, "Prueba.txt");
        dlg->show();
    }
    void cleanup() { dlg.reset(); }
    void textos();
    void textosCaben();
    void filtroDeTeclas();
    void paginaTecleadaReemplaza_data();
    void paginaTecleadaReemplaza();
    void comprobaciones_data();
    void comprobaciones();
    void rangoAceptado_data();
    void rangoAceptado();
    void cancelar();
};

void TstFrmImpxPag::textos()
{
    QCOMPARE(dlg->windowTitle(), QStringLiteral("Impresión de 12 páginas"));
    QCOMPARE(caja("txtTotPaginas")->text(), QStringLiteral("12"));
    QCOMPARE(caja("txtPagDesde")->text(), QStringLiteral("1"));
    QCOMPARE(caja("txtPagHasta")->text(), QStringLiteral("1"));
    QCOMPARE(dlg->findChild<QPlainTextEdit *>("Text1")->toPlainText(),
             QStringLiteral("El   reporte   generado   contiene                  página(s).\n"
                            "\n"
                            "Si  su  consulta  contiene  más  de  10  páginas  puede\n"
                            "ocasionar la caída del programa debido a la saturación\n"
                            "de la memoria de la computadora.\n"
                            "\n"
                            "Se  recomienda  imprimir  en  rangos  no  mayores a 10\n"
                            "páginas.\n"));
    // The flag stays up while a range is being chosen; cancelar shows it drops once the dialog
    // closes.
    QVERIFY(PB_Rango_Paginas);
    QVERIFY(dlg->findChild<QPushButton *>("cmdAccion0")->isDefault());
    QCOMPARE(dlg->property("HelpContextID").toInt(), 1016);
}

// Every text shows whole in its control: the note's lines, the labels, the buttons and the total.
void TstFrmImpxPag::textosCaben()
{
    auto *nota = dlg->findChild<QPlainTextEdit *>("Text1");
    // Each note line is measured in the note's own font against its viewport, the area left inside
    // frame and margins.
    const QFontMetrics fm(nota->font());
    for (const QString &linea : nota->toPlainText().split('\n'))
        QVERIFY2(fm.horizontalAdvance(linea) <= nota->viewport()->width(), qPrintable(linea));
    for (auto *l : dlg->findChildren<QLabel *>())
        QVERIFY2(l->sizeHint().width() <= l->width() && l->x() + l->width() <= l->parentWidget()->width(),
                 qPrintable(l->text()));
    for (auto *b : dlg->findChildren<QPushButton *>()) QVERIFY2(b->sizeHint().width() <= b->width(), qPrintable(b->text()));
    QLineEdit *total = caja("txtTotPaginas");
    // 32767 is the ceiling the end page is held to (see the 40000 row), so the total box must show
    // five digits.
    total->setText("32767");
    QVERIFY(QFontMetrics(total->font()).horizontalAdvance("32767") < total->width());
    QVERIFY(total->x() + total->width() <= nota->x() + nota->width());
}

void TstFrmImpxPag::filtroDeTeclas()
{
    QLineEdit *desde = caja("txtPagDesde");
    desde->clear();
    desde->setFocus();
    // Only digits, a point and a blank get through: "a1.b 2x-" keeps "1. 2". Backspace still works
    // and removes the 2.
    QTest::keyClicks(desde, "a1.b 2x-");
    QCOMPARE(desde->text(), QStringLiteral("1. 2"));
    QTest::keyClick(desde, Qt::Key_Backspace);
    QCOMPARE(desde->text(), QStringLiteral("1. "));
}

void TstFrmImpxPag::paginaTecleadaReemplaza_data()
{
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<bool>("clic");
    QTest::addColumn<QString>("tecleado");
    // No click here: the box must already hold the focus with its text selected as the dialog
    // opens.
    QTest::newRow("Desde, as the dialog opens") << "txtPagDesde" << false << "5";
    QTest::newRow("Desde, clicked") << "txtPagDesde" << true << "5";
    QTest::newRow("Hasta, clicked") << "txtPagHasta" << true << "10";
}

// A page typed into a box replaces the page it held, whether the box got the focus as the dialog
// opened or by a click; a second click into the box places the cursor as usual.
void TstFrmImpxPag::paginaTecleadaReemplaza()
{
    QFETCH(QString, nombre);
    QFETCH(bool, clic);
    QFETCH(QString, tecleado);
    dlg->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dlg.get()));
    QLineEdit *box = caja(nombre.toUtf8().constData());
    // The dialog opens with the focus on the first page's "1".
    QCOMPARE(QApplication::focusWidget(), caja("txtPagDesde"));
    if (clic) {
        // A two-digit value makes the click, placed one digit in, land inside the text. Moving the
        // focus to "&Cancelar" first means the click is what brings the focus back into the box.
        box->setText("12");
        dlg->findChild<QPushButton *>("cmdAccion1")->setFocus(Qt::TabFocusReason);
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier,
                          QPoint(box->fontMetrics().horizontalAdvance("1") + 4, box->height() / 2));
    }
    QVERIFY(box->hasFocus());
    // Entering the box selects all of its text, so the keys typed next replace it whole.
    QCOMPARE(box->selectedText(), box->text());
    QTest::keyClicks(box, tecleado);
    QCOMPARE(box->text(), tecleado);

    // The box already has the focus, so this click only places the cursor and clears the
    // selection.
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(4, box->height() / 2));
    QVERIFY(!box->hasSelectedText());
}

void TstFrmImpxPag::comprobaciones_data()
{
    QTest::addColumn<QString>("desde");
    QTest::addColumn<QString>("hasta");
    QTest::addColumn<QString>("mensaje");
    // Blanks count as empty and "." reads as 0. The rows follow the order of the checks: start
    // empty, start below 1, start above the total, end empty, end below start.
    QTest::newRow("inicio vacío") << "" << "3" << "Ingrese página de inicio";
    QTest::newRow("inicio en blanco") << "   " << "" << "Ingrese página de inicio";
    QTest::newRow("inicio 0") << "0" << "" << "Página inicial debe ser a partir de 1";
    QTest::newRow("inicio punto") << "." << "3" << "Página inicial debe ser a partir de 1";
    QTest::newRow("inicio 13 de 12") << "13" << "" << "Página inicial no debe ser mayor a total de páginas del reporte";
    QTest::newRow("fin vacío") << "3" << " " << "Ingrese página de Fin";
    QTest::newRow("fin menor") << "5" << "3" << "Página de Inicio debe ser mayor a página de Fin";
}

// Each refused range shows its message titled with the caption, opens no viewer and keeps the texts.
void TstFrmImpxPag::comprobaciones()
{
    QFETCH(QString, desde);
    QFETCH(QString, hasta);
    QFETCH(QString, mensaje);
    msgbox::Script guion;
    const Vista v = preliminar(desde, hasta);
    QCOMPARE(v.imagenes, -1);
    QCOMPARE(guion.shown().size(), size_t(1));
    QCOMPARE(QString::fromStdString(guion.shown()[0].text), mensaje);
    QCOMPARE(guion.shown()[0].title, std::string("Impresión de 12 páginas"));
    QCOMPARE(guion.shown()[0].icon(), int(msgbox::Critical));
    QCOMPARE(guion.shown()[0].buttons(), int(msgbox::OkOnly));
    // A refusal leaves the typed texts as they were, blanks included.
    QCOMPARE(caja("txtPagDesde")->text(), desde);
    QCOMPARE(caja("txtPagHasta")->text(), hasta);
}

void TstFrmImpxPag::rangoAceptado_data()
{
    QTest::addColumn<QString>("desde");
    QTest::addColumn<QString>("hasta");
    QTest::addColumn<int>("paginaDesde");
    QTest::addColumn<int>("paginaHasta");
    QTest::addColumn<QStringList>("primeras");
    QTest::newRow("3 a 5") << "3" << "5" << 3 << 5
                           << QStringList{"CABECERA DE PAGINA 3", "CABECERA DE PAGINA 4", "CABECERA DE PAGINA 5"};
    QTest::newRow("12 a 20, más allá del final") << "12" << "20" << 12 << 20 << QStringList{"CABECERA DE PAGINA 12"};
    // Blanks inside a number are dropped, so "1 0" reads as 10. A point rounds half to the even
    // neighbour: 2.5 gives 2 and 3.5 gives 4.
    QTest::newRow("1 blanco 0 es 10") << "1 0" << "10" << 10 << 10 << QStringList{"CABECERA DE PAGINA 10"};
    QTest::newRow("2.5 es 2") << "2.5" << "3" << 2 << 3 << QStringList{"CABECERA DE PAGINA 2", "CABECERA DE PAGINA 3"};
    QTest::newRow("3.5 es 4") << "3.5" << "4" << 4 << 4 << QStringList{"CABECERA DE PAGINA 4"};
    // An end past 16 bits is held as 32767, and the viewer still stops at the report's last page,
    // 12.
    QTest::newRow("fin más allá de 16 bits") << "11" << "40000" << 11 << 32767
                                             << QStringList{"CABECERA DE PAGINA 11", "CABECERA DE PAGINA 12"};
}

// An accepted range opens the viewer on those pages only; the dialog stays open with its values.
void TstFrmImpxPag::rangoAceptado()
{
    QFETCH(QString, desde);
    QFETCH(QString, hasta);
    QFETCH(int, paginaDesde);
    QFETCH(int, paginaHasta);
    QFETCH(QStringList, primeras);
    msgbox::Script guion;
    const Vista v = preliminar(desde, hasta);
    QVERIFY(guion.shown().empty());
    // The accepted bounds are left in the globals, where the viewer reads them.
    QCOMPARE(int(PI_Pagina_Desde), paginaDesde);
    QCOMPARE(int(PI_Pagina_Hasta), paginaHasta);
    QCOMPARE(v.imagenes, primeras.size());
    QCOMPARE(v.primeras, primeras);
    // Previewing does not close the dialog, so another range can be tried at once.
    QVERIFY(dlg->isVisible());
    QVERIFY(PB_Rango_Paginas);
    QCOMPARE(caja("txtPagDesde")->text(), desde);
    // Range after range.
    const Vista otra = preliminar("1", "1");
    QCOMPARE(otra.primeras, QStringList{"CABECERA DE PAGINA 1"});
}

// "&Cancelar" closes the dialog and ends the range: the next preview covers the whole report.
void TstFrmImpxPag::cancelar()
{
    // cmdAccion1 is "&Cancelar".
    dlg->findChild<QPushButton *>("cmdAccion1")->click();
    QVERIFY(!dlg->isVisible());
    QVERIFY(!PB_Rango_Paginas);
    int paginas = 0;
    QTimer::singleShot(0, [&] {
        auto *vista = qobject_cast<frmPreview *>(QApplication::activeModalWidget());
        paginas = vista->iTotHojas;
        vista->reject();
    });
    // With the flag down, the viewer opens over all 12 pages.
    Muestra_Reporte("Prueba.txt", "Vprevia");
    QCOMPARE(paginas, 12);
    // Escape closes like "&Cancelar", and Abre leaves the flag down whichever way it closed.
    QTimer::singleShot(0, [&] {
        auto *d = qobject_cast<frmImpxPag *>(QApplication::activeModalWidget());
        QVERIFY(PB_Rango_Paginas);
        QTest::keyClick(d, Qt::Key_Escape);
    });
    frmImpxPag::Abre(12, "Prueba.txt");
    QVERIFY(!PB_Rango_Paginas);
}

QTEST_MAIN(TstFrmImpxPag)
#include "tst_frmimpxpag.moc"
