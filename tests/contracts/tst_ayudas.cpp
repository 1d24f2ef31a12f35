// F1 in the lease, contract, rentas and location windows opens each window's own topic of the
// help file the host installs, not the help's contents.
#include "Entorno.h"
#include "FrmUBIGEO.h"
#include "ParametrosArrendamiento.h"
#include "ParametrosContrato.h"
#include "VisorAyuda.h"
#include "frmBrowse.h"
#include "frmIng.h"
#include "frmParticipantes.h"
#include "frmRenta.h"

#include <QFile>

// Qt test that F1 in each lease, contract, rentas and location window opens the help viewer on
// that window's own topic. init builds a fresh Entorno and points the platform at the
// environment's help file. Ventana builds the window in edit mode "1"; for a participant dialog it
// first builds the owning editor, kept in dueno and set as PF_Padre_Participante. The test then
// shows the window, presses F1 on the focused control and checks the viewer, its topic and its
// parent. cleanup undoes that shared state before dropping the environment.
class TstAyudas : public QObject {
    Q_OBJECT
    std::unique_ptr<Entorno> entorno;
    std::unique_ptr<QWidget> dueno;   // the editor a participant dialog works for

    // The window `nombre` as its opener builds it.
    std::unique_ptr<QWidget> Ventana(const QString &nombre)
    {
        PS_Modo_Edicion = "1";
        if (nombre == "frmBrowArr") return std::make_unique<frmBrowse>(Parametros_Lista_Arrendamiento());
        if (nombre == "frmArrendamiento")
            return Parametros_Arrendamiento().creaDialogo(Parametros_Arrendamiento(), nullptr);
        if (nombre == "frmBwIng") return std::make_unique<frmBrowse>(Parametros_Lista_Contratos());
        if (nombre == "frmIng") return std::make_unique<frmIng>();
        if (nombre == "frmRenta") return std::make_unique<frmRenta>();
        if (nombre == "FrmUBIGEO") return std::make_unique<FrmUBIGEO>();
        // Any name not matched above becomes a participant dialog: only "frmParticipantes" gets a
        // rentas editor as owner, and every other name, such as "frmIngParticipantes", gets a
        // contract editor.
        const bool renta = nombre == "frmParticipantes";
        dueno = renta ? std::unique_ptr<QWidget>(std::make_unique<frmRenta>())
                      : std::unique_ptr<QWidget>(std::make_unique<frmIng>());
        // The global parent and the dialog's owner are the same editor, kept alive by dueno until
        // cleanup.
        PF_Padre_Participante = dueno.get();
        const ParametrosRegistro &p = renta ? Parametros_Participante_Renta() : Parametros_Participante();
        return p.creaDialogo(p, dueno.get());
    }

private slots:
    void init()
    {
        entorno = std::make_unique<Entorno>();
        QVERIFY(entorno->valido);
        plataforma::Fija_Archivo_Ayuda(entorno->env->path() + "9572/VektHelp.htm");
    }
    void cleanup()
    {
        // The viewer goes first, then the owner and the global pointing at it, so
        // PF_Padre_Participante never outlives its editor.
        if (QWidget *ayuda = plataforma::Ventana_Ayuda()) delete ayuda;
        dueno.reset();
        PF_Padre_Participante = nullptr;
        plataforma::Fija_Archivo_Ayuda({});
        entorno.reset();
    }

    void f1OpensTheWindowsTopic_data()
    {
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<int>("tema");
        QTest::newRow("lease list") << "frmBrowArr" << 1002;
        QTest::newRow("lease dialog") << "frmArrendamiento" << 1002;
        QTest::newRow("contract list") << "frmBwIng" << 1007;
        QTest::newRow("contract editor") << "frmIng" << 1007;
        QTest::newRow("contract participant") << "frmIngParticipantes" << 1007;
        QTest::newRow("rentas editor") << "frmRenta" << 1008;
        QTest::newRow("rentas participant") << "frmParticipantes" << 1008;
        QTest::newRow("location picker") << "FrmUBIGEO" << 2218;
    }
    void f1OpensTheWindowsTopic()
    {
        QFETCH(QString, ventana);
        QFETCH(int, tema);
        msgbox::Script script;
        std::unique_ptr<QWidget> w = Ventana(ventana);
        QCOMPARE(w->objectName(), ventana);
        QVERIFY(Muestra_Activo(w.get()));
        // F1 goes to the focused control if there is one, otherwise to the window; the next check
        // makes sure that control is inside the tested window.
        QWidget *control = QApplication::focusWidget() ? QApplication::focusWidget() : w.get();
        QCOMPARE(control->window(), w.get());

        QTest::keyClick(control, Qt::Key_F1);

        // An empty script means F1 raised no message box.
        QVERIFY(script.shown().empty());
        QVERIFY(plataforma::Ventana_Ayuda());
        QCOMPARE(plataforma::Tema_Mostrado(), tema);
        QCOMPARE(plataforma::Ventana_Ayuda()->parentWidget(), w.get());
        // The host's help file has the topic's section.
        QFile archivo(QString::fromStdString(plataforma::Archivo_Ayuda()));
        QVERIFY(archivo.open(QIODevice::ReadOnly));
        // For tema 1007 the file must contain <a name="1007">.
        QVERIFY(archivo.readAll().contains(QStringLiteral("<a name=\"%1\">").arg(tema).toUtf8()));
    }
};

QTEST_MAIN(TstAyudas)
#include "tst_ayudas.moc"
