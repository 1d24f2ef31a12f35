// The four registers built on the entry-dialog and list-window templates, driven through their
// list windows on a real database: one scenario over all of them, then what the card-sales and
// cost/expense registers do differently.
#include "Entorno.h"
#include "ModeloConsulta.h"
#include "ParametrosLista.h"
#include "ParametrosRegistro.h"
#include "Registros.h"
#include "Ruc.h"
#include "Ventanas.h"
#include "frmBrowse.h"
#include "frmTarjetas.h"

#include <QFile>
#include <QGroupBox>
#include <QProcess>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace {

bool Mostrado_Codigo(const msgbox::Script &script, const std::string &codigo)
{
    for (const auto &c : script.shown())
        if (Es_Mensaje(c, codigo)) return true;
    return false;
}

long long Filas(const std::string &tabla, const std::string &extra = "", const db::Params &valores = {})
{
    db::Params todos{PI_TipDoc_Declarante, PS_DocId_Declarante, Periodo()};
    todos.insert(todos.end(), valores.begin(), valores.end());
    return Cuenta("SELECT count(*) FROM " + tabla + " WHERE tip_doc_d = ? AND doc_id_d = ? AND periodo = ?" + extra,
                  todos);
}

// The year's row of the operation kind also allows these person/document groups.
void Permite(const std::string &tipoOperacion, const std::string &grupos)
{
    PDb_Base->execute("UPDATE param SET funcion = funcion || ? WHERE numero = '899' AND argumento = ?",
                      {grupos, Periodo() + "00" + tipoOperacion});
}

// A card row of the active declarant and year.
void Inserta_Tarjeta(const std::string &ruc, const std::string &tipoTarjeta, double transacciones = 4)
{
    PDb_Base->execute("INSERT INTO Tarjetas (tip_doc_d, Doc_id_d, Periodo, Formulario, tipo_persona, tipo_doc_ident,"
                      " num_doc_ident, num_transacc, tipo_tarjeta, IMPORTE_TOTAL, ap_paterno, ap_materno, nombre1,"
                      " nombre2, razon_social, ruc_estado) VALUES (?, ?, ?, '9572', '02', '6', ?, ?, ?, 5000, '', '',"
                      " '', '', 'BODEGA SAC', 0)",
                      {PI_TipDoc_Declarante, PS_DocId_Declarante, Periodo(), ruc, transacciones, tipoTarjeta});
}

// The registers, as rows of the scenario: list, directory position, header status after a save.
struct Caso {
    const char *nombre;
    const ParametrosLista &(*lista)();
    int posicion;
    int cabTrasGrabar;
};
const Caso Casos[] = {
    {"ingreso", Parametros_Lista_Ventas, 3, 0},
    {"costo", Parametros_Lista_Compras, 2, 0},
    {"seguros", Parametros_Lista_Seguros, 5, 9},
    {"tarjetas", Parametros_Lista_Tarjetas, 4, 9},
};

// A company with a RUC typed into a new row; the card dialog also gets its transactions.
void Llena_Empresa(frmInformado *d, const std::string &ruc, const QString &importe = "20000")
{
    Elige(d->cboTipoPersona, "02");
    QCOMPARE(d->sTipoDocIdent, std::string("6"));
    d->txtNumDocIdentidad->setText(QString::fromStdString(ruc));
    d->txtRazonSocial->setText("BODEGA SAC");
    d->txtImporteTotal->setText(importe);
    if (auto *t = qobject_cast<frmTarjetas *>(d)) t->txtTransacciones->setText("12");
}

// Where another user's statement lands: a register row of a declarant, year, counterpart and
// (in the card register) card type.
struct Lugar_Fila {
    std::string declarante;
    std::string periodo;
    std::string numero;
    std::string tarjeta;   // "1" credit, "2" debit; ignored outside the card register
};

// A company's row of any register, amount 20000.
void Inserta_Fila(const std::string &tabla, const Lugar_Fila &f)
{
    const bool tarjetas = tabla == "Tarjetas";
    PDb_Base->execute("INSERT INTO " + tabla +
                          " (tip_doc_d, Doc_id_d, Periodo, Formulario, tipo_persona, tipo_doc_ident, num_doc_ident,"
                          " IMPORTE_TOTAL, ap_paterno, ap_materno, nombre1, nombre2, razon_social, ruc_estado" +
                          (tarjetas ? ", tipo_tarjeta, num_transacc" : "") +
                          ") VALUES (6, ?, ?, '9572', '02', '6', ?, 20000, '', '', '', '', 'BODEGA SAC', 0" +
                          (tarjetas ? ", ?, 4" : "") + ")",
                      tarjetas ? db::Params{f.declarante, f.periodo, f.numero, f.tarjeta}
                               : db::Params{f.declarante, f.periodo, f.numero});
}

// The condition and values that pick the row at `f` (its card type too, in the card register).
std::pair<std::string, db::Params> Donde(const std::string &tabla, const Lugar_Fila &f)
{
    const bool tarjetas = tabla == "Tarjetas";
    return {std::string(" WHERE tip_doc_d = 6 AND doc_id_d = ? AND periodo = ? AND num_doc_ident = ?") +
                (tarjetas ? " AND tipo_tarjeta = ?" : ""),
            tarjetas ? db::Params{f.declarante, f.periodo, f.numero, f.tarjeta}
                     : db::Params{f.declarante, f.periodo, f.numero}};
}

// The value of `columna` in the row at `f`; Null when the row is gone.
db::Value Valor_En(const std::string &tabla, const Lugar_Fila &f, const std::string &columna)
{
    const auto [condicion, valores] = Donde(tabla, f);
    return PDb_Base->scalar("SELECT " + columna + " FROM " + tabla + condicion, valores);
}
double Importe_En(const std::string &tabla, const Lugar_Fila &f)
{
    return Valor_En(tabla, f, "IMPORTE_TOTAL").toDouble();
}

// The row the user opens (credit, in the card register) and its neighbours that another user
// may change meanwhile: another counterpart of the declarant's year, the same counterpart in
// another year and under another declarant, and its debit row.
const char *const Otro_Declarante = "20100000002";
Lugar_Fila Abierta(const std::string &ruc) { return {Declarante, "2003", ruc, "1"}; }
Lugar_Fila Vecina(const std::string &ruc, const QString &cual)
{
    if (cual == "another counterpart") return {Declarante, "2003", Ruc("2033333333"), "1"};
    if (cual == "another year") return {Declarante, "2002", ruc, "1"};
    if (cual == "another declarant") return {Otro_Declarante, "2003", ruc, "1"};
    if (cual == "its debit row") return {Declarante, "2003", ruc, "2"};
    return Abierta(ruc);
}

// What the other user does to a row, as a statement for the row's condition.
std::string Cambio(const QString &que, const std::string &tabla)
{
    if (que == "amount") return "UPDATE " + tabla + " SET IMPORTE_TOTAL = 77777";
    if (que == "name") return "UPDATE " + tabla + " SET razon_social = 'BODEGA NUEVA SAC'";
    if (que == "same values") return "UPDATE " + tabla + " SET IMPORTE_TOTAL = IMPORTE_TOTAL, razon_social = razon_social";
    return "DELETE FROM " + tabla;
}

} // namespace

class TstRegistros : public QObject {
    Q_OBJECT
    std::unique_ptr<Entorno> entorno;
    std::unique_ptr<frmBrowse> lista;

    void abre(const ParametrosLista &parametros)
    {
        lista = std::make_unique<frmBrowse>(parametros);
        QVERIFY(Muestra_Activo(lista.get()));
    }
    void primera_fila() { lista->gridConsultar->setCurrentIndex(lista->datos->index(0, 0)); }
    // Makes the counterpart's row current (its credit row, in the card list).
    void elige_credito(const std::string &ruc)
    {
        int fila = -1;
        for (int i = 0; i < lista->datos->rowCount(); ++i)
            if (lista->datos->Texto(i, frmBrowse::colNumDoc) == QString::fromStdString(ruc) &&
                lista->datos->Texto(i, frmBrowse::colTipoTarjeta) != "Tarjeta de Débito")
                fila = i;
        QVERIFY(fila >= 0);
        lista->gridConsultar->setCurrentIndex(lista->datos->index(fila, 0));
    }
    QString contador() const { return lista->lblContador->text(); }

    // The card dialog of mode "1", shown and active, as the card list opens it.
    std::unique_ptr<frmTarjetas> tarjetas_nuevo()
    {
        PS_Modo_Edicion = "1";
        auto d = std::make_unique<frmTarjetas>(Parametros_Tarjetas());
        PB_Cargando = false;
        d->setWindowTitle(QString::fromStdString(Parametros_Tarjetas().Titulo("1")));
        if (!Muestra_Activo(d.get())) return nullptr;
        return d;
    }

private slots:
    void init()
    {
        entorno = std::make_unique<Entorno>();
        QVERIFY(entorno->valido);
        Inserta_Cab(9);
    }
    void cleanup()
    {
        lista.reset();
        entorno.reset();
    }

    // Round amounts show in plain digits in every register's list (the card list groups its
    // digits) and go into the dialog's amount box as such.
    void roundAmountsInPlainDigits_data()
    {
        QTest::addColumn<int>("caso");
        for (int i = 0; i < int(std::size(Casos)); ++i) QTest::newRow(Casos[i].nombre) << i;
    }
    void roundAmountsInPlainDigits()
    {
        QFETCH(int, caso);
        const ParametrosLista &parametros = Casos[caso].lista();
        const std::string tabla = parametros.tabla;
        const bool tarjetas = tabla == "Tarjetas";
        const double importes[] = {100000, 200000, 1000000, 1e14};
        for (int i = 0; i < 4; ++i)
            PDb_Base->execute("INSERT INTO " + tabla +
                                  " (tip_doc_d, Doc_id_d, Periodo, Formulario, tipo_persona, tipo_doc_ident,"
                                  " num_doc_ident, IMPORTE_TOTAL, razon_social, ruc_estado" +
                                  (tarjetas ? ", tipo_tarjeta, num_transacc" : "") +
                                  ") VALUES (?, ?, ?, '9572', '02', '6', ?, ?, ?, 0" + (tarjetas ? ", '1', 3" : "") + ")",
                              {PI_TipDoc_Declarante, PS_DocId_Declarante, Periodo(), Ruc("20" + std::to_string(30000000 + i)),
                               importes[i], "EMPRESA " + std::to_string(i)});
        abre(parametros);
        QStringList vistos;
        for (int i = 0; i < lista->datos->rowCount(); ++i) vistos << lista->datos->Texto(i, frmBrowse::colImporte);
        const QStringList agrupados{"100,000", "200,000", "1,000,000", "100,000,000,000,000"};
        const QStringList simples{"100000", "200000", "1000000", "100000000000000"};
        QCOMPARE(vistos, tarjetas ? agrupados : simples);

        lista->gridConsultar->setCurrentIndex(lista->datos->index(1, 0));
        QString enCaja;
        Con_Modal<frmInformado> dialogo([&](frmInformado *d) {
            enCaja = d->txtImporteTotal->text();
            d->cmdCancelar->click();
        });
        msgbox::Script script;
        lista->cmdModificar->click();
        QCOMPARE(dialogo.veces(), 1);
        QCOMPARE(enCaja, tarjetas ? QString("200,000") : QString("200000"));
    }

    // Save, duplicate, modify and delete through each register's list window: the row, its
    // directory indicator, the header status and the counter.
    void scenario_data()
    {
        QTest::addColumn<int>("caso");
        for (int i = 0; i < int(std::size(Casos)); ++i) QTest::newRow(Casos[i].nombre) << i;
    }
    void scenario()
    {
        QFETCH(int, caso);
        const Caso &c = Casos[caso];
        const ParametrosLista &parametros = c.lista();
        const std::string tabla = parametros.tabla;
        const std::string ruc = Ruc("2055555555");
        abre(parametros);
        QCOMPARE(contador(), QString("0 Registro(s)"));

        {   // A new row.
            msgbox::Script script;
            Con_Modal<frmInformado> dialogo([&](frmInformado *d) {
                QCOMPARE(d->windowTitle(), QString::fromStdString(parametros.registro->Titulo("1")));
                Llena_Empresa(d, ruc);
                d->cmdGrabar->click();
                d->cmdCancelar->click();
            });
            lista->cmdAgregar->click();
            QCOMPARE(dialogo.veces(), 1);
            QVERIFY(Mostrado(script, Exito));
        }
        QCOMPARE(Filas(tabla, " AND num_doc_ident = ?", {ruc}), 1LL);
        const QString indicador = QString::fromStdString(
            PDb_Base->scalar("SELECT indicador FROM Declarados WHERE doc_id_c = ?", {ruc}).toString());
        QCOMPARE(indicador.at(c.posicion - 1), QChar('1'));
        QCOMPARE(indicador.count('1'), 1);
        QCOMPARE(Estado_Cab(), c.cabTrasGrabar);
        QCOMPARE(contador(), QString("1 Registro(s)"));

        {   // The same counterpart again is refused and nothing is written.
            msgbox::Script script;
            Con_Modal<frmInformado> dialogo([&](frmInformado *d) {
                Llena_Empresa(d, ruc);
                d->cmdGrabar->click();
                QVERIFY(Mostrado_Codigo(script, "0238"));
                QVERIFY(!Mostrado(script, Exito));
                QVERIFY(d->txtNumDocIdentidad->text().isEmpty());
            });
            lista->cmdAgregar->click();
            QCOMPARE(dialogo.veces(), 1);
        }
        QCOMPARE(Filas(tabla), 1LL);

        {   // Only the amount changes.
            msgbox::Script script;
            primera_fila();
            Con_Modal<frmInformado> dialogo([&](frmInformado *d) {
                QCOMPARE(d->txtNumDocIdentidad->text(), QString::fromStdString(ruc));
                QVERIFY(!d->txtNumDocIdentidad->isEnabled());
                QVERIFY(d->txtImporteTotal->isEnabled());
                QVERIFY(d->bGrabado);
                d->txtImporteTotal->setText("30000");
                d->cmdGrabar->click();
            });
            lista->cmdModificar->click();
            QCOMPARE(dialogo.veces(), 1);
            QVERIFY(Mostrado(script, Exito));
        }
        QCOMPARE(PDb_Base->scalar("SELECT IMPORTE_TOTAL FROM " + tabla + " WHERE num_doc_ident = ?", {ruc}).toDouble(),
                 30000.0);
        QCOMPARE(Filas(tabla), 1LL);

        {   // The delete, confirmed.
            msgbox::Script script;
            script.answer(msgbox::Yes);
            primera_fila();
            Con_Modal<frmInformado> dialogo([&](frmInformado *d) { d->cmdGrabar->click(); });
            lista->cmdEliminar->click();
            QCOMPARE(dialogo.veces(), 1);
        }
        QCOMPARE(Filas(tabla), 0LL);
        QCOMPARE(contador(), QString("0 Registro(s)"));
        QCOMPARE(Estado_Cab(), 9);
    }

    // Each list window opens from the main window's table of windows.
    void opensFromTheMainWindow_data()
    {
        QTest::addColumn<int>("ventana");
        QTest::addColumn<QString>("nombre");
        QTest::newRow("costo") << int(Ventana::frmBrowse1) << "frmBrowse1";
        QTest::newRow("ingreso") << int(Ventana::frmBrowse2) << "frmBrowse2";
        QTest::newRow("seguros") << int(Ventana::frmBrowse4) << "frmBrowse4";
        QTest::newRow("tarjetas") << int(Ventana::frmBrowse5) << "frmBrowse5";
    }
    void opensFromTheMainWindow()
    {
        QFETCH(int, ventana);
        QFETCH(QString, nombre);
        Registra_Registros();
        QString abierta;
        Con_Modal<frmBrowse> modal([&](frmBrowse *b) { abierta = b->objectName(); });
        QVERIFY(Abre_Ventana(Ventana(ventana), nullptr));
        QCOMPARE(abierta, nombre);
        for (Ventana v : {Ventana::frmBrowse1, Ventana::frmBrowse2, Ventana::frmBrowse4, Ventana::frmBrowse5})
            Registra_Ventana(v, {});
    }

    // Another user saves the row while this user has it open to change its amount: the save
    // compares with the row the dialog showed, so a change is refused with ER 0554, the other
    // user's change stands, nothing of this save is written (its directory entry neither), and
    // what was typed stays in the open dialog, unsaved ("&Salir" asks; No leaves). A rewrite with
    // the same values, and changes to the rows around it, let the save through.
    void anotherUserChangedTheRow_data()
    {
        QTest::addColumn<int>("caso");
        QTest::addColumn<QString>("que");       // amount, name, same values, deleted
        QTest::addColumn<QString>("cual");      // the opened row or one of its neighbours
        QTest::addColumn<QString>("rehusado");  // the coded message refusing the save; empty: saved
        for (int i = 0; i < int(std::size(Casos)); ++i) {
            auto fila = [&](const char *que, const char *cual, const char *rehusado) {
                QTest::newRow(qPrintable(QString("%1: %2, %3").arg(Casos[i].nombre, que, cual)))
                    << i << QString(que) << QString(cual) << QString(rehusado);
            };
            fila("amount", "its row", "0554");
            fila("name", "its row", "0554");
            fila("same values", "its row", "");
            fila("deleted", "its row", "0555");
            fila("amount", "another counterpart", "");
            fila("amount", "another year", "");
            fila("amount", "another declarant", "");
            if (Casos[i].lista == Parametros_Lista_Tarjetas) fila("amount", "its debit row", "");
        }
    }
    void anotherUserChangedTheRow()
    {
        QFETCH(int, caso);
        QFETCH(QString, que);
        QFETCH(QString, cual);
        QFETCH(QString, rehusado);
        const ParametrosLista &parametros = Casos[caso].lista();
        const std::string tabla = parametros.tabla;
        const bool tarjetas = tabla == "Tarjetas";
        const std::string ruc = Ruc("2088888888");
        const Lugar_Fila abierta = Abierta(ruc);
        for (const char *v : {"another counterpart", "another year", "another declarant", "its debit row"})
            if (tarjetas || QString(v) != "its debit row") Inserta_Fila(tabla, Vecina(ruc, v));
        Inserta_Fila(tabla, abierta);
        const Lugar_Fila tocada = Vecina(ruc, cual);
        auto otroUsuario = entorno->env->open();   // another program's connection

        abre(parametros);
        elige_credito(ruc);
        msgbox::Script script;
        script.answer(msgbox::OK).answer(msgbox::No);
        Con_Modal<frmInformado> dialogo([&](frmInformado *d) {
            const auto [condicion, valores] = Donde(tabla, tocada);
            QCOMPARE(otroUsuario->execute(Cambio(que, tabla) + condicion, valores), 1);
            d->txtImporteTotal->setText("45000");
            d->cmdGrabar->click();
            if (rehusado != "0554") return;
            QVERIFY(d->isVisible());
            QCOMPARE(d->txtImporteTotal->text(), QString("45000"));
            QCOMPARE(d->txtNumDocIdentidad->text(), QString::fromStdString(ruc));
            QCOMPARE(d->txtRazonSocial->text(), QString("BODEGA SAC"));
            if (auto *t = qobject_cast<frmTarjetas *>(d)) QCOMPARE(t->txtTransacciones->text(), QString("4"));
            QVERIFY(!d->bGrabado);
            d->cmdCancelar->click();
            QVERIFY(!d->isVisible());
        });
        lista->cmdModificar->click();
        QCOMPARE(dialogo.veces(), 1);

        const bool esLaFila = cual == "its row";
        if (rehusado.isEmpty()) {
            QCOMPARE(Textos(script), QStringList{QString::fromStdString(Exito)});
            QCOMPARE(Importe_En(tabla, abierta), 45000.0);
            if (!esLaFila) QCOMPARE(Importe_En(tabla, tocada), 77777.0);
        } else {
            QVERIFY(!Mostrado(script, Exito));
            QVERIFY(!script.shown().empty());
            QVERIFY(Es_Mensaje(script.shown()[0], rehusado.toStdString()));
            if (rehusado == "0554") {
                QCOMPARE(script.shown().size(), size_t(2));
                QCOMPARE(QString::fromStdString(script.shown()[1].text),
                         QString::fromStdString(parametros.registro->preguntaGuardar));
            }
            // The other user's change stands; the deleted row is not written back.
            if (que == "amount") QCOMPARE(Importe_En(tabla, abierta), 77777.0);
            if (que == "name") {
                QCOMPARE(Valor_En(tabla, abierta, "razon_social").toString(), std::string("BODEGA NUEVA SAC"));
                QCOMPARE(Importe_En(tabla, abierta), 20000.0);
            }
            if (que == "deleted") QCOMPARE(Filas(tabla, " AND num_doc_ident = ?", {ruc}), tarjetas ? 1LL : 0LL);
            QCOMPARE(Cuenta("SELECT count(*) FROM Declarados WHERE doc_id_c = ?", {ruc}), 0LL);
        }
        // The neighbours the other user left alone keep their amount.
        for (const char *v : {"another counterpart", "another year", "another declarant", "its debit row"}) {
            if (QString(v) == cual || (!tarjetas && QString(v) == "its debit row")) continue;
            QCOMPARE(Importe_En(tabla, Vecina(ruc, v)), 20000.0);
        }
    }

    // "&Eliminar" of a row another user changed since the dialog showed it deletes nothing: the
    // delete tells ER 0554, as a save does, and the row keeps the other user's change, its
    // directory entry too. A change to another row lets the delete through.
    void anotherUserChangedTheRowBeforeItsDelete_data()
    {
        QTest::addColumn<int>("caso");
        QTest::addColumn<QString>("cual");
        QTest::addColumn<bool>("borrada");
        QTest::addColumn<bool>("rehusado");
        for (int i = 0; i < int(std::size(Casos)); ++i) {
            auto fila = [&](const char *cual, bool borrada, bool rehusado) {
                QTest::newRow(qPrintable(QString("%1: %2%3").arg(Casos[i].nombre, cual, borrada ? " deleted" : "")))
                    << i << QString(cual) << borrada << rehusado;
            };
            fila("its row", false, true);
            // Already gone: the delete has nothing left to do and goes through without a box.
            fila("its row", true, false);
            fila("another counterpart", false, false);
            if (Casos[i].lista == Parametros_Lista_Tarjetas) fila("its debit row", false, false);
        }
    }
    void anotherUserChangedTheRowBeforeItsDelete()
    {
        QFETCH(int, caso);
        QFETCH(QString, cual);
        QFETCH(bool, borrada);
        QFETCH(bool, rehusado);
        const ParametrosLista &parametros = Casos[caso].lista();
        const std::string tabla = parametros.tabla;
        const bool tarjetas = tabla == "Tarjetas";
        const std::string ruc = Ruc("2088888888");
        const Lugar_Fila abierta = Abierta(ruc);
        Inserta_Fila(tabla, abierta);
        Inserta_Fila(tabla, Vecina(ruc, "another counterpart"));
        if (tarjetas) Inserta_Fila(tabla, Vecina(ruc, "its debit row"));
        Inserta_Declarado(6, ruc, 2, "BODEGA SAC");
        const Lugar_Fila tocada = Vecina(ruc, cual);
        auto otroUsuario = entorno->env->open();

        abre(parametros);
        elige_credito(ruc);
        msgbox::Script script;
        script.answer(msgbox::Yes);
        Con_Modal<frmInformado> dialogo([&](frmInformado *d) {
            const auto [condicion, valores] = Donde(tabla, tocada);
            QCOMPARE(otroUsuario->execute(Cambio(borrada ? "deleted" : "amount", tabla) + condicion, valores), 1);
            d->cmdGrabar->click();
            QVERIFY(!d->isVisible());
        });
        lista->cmdEliminar->click();
        QCOMPARE(dialogo.veces(), 1);

        QCOMPARE(Filas(tabla, " AND num_doc_ident = ?", {ruc}), (rehusado ? 1LL : 0LL) + (tarjetas ? 1 : 0));
        if (rehusado) {
            QCOMPARE(script.shown().size(), size_t(2));
            // Told as a save tells the same cause.
            QVERIFY(Es_Mensaje(script.shown()[1], "0554"));
            QCOMPARE(script.shown()[1].title, std::string(" Error "));
            QCOMPARE(Importe_En(tabla, abierta), 77777.0);
            QCOMPARE(Cuenta("SELECT count(*) FROM Declarados WHERE doc_id_c = ?", {ruc}), 1LL);
        } else {
            QCOMPARE(script.shown().size(), size_t(1));
            if (!borrada) QCOMPARE(Importe_En(tabla, tocada), 77777.0);
        }
    }

    // Another program changes or deletes the highlighted row after the list read it and before
    // "&Modificar" or "&Eliminar" is pressed: the button compares the line the grid shows with the
    // row as it stands, tells ER 0554, opens nothing, writes nothing, and reads the list again on
    // that record (its new amount shows). A change to another row lets the dialog open.
    void changedBeforeTheButton_data()
    {
        QTest::addColumn<int>("caso");
        QTest::addColumn<QString>("boton");
        QTest::addColumn<QString>("que");
        QTest::addColumn<QString>("cual");
        QTest::addColumn<bool>("rehusado");
        for (int i = 0; i < int(std::size(Casos)); ++i) {
            for (const char *boton : {"modificar", "eliminar"}) {
                auto fila = [&](const char *que, const char *cual, bool rehusado) {
                    QTest::newRow(qPrintable(QString("%1 %2: %3, %4").arg(Casos[i].nombre, boton, que, cual)))
                        << i << QString(boton) << QString(que) << QString(cual) << rehusado;
                };
                fila("amount", "its row", true);
                fila("name", "its row", true);
                fila("deleted", "its row", true);
                fila("same values", "its row", false);
                fila("amount", "another counterpart", false);
                if (Casos[i].lista == Parametros_Lista_Tarjetas) fila("amount", "its debit row", false);
            }
        }
    }
    void changedBeforeTheButton()
    {
        QFETCH(int, caso);
        QFETCH(QString, boton);
        QFETCH(QString, que);
        QFETCH(QString, cual);
        QFETCH(bool, rehusado);
        const ParametrosLista &parametros = Casos[caso].lista();
        const std::string tabla = parametros.tabla;
        const bool tarjetas = tabla == "Tarjetas";
        const std::string ruc = Ruc("2088888888");
        Inserta_Fila(tabla, Abierta(ruc));
        Inserta_Fila(tabla, Vecina(ruc, "another counterpart"));
        if (tarjetas) Inserta_Fila(tabla, Vecina(ruc, "its debit row"));
        Inserta_Declarado(6, ruc, 2, "BODEGA SAC");
        auto otroUsuario = entorno->env->open();

        abre(parametros);
        elige_credito(ruc);
        const auto [condicion, valores] = Donde(tabla, Vecina(ruc, cual));
        QCOMPARE(otroUsuario->execute(Cambio(que, tabla) + condicion, valores), 1);

        msgbox::Script script;
        script.answer(msgbox::OK);
        Con_Modal<frmInformado> dialogo([](frmInformado *d) { d->cmdCancelar->click(); });
        (boton == "modificar" ? lista->cmdModificar : lista->cmdEliminar)->click();
        QCOMPARE(dialogo.veces(), rehusado ? 0 : 1);
        if (!rehusado) {
            QVERIFY(!Mostrado_Codigo(script, "0554"));
            QCOMPARE(Filas(tabla, " AND num_doc_ident = ?", {ruc}), tarjetas ? 2LL : 1LL);
            return;
        }
        QCOMPARE(script.shown().size(), size_t(1));
        QVERIFY(Es_Mensaje(script.shown()[0], "0554"));
        // Nothing written: the other user's change stands, the directory entry too.
        QCOMPARE(Filas(tabla, " AND num_doc_ident = ?", {ruc}), (que == "deleted" ? 0LL : 1LL) + (tarjetas ? 1 : 0));
        if (que == "amount") QCOMPARE(Importe_En(tabla, Abierta(ruc)), 77777.0);
        if (que == "name")
            QCOMPARE(Valor_En(tabla, Abierta(ruc), "razon_social").toString(), std::string("BODEGA NUEVA SAC"));
        QCOMPARE(Cuenta("SELECT count(*) FROM Declarados WHERE doc_id_c = ?", {ruc}), 1LL);
        // The list read again, on that record while it is listed (a new name moves it).
        if (que == "deleted") {
            QCOMPARE(lista->datos->rowCount(), tarjetas ? 2 : 1);
            QVERIFY(lista->Celda(frmBrowse::colNumDoc) != QString::fromStdString(ruc) || tarjetas);
        } else {
            QCOMPARE(lista->Celda(frmBrowse::colNumDoc), QString::fromStdString(ruc));
            if (tarjetas) QCOMPARE(lista->Celda(frmBrowse::colTipoTarjeta), QString("Tarjeta de Crédito"));
            if (que == "amount")
                QCOMPARE(lista->Celda(frmBrowse::colImporte), tarjetas ? QString("77,777") : QString("77777"));
            if (que == "name") QCOMPARE(lista->Celda(frmBrowse::colNombre).trimmed(), QString("BODEGA NUEVA SAC"));
        }
    }

    // Two users, each in a program of their own, change one income row 100 times through the list
    // window and its dialog, each time adding 1 to the amount the dialog shows. Every save they
    // are told succeeded is a change that stands: the amount rose by exactly their number, none
    // written over another's.
    void twoProgramsChangeOneRow()
    {
        // The row both change is the list's first; its neighbour comes after it.
        const std::string ruc = Ruc("2011111111");
        const Lugar_Fila vecina{Declarante, "2003", Ruc("2099999999"), "1"};
        Inserta_Fila("Ventas", Abierta(ruc));
        Inserta_Fila("Ventas", vecina);
        const QString programa = qEnvironmentVariable("VEKT_BIN_DIR") + "/modifica_por_lista";
        QVERIFY2(QFile::exists(programa), qPrintable(programa));
        constexpr int veces = 100;
        std::vector<std::unique_ptr<QProcess>> corriendo;
        for (int i = 0; i < 2; ++i) {
            corriendo.push_back(std::make_unique<QProcess>());
            corriendo.back()->start(programa, {QString::fromStdString(entorno->env->dbPath()), Declarante, "2003",
                                               QString::number(veces)});
        }
        long long exitos = 0;
        for (auto &p : corriendo) {
            QVERIFY(p->waitForFinished(240000));
            const QByteArray errores = p->readAllStandardError();
            QVERIFY2(p->exitCode() == 0, errores.constData());
            bool numero = false;
            exitos += QString::fromUtf8(p->readAllStandardOutput()).trimmed().toLongLong(&numero);
            QVERIFY(numero);
        }
        QVERIFY(exitos > 0);
        QCOMPARE(Importe_En("Ventas", Abierta(ruc)), 20000.0 + static_cast<double>(exitos));
        QCOMPARE(Importe_En("Ventas", vecina), 20000.0);
    }

    // A document number stored with trailing blanks, as an earlier program wrote it, is a row of
    // its own: "&Modificar" and "&Eliminar" act on it by its stored key, beside its unpadded
    // neighbour (whose row and directory entry stay as they were) and alone.
    void paddedNumberIsItsOwnRow_data()
    {
        QTest::addColumn<int>("caso");
        QTest::addColumn<QString>("boton");
        QTest::addColumn<bool>("vecina");
        for (int i = 0; i < int(std::size(Casos)); ++i)
            for (const char *boton : {"modificar", "eliminar"})
                for (bool vecina : {true, false})
                    QTest::newRow(qPrintable(QString("%1 %2%3").arg(Casos[i].nombre, boton, vecina ? ", neighbour" : ", alone")))
                        << i << QString(boton) << vecina;
    }
    void paddedNumberIsItsOwnRow()
    {
        QFETCH(int, caso);
        QFETCH(QString, boton);
        QFETCH(bool, vecina);
        const ParametrosLista &parametros = Casos[caso].lista();
        const std::string tabla = parametros.tabla;
        const std::string numero = Ruc("2044444444");
        const std::string relleno = numero + "    ";
        Inserta_Fila(tabla, {Declarante, "2003", relleno, "1"});
        PDb_Base->execute("UPDATE " + tabla + " SET razon_social = 'RELLENO SAC' WHERE num_doc_ident = ?", {relleno});
        if (vecina) Inserta_Fila(tabla, {Declarante, "2003", numero, "1"});
        // The neighbour's directory entry, whether its row is listed or not, and the padded one's.
        Inserta_Declarado(6, numero, 2, "BODEGA SAC");
        Inserta_Declarado(6, relleno, 2, "RELLENO SAC");

        abre(parametros);
        int fila = -1;
        for (int i = 0; i < lista->datos->rowCount(); ++i)
            if (lista->datos->Texto(i, frmBrowse::colNumDoc) == QString::fromStdString(relleno)) fila = i;
        QVERIFY(fila >= 0);
        lista->gridConsultar->setCurrentIndex(lista->datos->index(fila, 0));

        msgbox::Script script;
        script.answer(msgbox::Yes);
        Con_Modal<frmInformado> dialogo([&](frmInformado *d) {
            if (boton == "modificar") d->txtImporteTotal->setText("45000");
            d->cmdGrabar->click();
        });
        (boton == "modificar" ? lista->cmdModificar : lista->cmdEliminar)->click();
        QCOMPARE(dialogo.veces(), 1);

        auto razon = [](const std::string &doc) {
            return PDb_Base->scalar("SELECT Razon FROM Declarados WHERE doc_id_c = ?", {doc});
        };
        if (boton == "modificar") {
            QCOMPARE(Textos(script), QStringList{QString::fromStdString(Exito)});
            QCOMPARE(Importe_En(tabla, {Declarante, "2003", relleno, "1"}), 45000.0);
            QCOMPARE(Valor_En(tabla, {Declarante, "2003", relleno, "1"}, "razon_social").toString(),
                     std::string("RELLENO SAC"));
            QCOMPARE(razon(relleno).toString(), std::string("RELLENO SAC"));
        } else {
            QCOMPARE(script.shown().size(), size_t(1));   // the question alone
            QVERIFY(Valor_En(tabla, {Declarante, "2003", relleno, "1"}, "IMPORTE_TOTAL").isNull());
            // Its own directory entry goes with its last row.
            QVERIFY(razon(relleno).isNull());
        }
        if (vecina) {
            QCOMPARE(Importe_En(tabla, {Declarante, "2003", numero, "1"}), 20000.0);
            QCOMPARE(Valor_En(tabla, {Declarante, "2003", numero, "1"}, "razon_social").toString(),
                     std::string("BODEGA SAC"));
        }
        QCOMPARE(razon(numero).toString(), std::string("BODEGA SAC"));
        QCOMPARE(Filas(tabla), vecina ? (boton == "modificar" ? 2LL : 1LL) : (boton == "modificar" ? 1LL : 0LL));
    }

    // ---- Card sales ------------------------------------------------------------------------

    // A counterpart found in the directory locks the name frames; after the save the card dialog
    // leaves them as the look-up left them (no other follow-up runs), while the income dialog
    // enables the business name again for the next entry.
    void nameFramesAfterASave_data()
    {
        QTest::addColumn<bool>("tarjetas");
        QTest::newRow("card sales") << true;
        QTest::newRow("income") << false;
    }
    void nameFramesAfterASave()
    {
        QFETCH(bool, tarjetas);
        const std::string ruc = Ruc("2066666666");
        Inserta_Declarado(6, ruc, 2, "BODEGA SAC");
        std::unique_ptr<frmInformado> d;
        if (tarjetas) {
            d = tarjetas_nuevo();
        } else {
            d = Dialogo_Nuevo(Parametros_Ventas());
            QVERIFY(Muestra_Activo(d.get()));
        }
        QVERIFY(d);
        msgbox::Script script;
        Elige(d->cboTipoPersona, "02");
        d->txtNumDocIdentidad->setText(QString::fromStdString(ruc));
        d->txtNumDocIdentidad_LostFocus();
        QCOMPARE(d->txtRazonSocial->text(), QString("BODEGA SAC"));
        QVERIFY(!d->fraPersonaJuridica->isEnabled());
        d->txtImporteTotal->setText("20000");
        if (auto *t = qobject_cast<frmTarjetas *>(d.get())) t->txtTransacciones->setText("12");
        d->cmdGrabar->click();
        QVERIFY(Mostrado(script, Exito));
        QCOMPARE(Filas(tarjetas ? "Tarjetas" : "Ventas", " AND num_doc_ident = ?", {ruc}), 1LL);
        QCOMPARE(d->fraPersonaJuridica->isEnabled(), !tarjetas);
        QVERIFY(!d->fraPersonaNatural->isEnabled());
    }

    // A card row whose stored card type is neither credit nor debit (as an earlier program may
    // have written it) shows its code in the list; "&Modificar" and "&Eliminar" act on that row,
    // never on the merchant's debit row beside it.
    void cardRowOfAnotherCardTypeIsItsOwnRow_data()
    {
        QTest::addColumn<bool>("modifica");
        QTest::newRow("modify") << true;
        QTest::newRow("delete") << false;
    }
    void cardRowOfAnotherCardTypeIsItsOwnRow()
    {
        QFETCH(bool, modifica);
        const std::string ruc = Ruc("2066666666");
        Inserta_Tarjeta(ruc, "2");
        Inserta_Tarjeta(ruc, "3");
        abre(Parametros_Lista_Tarjetas());
        int fila = -1;
        for (int i = 0; i < lista->datos->rowCount(); ++i)
            if (lista->datos->Texto(i, frmBrowse::colTipoTarjeta) == "3") fila = i;
        QVERIFY(fila >= 0);
        lista->gridConsultar->setCurrentIndex(lista->datos->index(fila, 0));
        msgbox::Script script;
        script.answer(msgbox::Yes);
        std::string tipo;
        Con_Modal<frmInformado> dialogo([&](frmInformado *d) {
            tipo = qobject_cast<frmTarjetas *>(d)->sTipoTarjeta;
            if (modifica) d->txtImporteTotal->setText("45000");
            d->cmdGrabar->click();
        });
        (modifica ? lista->cmdModificar : lista->cmdEliminar)->click();
        QCOMPARE(dialogo.veces(), 1);
        QCOMPARE(tipo, std::string("3"));
        auto importe = [&](const char *tarjeta) {
            return Valor_En("Tarjetas", {Declarante, "2003", ruc, tarjeta}, "IMPORTE_TOTAL");
        };
        if (modifica) QCOMPARE(importe("3").toDouble(), 45000.0);
        else QVERIFY(importe("3").isNull());
        QCOMPARE(importe("2").toDouble(), 5000.0);
    }

    // A merchant may have a credit and a debit row; a third is refused on leaving the number.
    void cardsCreditAndDebitOfOneMerchant()
    {
        const std::string ruc = Ruc("2066666666");
        auto d = tarjetas_nuevo();
        QVERIFY(d);
        QCOMPARE(d->sTipoTarjeta, std::string("1"));
        for (int tarjeta : {0, 1}) {
            msgbox::Script script;
            Llena_Empresa(d.get(), ruc);
            d->cboTipoTarjeta->setCurrentIndex(tarjeta);
            d->cmdGrabar->click();
            QVERIFY(Mostrado(script, Exito));
            // The next merchant keeps the person, document and card types; the transactions go.
            QCOMPARE(d->cboTipoTarjeta->currentIndex(), tarjeta);
            QVERIFY(d->txtTransacciones->text().isEmpty());
        }
        QCOMPARE(Filas("Tarjetas", " AND num_doc_ident = ? AND tipo_tarjeta = '1'", {ruc}), 1LL);
        QCOMPARE(Filas("Tarjetas", " AND num_doc_ident = ? AND tipo_tarjeta = '2'", {ruc}), 1LL);
        QCOMPARE(PDb_Base->scalar("SELECT num_transacc FROM Tarjetas WHERE tipo_tarjeta = '2'").toDouble(), 12.0);

        msgbox::Script script;
        d->txtTransacciones->setFocus();
        Teclea(d->txtTransacciones, "3");
        d->txtNumDocIdentidad->setFocus();
        Teclea(d->txtNumDocIdentidad, QString::fromStdString(ruc));
        d->txtImporteTotal->setFocus();   // leaves the number box
        QVERIFY(Mostrado_Codigo(script, "0238"));
        QVERIFY(d->txtNumDocIdentidad->text().isEmpty());
        QVERIFY(d->txtTransacciones->text().isEmpty());
        QCOMPARE(Filas("Tarjetas"), 2LL);
        d->done(QDialog::Rejected);
    }

    // Deleting the debit row of a merchant removes that row only; its directory entry stays.
    void cardsDeleteDebitKeepsCredit()
    {
        const std::string ruc = Ruc("2077777777");
        Inserta_Tarjeta(ruc, "1");
        Inserta_Tarjeta(ruc, "2");
        Inserta_Declarado(6, ruc, 2, "BODEGA SAC");
        abre(Parametros_Lista_Tarjetas());
        QCOMPARE(contador(), QString("2 Registro(s)"));
        const int debito = lista->datos->Texto(0, frmBrowse::colTipoTarjeta) == "Tarjeta de Débito" ? 0 : 1;
        QCOMPARE(lista->datos->Texto(1 - debito, frmBrowse::colTipoTarjeta), QString("Tarjeta de Crédito"));
        lista->gridConsultar->setCurrentIndex(lista->datos->index(debito, 0));

        msgbox::Script script;
        script.answer(msgbox::Yes);
        Con_Modal<frmInformado> dialogo([&](frmInformado *d) {
            auto *t = qobject_cast<frmTarjetas *>(d);
            QVERIFY(t);
            QCOMPARE(t->sTipoTarjeta, std::string("2"));
            QCOMPARE(t->txtTransacciones->text(), QString("4"));
            d->cmdGrabar->click();
        });
        lista->cmdEliminar->click();
        QCOMPARE(dialogo.veces(), 1);
        QCOMPARE(Filas("Tarjetas", " AND tipo_tarjeta = '1'"), 1LL);
        QCOMPARE(Filas("Tarjetas", " AND tipo_tarjeta = '2'"), 0LL);
        QCOMPARE(Cuenta("SELECT count(*) FROM Declarados WHERE doc_id_c = ?", {ruc}), 1LL);
        QCOMPARE(contador(), QString("1 Registro(s)"));
        QCOMPARE(Estado_Cab(), 9);   // the card register never writes the header
    }

    // "&Aceptar" asks for the transactions before anything else is looked at.
    void cardsTransactionsRefusedFirst_data()
    {
        QTest::addColumn<QString>("transacciones");
        QTest::newRow("empty") << "";
        QTest::newRow("zero") << "0";
    }
    void cardsTransactionsRefusedFirst()
    {
        QFETCH(QString, transacciones);
        auto d = tarjetas_nuevo();
        QVERIFY(d);
        Llena_Empresa(d.get(), Ruc("2012121212"));   // no amount and no card type
        d->txtImporteTotal->clear();
        d->cboTipoTarjeta->setCurrentIndex(-1);
        d->txtTransacciones->setText(transacciones);
        msgbox::Script script;
        d->cmdGrabar->click();
        QCOMPARE(script.shown().size(), size_t(1));
        QCOMPARE(script.shown()[0].text, std::string("Ingrese número de transacciones"));
        QCOMPARE(script.shown()[0].title, std::string("Error"));
        QCOMPARE(d->focusWidget(), static_cast<QWidget *>(d->txtTransacciones));

        // Then the card type, still before the document.
        script.clear();
        d->txtTransacciones->setText("7");
        d->cmdGrabar->click();
        QCOMPARE(script.shown().size(), size_t(1));
        QCOMPARE(script.shown()[0].text, std::string("Seleccionar tipo de tarjeta"));
        QCOMPARE(Filas("Tarjetas"), 0LL);
        d->done(QDialog::Rejected);
    }

    // With a soft minimum the question comes when the amount is left: No empties the box, Yes
    // keeps it, and "&Aceptar" does not ask again.
    void cardsSoftMinimumOnLeavingTheAmount()
    {
        Fija_Minimo("05", "0", 3);   // 3 UIT of 3100
        auto d = tarjetas_nuevo();
        QVERIFY(d);
        Llena_Empresa(d.get(), Ruc("2088888888"), "");
        d->txtImporteTotal->setFocus();
        Teclea(d->txtImporteTotal, "9300");
        {
            msgbox::Script script;
            script.answer(msgbox::No);
            d->txtRazonSocial->setFocus();
            QCOMPARE(script.shown().size(), size_t(1));
            QCOMPARE(script.shown()[0].text, std::string("El monto no es mayor al mínimo obligatorio 3 UIT ¿Desea ingresarlo? "));
            QVERIFY(d->txtImporteTotal->text().isEmpty());
            QCOMPARE(d->focusWidget(), static_cast<QWidget *>(d->txtImporteTotal));
        }
        Teclea(d->txtImporteTotal, "9300");
        msgbox::Script script;
        script.answer(msgbox::Yes);
        d->txtRazonSocial->setFocus();
        QCOMPARE(d->txtImporteTotal->text(), QString("9,300"));
        d->cmdGrabar->click();
        QVERIFY(Mostrado(script, Exito));
        QCOMPARE(script.shown().size(), size_t(2));   // the question and the success, nothing more
        QCOMPARE(Filas("Tarjetas"), 1LL);
        d->done(QDialog::Rejected);
    }

    // Back from the picker of counterparts without document, the dialog holds nothing unsaved.
    void cardsReturnFromPickerIsUnchanged()
    {
        Permite("05", "02-");
        auto d = tarjetas_nuevo();
        QVERIFY(d);
        Elige(d->cboTipoPersona, "02");
        {
            Con_Picker picker([](frmSinRUC *p) { p->cmdNuevo->click(); });
            Elige(d->cboTipoDocIdentidad, "-");
            QCOMPARE(picker.veces(), 1);
        }
        QCOMPARE(d->txtNumDocIdentidad->text(), QString("00000001"));
        QCoreApplication::processEvents();   // the dialog's activation after the picker
        QVERIFY(d->bGrabado);
        msgbox::Script script;
        d->cmdCancelar->click();
        QVERIFY(script.shown().empty());
        QVERIFY(!d->isVisible());
    }

    // A save error in the card dialog is shown, rolled back, and closes the dialog.
    void cardsSaveErrorClosesTheDialog()
    {
        PDb_Base->executeScript("CREATE TRIGGER falla BEFORE INSERT ON Tarjetas"
                                " BEGIN SELECT RAISE(ABORT, 'falla simulada'); END;");
        const std::string ruc = Ruc("2013131313");
        auto d = tarjetas_nuevo();
        QVERIFY(d);
        Llena_Empresa(d.get(), ruc);
        msgbox::Script script;
        d->cmdGrabar->click();
        QVERIFY(!Mostrado(script, Exito));
        QVERIFY(!script.shown().empty());
        QVERIFY(!d->isVisible());
        QCOMPARE(Filas("Tarjetas"), 0LL);
        QCOMPARE(Cuenta("SELECT count(*) FROM Declarados WHERE doc_id_c = ?", {ruc}), 0LL);
    }

    // ---- Cost/expense ----------------------------------------------------------------------

    // Person type "04" is an ordinary business-name counterpart: the name must be typed.
    void costTipo04NeedsBusinessName()
    {
        Permite("01", "046");
        PS_Modo_Edicion = "1";
        auto d = std::make_unique<frmInformado>(Parametros_Compras());
        PB_Cargando = false;
        QVERIFY(Muestra_Activo(d.get()));
        Elige(d->cboTipoPersona, "04");
        QVERIFY(d->txtRazonSocial->text().isEmpty());
        QVERIFY(!d->txtRazonSocial->isReadOnly());
        d->txtNumDocIdentidad->setText(QString::fromStdString(Ruc("2099999999")));
        d->txtImporteTotal->setText("20000");
        msgbox::Script script;
        d->cmdGrabar->click();
        QVERIFY(Mostrado_Codigo(script, "0003"));
        QVERIFY(!Mostrado(script, Exito));
        QCOMPARE(Filas("Compras"), 0LL);

        script.clear();
        d->txtRazonSocial->setText("TICKETERA SAC");
        d->cmdGrabar->click();
        QVERIFY(Mostrado(script, Exito));
        QCOMPARE(Filas("Compras", " AND tipo_persona = '04' AND razon_social = 'TICKETERA SAC'"), 1LL);
        d->done(QDialog::Rejected);
    }

    // The number box moves on to the amount as its fifteenth character goes in, for a document
    // type other than "1" and "6"; the RUC box moves only on Enter.
    void costNumberAdvances_data()
    {
        QTest::addColumn<QString>("tipoPersona");
        QTest::addColumn<QString>("tipoDoc");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<bool>("avanza");
        QTest::newRow("type 7, 15th character") << "01" << "7" << "ABC123456789012" << true;
        QTest::newRow("type 7, 14 characters") << "01" << "7" << "ABC12345678901" << false;
        QTest::newRow("RUC") << "02" << "6" << "20123456789" << false;
    }
    void costNumberAdvances()
    {
        QFETCH(QString, tipoPersona);
        QFETCH(QString, tipoDoc);
        QFETCH(QString, numero);
        QFETCH(bool, avanza);
        PDb_Base->execute("UPDATE param SET funcion = substr(funcion, 1, 45) || '15' || substr(funcion, 48)"
                          " WHERE numero = '044' AND argumento = '7'");
        PS_Modo_Edicion = "1";
        auto d = std::make_unique<frmInformado>(Parametros_Compras());
        PB_Cargando = false;
        QVERIFY(Muestra_Activo(d.get()));
        Elige(d->cboTipoPersona, tipoPersona);
        if (QString::fromStdString(d->sTipoDocIdent) != tipoDoc) Elige(d->cboTipoDocIdentidad, tipoDoc);
        d->txtNumDocIdentidad->setFocus();
        msgbox::Script script;
        Teclea(d->txtNumDocIdentidad, numero);
        QCoreApplication::processEvents();
        QCOMPARE(d->txtNumDocIdentidad->text(), numero);
        QCOMPARE(d->focusWidget() == d->txtImporteTotal, avanza);
        d->done(QDialog::Rejected);
    }
};

QTEST_MAIN(TstRegistros)
#include "tst_registros.moc"
