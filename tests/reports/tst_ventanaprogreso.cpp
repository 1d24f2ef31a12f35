// The progress windows of the report writing and the printing answer Esc as "Cancelar" does,
// and the printing's refuses it once the document is being handed to the print queue.
#include "ProgresoImpresion.h"
#include "ProgresoReporte.h"

#include <QPushButton>
#include <QtTest>

#include <memory>

class TstVentanaProgreso : public QObject {
    Q_OBJECT

private slots:
    void escActuaComoCancelar_data()
    {
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<bool>("entregando");
        QTest::addColumn<bool>("cancelada");
        QTest::newRow("report being written") << "ProgresoReporte" << false << true;
        QTest::newRow("print being drawn") << "ProgresoImpresion" << false << true;
        QTest::newRow("print handed to the queue") << "ProgresoImpresion" << true << false;
    }
    void escActuaComoCancelar()
    {
        QFETCH(QString, ventana);
        QFETCH(bool, entregando);
        QFETCH(bool, cancelada);
        QWidget padre;
        padre.show();
        std::unique_ptr<VentanaProgreso> v;
        if (ventana == "ProgresoReporte") {
            v = std::make_unique<ProgresoReporte>(&padre);
        } else {
            auto impresion = std::make_unique<ProgresoImpresion>(&padre);
            if (entregando) impresion->Entregando(QStringLiteral("OFICINA"));
            v = std::move(impresion);
        }
        v->setValue(v->maximum() / 10);
        v->show();
        QVERIFY(QTest::qWaitForWindowExposed(v.get()));
        // The key as the window receives it, from its focused button as from itself.
        QTest::keyClick(v->findChild<QPushButton *>("cmdCancelar"), Qt::Key_Escape);
        QCOMPARE(v->wasCanceled(), cancelada);
        QCOMPARE(v->isVisible(), !cancelada);
        if (!cancelada) {
            QTest::keyClick(v.get(), Qt::Key_Escape);
            QVERIFY(!v->wasCanceled());
        }
    }
};

QTEST_MAIN(TstVentanaProgreso)
#include "tst_ventanaprogreso.moc"
