// The consolidated totals reached from the main window: "Reporte consolidado" opens the screen
// in menu mode, and leaving the program shows it as the closing review only while a declarant
// is active, after which the database is closed and the program ends.
#include "BarradeEstadoKorvan.h"
#include "FrmConsolidado.h"
#include "LectorPRN.h"
#include "ArchivoReporte.h"
#include "Globals.h"
#include "Sesion.h"
#include "Ventanas.h"
#include "frmSeleccionar.h"
#include "frmmenu.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {
const std::string Andina = "20456789014";

void Prepara(TestEnv &env)
{
    Agrega_Registro(env, "DEMO", Andina, "2021");
    Agrega_Registro(env, "DEMO", Andina, "2022");
    env.exec("INSERT INTO Ventas (tip_doc_d, Doc_id_d, Periodo, Formulario, tipo_persona, tipo_doc_ident, "
             "num_doc_ident, IMPORTE_TOTAL, ruc_estado, cNumero) "
             "VALUES (6, ?, '2021', '9572', '02', '6', '20000000001', 4321, 0, '000000')",
             {Andina});
}
} // namespace

class TstConsolidadoSalida : public QObject {
    Q_OBJECT

private slots:
    void init() { Registra_Consolidado(); }
    void cleanup()
    {
        Registra_Ventana(Ventana::FrmConsolidado, {});
        for (QWidget *w : QApplication::topLevelWidgets()) w->close();
    }

    void desdeElMenu()
    {
        Sesion s("DEMO", Prepara);
        QVERIFY(s.iniciada());
        frmmenu menu;
        Activa(menu, Andina, "2021");
        bool visto = false;
        Cuando_Abra<FrmConsolidado>([&](FrmConsolidado *f) {
            visto = true;
            QVERIFY(!f->Modo_Revision());
            QVERIFY(PB_Consolidado_Menu);
            QCOMPARE(f->LblMonto[0]->text(), QString("4,321 "));
            QVERIFY(f->cmdPreliminar->isVisible());
            // The report names the declarant as the status bar shows it.
            f->Pide_Reporte(PS_Ruta_Rpt + "/Prueba.txt");
            const QString nombre = menu.BarradeEstadoKorvan1()->razonsocial();
            QVERIFY(!nombre.trimmed().isEmpty());
            reportes::LectorLineas lector(PS_Ruta_Rpt + "/Prueba.txt");
            std::string linea;
            for (int i = 0; i < 11; ++i) QVERIFY(lector.Siguiente(linea));
            QCOMPARE(QString::fromStdString(reportes::Lee_Registro(linea).texto),
                     "        RAZON SOCIAL: " + nombre);
            f->cmdSalir->click();
        });
        menu.findChild<QAction *>("mnuReporteConsolidado")->trigger();
        QVERIFY(visto);
        QVERIFY(PDb_Base);   // the program goes on
        QVERIFY(!PB_Consolidado_Salida);
    }

    // Leaving with an active declarant shows the review with the year's totals; only after
    // "Aceptar" is the database closed. Without one (never activated, or the active year
    // deleted) the program ends without it.
    void alSalir_data()
    {
        QTest::addColumn<QString>("antes");
        QTest::addColumn<bool>("revision");
        QTest::newRow("never activated") << "" << false;
        QTest::newRow("activated") << "activar" << true;
        QTest::newRow("activated, then deleted") << "eliminar" << false;
    }
    void alSalir()
    {
        QFETCH(QString, antes);
        QFETCH(bool, revision);
        Sesion s("DEMO", Prepara);
        QVERIFY(s.iniciada());
        auto *menu = new frmmenu;
        menu->setAttribute(Qt::WA_DeleteOnClose);
        QPointer<frmmenu> vigia(menu);
        if (!antes.isEmpty()) Activa(*menu, Andina, "2021");
        if (antes == "eliminar") {
            frmSeleccionar sel(*menu);
            msgbox::Script script;
            script.answer(msgbox::Yes).answer(msgbox::OK);
            QVERIFY(Posiciona(sel, Andina, "2021"));
            sel.Eliminar_Informante();
        }
        menu->show();
        bool visto = false;
        bool base_abierta = false;
        QTimer::singleShot(0, [&] {
            auto *f = qobject_cast<FrmConsolidado *>(QApplication::activeModalWidget());
            if (!f) return;
            visto = true;
            base_abierta = PDb_Base != nullptr;
            QVERIFY(f->Modo_Revision());
            QVERIFY(f->Label1->isVisible());
            QVERIFY(!f->cmdImprimir->isVisible());
            QCOMPARE(f->cmdSalir->text(), QString("Aceptar"));
            QCOMPARE(f->LblMonto[0]->text(), QString("4,321 "));
            QCOMPARE(f->LblReg[0]->text(), QString("1 "));
            QTest::keyClick(f->cmdSalir, Qt::Key_Space);
        });
        menu->findChild<QAction *>("mnuSalir")->trigger();
        QTRY_VERIFY(!vigia);   // the main window is gone
        QCOMPARE(visto, revision);
        if (revision) QVERIFY(base_abierta);
        QVERIFY(!PDb_Base);
    }
};

QTEST_MAIN(TstConsolidadoSalida)
#include "tst_consolidado_salida.moc"
