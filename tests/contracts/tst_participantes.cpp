// The participant dialogs of the contract and rentas editors opened on a stored participant whose
// person or document type the year's lists do not offer: "&Modificar" and "&Eliminar" act on the
// participant picked in the editor's grid, never on its neighbour of the same number, in the work
// table and, after the editor's "&Aceptar", in the permanent table.
#include "Entorno.h"
#include "Host.h"
#include "ModeloConsulta.h"
#include "ParametrosContrato.h"
#include "frmIng.h"
#include "frmIngParticipantes.h"
#include "frmParticipantes.h"
#include "frmRenta.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {

const std::string Numero = Ruc("2044444444");
const std::string Otro = Ruc("2055555555");
const char *const Vecina = "AAA VECINA SAC";
const char *const Elegida = "EMPRESA SIN PARAM 044";

// One participant row: person type, document type, number, amount, business name.
struct Parte {
    std::string persona, documento, numero;
    double monto;
    std::string razon;
};

// What the test needs of either editor: the window, its grid and the column of the row's own
// document type, its buttons, and its work and permanent tables with the key of the rows it edits.
struct Editor {
    std::unique_ptr<QDialog> ventana;
    ModeloConsulta *grid = nullptr;
    QTableView *vista = nullptr;
    int colCodDoc = 0;
    QPushButton *cmdEditar = nullptr, *cmdAnular = nullptr, *cmdGrabar = nullptr;
    std::string trabajo, permanente;
};

// The contract "001" of 2003, stored with `partes`, and contract "002" holding a participant of
// the picked one's document: the editor opened on "001" as the list opens it for a change.
Editor Contrato(const std::vector<Parte> &partes, const Parte &elegida)
{
    auto inserta = [](const std::string &contrato, const Parte &p) {
        PDb_Base->execute("INSERT INTO t784ding (tip_doc_d, Doc_id_d, Periodo, Formulario, nro_contrato, tipo_persona,"
                          " tipo_doc_ident, num_doc_ident, mto_ingreso, razon_social, mto_egreso, ruc_estado, cNumero)"
                          " VALUES (?, ?, ?, '9572', ?, ?, ?, ?, ?, ?, 0, 0, '000000')",
                          {PI_TipDoc_Declarante, PS_DocId_Declarante, Periodo(), contrato, p.persona, p.documento,
                           p.numero, p.monto, p.razon});
    };
    for (const Parte &p : partes) inserta("001", p);
    inserta("002", elegida);
    PDb_Base->execute("INSERT INTO t783cing (tip_doc_d, Doc_id_d, Periodo, Formulario, nro_contrato, mto_con_ing,"
                      " mto_con_egr, can_partic, cNumero) VALUES (?, ?, ?, '9572', ?, 0, 0, ?, '000000')",
                      {PI_TipDoc_Declarante, PS_DocId_Declarante, Periodo(), "001", static_cast<int>(partes.size())});
    PDb_Base->execute("INSERT INTO t783cing (tip_doc_d, Doc_id_d, Periodo, Formulario, nro_contrato, mto_con_ing,"
                      " mto_con_egr, can_partic, cNumero) VALUES (?, ?, ?, '9572', '002', 0, 0, 1, '000000')",
                      {PI_TipDoc_Declarante, PS_DocId_Declarante, Periodo()});
    PS_Modo_Edicion = "2";
    auto e = std::make_unique<frmIng>();
    e->Carga_Contrato("001");
    Editor r{nullptr, e->datIngEgr, e->TDBGridRenta, frmIng::colCodDoc, e->cmdEditar, e->cmdAnular, e->cmdGrabar,
             "t784", "t784ding"};
    r.ventana = std::move(e);
    return r;
}

// The rentas of 1998 stored with `partes`, and 1999 holding a party of the picked one's
// document: the editor opened on 1998.
Editor Rentas(const std::vector<Parte> &partes, const Parte &elegida)
{
    auto inserta = [](const std::string &anio, const Parte &p) {
        PDb_Base->execute("INSERT INTO t782arta (tip_doc_d, Doc_id_d, Periodo, Formulario, tipo_persona, tipo_doc_ident,"
                          " num_doc_ident, IMPORTE_TOTAL, razon_social, ruc_estado, cNumero)"
                          " VALUES (?, ?, ?, '9572', ?, ?, ?, ?, ?, 0, '000000')",
                          {PI_TipDoc_Declarante, PS_DocId_Declarante, anio, p.persona, p.documento, p.numero, p.monto,
                           p.razon});
    };
    for (const Parte &p : partes) inserta(Periodo(), p);
    inserta("1999", elegida);
    auto e = std::make_unique<frmRenta>();
    Editor r{nullptr, e->datRenta, e->TDBGridRenta, frmRenta::colCodDoc, e->cmdEditar, e->cmdAnular, e->cmdGrabar,
             "t782", "t782arta"};
    r.ventana = std::move(e);
    return r;
}

} // namespace

class TstParticipantes : public QObject {
    Q_OBJECT

    // The declarant's row of `tabla` with this document (the key the tables share) as
    // "person type | amount | business name", empty when there is none; `periodo` and the
    // contract number (of the permanent contract table) pick the contract or year.
    static QString Fila(const std::string &tabla, const std::string &documento, const std::string &periodo,
                        const std::string &contrato = "")
    {
        const bool contratos = tabla.rfind("t784", 0) == 0;
        const std::string monto = contratos ? "mto_ingreso" : "IMPORTE_TOTAL";
        db::Params valores{PI_TipDoc_Declarante, PS_DocId_Declarante, periodo, documento, Numero};
        std::string sql = "SELECT tipo_persona || ' | ' || CAST(" + monto + " AS INTEGER) || ' | ' || razon_social FROM " +
                          tabla + " WHERE tip_doc_d = ? AND doc_id_d = ? AND periodo = ? AND tipo_doc_ident = ?"
                                  " AND num_doc_ident = ?";
        if (contratos && !contrato.empty()) {
            sql += " AND nro_contrato = ?";
            valores.push_back(contrato);
        }
        const db::Value v = PDb_Base->scalar(sql, valores);
        return v.isNull() ? QString() : QString::fromStdString(v.toString());
    }

private slots:
    void cleanup() { Reinicia_Estado(); }

    // A participant of a document type without its "044" row, of one the year's "899" row does not
    // give its person type, of a person type it does not offer or without an "896" row: the change
    // shows and rewrites that participant, the removal takes it out, and the participant of the
    // same number under the type the dialog offers first stays as it was, in the work table, the
    // permanent table after "&Aceptar" and the directory.
    void pickedParticipantIsTheOneActedOn_data()
    {
        QTest::addColumn<bool>("renta");
        QTest::addColumn<QString>("persona");
        QTest::addColumn<QString>("documento");
        QTest::addColumn<bool>("modifica");
        for (bool renta : {false, true}) {
            for (bool modifica : {true, false}) {
                const QString nombre = QString(renta ? "rentas" : "contract") + (modifica ? ", change" : ", removal");
                QTest::newRow(qPrintable(nombre + ", type 5 without a 044 row")) << renta << "02" << "5" << modifica;
                QTest::newRow(qPrintable(nombre + ", type 0 not offered to companies"))
                    << renta << "02" << "0" << modifica;
                QTest::newRow(qPrintable(nombre + ", person type 04 not offered")) << renta << "04" << "0" << modifica;
                QTest::newRow(qPrintable(nombre + ", person type 05 without an 896 row")) << renta << "05" << "0" << modifica;
            }
        }
    }
    void pickedParticipantIsTheOneActedOn()
    {
        QFETCH(bool, renta);
        QFETCH(QString, persona);
        QFETCH(QString, documento);
        QFETCH(bool, modifica);
        Entorno entorno(renta ? "1998" : "2003");
        QVERIFY(entorno.valido);
        if (renta) host::seedRentasRules(*PDb_Base);
        Inserta_Declarado(6, Numero, 2, Vecina);

        const std::string doc = documento.toStdString();
        // The neighbour sorts first and holds the first type the dialog offers companies; a third
        // participant keeps two parties after a removal.
        const Parte elegida{persona.toStdString(), doc, Numero, 30000, Elegida};
        const std::vector<Parte> partes{{"02", "6", Numero, 20000, Vecina}, elegida, {"02", "6", Otro, 10000, "ZZZ OTRA SAC"}};
        Editor e = renta ? Rentas(partes, elegida) : Contrato(partes, elegida);
        e.ventana->show();
        QCOMPARE(e.grid->rowCount(), 3);
        int fila = -1;
        for (int i = 0; i < e.grid->rowCount(); ++i)
            if (e.grid->Texto(i, e.colCodDoc).trimmed() == documento) fila = i;
        QVERIFY(fila >= 0);
        e.vista->setCurrentIndex(e.grid->index(fila, 1));

        msgbox::Script script;
        script.answer(msgbox::Yes);
        QString personaMostrada, documentoMostrado;
        Con_Modal<frmParticipante> dialogo([&](frmParticipante *d) {
            personaMostrada = d->cboTipoPersona->currentText().left(2);
            documentoMostrado = d->cboTipoDocIdentidad->currentText().left(2);
            QCOMPARE(d->txtNumDocIdentidad->text(), QString::fromStdString(Numero));
            d->txtImporteTotal->setText("45000");
            d->cmdGrabar->click();
        });
        (modifica ? e.cmdEditar : e.cmdAnular)->click();

        QCOMPARE(dialogo.veces(), modifica ? 1 : 0);
        if (!modifica)
            QCOMPARE(Textos(script), QStringList{"¿Esta seguro que desea eliminar la información seleccionada?"});
        if (modifica) {
            QCOMPARE(personaMostrada, persona);
            QCOMPARE(documentoMostrado, "0" + documento);
            QVERIFY(Mostrado(script, Exito));
        }
        const QString cambiada = modifica ? persona + " | 45000 | " + Elegida : QString();
        const QString vecina = QString("02 | 20000 | ") + Vecina;
        QCOMPARE(Fila(e.trabajo, doc, Periodo()), cambiada);
        QCOMPARE(Fila(e.trabajo, "6", Periodo()), vecina);
        QCOMPARE(e.grid->rowCount(), modifica ? 3 : 2);

        // The editor's "&Aceptar" writes the work rows over the stored ones.
        script.clear();
        e.cmdGrabar->click();
        QCOMPARE(Textos(script), QStringList{QString::fromStdString(Exito)});
        const std::string contrato = renta ? "" : "001";
        QCOMPARE(Fila(e.permanente, doc, Periodo(), contrato), cambiada);
        QCOMPARE(Fila(e.permanente, "6", Periodo(), contrato), vecina);
        QCOMPARE(Cuenta("SELECT count(*) FROM " + e.permanente + " WHERE periodo = ?" +
                            (renta ? "" : " AND nro_contrato = '001'"),
                        {Periodo()}),
                 modifica ? 3LL : 2LL);
        // The same participant in another contract or year stays as stored.
        const QString otra = persona + " | 30000 | " + Elegida;
        if (renta) QCOMPARE(Fila(e.permanente, doc, "1999"), otra);
        else QCOMPARE(Fila(e.permanente, doc, Periodo(), "002"), otra);
        QCOMPARE(PDb_Base->scalar("SELECT Razon FROM Declarados WHERE tip_doc_c = 6 AND doc_id_c = ?", {Numero}).toString(),
                 std::string(Vecina));
    }

    // A participant's number stored with trailing blanks, as an earlier program wrote it, is a
    // participant of its own: the change and the removal act on it, and the participant of the
    // unpadded number beside it stays as it was, in the work table and after "&Aceptar".
    void paddedNumberIsItsOwnParticipant_data()
    {
        QTest::addColumn<bool>("renta");
        QTest::addColumn<bool>("modifica");
        for (bool renta : {false, true})
            for (bool modifica : {true, false})
                QTest::newRow(qPrintable(QString(renta ? "rentas" : "contract") + (modifica ? ", change" : ", removal")))
                    << renta << modifica;
    }
    void paddedNumberIsItsOwnParticipant()
    {
        QFETCH(bool, renta);
        QFETCH(bool, modifica);
        Entorno entorno(renta ? "1998" : "2003");
        QVERIFY(entorno.valido);
        if (renta) host::seedRentasRules(*PDb_Base);
        const std::string relleno = Numero + "    ";
        const Parte elegida{"02", "6", relleno, 30000, Elegida};
        const std::vector<Parte> partes{{"02", "6", Numero, 20000, Vecina}, elegida, {"02", "6", Otro, 10000, "ZZZ OTRA SAC"}};
        Editor e = renta ? Rentas(partes, elegida) : Contrato(partes, elegida);
        e.ventana->show();
        int fila = -1;
        for (int i = 0; i < e.grid->rowCount(); ++i)
            if (e.grid->Texto(i, 3) == QString::fromStdString(relleno)) fila = i;
        QVERIFY(fila >= 0);
        e.vista->setCurrentIndex(e.grid->index(fila, 1));

        msgbox::Script script;
        script.answer(msgbox::Yes);
        Con_Modal<frmParticipante> dialogo([](frmParticipante *d) {
            d->txtImporteTotal->setText("45000");
            d->cmdGrabar->click();
        });
        (modifica ? e.cmdEditar : e.cmdAnular)->click();
        QCOMPARE(dialogo.veces(), modifica ? 1 : 0);

        const bool contratos = !renta;
        auto monto = [&](const std::string &tabla, const std::string &numero) {
            const db::Value v = PDb_Base->scalar(
                "SELECT " + std::string(contratos ? "mto_ingreso" : "IMPORTE_TOTAL") + " FROM " + tabla +
                    " WHERE periodo = ? AND num_doc_ident = ?" + (contratos && tabla == "t784ding" ? " AND nro_contrato = '001'" : ""),
                {Periodo(), numero});
            return v.isNull() ? -1.0 : v.toDouble();
        };
        QCOMPARE(monto(e.trabajo, relleno), modifica ? 45000.0 : -1.0);
        QCOMPARE(monto(e.trabajo, Numero), 20000.0);
        script.clear();
        e.cmdGrabar->click();
        QCOMPARE(Textos(script), QStringList{QString::fromStdString(Exito)});
        QCOMPARE(monto(e.permanente, relleno), modifica ? 45000.0 : -1.0);
        QCOMPARE(monto(e.permanente, Numero), 20000.0);
    }

    // The participant dialog opened for a change shows the stored person and document types: a
    // type the year's lists offer is chosen among their own items, none added; a person type not
    // offered is added with its "896" description, or its bare code when it has none; a document
    // type without its "044" row is added with its code.
    void storedTypesShownInTheLists_data()
    {
        QTest::addColumn<bool>("renta");
        QTest::addColumn<QString>("persona");
        QTest::addColumn<QString>("documento");
        QTest::addColumn<bool>("personaOfrecida");
        QTest::addColumn<bool>("documentoOfrecido");
        for (bool renta : {false, true}) {
            const QString editor = renta ? "rentas" : "contract";
            QTest::newRow(qPrintable(editor + ": both offered")) << renta << "02" << "6" << true << true;
            QTest::newRow(qPrintable(editor + ": person 04 not offered")) << renta << "04" << "0" << false << true;
            QTest::newRow(qPrintable(editor + ": person 05 without an 896 row")) << renta << "05" << "0" << false << true;
            QTest::newRow(qPrintable(editor + ": document 5 without a 044 row")) << renta << "02" << "5" << true << false;
        }
    }
    void storedTypesShownInTheLists()
    {
        QFETCH(bool, renta);
        QFETCH(QString, persona);
        QFETCH(QString, documento);
        QFETCH(bool, personaOfrecida);
        QFETCH(bool, documentoOfrecido);
        Entorno entorno(renta ? "1998" : "2003");
        QVERIFY(entorno.valido);
        if (renta) host::seedRentasRules(*PDb_Base);
        // The lists a new participant's dialog offers: the person types, and the document types of "02".
        auto ofrecidas = [renta](QStringList &personas, QStringList &documentos) {
            auto d = renta ? Crea_frmParticipantes(Parametros_Participante_Renta(), nullptr)
                           : Crea_frmIngParticipantes(Parametros_Participante(), nullptr);
            for (int i = 0; i < d->cboTipoPersona->count(); ++i) personas << d->cboTipoPersona->itemText(i);
            Elige(d->cboTipoPersona, "02");
            for (int i = 0; i < d->cboTipoDocIdentidad->count(); ++i) documentos << d->cboTipoDocIdentidad->itemText(i);
        };
        const Parte elegida{persona.toStdString(), documento.toStdString(), Numero, 30000, Elegida};
        Editor e = renta ? Rentas({elegida, {"02", "6", Otro, 10000, "ZZZ OTRA SAC"}}, elegida)
                         : Contrato({elegida, {"02", "6", Otro, 10000, "ZZZ OTRA SAC"}}, elegida);
        QStringList personas, documentos;
        ofrecidas(personas, documentos);
        QVERIFY(!personas.isEmpty());
        e.ventana->show();
        int fila = -1;
        for (int i = 0; i < e.grid->rowCount(); ++i)
            if (e.grid->Texto(i, 3) == QString::fromStdString(Numero)) fila = i;
        QVERIFY(fila >= 0);
        e.vista->setCurrentIndex(e.grid->index(fila, 1));

        QStringList personasVistas, documentosVistos;
        QString personaElegida, documentoElegido;
        Con_Modal<frmParticipante> dialogo([&](frmParticipante *d) {
            for (int i = 0; i < d->cboTipoPersona->count(); ++i) personasVistas << d->cboTipoPersona->itemText(i);
            for (int i = 0; i < d->cboTipoDocIdentidad->count(); ++i) documentosVistos << d->cboTipoDocIdentidad->itemText(i);
            personaElegida = d->cboTipoPersona->currentText();
            documentoElegido = d->cboTipoDocIdentidad->currentText();
            d->cmdCancelar->click();
        });
        e.cmdEditar->click();
        QCOMPARE(dialogo.veces(), 1);

        const db::Value descripcion =
            PDb_Base->scalar("SELECT funcion FROM param WHERE numero = '896' AND argumento = ?", {persona.toStdString()});
        if (personaOfrecida) {
            QCOMPARE(personasVistas, personas);
            QVERIFY(personas.contains(personaElegida));
        } else {
            QCOMPARE(personasVistas.size(), personas.size() + 1);
            QCOMPARE(personasVistas.mid(0, personas.size()), personas);
            // Its description where the parameter table has one, its code otherwise.
            QCOMPARE(personaElegida.trimmed(),
                     descripcion.isNull() ? persona : QString::fromStdString(descripcion.toString()).trimmed());
            if (!descripcion.isNull()) QVERIFY(personaElegida.trimmed() != persona);
        }
        QVERIFY(personaElegida.startsWith(persona));
        QVERIFY(documentoElegido.startsWith("0" + documento));
        if (persona == "02") {
            if (documentoOfrecido) QCOMPARE(documentosVistos, documentos);
            else QCOMPARE(documentosVistos.size(), documentos.size() + 1);
        }
    }
};

QTEST_MAIN(TstParticipantes)
#include "tst_participantes.moc"
