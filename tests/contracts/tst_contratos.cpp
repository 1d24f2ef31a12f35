// The contract list, editor and participant dialog on a real database: a saved contract and its
// header computed from the rows, the duplicate and amount refusals, removing participants, a
// participant of a type without a "044" record, the delete, numbering, and two users at once.
#include "ColumnasCortadas.h"
#include "Entorno.h"
#include "ModeloConsulta.h"
#include "ParametrosContrato.h"
#include "Recordset.h"
#include "TablaTrabajo.h"
#include "cNumero.h"
#include "frmBrowse.h"
#include "frmIng.h"
#include "frmIngParticipantes.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {

const std::string Uno = Ruc("2011111111");
const std::string Dos = Ruc("2022222222");

long long Filas(const std::string &tabla, const std::string &contrato)
{
    return Cuenta("SELECT count(*) FROM " + tabla + " WHERE tip_doc_d = ? AND doc_id_d = ? AND periodo = ? AND nro_contrato = ?",
                  {PI_TipDoc_Declarante, PS_DocId_Declarante, Periodo(), contrato});
}

long long En_Directorio(const std::string &numero)
{
    return Cuenta("SELECT count(*) FROM Declarados WHERE doc_id_c = ?", {numero});
}

// A stored contract with its participants (document type, number, income, cost).
void Contrato(const std::string &numero, const std::vector<std::tuple<std::string, std::string, double, double>> &partes)
{
    for (const auto &[tipo, doc, ingreso, egreso] : partes)
        PDb_Base->execute("INSERT INTO t784ding (tip_doc_d, Doc_id_d, Periodo, Formulario, nro_contrato, tipo_persona,"
                          " tipo_doc_ident, num_doc_ident, mto_ingreso, razon_social, mto_egreso, ruc_estado, cNumero)"
                          " VALUES (?, ?, ?, '9572', ?, '02', ?, ?, ?, 'SOCIO', ?, 0, '000000')",
                          {PI_TipDoc_Declarante, PS_DocId_Declarante, Periodo(), numero, tipo, doc, ingreso, egreso});
    PDb_Base->execute("INSERT INTO t783cing (tip_doc_d, Doc_id_d, Periodo, Formulario, nro_contrato, mto_con_ing,"
                      " mto_con_egr, can_partic, cNumero) VALUES (?, ?, ?, '9572', ?, 0, 0, ?, '000000')",
                      {PI_TipDoc_Declarante, PS_DocId_Declarante, Periodo(), numero, static_cast<int>(partes.size())});
}

// The participants of contract `contrato` of declarant `docId` in `periodo` (see
// Filas_En_Texto), in the order of the document number.
QStringList Participantes_De(const std::string &docId, const std::string &periodo, const std::string &contrato,
                             bool conCNumero)
{
    return Filas_En_Texto("SELECT * FROM t784ding WHERE tip_doc_d = 6 AND doc_id_d = ? AND periodo = ?"
                          " AND nro_contrato = ? ORDER BY num_doc_ident",
                          {docId, periodo, contrato}, conCNumero);
}

} // namespace

class TstContratos : public QObject {
    Q_OBJECT
    std::unique_ptr<Entorno> entorno;

    // The editor as the list opens it in `modo`; for "2" and "3" on contract `numero`.
    std::unique_ptr<frmIng> editor(const std::string &modo, const std::string &numero = "")
    {
        PS_Modo_Edicion = modo;
        auto e = std::make_unique<frmIng>();
        if (modo == "1") e->Nuevo_Contrato();
        else e->Carga_Contrato(numero);
        if (modo == "3") e->Frame1->setEnabled(false);
        return e;
    }

    // A new participant company typed into a fresh dialog of the editor, then "&Aceptar".
    void participante(frmIng &e, const std::string &ruc, const QString &ingreso, const QString &egreso,
                      const QString &razon = "SOCIO SAC")
    {
        PF_Padre_Participante = &e;
        e.Ps_Tipo = "1";
        frmIngParticipantes d(Parametros_Participante(), &e);
        PB_Cargando = false;
        Elige(d.cboTipoPersona, "02");
        d.txtNumDocIdentidad->setText(QString::fromStdString(ruc));
        d.txtNumDocIdentidad_LostFocus();
        if (d.txtNumDocIdentidad->text().isEmpty()) return;   // refused by the number's checks
        if (d.txtRazonSocial->text().isEmpty()) d.txtRazonSocial->setText(razon);
        d.txtImporteTotal->setText(ingreso);
        d.txtImporteEgresos->setText(egreso);
        d.cmdGrabar_Click();
    }

private slots:
    void init()
    {
        entorno = std::make_unique<Entorno>();
        QVERIFY(entorno->valido);
    }
    void cleanup() { entorno.reset(); }

    // The participant's cost box, which the dialog adds to the template's, selects its whole text
    // on the click that focuses it too: clicking into "1,000" and typing 1500 gives 1,500.
    void clickIntoTheCostBoxSelectsItsWholeText()
    {
        msgbox::Script script;
        auto e = editor("1");
        PF_Padre_Participante = e.get();
        e->Ps_Tipo = "1";
        frmIngParticipantes d(Parametros_Participante(), e.get());
        PB_Cargando = false;
        QVERIFY(Muestra_Activo(&d));
        Elige(d.cboTipoPersona, "02");
        d.txtImporteEgresos->setText("1,000");
        d.cmdCancelar->setFocus(Qt::TabFocusReason);
        QTest::mouseClick(d.txtImporteEgresos, Qt::LeftButton, Qt::NoModifier,
                          QPoint(d.txtImporteEgresos->fontMetrics().horizontalAdvance("1,") + 3,
                                 d.txtImporteEgresos->height() / 2));
        QCOMPARE(d.txtImporteEgresos->selectedText(), d.txtImporteEgresos->text());
        Teclea(d.txtImporteEgresos, "1500");
        d.cmdCancelar->setFocus(Qt::TabFocusReason);
        QCOMPARE(d.txtImporteEgresos->text(), QString("1,500"));
        d.bGrabado = true;
    }

    // The editor widens its frame and grid with the participants' columns, so that every column,
    // the name too, shows whole; the buttons on the right move with them. A stored contract read
    // by the editor, and a participant typed into a new one.
    void everyParticipantColumnShowsWhole_data()
    {
        QTest::addColumn<bool>("guardado");
        QTest::newRow("stored contract") << true;
        QTest::newRow("participant typed") << false;
    }
    void everyParticipantColumnShowsWhole()
    {
        QFETCH(bool, guardado);
        msgbox::Script script;
        const QString larga(40, QChar('W'));
        std::unique_ptr<frmIng> e;
        if (guardado) {
            Contrato("001", {{"6", Uno, 1000, 0}});
            PDb_Base->execute("UPDATE t784ding SET razon_social = ?", {larga.toStdString()});
            e = editor("2", "001");
            e->show();
        } else {
            e = editor("1");
            e->show();
            QVERIFY(QTest::qWaitForWindowExposed(e.get()));
            QCOMPARE(Columnas_Cortadas(e->TDBGridRenta), QStringList());
            participante(*e, Uno, "1000", "0", larga);
        }
        QVERIFY(QTest::qWaitForWindowExposed(e.get()));
        QCOMPARE(e->datIngEgr->rowCount(), 1);
        QCOMPARE(e->datIngEgr->Texto(0, frmIng::colNombRaz).trimmed(), larga);
        QCOMPARE(Columnas_Cortadas(e->TDBGridRenta), QStringList());
        QVERIFY(e->TDBGridRenta->geometry().right() < e->cmdNuevo->x());
        QVERIFY(e->cmdNuevo->geometry().right() < e->Frame1->width());
        QVERIFY(e->cmdCancelar->geometry().right() < e->width());
        QCOMPARE(e->minimumSize(), e->maximumSize());
        e->bGrabado = true;
    }

    // A contract of 40,000 participants, more than a 16-bit count holds: the editor shows the
    // count whole and saves them all, with that count in the header. The contract beside it and
    // the same contract of the year before stay as they were.
    void fortyThousandParticipantsSave()
    {
        const long long n = 40000;
        const std::string insercion =
            "WITH RECURSIVE i(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM i WHERE k < ?)"
            " INSERT INTO t784ding (tip_doc_d, Doc_id_d, Periodo, Formulario, nro_contrato, tipo_persona, tipo_doc_ident,"
            " num_doc_ident, mto_ingreso, razon_social, mto_egreso, ruc_estado, cNumero)"
            " SELECT 6, ?, ?, '9572', ?, '02', '6', printf('20%09d', k), k, 'SOCIO ' || k, 1, 0, '000000' FROM i";
        PDb_Base->execute(insercion, {n, PS_DocId_Declarante, Periodo(), "001"});
        Contrato("001", {});
        PDb_Base->execute(insercion, {1, PS_DocId_Declarante, Periodo(), "002"});
        Contrato("002", {});
        PDb_Base->execute(insercion, {1, PS_DocId_Declarante, "2002", "001"});
        auto vecinos = [] {
            return PDb_Base
                ->scalar("SELECT group_concat(Periodo || nro_contrato || num_doc_ident || mto_ingreso || cNumero, ';')"
                         " FROM t784ding WHERE NOT (Periodo = ? AND nro_contrato = '001')",
                         {Periodo()})
                .toString();
        };
        const std::string antes = vecinos();

        msgbox::Script script;
        auto e = editor("2", "001");
        QCOMPARE(e->Label13->text(), QString("40000"));
        e->cmdGrabar_Click();
        QCOMPARE(Textos(script), QStringList{QString::fromStdString(Exito)});
        QCOMPARE(Filas("t784ding", "001"), n);
        QCOMPARE(Cuenta("SELECT can_partic FROM t783cing WHERE periodo = ? AND nro_contrato = '001'", {Periodo()}), n);
        QCOMPARE(Cuenta("SELECT mto_con_egr FROM t783cing WHERE periodo = ? AND nro_contrato = '001'", {Periodo()}), n);
        QCOMPARE(vecinos(), antes);
    }

    // Two participants saved: two rows with their check numbers, the header's totals and count
    // from those rows whatever the labels showed, directory position 7 set.
    void contractWithTwoParticipants()
    {
        msgbox::Script script;
        auto e = editor("1");
        QCOMPARE(e->lblNumCont->text(), QString("001"));
        participante(*e, Uno, "1,000", "500");
        participante(*e, Dos, "2000", "0");
        QCOMPARE(Textos(script), (QStringList{QString::fromStdString(Exito), QString::fromStdString(Exito)}));
        QCOMPARE(e->datIngEgr->rowCount(), 2);
        QCOMPARE(e->Label13->text(), QString("2"));
        QCOMPARE(e->lblIngresos->text(), QString("3,000"));
        QCOMPARE(e->lblEgresos->text(), QString("500"));

        // Stale labels do not reach the header.
        e->lblIngresos->setText("1");
        e->Label13->setText("7");
        script.clear();
        e->cmdGrabar_Click();
        QCOMPARE(Textos(script), QStringList{QString::fromStdString(Exito)});
        QVERIFY(!e->isVisible());
        QCOMPARE(Filas("t784ding", "001"), 2LL);
        QCOMPARE(Cuenta("SELECT can_partic FROM t783cing WHERE nro_contrato = '001'"), 2LL);
        QCOMPARE(Cuenta("SELECT mto_con_ing FROM t783cing WHERE nro_contrato = '001'"), 3000LL);
        QCOMPARE(Cuenta("SELECT mto_con_egr FROM t783cing WHERE nro_contrato = '001'"), 500LL);
        db::Recordset rs = PDb_Base->openRecordset("SELECT * FROM t784ding", db::RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext()) {
            std::vector<db::Value> fila;
            for (int i = 0; i < rs.fieldCount(); ++i) fila.push_back(rs.field(i));
            QCOMPARE(fila.back().toString(), Calcula_cNumero(fila, 7));
        }
        QCOMPARE(PDb_Base->scalar("SELECT indicador FROM Declarados WHERE doc_id_c = ?", {Uno}).toString(),
                 std::string("0000001000"));
    }

    // The same participant twice: the grid check refuses it when the number is left.
    void duplicateParticipantRefused()
    {
        msgbox::Script script;
        auto e = editor("1");
        participante(*e, Uno, "1000", "0");
        script.clear();
        participante(*e, Uno, "5", "5");
        QCOMPARE(Textos(script), QStringList{"Ya existe participante en atribución de ingresos/costos/gastos"});
        QCOMPARE(e->datIngEgr->rowCount(), 1);
    }

    // The amount rules of "&Aceptar", in order.
    void amountMessages_data()
    {
        QTest::addColumn<int>("uits");
        QTest::addColumn<QString>("ingreso");
        QTest::addColumn<QString>("egreso");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("no income") << 0 << "" << "10" << "En el caso de no tener ingreso a atribuir consigne 0";
        QTest::newRow("no cost") << 0 << "10" << "" << "En el caso de no tener costo y/o gasto a atribuir consigne 0";
        QTest::newRow("both zero") << 0 << "0" << "0" << "Ambos montos de ingreso atribuido y costo/gasto atribuido no pueden ser 0";
        QTest::newRow("both zero, other spellings") << 0 << "00" << "0,000"
                                                    << "Ambos montos de ingreso atribuido y costo/gasto atribuido no pueden ser 0";
        QTest::newRow("income under the minimum") << 1 << "3100" << "5000" << "Ingreso atribuido debe ser mayor a 1 UIT";
        QTest::newRow("cost under the minimum") << 1 << "5000" << "100" << "Costo y/o gasto atribuido debe ser mayor a 1 UIT";
        QTest::newRow("a RUC as income") << 0 << "20123456789" << "0"
                                         << "Posiblemente está tratando de registrar un número de RUC en la casilla de "
                                            "ingresos atribuidos. ¿Desea corregir la información que acaba de ingresar?";
    }
    void amountMessages()
    {
        QFETCH(int, uits);
        QFETCH(QString, ingreso);
        QFETCH(QString, egreso);
        QFETCH(QString, mensaje);
        if (uits) Fija_Minimo("07", "0", uits);
        Inserta_Declarado(6, Uno, 2, "SOCIO SAC");   // found in the directory: no RUC question
        auto e = editor("1");
        msgbox::Script script;
        participante(*e, Uno, ingreso, egreso);
        QCOMPARE(Textos(script), QStringList{mensaje});
        QCOMPARE(e->datIngEgr->rowCount(), 0);
    }

    // Removing a participant and leaving without saving keeps the contract and the directory
    // entry; removing and saving drops both the row and, with nothing else referring to it, the entry.
    void removeThenCancelKeepsDirectory()
    {
        msgbox::Script script;
        {
            auto e = editor("1");
            participante(*e, Uno, "1000", "0");
            participante(*e, Dos, "2000", "0");
            e->cmdGrabar_Click();
        }
        QCOMPARE(En_Directorio(Uno), 1LL);
        script.clear();
        script.answer(msgbox::Yes).answer(msgbox::No);
        {
            auto e = editor("2", "001");
            e->show();
            QCOMPARE(e->datIngEgr->rowCount(), 2);
            e->TDBGridRenta->setCurrentIndex(e->datIngEgr->index(0, frmIng::colTipoPersona));
            const QString quitado = e->datIngEgr->Texto(0, frmIng::colNumDoc);
            e->cmdAnular_Click();
            QCOMPARE(e->datIngEgr->rowCount(), 1);
            QCOMPARE(e->Label13->text(), QString("1"));
            e->cmdCancelar_Click();   // "¿Desea guardar la información?" No
            QVERIFY(!e->isVisible());
            QCOMPARE(En_Directorio(quitado.toStdString()), 1LL);
        }
        QCOMPARE(Textos(script), (QStringList{"¿Esta seguro que desea eliminar la información seleccionada?",
                                             "¿Desea guardar la información?"}));
        QCOMPARE(Filas("t784ding", "001"), 2LL);

        script.clear();
        script.answer(msgbox::Yes);
        auto e = editor("2", "001");
        e->TDBGridRenta->setCurrentIndex(e->datIngEgr->index(0, frmIng::colTipoPersona));
        const std::string quitado = e->datIngEgr->Texto(0, frmIng::colNumDoc).toStdString();
        e->cmdAnular_Click();
        e->cmdGrabar_Click();
        QCOMPARE(Filas("t784ding", "001"), 1LL);
        QCOMPARE(Cuenta("SELECT can_partic FROM t783cing WHERE nro_contrato = '001'"), 1LL);
        QCOMPARE(En_Directorio(quitado), 0LL);
    }

    // A participant whose document type has no "044" record is shown and kept by the save.
    void participantWithoutTypeRecordSurvives()
    {
        Contrato("001", {{"6", Uno, 1000, 0}, {"9", "X123", 500, 0}});
        auto e = editor("2", "001");
        QCOMPARE(e->datIngEgr->rowCount(), 2);
        msgbox::Script script;
        e->cmdGrabar_Click();
        QCOMPARE(Textos(script), QStringList{QString::fromStdString(Exito)});
        QCOMPARE(Filas("t784ding", "001"), 2LL);
        QCOMPARE(Cuenta("SELECT mto_con_ing FROM t783cing WHERE nro_contrato = '001'"), 1500LL);
    }

    // The delete asks first; No deletes nothing, Yes deletes the header and its participants.
    void deleteContract()
    {
        Contrato("001", {{"6", Uno, 1000, 0}});
        Contrato("002", {{"6", Dos, 1000, 0}});
        Inserta_Declarado(6, Dos, 2, "SOCIO");
        msgbox::Script script;
        script.answer(msgbox::No);
        {
            auto e = editor("3", "002");
            QVERIFY(!e->Frame1->isEnabled());
            e->cmdGrabar_Click();
        }
        QCOMPARE(Textos(script), QStringList{"Esta seguro que desea eliminar la información del contrato?"});
        QCOMPARE(script.shown()[0].style & 0xF00, int(msgbox::DefaultButton2));
        QCOMPARE(Filas("t783cing", "002"), 1LL);
        script.clear();
        script.answer(msgbox::Yes);
        editor("3", "002")->cmdGrabar_Click();
        QCOMPARE(Filas("t783cing", "002"), 0LL);
        QCOMPARE(Filas("t784ding", "002"), 0LL);
        QCOMPARE(Filas("t784ding", "001"), 1LL);
        QCOMPARE(En_Directorio(Dos), 0LL);
    }

    // The list: its counter and the next contract number; other declarants and years count not.
    void listCounterAndNumbering()
    {
        {
            frmBrowse lista(Parametros_Lista_Contratos());
            QCOMPARE(lista.lblContador->text(), QString("0 Contrato(s)"));
        }
        QCOMPARE(editor("1")->lblNumCont->text(), QString("001"));
        Contrato("001", {{"6", Uno, 1000, 0}});
        Contrato("002", {{"6", Uno, 1000, 0}});
        Contrato("005", {{"6", Uno, 1000, 0}});
        PDb_Base->execute("INSERT INTO t783cing (tip_doc_d, Doc_id_d, Periodo, Formulario, nro_contrato, can_partic)"
                          " VALUES (6, ?, '2002', '9572', '009', 1), (6, '20999999999', ?, '9572', '008', 1)",
                          {PS_DocId_Declarante, Periodo()});
        frmBrowse lista(Parametros_Lista_Contratos());
        QCOMPARE(lista.lblContador->text(), QString("3 Contrato(s)"));
        QCOMPARE(lista.datos->Texto(2, 0), QString("005"));
        QCOMPARE(editor("1")->lblNumCont->text(), QString("006"));
    }

    // Another program changes or deletes the highlighted contract after the list read it and
    // before "&Modificar" or "&Eliminar": ER 0554, no editor opened, nothing written, and the
    // list read again on that contract. A change to another contract opens the editor.
    void contractChangedBeforeTheButton_data()
    {
        QTest::addColumn<bool>("elimina");
        QTest::addColumn<QString>("cambio");
        QTest::addColumn<bool>("rehusado");
        for (bool elimina : {false, true}) {
            const QString boton = elimina ? "delete: " : "modify: ";
            QTest::newRow(qPrintable(boton + "its header"))
                << elimina << "UPDATE t783cing SET can_partic = 5 WHERE nro_contrato = '001'" << true;
            QTest::newRow(qPrintable(boton + "deleted")) << elimina << "DELETE FROM t783cing WHERE nro_contrato = '001'" << true;
            QTest::newRow(qPrintable(boton + "another contract"))
                << elimina << "UPDATE t783cing SET can_partic = 5 WHERE nro_contrato = '002'" << false;
        }
    }
    void contractChangedBeforeTheButton()
    {
        QFETCH(bool, elimina);
        QFETCH(QString, cambio);
        QFETCH(bool, rehusado);
        Contrato("001", {{"6", Uno, 1000, 0}});
        Contrato("002", {{"6", Dos, 400, 0}});
        auto otroUsuario = entorno->env->open();
        frmBrowse lista(Parametros_Lista_Contratos());
        QVERIFY(Muestra_Activo(&lista));
        lista.gridConsultar->setCurrentIndex(lista.datos->index(0, 0));
        QCOMPARE(lista.Celda(0), QString("001"));
        QCOMPARE(otroUsuario->execute(cambio.toStdString()), 1);

        msgbox::Script script;
        if (!rehusado) script.answer(msgbox::No);   // leaving the editor unchanged
        Con_Modal<frmIng> editor([](frmIng *e) {
            QCOMPARE(e->lblNumCont->text(), QString("001"));
            e->cmdCancelar->click();
        }, [](frmIng *e) { e->done(QDialog::Rejected); });
        (elimina ? lista.cmdEliminar : lista.cmdModificar)->click();
        QCOMPARE(editor.veces(), rehusado ? 0 : 1);
        QCOMPARE(Filas("t784ding", "001"), 1LL);
        if (!rehusado) return;
        QCOMPARE(script.shown().size(), size_t(1));
        QVERIFY(Es_Mensaje(script.shown()[0], "0554"));
        if (cambio.startsWith("UPDATE")) {
            QCOMPARE(lista.Celda(0), QString("001"));
            QCOMPARE(lista.Celda(3), QString("5"));
        } else {
            QCOMPARE(lista.datos->rowCount(), 1);
            QCOMPARE(lista.Celda(0), QString("002"));
        }
    }

    // "&Nuevo" on a list of one contract: once the editor has closed, the grid holds every
    // contract the counter counts, round amounts in grouped digits.
    void newContractJoinsTheList()
    {
        Contrato("001", {{"6", Uno, 1000, 0}});
        frmBrowse lista(Parametros_Lista_Contratos());
        QVERIFY(Muestra_Activo(&lista));
        QCOMPARE(lista.datos->rowCount(), 1);
        msgbox::Script script;
        Con_Modal<frmIng> editor([](frmIng *e) {
            // What the editor's save leaves: the new contract's rows.
            Contrato("002", {{"6", Uno, 200000, 0}});
            PDb_Base->execute("UPDATE t783cing SET mto_con_ing = 200000, mto_con_egr = 1e14 WHERE nro_contrato = '002'");
            e->cmdCancelar->click();
        });

        lista.cmdAgregar->click();

        QCOMPARE(editor.veces(), 1);
        QCOMPARE(lista.lblContador->text(), QString("2 Contrato(s)"));
        QCOMPARE(lista.datos->rowCount(), 2);
        QCOMPARE(lista.datos->Texto(1, 0), QString("002"));
        QCOMPARE(lista.datos->Texto(1, 1), QString("200,000"));
        QCOMPARE(lista.datos->Texto(1, 2), QString("100,000,000,000,000"));
    }

    // Another user saves while this user has the editor open: a save that would overwrite what
    // the other saved since the editor read the contract (its header, its participants, or a new
    // contract under the number this one took) is refused with ER 0554; the other's rows stay as
    // saved, and the participants typed here stay in the open editor, unsaved ("&Salir" asks, No
    // leaves). A change to another contract, or to a later number, does not stop the save.
    void anotherUserSavedTheContract_data()
    {
        QTest::addColumn<QString>("modo");
        QTest::addColumn<QString>("cambio");
        QTest::addColumn<bool>("rehusado");
        QTest::newRow("a participant changed") << "2" << "UPDATE t784ding SET mto_ingreso = 1500 WHERE nro_contrato = '001'" << true;
        QTest::newRow("a participant added")
            << "2"
            << "INSERT INTO t784ding (tip_doc_d, Doc_id_d, Periodo, Formulario, nro_contrato, tipo_persona, tipo_doc_ident,"
               " num_doc_ident, mto_ingreso, razon_social, mto_egreso, ruc_estado, cNumero) SELECT tip_doc_d, Doc_id_d,"
               " Periodo, Formulario, nro_contrato, tipo_persona, tipo_doc_ident, '20444444441', 10, razon_social,"
               " mto_egreso, ruc_estado, cNumero FROM t784ding WHERE nro_contrato = '001'"
            << true;
        QTest::newRow("its header changed") << "2" << "UPDATE t783cing SET can_partic = 5 WHERE nro_contrato = '001'" << true;
        QTest::newRow("another contract changed")
            << "2" << "UPDATE t784ding SET mto_ingreso = 1500 WHERE nro_contrato = '002'" << false;
        QTest::newRow("its new number taken")
            << "1"
            << "INSERT INTO t783cing (tip_doc_d, Doc_id_d, Periodo, Formulario, nro_contrato, mto_con_ing, mto_con_egr,"
               " can_partic, cNumero) SELECT tip_doc_d, Doc_id_d, Periodo, Formulario, '003', 9, 9, 1, cNumero FROM t783cing"
               " WHERE nro_contrato = '001'"
            << true;
        QTest::newRow("the next number taken")
            << "1"
            << "INSERT INTO t783cing (tip_doc_d, Doc_id_d, Periodo, Formulario, nro_contrato, mto_con_ing, mto_con_egr,"
               " can_partic, cNumero) SELECT tip_doc_d, Doc_id_d, Periodo, Formulario, '004', 9, 9, 1, cNumero FROM t783cing"
               " WHERE nro_contrato = '001'"
            << false;
    }

    void anotherUserSavedTheContract()
    {
        QFETCH(QString, modo);
        QFETCH(QString, cambio);
        QFETCH(bool, rehusado);
        Contrato("001", {{"6", Uno, 1000, 0}});
        Contrato("002", {{"6", Dos, 400, 0}});
        auto otroUsuario = entorno->env->open();
        // Every stored contract row of the declarant and year, as text.
        auto guardados = [&] {
            QStringList filas;
            for (const char *tabla : {"t783cing", "t784ding"}) {
                db::Recordset rs = otroUsuario->openRecordset(std::string("SELECT * FROM ") + tabla, db::RecordsetType::Snapshot);
                for (; !rs.eof(); rs.moveNext()) {
                    QStringList campos{tabla};
                    for (int i = 0; i < rs.fieldCount(); ++i) campos << QString::fromStdString(rs.field(i).toString());
                    filas << campos.join('|');
                }
            }
            filas.sort();
            return filas;
        };

        msgbox::Script script;
        auto e = editor(modo.toStdString(), "001");
        e->show();
        const std::string numero = e->lblNumCont->text().toStdString();
        QCOMPARE(numero, std::string(modo == "1" ? "003" : "001"));
        QVERIFY(otroUsuario->execute(cambio.toStdString()) >= 1);
        const QStringList delOtro = guardados();
        participante(*e, Ruc("2055555555"), "100", "0");
        const int filas = e->datIngEgr->rowCount();
        script.clear();
        script.answer(msgbox::OK).answer(msgbox::No);
        e->cmdGrabar_Click();
        if (!rehusado) {
            QCOMPARE(Textos(script), QStringList{QString::fromStdString(Exito)});
            QVERIFY(!e->isVisible());
            QCOMPARE(Filas("t784ding", numero), static_cast<long long>(filas));
            return;
        }
        QCOMPARE(script.shown().size(), size_t(1));
        QVERIFY(Es_Mensaje(script.shown()[0], "0554"));
        QCOMPARE(guardados(), delOtro);
        QVERIFY(e->isVisible());
        QCOMPARE(e->datIngEgr->rowCount(), filas);
        e->cmdCancelar_Click();
        QCOMPARE(Textos(script).last(), QString("¿Desea guardar la información?"));
        QVERIFY(!e->isVisible());
        QCOMPARE(guardados(), delOtro);
    }

    // Another user saves the contract while this user has it open to delete it: the delete
    // compares the header and the participants with what the editor read, so a participant
    // added or changed, or a header changed, meanwhile stops it with ER 0554 and nothing is
    // deleted. A participant already gone, or a change to another contract, lets it through.
    void anotherUserChangedTheContractBeforeItsDelete_data()
    {
        QTest::addColumn<QString>("cambio");
        QTest::addColumn<bool>("rehusado");
        QTest::newRow("a participant added")
            << "INSERT INTO t784ding (tip_doc_d, Doc_id_d, Periodo, Formulario, nro_contrato, tipo_persona, tipo_doc_ident,"
               " num_doc_ident, mto_ingreso, razon_social, mto_egreso, ruc_estado, cNumero) SELECT tip_doc_d, Doc_id_d,"
               " Periodo, Formulario, nro_contrato, tipo_persona, tipo_doc_ident, '20444444441', 10, razon_social,"
               " mto_egreso, ruc_estado, cNumero FROM t784ding WHERE nro_contrato = '001' AND num_doc_ident = '" +
                   QString::fromStdString(Uno) + "'"
            << true;
        QTest::newRow("a participant changed")
            << "UPDATE t784ding SET mto_ingreso = 1500 WHERE nro_contrato = '001' AND num_doc_ident = '" +
                   QString::fromStdString(Uno) + "'"
            << true;
        QTest::newRow("its header changed") << "UPDATE t783cing SET can_partic = 5 WHERE nro_contrato = '001'" << true;
        QTest::newRow("a participant deleted")
            << "DELETE FROM t784ding WHERE nro_contrato = '001' AND num_doc_ident = '" + QString::fromStdString(Dos) + "'"
            << false;
        QTest::newRow("another contract changed")
            << "UPDATE t784ding SET mto_ingreso = 1500 WHERE nro_contrato = '002'" << false;
    }
    void anotherUserChangedTheContractBeforeItsDelete()
    {
        QFETCH(QString, cambio);
        QFETCH(bool, rehusado);
        Contrato("001", {{"6", Uno, 1000, 0}, {"6", Dos, 500, 0}});
        Contrato("002", {{"6", Dos, 400, 0}});
        auto otroUsuario = entorno->env->open();

        auto e = editor("3", "001");
        e->show();
        QVERIFY(otroUsuario->execute(cambio.toStdString()) >= 1);
        msgbox::Script script;
        script.answer(msgbox::Yes);
        e->cmdGrabar_Click();
        QVERIFY(!e->isVisible());
        if (rehusado) {
            QCOMPARE(script.shown().size(), size_t(2));   // the question, then the refusal
            QVERIFY(Es_Mensaje(script.shown()[1], "0554"));
            QCOMPARE(Filas("t783cing", "001"), 1LL);
            QVERIFY(Filas("t784ding", "001") >= 2);
        } else {
            QCOMPARE(script.shown().size(), size_t(1));
            QCOMPARE(Filas("t783cing", "001"), 0LL);
            QCOMPARE(Filas("t784ding", "001"), 0LL);
        }
        QCOMPARE(Filas("t783cing", "002"), 1LL);
        QCOMPARE(Filas("t784ding", "002"), 1LL);
    }

    // Two users, each on a connection of their own, edit two contracts at the same time: neither
    // opening empties the other's participants, and each save keeps its own.
    void twoConnectionsAtOnce()
    {
        Contrato("001", {{"6", Uno, 1000, 0}});
        msgbox::Script script;
        auto otra = entorno->env->open();

        auto a = editor("1");   // user A: contract 002
        QCOMPARE(a->lblNumCont->text(), QString("002"));
        participante(*a, Dos, "700", "0");
        QCOMPARE(a->datIngEgr->rowCount(), 1);

        std::swap(PDb_Base, otra);   // user B opens the list and contract 001
        frmBrowse listaB(Parametros_Lista_Contratos());
        auto b = editor("2", "001");
        QCOMPARE(b->datIngEgr->rowCount(), 1);
        participante(*b, Ruc("2033333333"), "300", "0");
        QCOMPARE(b->datIngEgr->rowCount(), 2);

        std::swap(PDb_Base, otra);   // A saves what A typed
        a->Consulta_Participantes();
        QCOMPARE(a->datIngEgr->rowCount(), 1);
        a->cmdGrabar_Click();
        std::swap(PDb_Base, otra);   // and B
        b->cmdGrabar_Click();
        std::swap(PDb_Base, otra);

        QCOMPARE(Filas("t784ding", "002"), 1LL);
        QCOMPARE(Filas("t784ding", "001"), 2LL);
        QCOMPARE(Cuenta("SELECT can_partic FROM t783cing WHERE nro_contrato = '001'"), 2LL);
        QCOMPARE(Cuenta("SELECT count(*) FROM main.t784"), 0LL);   // the shared table is never used
    }

    // A contract among many of the year opens with its own three participants and saves them back
    // as they were; the contract before it, the same number of another declarant and of another
    // year stay as they were.
    void contractAmongManyShowsAndSavesItsOwnRows()
    {
        const std::string periodo = Periodo();
        for (const auto &[docId, anio] : {std::pair{std::string(Declarante), periodo},
                                         std::pair{std::string("20999999999"), periodo},
                                         std::pair{std::string(Declarante), std::string("2002")}}) {
            PDb_Base->execute(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 600)"
                " INSERT INTO t784ding (tip_doc_d, Doc_id_d, Periodo, Formulario, nro_contrato, tipo_persona,"
                " tipo_doc_ident, num_doc_ident, mto_ingreso, ap_paterno, ap_materno, nombre1, nombre2, razon_social,"
                " mto_egreso, ruc_estado, cNumero) SELECT 6, ?, ?, '9572', printf('%03d', (i + 2) / 3), '02', '6',"
                " printf('20%09d', (i - 1) % 3 + 1), 1000 * i, '', '', '', '', printf('SOCIO %d SAC', i), 10 * i, 0,"
                " '000000' FROM n",
                {docId, anio});
            PDb_Base->execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200)"
                              " INSERT INTO t783cing (tip_doc_d, Doc_id_d, Periodo, Formulario, nro_contrato,"
                              " mto_con_ing, mto_con_egr, can_partic, cNumero) SELECT 6, ?, ?, '9572',"
                              " printf('%03d', i), 0, 0, 3, '000000' FROM n",
                              {docId, anio});
        }
        const QStringList antes = Participantes_De(Declarante, periodo, "150", false);
        const QStringList vecino = Participantes_De(Declarante, periodo, "149", true);
        const QStringList otroDeclarante = Participantes_De("20999999999", periodo, "150", true);
        const QStringList otroAnio = Participantes_De(Declarante, "2002", "150", true);
        QCOMPARE(antes.size(), 3);

        msgbox::Script script;
        auto e = editor("2", "150");
        QCOMPARE(e->Label13->text(), QString("3"));
        QCOMPARE(e->datIngEgr->rowCount(), 3);
        // Participants 448 to 450 of the year: their income and cost.
        QCOMPARE(e->lblIngresos->text(), QString("1,347,000"));
        QCOMPARE(e->lblEgresos->text(), QString("13,470"));
        e->cmdGrabar_Click();
        QCOMPARE(script.shown().back().text, std::string("La información fue grabada satisfactoriamente"));
        QCOMPARE(Participantes_De(Declarante, periodo, "150", false), antes);
        QCOMPARE(Participantes_De(Declarante, periodo, "149", true), vecino);
        QCOMPARE(Participantes_De("20999999999", periodo, "150", true), otroDeclarante);
        QCOMPARE(Participantes_De(Declarante, "2002", "150", true), otroAnio);
    }
};

QTEST_MAIN(TstContratos)
#include "tst_contratos.moc"
