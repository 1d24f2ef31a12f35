// Every window and dialog of the suite, in each of its modes, shows every text whole: labels,
// help lines, buttons, frame titles, list entries, column headers and grid cells; and no two of
// its controls share an access key (Alt + the same letter would only move the focus between them).
//
// HOW TO ADD A WINDOW
//   1. Write an opener below: a function `void Abre_<window>(Revisa &revisa)` that builds the
//      window over the fixture (an active declarant-year with long names, an 11-digit RUC and
//      15-digit amounts in its registers; see Prepara_Datos), shows it, and calls
//      `revisa(ventana, "state")` in each state worth seeing: each edit mode, each choice that
//      changes the layout, each help line. A window that another opens modally is reached with
//      `Cuando_Se_Abra<Type>(accion)` armed just before the click that opens it.
//   2. Add a row for it to Ventanas() at the end of this file.
//   3. Link its library in tests/ventanas/CMakeLists.txt.
#include "Globals.h"
#include "Instalador.h"
#include "ModeloConsulta.h"
#include "MsgBox.h"
#include "ParametrosLista.h"
#include "Ruc.h"
#include "Sesion.h"
#include "TextosCaben.h"
#include "FrmConsolidado.h"
#include "frmImpxPag.h"
#include "frmPreview.h"
#include "frmAcercade.h"
#include "frmBrowse.h"
#include "frmEjercicio.h"
#include "frmInformado.h"
#include "frmSeleccionar.h"
#include "frmSinRUC.h"
#include "frmTransferencia.h"
#include "frmmenu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Checks one shown window in one state and keeps what it cuts.
class Revisa {
public:
    void operator()(QWidget *ventana, const QString &estado = {})
    {
        QApplication::processEvents();
        ++revisadas_;
        const QString donde = ventana->objectName() + (estado.isEmpty() ? "" : " [" + estado + "]");
        for (const QString &c : Textos_Cortados(ventana)) cortados_ << donde + ": " + c;
        for (const QString &t : Teclas_Repetidas(ventana))
            if (!repetidas_.contains(donde + ": " + t)) repetidas_ << donde + ": " + t;
    }
    const QStringList &cortados() const { return cortados_; }
    const QStringList &repetidas() const { return repetidas_; }
    int revisadas() const { return revisadas_; }

private:
    QStringList cortados_;
    QStringList repetidas_;
    int revisadas_ = 0;
};

using Abridor = std::function<void(Revisa &)>;

// Runs `accion` on the modal window of type V as soon as it is up, then closes it if the
// action left it open. Arm it just before what opens the window.
template <class V>
void Cuando_Se_Abra(std::function<void(V *)> accion)
{
    QTimer::singleShot(0, [accion] {
        auto *ventana = qobject_cast<V *>(QApplication::activeModalWidget());
        if (!ventana) return;
        accion(ventana);
        if (ventana->isVisible()) ventana->done(QDialog::Rejected);
    });
}

// The fixture's declarant and year.
const char *const Ruc_Declarante = "20100000001";
const char *const Anio = "2003";
const char *const Nombre_Largo = "CORPORACION DE INVERSIONES Y SERVICIOS S";   // 40 characters

// The rows every window shows: widest realistic values.
void Prepara_Datos(const TestEnv &env)
{
    Agrega_Contribuyente(env, "DEMO", Ruc_Declarante, Nombre_Largo);
    Agrega_Registro(env, "DEMO", Ruc_Declarante, Anio);
    for (const char *tabla : {"Ventas", "Compras", "Seguros", "Tarjetas"}) {
        for (int i = 0; i < 3; ++i) {
            const bool natural = i == 1;
            env.exec(std::string("INSERT INTO ") + tabla +
                         " (tip_doc_d, Doc_id_d, Periodo, Formulario, tipo_persona, tipo_doc_ident, num_doc_ident,"
                         " IMPORTE_TOTAL, ap_paterno, ap_materno, nombre1, nombre2, razon_social, ruc_estado)"
                         " VALUES (6, ?, ?, '9572', ?, ?, ?, 999999999999999, ?, ?, ?, ?, ?, 0)",
                     {Ruc_Declarante, Anio, natural ? "01" : "02", natural ? "1" : "6",
                      natural ? "12345678" : std::string("2060000000") + char('0' + i),
                      natural ? "MONTENEGRO VILLANUEV" : "", natural ? "SANTISTEBAN GUERRERO" : "",
                      natural ? "MAXIMILIANO GUILLERM" : "", natural ? "BARTOLOMEO FRANCISCO" : "",
                      natural ? "" : Nombre_Largo});
        }
    }
    env.exec("UPDATE Tarjetas SET tipo_tarjeta = '1', num_transacc = 999999999");
    env.exec("INSERT INTO EnSinRuc (correlativo, tip_doc_d, Doc_id_d, tipo_persona, ap_paterno, ap_materno, nombre1,"
             " nombre2, razon_social) VALUES ('00000001', 6, ?, '03', '', '', '', '', ?)",
             {Ruc_Declarante, Nombre_Largo});
}

void Activa_Declarante()
{
    PI_TipDoc_Declarante = 6;
    PS_DocId_Declarante = Ruc_Declarante;
    Fija_Periodo(Anio);
}

// The entry dialog in its state after opening, then in each person type's layout with the help
// line of every control. A person type without document opens the picker, which is checked too.
void Revisa_Dialogo(Revisa &revisa, frmInformado *d, const QString &modo)
{
    revisa(d, modo);
    auto ayudas = [&](const QString &estado) {
        for (QWidget *c : d->findChildren<QWidget *>())
            if (c->focusPolicy() != Qt::NoFocus && c->isVisibleTo(d) && !qobject_cast<QLabel *>(c)) {
                d->Muestra_Ayuda(c);
                revisa(d, estado + ", help of " + c->objectName());
            }
    };
    if (modo != "1") {
        ayudas(modo);
        return;
    }
    for (int i = 0; i < d->cboTipoPersona->count(); ++i) {
        Cuando_Se_Abra<frmSinRUC>([&](frmSinRUC *p) {
            revisa(p, "picker");
            p->cmdCancelar->click();
        });
        d->cboTipoPersona->setCurrentIndex(i);
        QApplication::processEvents();
        if (d->cboTipoPersona->currentIndex() < 0) continue;   // the picker left cleared it
        const QString tipo = d->cboTipoPersona->currentText().left(2);
        revisa(d, "1, person type " + tipo);
        ayudas("1, person type " + tipo);
    }
}

// A register's list window, and its entry dialog in the three edit modes.
Abridor Registro(const ParametrosLista &(*parametros)())
{
    return [parametros](Revisa &revisa) {
        frmBrowse lista(parametros());
        lista.show();
        QVERIFY(QTest::qWaitForWindowExposed(&lista));
        revisa(&lista);
        const std::pair<QPushButton *, QString> modos[] = {
            {lista.cmdAgregar, "1"}, {lista.cmdModificar, "2"}, {lista.cmdEliminar, "3"}};
        for (const auto &[boton, modo] : modos) {
            lista.gridConsultar->setCurrentIndex(lista.datos->index(0, 0));
            bool abierto = false;
            const QString m = modo;
            Cuando_Se_Abra<frmInformado>([&revisa, &abierto, m](frmInformado *d) {
                abierto = true;
                Revisa_Dialogo(revisa, d, m);
            });
            boton->click();
            QVERIFY2(abierto, qPrintable("the dialog of mode " + modo + " did not open"));
        }
    };
}

void Abre_frmmenu(Revisa &revisa)
{
    frmmenu menu;
    menu.show();
    revisa(&menu, "no declarant");
    menu.Muestra_Declarante(Ruc_Declarante, Nombre_Largo, Anio);
    revisa(&menu, "declarant active");
}

void Abre_frmAcercade(Revisa &revisa)
{
    frmAcercade acerca;
    acerca.show();
    revisa(&acerca);
}

void Abre_frmSeleccionar(Revisa &revisa)
{
    frmmenu menu;
    frmSeleccionar seleccion(menu);
    seleccion.show();
    revisa(&seleccion);
}

void Abre_frmEjercicio(Revisa &revisa)
{
    frmEjercicio ejercicio;
    ejercicio.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ejercicio));
    revisa(&ejercicio);
    ejercicio.findChild<QComboBox *>("cmbRuc")->setCurrentIndex(0);
    for (const char *nombre : {"cmbRuc", "txtPeriodo", "cmdAdicionar", "cmdSalir"}) {
        QWidget *c = ejercicio.findChild<QWidget *>(nombre);
        QVERIFY2(c, nombre);
        c->setFocus();
        revisa(&ejercicio, "focus on " + c->objectName());
    }
}

// The consolidated totals from the menu and as the closing review, for a year with the rentas
// row and one without; the fixture's amounts make the widest totals.
void Abre_FrmConsolidado(Revisa &revisa)
{
    for (bool salida : {false, true})
        for (const char *anio : {Anio, "1998"}) {
            Fija_Periodo(anio);
            PB_Consolidado_Salida = salida;
            FrmConsolidado consolidado;
            consolidado.show();
            revisa(&consolidado, QString(salida ? "review " : "menu ") + anio);
        }
    PB_Consolidado_Salida = false;
    Fija_Periodo(Anio);
}

void Abre_frmImpxPag(Revisa &revisa)
{
    frmImpxPag dialogo;
    dialogo.Prepara(32767, "Prueba.txt");
    dialogo.show();
    revisa(&dialogo);
}

void Abre_frmPreview(Revisa &revisa)
{
    msgbox::Script guion;   // the file is missing: the viewer says so and shows an empty page
    frmPreview vista;
    vista.sRut = "NoExiste.txt";
    vista.Form_Load();
    vista.show();
    revisa(&vista);
}

// The import dialog as it opens, with every kind ticked in both formats, and after a run of
// both formats that stored and rejected rows (its counters).
void Abre_frmTransferencia(Revisa &revisa)
{
    QTemporaryDir origen;
    const std::string declarante = std::string("|6|") + Ruc_Declarante + "|" + Anio + "|02|6|";
    QFile costos(origen.filePath("Costos.txt"));
    QVERIFY(costos.open(QIODevice::WriteOnly));
    costos.write(("1" + declarante + Digito_Verificador("2070000000") + "|999999999|||||" + Nombre_Largo + "|\r\n" +
                  "2" + declarante + "123|5|||||CORTO|\r\n")
                     .c_str());
    costos.close();

    frmTransferencia dialogo;
    dialogo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialogo));
    revisa(&dialogo, "opened");
    for (QCheckBox *c : {dialogo.chkCompras, dialogo.chkVentas, dialogo.chkSeguros, dialogo.chkTarjetas}) c->click();
    revisa(&dialogo, "text files, every kind");
    dialogo.optDBF->click();
    revisa(&dialogo, "dBASE tables, every kind");
    dialogo.optPlano->click();
    for (QCheckBox *c : {dialogo.chkVentas, dialogo.chkSeguros, dialogo.chkTarjetas}) c->click();
    dialogo.Elige_Directorio(origen.path());
    dialogo.cmdTransferir->click();   // the rejected row's report is declined by the silent script
    QVERIFY(dialogo.lblTransferidos->text().startsWith("1 "));
    QVERIFY(dialogo.lblRechazados->text().startsWith("1 "));
    revisa(&dialogo, "after a run");
}

// Every window of the suite. Add yours here (see the top of this file).
const std::vector<std::pair<const char *, Abridor>> &Ventanas()
{
    static const std::vector<std::pair<const char *, Abridor>> ventanas = {
        {"frmmenu", Abre_frmmenu},
        {"frmAcercade", Abre_frmAcercade},
        {"frmSeleccionar", Abre_frmSeleccionar},
        {"frmEjercicio", Abre_frmEjercicio},
        {"frmBrowse1 cost/expense", Registro(Parametros_Lista_Compras)},
        {"frmBrowse2 income", Registro(Parametros_Lista_Ventas)},
        {"frmBrowse4 insurance", Registro(Parametros_Lista_Seguros)},
        {"frmBrowse5 card sales", Registro(Parametros_Lista_Tarjetas)},
        {"FrmConsolidado", Abre_FrmConsolidado},
        {"frmImpxPag", Abre_frmImpxPag},
        {"frmPreview", Abre_frmPreview},
        {"frmTransferencia", Abre_frmTransferencia},
    };
    return ventanas;
}

} // namespace

class TstTextosCaben : public QObject {
    Q_OBJECT
    std::unique_ptr<Sesion> sesion;

private slots:
    void init()
    {
        sesion = std::make_unique<Sesion>("DEMO", Prepara_Datos);
        QVERIFY(sesion->iniciada());
        installer::Ejecuta_Instalacion(*PDb_Base);
        Activa_Declarante();
    }
    void cleanup()
    {
        for (QWidget *w : QApplication::topLevelWidgets()) w->close();
        sesion.reset();
    }

    void everyTextFits_data()
    {
        QTest::addColumn<int>("indice");
        for (size_t i = 0; i < Ventanas().size(); ++i) QTest::newRow(Ventanas()[i].first) << static_cast<int>(i);
    }
    void everyTextFits()
    {
        QFETCH(int, indice);
        msgbox::Script silencio;   // boxes a window shows on the way are answered with their default
        Revisa revisa;
        Ventanas()[static_cast<size_t>(indice)].second(revisa);
        QVERIFY(revisa.revisadas() > 0);
        QVERIFY2(revisa.cortados().isEmpty(), qPrintable("\n" + revisa.cortados().join("\n")));
        QVERIFY2(revisa.repetidas().isEmpty(), qPrintable("\n" + revisa.repetidas().join("\n")));
    }
};

QTEST_MAIN(TstTextosCaben)
#include "tst_textos_caben.moc"
