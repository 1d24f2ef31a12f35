// The consolidated-totals screen: each row's total and count for the active declarant and
// year, their formats, the menu and review modes, and a total that cannot be read.
#include "Consolidado.h"
#include "FrmConsolidado.h"
#include "MsgBox.h"
#include "TotalesConsolidado.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {

QStringList Textos(const std::array<QLabel *, FrmConsolidado::Filas> &etiquetas, int filas)
{
    QStringList t;
    for (int i = 0; i < filas; ++i) t << etiquetas[i]->text();
    return t;
}

const QStringList Descripciones = {"Operaciones que generan ingresos",
                                   "Operaciones que generan costo y/o gasto",
                                   "Indemnizaciones pagadas",
                                   "Ventas de afiliadas con tarjetas de Cr./Db.",
                                   "Atribuciones de ingresos",
                                   "Atribuciones de costos y/o gastos",
                                   "Atribuciones de rentas"};

} // namespace

class TstFrmConsolidado : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { PB_Consolidado_Salida = false; }

    // Rows of every register for the active declarant-year, next to rows that must not count:
    // another year, another declarant, the same number under another document type.
    void totalesPorFila()
    {
        Consolidado_Entorno e("2021");
        QVERIFY(e.valido);
        e.Fila("Ventas", "20000000001", "importe_total", 1500);
        e.Fila("Ventas", "20000000002", "importe_total", 2500000);
        e.Fila("Ventas", "20000000003", "importe_total", 0, true);   // a Null amount still counts as a row
        e.Fila("Compras", "20000000001", "importe_total", 1234567890123.0);
        e.Fila("Seguros", "10000000001", "importe_total", 999);
        e.Fila("Tarjetas", "20000000001", "importe_total", 80000);
        e.Fila("Tarjetas", "20000000002", "importe_total", 20000);
        e.Fila("t783cing", "001", "mto_con_ing", 7000);
        e.Fila("t783cing", "002", "mto_con_egr", 3000);
        e.Fila("t782arta", "20000000001", "importe_total", 555);   // rentas are read only for 1998
        e.Fila("Ventas", "20000000009", "importe_total", 11, false, "2020");
        e.Fila("Ventas", "20000000009", "importe_total", 13, false, "2021", "20999999999");
        e.Fila("Compras", "20000000009", "importe_total", 17, false, "2021", Declarante, 1);

        FrmConsolidado f;
        QCOMPARE(Textos(f.LblTipo, 6), Descripciones.mid(0, 6));
        QCOMPARE(Textos(f.LblMonto, 6),
                 QStringList({"2,501,500 ", "1,234,567,890,123 ", "999 ", "100,000 ", "7,000 ", "3,000 "}));
        QCOMPARE(Textos(f.LblReg, 6), QStringList({"3 ", "1 ", "1 ", "2 ", "2 ", "2 "}));
        for (QLabel *l : {f.LblTipo[6], f.LblMonto[6], f.LblReg[6]}) QVERIFY(!l->isVisibleTo(&f));
        QCOMPARE(f.Renglones().size(), size_t(6));
        QVERIFY(f.Totales_Leidos());
    }

    // A declarant without operations, and a table whose amounts are all Null: 0 and 0.
    void sinOperaciones()
    {
        Consolidado_Entorno e("2021");
        QVERIFY(e.valido);
        e.Fila("Seguros", "10000000001", "importe_total", 0, true);
        e.Fila("Seguros", "10000000002", "importe_total", 0, true);
        FrmConsolidado f;
        QCOMPARE(Textos(f.LblMonto, 6), QStringList(6, "0 "));
        QCOMPARE(Textos(f.LblReg, 6), QStringList(6, "0 "));
        const Total_Consolidado t = Total_Operacion("Seguros", "importe_total");
        QCOMPARE(t.total, 0.0);
        QCOMPARE(t.registros, 0LL);
    }

    // 1998 has a seventh row with the rentas, which may be negative; the year is held with two
    // blanks after it.
    void rentas1998()
    {
        Consolidado_Entorno e("1998");
        QVERIFY(e.valido);
        QCOMPARE(PS_Periodo, std::string("1998  "));
        e.Fila("t782arta", "20000000001", "importe_total", -5000);
        e.Fila("t782arta", "20000000002", "importe_total", 1766);
        e.Fila("t782arta", "20000000003", "importe_total", 100, false, "1999");
        e.Fila("Ventas", "20000000001", "importe_total", 42);
        FrmConsolidado f;
        f.show();
        QCOMPARE(Textos(f.LblTipo, 7), Descripciones);
        QCOMPARE(f.LblMonto[6]->text(), QString("-3,234 "));
        QCOMPARE(f.LblReg[6]->text(), QString("2 "));
        QCOMPARE(f.LblMonto[0]->text(), QString("42 "));
        for (QLabel *l : {f.LblTipo[6], f.LblMonto[6], f.LblReg[6]}) QVERIFY(l->isVisible());
        QCOMPARE(f.Renglones().size(), size_t(7));
        QCOMPARE(f.Renglones()[6].monto, std::string("-3,234 "));
    }

    // The menu offers the three report buttons; the review at exit hides and disables them,
    // shows the notice and offers only "Aceptar". The rows keep to their frame in every layout.
    void modos_data()
    {
        QTest::addColumn<bool>("revision");
        QTest::addColumn<QString>("anio");
        QTest::newRow("menu") << false << "2021";
        QTest::newRow("menu 1998") << false << "1998";
        QTest::newRow("review") << true << "2021";
        QTest::newRow("review 1998") << true << "1998";
    }
    void modos()
    {
        QFETCH(bool, revision);
        QFETCH(QString, anio);
        Consolidado_Entorno e(anio.toStdString());
        QVERIFY(e.valido);
        PB_Consolidado_Salida = revision;
        FrmConsolidado f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QCOMPARE(f.windowTitle(), QString("Consolidado"));
        QVERIFY(!(f.windowFlags() & Qt::WindowCloseButtonHint));
        QCOMPARE(f.Modo_Revision(), revision);
        for (QPushButton *b : {f.cmdPreliminar, f.cmdEnvioSpool, f.cmdImprimir}) {
            QCOMPARE(b->isVisible(), !revision);
            QCOMPARE(b->isEnabled(), !revision);
            if (!revision) QCOMPARE(b->y(), f.cmdSalir->y());
        }
        QCOMPARE(f.cmdSalir->text(), revision ? QString("Aceptar") : QString("Salir"));
        QCOMPARE(f.Label1->isVisible(), revision);
        if (revision) {
            QVERIFY(f.Label1->text().startsWith("Sr. contribuyente, antes de presentar su Vekt"));
            QVERIFY(f.Label1->text().contains("sujeto del IGV los  montos  informados  en  la  Vekt  no  podrán"));
            QVERIFY(f.Label1->geometry().bottom() < f.Frame1->y());
        }
        // Every row inside the frame, the frame above the buttons, the buttons inside the window.
        const int ultima = anio == "1998" ? 6 : 5;
        QVERIFY(f.LblReg[ultima]->geometry().bottom() <= f.Frame1->height());
        QVERIFY(f.Frame1->geometry().bottom() < f.cmdSalir->y());
        QVERIFY(f.cmdSalir->geometry().bottom() < f.height());
        QVERIFY(f.cmdSalir->geometry().right() < f.width());
        // Every text shows whole.
        for (QLabel *l : f.findChildren<QLabel *>()) {
            if (!l->isVisible()) continue;
            if (l->wordWrap()) QVERIFY2(l->heightForWidth(l->width()) <= l->height(), qPrintable(l->objectName()));
            else QVERIFY2(l->sizeHint().width() <= l->width(), qPrintable(l->objectName()));
        }
        for (QPushButton *b : f.findChildren<QPushButton *>())
            if (b->isVisible()) QVERIFY2(b->sizeHint().width() <= b->width(), qPrintable(b->objectName()));

        // The closing button (and Escape) close the screen.
        f.cmdSalir->click();
        QVERIFY(!f.isVisible());
        QCOMPARE(f.result(), int(QDialog::Accepted));
    }

    // A table that cannot be read: one message names its rows, the other rows are shown, the
    // failed ones stay blank, and no report can be asked for; the review still closes.
    void totalIlegible_data()
    {
        QTest::addColumn<bool>("revision");
        QTest::newRow("menu") << false;
        QTest::newRow("review") << true;
    }
    void totalIlegible()
    {
        QFETCH(bool, revision);
        Consolidado_Entorno e("2021");
        QVERIFY(e.valido);
        e.Fila("Ventas", "20000000001", "importe_total", 1500);
        PDb_Base->execute("DROP TABLE t783cing");
        PB_Consolidado_Salida = revision;
        msgbox::Script script;
        FrmConsolidado f;
        QCOMPARE(script.shown().size(), size_t(1));
        const msgbox::Shown &caja = script.shown()[0];
        QCOMPARE(caja.title, std::string("Error"));
        QCOMPARE(caja.icon(), int(msgbox::Critical));
        const QString texto = QString::fromStdString(caja.text);
        QVERIFY(texto.startsWith("No se pudieron leer los totales de:"));
        QVERIFY(texto.contains("Atribuciones de ingresos") && texto.contains("Atribuciones de costos y/o gastos"));
        QVERIFY(!texto.contains("Operaciones que generan ingresos"));
        QVERIFY(texto.contains("Error tecnico: "));
        QCOMPARE(f.LblMonto[0]->text(), QString("1,500 "));
        QCOMPARE(f.LblMonto[4]->text(), QString());
        QCOMPARE(f.LblReg[5]->text(), QString());
        QVERIFY(!f.Totales_Leidos());
        for (QPushButton *b : {f.cmdPreliminar, f.cmdEnvioSpool, f.cmdImprimir}) QVERIFY(!b->isEnabled());
        QVERIFY(f.cmdSalir->isEnabled());
    }

    // Escape leaves the screen as its closing button does.
    void escape()
    {
        Consolidado_Entorno e("2021");
        QVERIFY(e.valido);
        FrmConsolidado f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QTest::keyClick(&f, Qt::Key_Escape);
        QVERIFY(!f.isVisible());
    }
};

QTEST_MAIN(TstFrmConsolidado)
#include "tst_frmconsolidado.moc"
