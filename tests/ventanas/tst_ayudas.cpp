// F1 in each window opens its own section of the help file the host installs, not the help's
// contents; every section opens with its heading at the top of the help window, also the last
// ones of the file; Esc closes the help window.
#include "Entorno.h"
#include "FrmConsolidado.h"
#include "FrmUBIGEO.h"
#include "ParametrosArrendamiento.h"
#include "ParametrosContrato.h"
#include "ParametrosLista.h"
#include "ParametrosRegistro.h"
#include "VisorAyuda.h"
#include "frmBrowse.h"
#include "frmEjercicio.h"
#include "frmIng.h"
#include "frmParticipantes.h"
#include "frmRenta.h"
#include "frmSeleccionar.h"
#include "frmTransferencia.h"
#include "frmmenu.h"

#include <QFile>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>

#include <cstdlib>

namespace {

// The entry dialog of a register in mode "1", as its list opens it.
std::unique_ptr<QWidget> Dialogo(const ParametrosRegistro &p, QWidget *dueno = nullptr)
{
    PS_Modo_Edicion = "1";
    if (p.creaDialogo) return p.creaDialogo(p, dueno);
    return std::make_unique<frmInformado>(p);
}

// The topics of the host's help file, each the anchor of its section.
QStringList Temas_Del_Archivo()
{
    QFile archivo(QString::fromStdString(plataforma::Archivo_Ayuda()));
    if (!archivo.open(QIODevice::ReadOnly)) return {};
    static const QRegularExpression ancla(QStringLiteral("<a name=\"(\\d+)\">"));
    QStringList temas;
    for (const auto &m : ancla.globalMatch(QString::fromUtf8(archivo.readAll()))) temas << m.captured(1);
    return temas;
}

QTextBrowser *Texto_Ayuda()
{
    return plataforma::Ventana_Ayuda() ? plataforma::Ventana_Ayuda()->findChild<QTextBrowser *>("txtAyuda") : nullptr;
}

// Where the heading of the section of `tema` is in the help window's text, in pixels from the
// top of what the window shows; a large number when the file has no such section.
int Altura_En_Ventana(QTextBrowser *texto, const QString &tema)
{
    QTextDocument *documento = texto->document();
    for (QTextBlock b = documento->begin(); b.isValid(); b = b.next())
        for (auto f = b.begin(); !f.atEnd(); ++f)
            if (f.fragment().charFormat().anchorNames().contains(tema)) {
                QTextCursor cursor(documento);
                cursor.setPosition(f.fragment().position());
                return texto->cursorRect(cursor).top();
            }
    return 1 << 20;
}

} // namespace

class TstAyudas : public QObject {
    Q_OBJECT
    std::unique_ptr<Entorno> entorno;
    std::unique_ptr<QWidget> dueno;   // the window the tested one works for

    // The window `nombre` as its opener builds it.
    std::unique_ptr<QWidget> Ventana(const QString &nombre)
    {
        PS_Modo_Edicion = "1";
        if (nombre == "frmSeleccionar") {
            auto menu = std::make_unique<frmmenu>();
            auto seleccion = std::make_unique<frmSeleccionar>(*menu);
            dueno = std::move(menu);
            return seleccion;
        }
        if (nombre == "frmEjercicio") return std::make_unique<frmEjercicio>();
        if (nombre == "frmBrowse1") return std::make_unique<frmBrowse>(Parametros_Lista_Compras());
        if (nombre == "frmBrowse2") return std::make_unique<frmBrowse>(Parametros_Lista_Ventas());
        if (nombre == "frmBrowse4") return std::make_unique<frmBrowse>(Parametros_Lista_Seguros());
        if (nombre == "frmBrowse5") return std::make_unique<frmBrowse>(Parametros_Lista_Tarjetas());
        if (nombre == "frmComprasAdquisic") return Dialogo(Parametros_Compras());
        if (nombre == "frmVentasBienesPrest") return Dialogo(Parametros_Ventas());
        if (nombre == "frmOperacionesSeguros") return Dialogo(Parametros_Seguros());
        if (nombre == "frmTarjetas") return Dialogo(Parametros_Tarjetas());
        if (nombre == "frmTransferencia") return std::make_unique<frmTransferencia>();
        if (nombre == "FrmConsolidado") return std::make_unique<FrmConsolidado>();
        if (nombre == "frmBrowArr") return std::make_unique<frmBrowse>(Parametros_Lista_Arrendamiento());
        if (nombre == "frmArrendamiento") return Dialogo(Parametros_Arrendamiento());
        if (nombre == "frmBwIng") return std::make_unique<frmBrowse>(Parametros_Lista_Contratos());
        if (nombre == "frmIng") return std::make_unique<frmIng>();
        if (nombre == "frmRenta") return std::make_unique<frmRenta>();
        if (nombre == "FrmUBIGEO") return std::make_unique<FrmUBIGEO>();
        const bool renta = nombre == "frmParticipantes";
        dueno = renta ? std::unique_ptr<QWidget>(std::make_unique<frmRenta>())
                      : std::unique_ptr<QWidget>(std::make_unique<frmIng>());
        PF_Padre_Participante = dueno.get();
        return Dialogo(renta ? Parametros_Participante_Renta() : Parametros_Participante(), dueno.get());
    }

    // F1 pressed where the focus is in the shown window `w`: the help opens at `tema`, over `w`,
    // and the host's help file has the topic's section.
    void F1_Abre(QWidget *w, int tema)
    {
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QWidget *control = w->focusWidget() ? w->focusWidget() : w;

        QTest::keyClick(control, Qt::Key_F1);

        QVERIFY(plataforma::Ventana_Ayuda());
        QCOMPARE(plataforma::Tema_Mostrado(), tema);
        QCOMPARE(plataforma::Ventana_Ayuda()->parentWidget(), w);
        QVERIFY2(Temas_Del_Archivo().contains(QString::number(tema)), qPrintable(QString::number(tema)));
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
        QTest::newRow("declarant selection") << "frmSeleccionar" << 3001;
        QTest::newRow("fiscal-year dialog") << "frmEjercicio" << 3002;
        QTest::newRow("cost/expense list") << "frmBrowse1" << 3003;
        QTest::newRow("income list") << "frmBrowse2" << 3003;
        QTest::newRow("insurance list") << "frmBrowse4" << 3003;
        QTest::newRow("card-sales list") << "frmBrowse5" << 3003;
        QTest::newRow("cost/expense dialog") << "frmComprasAdquisic" << 3004;
        QTest::newRow("income dialog") << "frmVentasBienesPrest" << 3004;
        QTest::newRow("insurance dialog") << "frmOperacionesSeguros" << 3004;
        QTest::newRow("card-sales dialog") << "frmTarjetas" << 3004;
        QTest::newRow("import dialog") << "frmTransferencia" << 3006;
        QTest::newRow("consolidated totals") << "FrmConsolidado" << 1015;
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
        msgbox::Script script;   // the import dialog's notice on opening
        std::unique_ptr<QWidget> w = Ventana(ventana);
        QCOMPARE(w->objectName(), ventana);
        QVERIFY(Muestra_Activo(w.get()));
        const size_t cajas = script.shown().size();

        F1_Abre(w.get(), tema);
        QCOMPARE(script.shown().size(), cajas);   // no "help file not found"
    }

    // The picker, opened from the income dialog for a business without document.
    void f1OpensThePickersTopic()
    {
        std::unique_ptr<QWidget> d = Dialogo(Parametros_Ventas());
        auto *dialogo = static_cast<frmInformado *>(d.get());
        QVERIFY(Muestra_Activo(dialogo));
        Con_Picker picker([this](frmSinRUC *p) { F1_Abre(p, 3005); });
        Elige(dialogo->cboTipoPersona, "02");
        Elige(dialogo->cboTipoDocIdentidad, "-");
        QCOMPARE(picker.veces(), 1);
    }

    // Every section of the file, the last ones too, opens with its heading at the top of the window.
    void eachTopicOpensAtItsHeading_data()
    {
        QTest::addColumn<QString>("tema");
        Entorno instalado;   // the host's help file, as init installs it for each test
        plataforma::Fija_Archivo_Ayuda(instalado.env->path() + "9572/VektHelp.htm");
        const QStringList temas = Temas_Del_Archivo();
        plataforma::Fija_Archivo_Ayuda({});
        QVERIFY(temas.size() >= 10);
        for (const QString &t : temas) QTest::newRow(qPrintable(t)) << t;
    }
    void eachTopicOpensAtItsHeading()
    {
        QFETCH(QString, tema);
        QWidget ventana;
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));
        QVERIFY(plataforma::Muestra_Tema_Ayuda(tema.toInt()));
        QTextBrowser *texto = Texto_Ayuda();
        QVERIFY(texto);
        QVERIFY(QTest::qWaitForWindowExposed(plataforma::Ventana_Ayuda()));
        QTRY_VERIFY2(std::abs(Altura_En_Ventana(texto, tema)) <= 2,
                     qPrintable(QString("the heading is %1 px down").arg(Altura_En_Ventana(texto, tema))));
        QVERIFY(texto->verticalScrollBar()->value() > 0);
    }

    // Esc closes the help window, wherever its focus is; the window it helps with stays open.
    void escClosesTheHelp()
    {
        std::unique_ptr<QWidget> w = Ventana("frmBrowse2");
        QVERIFY(Muestra_Activo(w.get()));
        F1_Abre(w.get(), 3003);
        QWidget *ayuda = plataforma::Ventana_Ayuda();
        ayuda->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(ayuda));
        QTextBrowser *texto = Texto_Ayuda();
        texto->setFocus();

        QTest::keyClick(texto, Qt::Key_Escape);

        QTRY_VERIFY(!plataforma::Ventana_Ayuda() || !plataforma::Ventana_Ayuda()->isVisible());
        QVERIFY(w->isVisible());
    }
};

QTEST_MAIN(TstAyudas)
#include "tst_ayudas.moc"
