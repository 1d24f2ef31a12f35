// Every window and dialog of the suite, in each of its modes, shows every text whole: labels,
// help lines, buttons, frame titles, list entries, column headers, grid cells and its title; no
// two of its controls share an access key (Alt + the same letter would only move the focus between
// them); Tab and Shift+Tab leave each of its grids; and it asks the window manager for no
// minimise or maximise button, nor, being a dialog, for a close button or a size of its own; and,
// on each screen size the test runs at, the window with its frame and every button of it stay on
// the screen, however wide its texts and amounts make it.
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
#include "DialogoFijo.h"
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
#include "FrmUBIGEO.h"
#include "ParametrosArrendamiento.h"
#include "ParametrosContrato.h"
#include "frmConsultaNombreRazSocial.h"
#include "frmConsultaTipoOperacion.h"
#include "frmConsultasDocumIdentidad.h"
#include "frmIng.h"
#include "frmIngParticipantes.h"
#include "frmParticipantes.h"
#include "frmRenta.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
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
        // Each fault once, with the first state that shows it.
        const QString donde = estado.isEmpty() ? QString() : " [" + estado + "]";
        auto anota = [&](QStringList &lista, const QString &falta) {
            const QString clave = ventana->objectName() + ": " + falta;
            if (vistas_.contains(clave)) return;
            vistas_.insert(clave);
            lista << ventana->objectName() + donde + ": " + falta;
        };
        for (const QString &c : Textos_Cortados(ventana)) anota(cortados_, c);
        for (const QString &t : Teclas_Repetidas(ventana)) anota(repetidas_, t);
        for (const QString &b : Botones_De_Mas(ventana)) anota(botones_, b);
        for (const QString &t : Tab_No_Sale(ventana)) anota(tab_, t);
        for (const QString &f : Fuera_De_Pantalla(ventana)) anota(fuera_, f);
    }
    // A fault found by a check of the caller's own.
    void falta(QWidget *ventana, const QString &texto)
    {
        const QString clave = ventana->objectName() + ": " + texto;
        if (vistas_.contains(clave)) return;
        vistas_.insert(clave);
        cortados_ << clave;
    }
    const QStringList &cortados() const { return cortados_; }
    const QStringList &repetidas() const { return repetidas_; }
    const QStringList &botones() const { return botones_; }
    const QStringList &tab() const { return tab_; }
    const QStringList &fuera() const { return fuera_; }
    int revisadas() const { return revisadas_; }

private:
    QStringList cortados_;
    QStringList repetidas_;
    QStringList botones_;
    QStringList tab_;
    QStringList fuera_;
    QSet<QString> vistas_;
    int revisadas_ = 0;
};

using Abridor = std::function<void(Revisa &)>;

// The boxes the windows showed on the way (answered with their default), for a failure's message.
const msgbox::Script *Guion = nullptr;
QString Cajas()
{
    QStringList cajas;
    if (Guion)
        for (const auto &c : Guion->shown()) cajas << QString::fromStdString(c.title + ": " + c.text);
    return cajas.isEmpty() ? QString() : "; boxes shown: " + cajas.join(" | ");
}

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
    // Leases of the company and of the person who have income rows, on a property with the
    // longest location, zone and street texts.
    for (const auto &[codigo, natural] : {std::pair{"001", false}, std::pair{"002", true}}) {
        env.exec("INSERT INTO Arrendatarios (tip_doc_d, Doc_id_d, Periodo, Formulario, cod_inm, tipo_persona,"
                 " tipo_doc_ident, num_doc_ident, ap_paterno, ap_materno, nombre1, nombre2, razon_social, ruc_estado)"
                 " VALUES (6, ?, ?, '9572', ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)",
                 {Ruc_Declarante, Anio, codigo, natural ? "01" : "02", natural ? "1" : "6",
                  natural ? "12345678" : "20600000000", natural ? "MONTENEGRO VILLANUEV" : "",
                  natural ? "SANTISTEBAN GUERRERO" : "", natural ? "MAXIMILIANO GUILLERM" : "",
                  natural ? "BARTOLOMEO FRANCISCO" : "", natural ? "" : Nombre_Largo});
        env.exec("INSERT INTO Inmuebles (tip_doc_d, Doc_id_d, Periodo, Formulario, cod_inm, Ubigeo, tipo_zona,"
                 " nombre_zona, tipo_via, nombre_via, nro_km_mz, int_dpto_lote)"
                 " VALUES (6, ?, ?, '9572', ?, '150501', '04', 'RESIDENCIAL LOS FLAMENCOS', '12',"
                 " 'PROLONGACION HUALLAGA MMM', 'MZ99', 'LT999')",
                 {Ruc_Declarante, Anio, codigo});
    }
    // A contract with a company and a person, and the rentas of a 1998 year.
    for (int i = 0; i < 2; ++i) {
        const bool natural = i == 1;
        const std::vector<db::Value> nombres = {natural ? "01" : "02", natural ? "1" : "6",
                                                natural ? "12345678" : "20600000000",
                                                natural ? "MONTENEGRO VILLANUEV" : "", natural ? "SANTISTEBAN GUERRERO" : "",
                                                natural ? "MAXIMILIANO GUILLERM" : "", natural ? "BARTOLOMEO FRANCISCO" : "",
                                                natural ? "" : Nombre_Largo};
        std::vector<db::Value> fila = {Ruc_Declarante, Anio};
        fila.insert(fila.end(), nombres.begin(), nombres.end());
        env.exec("INSERT INTO t784ding (tip_doc_d, Doc_id_d, Periodo, Formulario, nro_contrato, tipo_persona,"
                 " tipo_doc_ident, num_doc_ident, mto_ingreso, ap_paterno, ap_materno, nombre1, nombre2, razon_social,"
                 " mto_egreso, ruc_estado, cNumero) VALUES (6, ?, ?, '9572', '001', ?, ?, ?, 999999999999999, ?, ?,"
                 " ?, ?, ?, 999999999999999, 0, '000000')",
                 fila);
        fila[1] = "1998";
        env.exec("INSERT INTO t782arta (tip_doc_d, Doc_id_d, Periodo, Formulario, tipo_persona, tipo_doc_ident,"
                 " num_doc_ident, IMPORTE_TOTAL, ap_paterno, ap_materno, nombre1, nombre2, razon_social, ruc_estado,"
                 " cNumero) VALUES (6, ?, ?, '9572', ?, ?, ?, -99999999999999, ?, ?, ?, ?, ?, 0, '000000')",
                 fila);
    }
    env.exec("INSERT INTO t783cing (tip_doc_d, Doc_id_d, Periodo, Formulario, nro_contrato, mto_con_ing, mto_con_egr,"
             " can_partic, cNumero) VALUES (6, ?, ?, '9572', '001', 999999999999999, 999999999999999, 2, '000000')",
             {Ruc_Declarante, Anio});
    Agrega_Registro(env, "DEMO", Ruc_Declarante, "1998");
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

// What a list's dialog opens of its own in one mode, beyond its person types and help lines.
using Extra = std::function<void(Revisa &, frmInformado *, const QString &modo)>;

// A list window, and the dialog each of its three buttons opens (new, change, delete).
template <class Dialogo>
void Revisa_Lista_En_Modos(Revisa &revisa, const ParametrosLista &parametros, const char *que,
                           std::function<void(Dialogo *, const QString &modo)> revisaDialogo)
{
    frmBrowse lista(parametros);
    lista.show();
    QVERIFY(QTest::qWaitForWindowExposed(&lista));
    revisa(&lista);
    // The list opens wide enough for every column to show whole without scrolling sideways, as far
    // as the screen holds it; the columns the screen cannot hold are reached by scrolling the grid
    // sideways.
    QTableView *grilla = lista.gridConsultar;
    const bool alBorde = lista.frameGeometry().width() >=
                         lista.screen()->availableGeometry().width() - plataforma::Marco_Lateral_Usual;
    for (int c = 0; c < lista.datos->columnCount(); ++c) {
        if (grilla->isColumnHidden(c)) continue;
        const int fin = grilla->columnViewportPosition(c) + grilla->columnWidth(c);
        if (fin <= grilla->viewport()->width()) continue;
        const QString columna = lista.datos->headerData(c, Qt::Horizontal).toString();
        if (!alBorde)
            revisa.falta(&lista, QString("column %1 ends at %2, past the grid's width %3, in a window narrower than the screen")
                                     .arg(columna)
                                     .arg(fin)
                                     .arg(grilla->viewport()->width()));
        else if (grilla->horizontalScrollBar()->maximum() == 0)
            revisa.falta(&lista, "column " + columna + " is cut and the grid does not scroll sideways");
    }
    const std::pair<QPushButton *, QString> modos[] = {
        {lista.cmdAgregar, "1"}, {lista.cmdModificar, "2"}, {lista.cmdEliminar, "3"}};
    for (const auto &[boton, modo] : modos) {
        lista.gridConsultar->setCurrentIndex(lista.datos->index(0, 0));
        bool abierto = false;
        const QString m = modo;
        Cuando_Se_Abra<Dialogo>([&revisaDialogo, &abierto, m](Dialogo *d) {
            abierto = true;
            revisaDialogo(d, m);
        });
        boton->click();
        QVERIFY2(abierto, qPrintable(QString("the ") + que + " of mode " + modo + " did not open" + Cajas()));
    }
}

// A register's list window, and its entry dialog in the three edit modes.
Abridor Registro(const ParametrosLista &(*parametros)(), Extra extra = {})
{
    return [parametros, extra](Revisa &revisa) {
        Revisa_Lista_En_Modos<frmInformado>(revisa, parametros(), "dialog",
                                            [&revisa, &extra](frmInformado *d, const QString &modo) {
                                                Revisa_Dialogo(revisa, d, modo);
                                                if (extra) extra(revisa, d, modo);
                                            });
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

// The help line of every control that takes the focus, for windows that write it when a control
// gets the focus.
void Revisa_Ayudas(Revisa &revisa, QDialog *ventana, const QString &estado)
{
    for (QWidget *c : ventana->findChildren<QWidget *>())
        if (c->focusPolicy() != Qt::NoFocus && c->isVisibleTo(ventana) && c->isEnabledTo(ventana) &&
            !qobject_cast<QLabel *>(c) && c->window() == ventana) {
            c->setFocus(Qt::TabFocusReason);
            revisa(ventana, estado + ", focus on " + c->objectName());
        }
}

// Each entry of a drop-down list chosen as the user does (its click handler runs).
void Revisa_Opciones(Revisa &revisa, QDialog *ventana, QComboBox *lista, const QString &estado = {})
{
    for (int i = 0; i < lista->count(); ++i) {
        lista->setCurrentIndex(i);
        emit lista->activated(i);
        revisa(ventana, estado + lista->itemText(i));
    }
}

// The lease dialog's location picker, opened from a new lease.
void Abre_FrmUBIGEO(Revisa &revisa, frmInformado *d, const QString &modo)
{
    if (modo != "1") return;
    auto *ubicacion = d->findChild<QPushButton *>("cmdUbicacion");
    QVERIFY(ubicacion);
    bool abierto = false;
    Cuando_Se_Abra<FrmUBIGEO>([&](FrmUBIGEO *picker) {
        abierto = true;
        revisa(picker, "picker");
        for (QComboBox *lista : picker->findChildren<QComboBox *>()) {
            lista->setCurrentIndex(lista->count() - 1);
            revisa(picker, lista->objectName() + " chosen");
        }
        picker->cmdCancelar->click();
    });
    ubicacion->setEnabled(true);
    ubicacion->click();
    QVERIFY2(abierto, qPrintable("the location picker did not open" + Cajas()));
}

// A contract or rentas participant dialog, new and changed, from its editor's buttons.
template <class Dialogo>
void Revisa_Participantes(Revisa &revisa, QTableView *grilla, QPushButton *nuevo, QPushButton *editar)
{
    const std::pair<QPushButton *, QString> acciones[] = {{nuevo, "1"}, {editar, "2"}};
    for (const auto &[boton, accion] : acciones) {
        if (!boton->isEnabled() || (accion == "2" && grilla->model()->rowCount() == 0)) continue;
        grilla->setCurrentIndex(grilla->model()->index(0, 1));
        bool abierto = false;
        const QString a = accion;
        Cuando_Se_Abra<Dialogo>([&revisa, &abierto, a](Dialogo *d) {
            abierto = true;
            Revisa_Dialogo(revisa, d, a);
        });
        boton->click();
        QVERIFY2(abierto, qPrintable("the participant dialog did not open for " + boton->objectName() + Cajas()));
    }
}

// The contract list, the contract editor in its three modes and its participant dialog.
void Abre_frmBwIng(Revisa &revisa)
{
    Revisa_Lista_En_Modos<frmIng>(revisa, Parametros_Lista_Contratos(), "editor", [&revisa](frmIng *e, const QString &modo) {
        revisa(e, modo);
        Revisa_Ayudas(revisa, e, modo);
        Revisa_Participantes<frmIngParticipantes>(revisa, e->TDBGridRenta, e->cmdNuevo, e->cmdEditar);
    });
}

// The rentas of a 1998 year and their participant dialog.
void Abre_frmRenta(Revisa &revisa)
{
    Fija_Periodo("1998");
    frmRenta rentas;
    rentas.show();
    QVERIFY(QTest::qWaitForWindowExposed(&rentas));
    revisa(&rentas);
    Revisa_Ayudas(revisa, &rentas, "rows listed");
    Revisa_Participantes<frmParticipantes>(revisa, rentas.TDBGridRenta, rentas.cmdNuevo, rentas.cmdEditar);
    Fija_Periodo(Anio);
}

void Abre_frmConsultasDocumIdentidad(Revisa &revisa)
{
    frmConsultasDocumIdentidad consulta;
    consulta.show();
    revisa(&consulta, "nothing chosen");
    Revisa_Opciones(revisa, &consulta, consulta.cboTipoDocumento);
    const int ruc = consulta.cboTipoDocumento->findText("06", Qt::MatchStartsWith);
    QVERIFY(ruc >= 0);
    consulta.cboTipoDocumento->setCurrentIndex(ruc);
    emit consulta.cboTipoDocumento->activated(ruc);
    for (QRadioButton *opcion : {consulta.optValidos, consulta.optInvalidos, consulta.optValidoInvalido}) {
        opcion->click();
        revisa(&consulta, "RUC, " + opcion->objectName());
    }
}

void Abre_frmConsultaNombreRazSocial(Revisa &revisa)
{
    frmConsultaNombreRazSocial consulta;
    consulta.show();
    revisa(&consulta, "nothing chosen");
    Revisa_Opciones(revisa, &consulta, consulta.cboTipoPersona);
}

// Each kind of operation, also the rentas of 1998.
void Abre_frmConsultaTipoOperacion(Revisa &revisa)
{
    for (const char *anio : {Anio, "1998"}) {
        Fija_Periodo(anio);
        frmConsultaTipoOperacion consulta;
        consulta.show();
        revisa(&consulta, QString(anio) + ", nothing chosen");
        Revisa_Opciones(revisa, &consulta, consulta.cboTipoOperacion, QString(anio) + ", ");
    }
    Fija_Periodo(Anio);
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
        {"frmBrowArr leases", Registro(Parametros_Lista_Arrendamiento, Abre_FrmUBIGEO)},
        {"frmBwIng contracts", Abre_frmBwIng},
        {"frmRenta rentas", Abre_frmRenta},
        {"frmConsultasDocumIdentidad", Abre_frmConsultasDocumIdentidad},
        {"frmConsultaNombreRazSocial", Abre_frmConsultaNombreRazSocial},
        {"frmConsultaTipoOperacion", Abre_frmConsultaTipoOperacion},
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
        Guion = &silencio;
        Ventanas()[static_cast<size_t>(indice)].second(revisa);
        Guion = nullptr;
        QVERIFY(revisa.revisadas() > 0);
        QVERIFY2(revisa.cortados().isEmpty(), qPrintable("\n" + revisa.cortados().join("\n")));
        QVERIFY2(revisa.repetidas().isEmpty(), qPrintable("\n" + revisa.repetidas().join("\n")));
        QVERIFY2(revisa.botones().isEmpty(), qPrintable("\n" + revisa.botones().join("\n")));
        QVERIFY2(revisa.tab().isEmpty(), qPrintable("\n" + revisa.tab().join("\n")));
        QVERIFY2(revisa.fuera().isEmpty(), qPrintable("\n" + revisa.fuera().join("\n")));
    }
};

QTEST_MAIN(TstTextosCaben)
#include "tst_textos_caben.moc"
