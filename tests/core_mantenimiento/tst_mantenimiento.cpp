// Upkeep of the register rows: duplicates, the declarant's own document, counts, the confirmed
// delete, the header status and the participant-grid totals, on a real database.
#include "Database.h"
#include "Globals.h"
#include "Mantenimiento.h"
#include "MsgBox.h"
#include "Recordset.h"
#include "TestEnv.h"
#include "cNumero.h"

#include <QDialog>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

#include <memory>

namespace {
// Document number of the active declarant, set as the global in init and used as the default owner
// of stored rows; rows stored under any other number belong to another declarant.
const char *const Declarante = "20100000001";
}

// Each test function, and each data row of a data-driven one, runs against a fresh TestEnv
// database made in init and dropped in cleanup, so rows inserted by one test never reach another.
class TstMantenimiento : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;

    // A register row of a declarant (the active one unless told) referring to a counterpart.
    void registro(const std::string &tabla, const std::string &periodo, const std::string &tipoDoc,
                  const std::string &numero, const std::string &tarjeta = {}, const std::string &declarante = Declarante)
    {
        // tip_doc_d, Formulario and tipo_persona are fixed literals; the four placeholders are
        // bound in the order declarant, period, document type, number, which is the order of
        // params below.
        std::string columnas = "tip_doc_d, Doc_id_d, Periodo, Formulario, tipo_persona, tipo_doc_ident, num_doc_ident";
        std::string valores = "6, ?, ?, '9572', '02', ?, ?";
        db::Params params{declarante, periodo, tipoDoc, numero};
        // The card type column is added only when a value is given, so rows of tables other than
        // Tarjetas leave it out.
        if (!tarjeta.empty()) {
            columnas += ", tipo_tarjeta";
            valores += ", ?";
            params.push_back(tarjeta);
        }
        // The table name is joined into the SQL text rather than bound, so it must be one of the
        // fixed table names the tests pass.
        PDb_Base->execute("INSERT INTO " + tabla + " (" + columnas + ") VALUES (" + valores + ")", params);
    }
    // Inserts a header with the given estado and the literal seal 'XXXXXX', which estadoCabecera
    // accepts only while estado is still 5.
    void cabecera(const std::string &periodo, int estado, int tipo = 6, const std::string &declarante = Declarante)
    {
        PDb_Base->execute("INSERT INTO CAB (Doc_id_d, tip_doc_d, Periodo, Formulario, nrocheque, estado, cNumero)"
                          " VALUES (?, ?, ?, '9572', '3.3', ?, 'XXXXXX')",
                          {declarante, tipo, periodo, estado});
    }
    // The header's estado, after checking that its check number was computed over its row.
    int estadoCabecera(const std::string &periodo)
    {
        // Returns -1 when the header is missing, -2 when estado changed but cNumero is not
        // Calcula_cNumero over the row with 5, -3 when estado is still 5 but the seal changed,
        // else the estado; so an untouched header must keep 'XXXXXX' and a rewritten one must
        // carry a recomputed seal.
        db::Recordset rs = PDb_Base->openRecordset("SELECT * FROM CAB WHERE Doc_id_d = ? AND Periodo = ?",
                                                   db::RecordsetType::Snapshot, {Declarante, periodo});
        if (rs.eof()) return -1;
        std::vector<db::Value> fila;
        // Every field is copied in column order, because the seal is recomputed over the whole
        // stored row.
        for (int i = 0; i < rs.fieldCount(); ++i) fila.push_back(rs.field(i));
        const std::string sello = rs["cNumero"].toString();
        if (rs["estado"].toInt() != 5) {   // 5: never written here
            if (sello != Calcula_cNumero(fila, 5)) return -2;
        } else if (sello != "XXXXXX") {
            return -3;
        }
        return static_cast<int>(rs["estado"].toInt());
    }
    int filas(const std::string &sql) { return static_cast<int>(PDb_Base->scalar(sql).toInt()); }

private slots:
    // Sets the globals the code under test reads: declarant type 6, its number and period 2004;
    // the expectations of every test assume these.
    void init()
    {
        env = std::make_unique<TestEnv>();
        QVERIFY(env->isValid());
        PDb_Base = env->open();
        PI_TipDoc_Declarante = 6;
        PS_DocId_Declarante = Declarante;
        Fija_Periodo("2004");
    }
    void cleanup()
    {
        // Reinicia_Estado runs while the database is still open; init sets the globals again for
        // the next test.
        Reinicia_Estado();
        env.reset();
    }

    void duplicates_data()
    {
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("tipoDoc");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("clase");
        QTest::addColumn<QString>("extra");
        // duplicado is the expected result; clase and extra carry the card class "T" and card type
        // passed to Existe_Duplicado.
        QTest::addColumn<bool>("duplicado");
        // Stored: Compras 2004 RUC 20555555551 and DNI 10203040 in 2003; Tarjetas 2004 debit card.
        QTest::newRow("same document this year") << "Compras" << "6" << "20555555551" << "" << "" << true;
        QTest::newRow("other register") << "Ventas" << "6" << "20555555551" << "" << "" << false;
        QTest::newRow("other document type") << "Compras" << "1" << "20555555551" << "" << "" << false;
        // DNI 10203040 is stored only in 2003, while the active period is 2004.
        QTest::newRow("only in another year") << "Compras" << "1" << "10203040" << "" << "" << false;
        // The stored Tarjetas row has card type 2, so class "T" with type 2 matches it while type
        // 1 below does not.
        QTest::newRow("second debit card row") << "Tarjetas" << "6" << "20555555551" << "T" << "2" << true;
        QTest::newRow("credit card beside a debit row") << "Tarjetas" << "6" << "20555555551" << "T" << "1" << false;
        // Without the class "T" the card type is not compared, so the debit row is still found for
        // type 1.
        QTest::newRow("card type ignored without its class") << "Tarjetas" << "6" << "20555555551" << "" << "1"
                                                             << true;
        // Quotes in the number must leave the lookup working and simply find nothing.
        QTest::newRow("number with quotes") << "Compras" << "6" << "2055'\"" << "" << "" << false;
    }
    void duplicates()
    {
        QFETCH(QString, tabla);
        QFETCH(QString, tipoDoc);
        QFETCH(QString, numero);
        QFETCH(QString, clase);
        QFETCH(QString, extra);
        QFETCH(bool, duplicado);
        registro("Compras", "2004", "6", "20555555551");
        registro("Compras", "2003", "1", "10203040");
        registro("Tarjetas", "2004", "6", "20555555551", "2");
        // The same document under another declarant sits beside the active one's rows and must not
        // change any result.
        registro("Compras", "2004", "6", "20555555551", {}, "20999999991");   // another declarant

        // Collects each message box shown while it lives, so the test can check how many appeared
        // and their text, title and icon.
        msgbox::Script script;
        QCOMPARE(Existe_Duplicado(tabla.toStdString(), tipoDoc.toStdString(), numero.toStdString(),
                                  clase.toStdString(), extra.toStdString()),
                 duplicado);
        // A duplicate shows exactly one message; no duplicate shows none.
        QCOMPARE(script.shown().size(), size_t(duplicado ? 1 : 0));
        if (duplicado) {
            // The message starts with the description of error code 0238 read from the error
            // table; only that prefix is compared, and the title carries a blank on each side.
            const std::string texto = PDb_Base->scalar("SELECT DescError FROM error WHERE CodError = '0238'").toString();
            QVERIFY(!texto.empty());
            QCOMPARE(script.shown()[0].text.substr(0, texto.size()), texto);
            QCOMPARE(script.shown()[0].title, std::string(" Error "));
            QCOMPARE(script.shown()[0].icon(), int(msgbox::Critical));
        }
    }

    void declarantsOwnDocument_data()
    {
        QTest::addColumn<QString>("tipoDoc");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<bool>("aceptado");
        QTest::newRow("own RUC") << "6" << Declarante << false;
        // The document type is compared as a number, so "06" still counts as the declarant's own
        // RUC, while the number is compared as text and a trailing blank makes it differ.
        QTest::newRow("type read as a number") << "06" << Declarante << false;
        QTest::newRow("same number, other type") << "1" << Declarante << true;
        QTest::newRow("trailing blank is another number") << "6" << QString(Declarante) + " " << true;
        QTest::newRow("another RUC") << "6" << "20100000002" << true;
    }
    void declarantsOwnDocument()
    {
        QFETCH(QString, tipoDoc);
        QFETCH(QString, numero);
        QFETCH(bool, aceptado);
        QDialog d;
        auto *txtNumero = new QLineEdit(numero, &d);
        // Valida_Informante finds the number field by this object name inside the dialog.
        txtNumero->setObjectName("txtNumDocIdentidad");
        auto *otra = new QLineEdit(&d);
        d.show();
        d.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        // Focus is moved away first so the rejection case can show that focus is sent back to the
        // number field.
        otra->setFocus();
        QTRY_VERIFY(otra->hasFocus());

        msgbox::Script script;
        QCOMPARE(Valida_Informante(&d, tipoDoc.toStdString()), aceptado);
        if (aceptado) {
            QVERIFY(script.shown().empty());
            QVERIFY(otra->hasFocus());
        } else {
            QCOMPARE(script.shown().size(), size_t(1));
            QCOMPARE(script.shown()[0].text, std::string("No se permite ingresar el número de documento del informante"));
            QCOMPARE(script.shown()[0].title, std::string("Error"));
            QCOMPARE(script.shown()[0].icon(), int(msgbox::Critical));
            // QTRY_VERIFY waits because focus changes may arrive through the event loop.
            QTRY_VERIFY(txtNumero->hasFocus());
        }
    }

    void countsPerDeclarantAndYear()
    {
        registro("Ventas", "2004", "6", "20555555551");
        registro("Ventas", "2004", "1", "10203040");
        registro("Ventas", "2003", "6", "20555555551");
        registro("Ventas", "2004", "6", "20666666661", {}, "20999999991");
        registro("Compras", "2004", "6", "20555555551");
        // Two Ventas rows are the declarant's in 2004; the 2003 row and the other declarant's row
        // are left out.
        QCOMPARE(Cuenta_Registros("Ventas"), 2L);
        QCOMPARE(Cuenta_Registros("Compras"), 1L);
        QCOMPARE(Cuenta_Registros("Seguros"), 0L);
        // After the period changes to 2003, only the single 2003 Ventas row counts.
        Fija_Periodo("2003");
        QCOMPARE(Cuenta_Registros("Ventas"), 1L);
    }

    void confirmedDelete_data()
    {
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<int>("respuesta");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("tarjeta");   // "" none given
        QTest::addColumn<bool>("resultado");
        QTest::addColumn<QStringList>("quedan");   // the rows left, as year/card type
        // Stored in each table: 20555555551 in 2004 and 2003; Tarjetas: 2004 credit and debit, 2003 debit.
        QTest::newRow("No") << "Compras" << int(msgbox::No) << "20555555551" << "" << false
                            << QStringList{"2003", "2004"};
        QTest::newRow("Yes") << "Compras" << int(msgbox::Yes) << "20555555551" << "" << true << QStringList{"2003"};
        QTest::newRow("Yes, nothing matches") << "Compras" << int(msgbox::Yes) << "20555555552" << "" << true
                                              << QStringList{"2003", "2004"};
        // Deleting the 2004 debit card (type 2) leaves the 2004 credit row and the 2003 debit row.
        QTest::newRow("debit card") << "Tarjetas" << int(msgbox::Yes) << "20555555551" << "2" << true
                                    << QStringList{"2003/2", "2004/1"};
        QTest::newRow("credit card") << "Tarjetas" << int(msgbox::Yes) << "20555555551" << "1" << true
                                     << QStringList{"2003/2", "2004/2"};
        QTest::newRow("card, No") << "Tarjetas" << int(msgbox::No) << "20555555551" << "1" << false
                                  << QStringList{"2003/2", "2004/1", "2004/2"};
    }
    void confirmedDelete()
    {
        QFETCH(QString, tabla);
        QFETCH(int, respuesta);
        QFETCH(QString, numero);
        QFETCH(QString, tarjeta);
        QFETCH(bool, resultado);
        QFETCH(QStringList, quedan);
        const std::string t = tabla.toStdString();
        const bool tarjetas = t == "Tarjetas";
        // Tarjetas gets three rows: 2004 credit (1), 2004 debit (2), 2003 debit (2); other tables
        // get one row per year without card type.
        registro(t, "2004", "6", "20555555551", tarjetas ? "1" : "");
        if (tarjetas) registro(t, "2004", "6", "20555555551", "2");
        registro(t, "2003", "6", "20555555551", tarjetas ? "2" : "");

        // A Dynaset over the whole table, so the delete can go through this recordset.
        db::Recordset rs = PDb_Base->openRecordset("SELECT * FROM " + t, db::RecordsetType::Dynaset);
        msgbox::Script script;
        script.answer(respuesta);
        // An empty tarjeta column means no card type is passed at all.
        const std::optional<std::string> tipoTarjeta =
            tarjeta.isEmpty() ? std::nullopt : std::optional<std::string>(tarjeta.toStdString());
        QCOMPARE(Elimina_Registro(rs, "6", numero.toStdString(), tipoTarjeta), resultado);

        // The confirmation shows once in every row, Yes/No with Yes as default, even when nothing
        // will match.
        QCOMPARE(script.shown().size(), size_t(1));
        QCOMPARE(script.shown()[0].text, std::string("¿Esta seguro que desea eliminar la información seleccionada?"));
        QCOMPARE(script.shown()[0].title, std::string("Confirmar"));
        QCOMPARE(script.shown()[0].buttons(), int(msgbox::YesNo));
        QCOMPARE(script.shown()[0].icon(), int(msgbox::Question));
        QCOMPARE(msgbox::defaultAnswer(script.shown()[0].style), int(msgbox::Yes));
        // No transaction may stay open whichever answer was given.
        QCOMPARE(PDb_Base->transactionDepth(), 0);

        QStringList resto;
        // Sorting by the built text makes the comparison independent of insert order; for Tarjetas
        // each row reads year/card type.
        db::Recordset r = PDb_Base->openRecordset(
            std::string("SELECT Periodo") + (tarjetas ? " || '/' || tipo_tarjeta" : "") + " FROM " + t + " ORDER BY 1",
            db::RecordsetType::Snapshot);
        for (; !r.eof(); r.moveNext()) resto << QString::fromStdString(r.field(0).toString());
        QCOMPARE(resto, quedan);
    }

    // A failing delete is reported with its number and description, rolled back, and False.
    void failedDeleteIsReported()
    {
        registro("Seguros", "2004", "6", "20555555551");
        // A Snapshot recordset cannot delete, so the confirmed delete fails with error 3027.
        db::Recordset soloLectura = PDb_Base->openRecordset("SELECT * FROM Seguros", db::RecordsetType::Snapshot);
        msgbox::Script script;
        script.answer(msgbox::Yes);
        QCOMPARE(Elimina_Registro(soloLectura, "6", "20555555551"), false);
        // Two messages: the confirmation first, then the error.
        QCOMPARE(script.shown().size(), size_t(2));
        const msgbox::Shown &error = script.shown()[1];
        const std::string inicio = "Error : 3027 Descripción : ";
        QCOMPARE(error.text.substr(0, inicio.size()), inicio);
        // The description after the prefix is non-empty and the text ends with a blank.
        QVERIFY(error.text.size() > inicio.size() + 1 && error.text.back() == ' ');
        QCOMPARE(error.title, std::string("Error"));
        QCOMPARE(error.icon(), int(msgbox::Critical));
        QCOMPARE(PDb_Base->transactionDepth(), 0);
        // The row survives the failed, rolled-back delete.
        QCOMPARE(filas("SELECT count(*) FROM Seguros"), 1);
    }

    // The header's status follows Compras, Ventas and Tarjetas of the declarant and year only.
    void headerStatusFromTheData_data()
    {
        QTest::addColumn<QStringList>("datos");   // table/year of the declarant, or table/year/other
        QTest::addColumn<int>("estado");
        // 9 means the declarant has no counted data in the active year; 0 means it has some.
        QTest::newRow("no data") << QStringList{} << 9;
        QTest::newRow("cost/expense") << QStringList{"Compras/2004"} << 0;
        QTest::newRow("income") << QStringList{"Ventas/2004"} << 0;
        QTest::newRow("card sales") << QStringList{"Tarjetas/2004"} << 0;
        QTest::newRow("insurance never counts") << QStringList{"Seguros/2004"} << 9;
        QTest::newRow("leases and contracts do not count")
            << QStringList{"Arrendatarios/2004", "t782arta/2004", "t784ding/2004"} << 9;
        QTest::newRow("data of another year") << QStringList{"Compras/2003", "Ventas/2005"} << 9;
        QTest::newRow("data of another declarant") << QStringList{"Ventas/2004/other"} << 9;
        QTest::newRow("insurance beside income") << QStringList{"Seguros/2004", "Ventas/2004"} << 0;
    }
    void headerStatusFromTheData()
    {
        QFETCH(QStringList, datos);
        QFETCH(int, estado);
        for (const QString &d : datos) {
            // Entries read table/year, with a third part storing the row under another declarant;
            // Tarjetas rows get card type 1.
            const QStringList p = d.split('/');
            registro(p[0].toStdString(), p[1].toStdString(), "6", "20555555551",
                     p[0] == "Tarjetas" ? "1" : "", p.size() > 2 ? "20999999991" : Declarante);
        }
        // Both headers start at 5; the 2003 one must come back at 5 with its seal untouched,
        // showing only the active year's header is rewritten.
        cabecera("2004", 5);
        cabecera("2003", 5);
        Actualiza_Estado_CAB();
        QCOMPARE(estadoCabecera("2004"), estado);
        QCOMPARE(estadoCabecera("2003"), 5);
    }

    void headerStatusNeedsADeclarantAndAHeader()
    {
        // No active declarant: a header that would match the empty key is left alone.
        cabecera("2004", 5, 0, "");
        // Clears the active declarant so its key matches the header just stored with type 0 and
        // empty number.
        PI_TipDoc_Declarante = 0;
        PS_DocId_Declarante.clear();
        Actualiza_Estado_CAB();
        // That header keeps estado 5 after the update.
        QCOMPARE(PDb_Base->scalar("SELECT estado FROM CAB WHERE Doc_id_d = ''").toInt(), 5LL);

        // An active declarant without a header of the year: none is created.
        PI_TipDoc_Declarante = 6;
        PS_DocId_Declarante = Declarante;
        Actualiza_Estado_CAB();
        // Neither the update nor a direct write of 0 inserts a header; the one row counted is the
        // empty-key header from above.
        Graba_Estado_CAB(0);
        QCOMPARE(filas("SELECT count(*) FROM CAB"), 1);
    }

    void headerStatusAfterASave_data()
    {
        QTest::addColumn<int>("antes");
        QTest::addColumn<int>("estado");
        QTest::newRow("data arrives") << 9 << 0;
        QTest::newRow("already with data") << 0 << 0;
        QTest::newRow("back to no data") << 0 << 9;
    }
    void headerStatusAfterASave()
    {
        QFETCH(int, antes);
        QFETCH(int, estado);
        cabecera("2004", antes);
        cabecera("2003", 5);
        // Writes the given estado into the active year's header; estadoCabecera then checks the
        // seal was recomputed.
        Graba_Estado_CAB(static_cast<std::uint8_t>(estado));
        QCOMPARE(estadoCabecera("2004"), estado);
        QCOMPARE(estadoCabecera("2003"), 5);
    }

    void gridTotals_data()
    {
        // Each entry is the column 0 mark, column 4 and column 10 text; selector "1" sums column 4
        // and any other value column 10.
        QTest::addColumn<QStringList>("filas");   // mark|column 4|column 10
        QTest::addColumn<QString>("selector");
        QTest::addColumn<double>("total");
        QTest::addColumn<int>("participantes");
        QTest::addColumn<QStringList>("celdas");   // the summed column afterwards
        QTest::newRow("empty grid") << QStringList{} << "1" << 0.0 << 0 << QStringList{};
        // 100 + 1,500 = 1600, so a thousands separator is accepted; with selector 2 the cost
        // column gives 7 + 3 = 10.
        QTest::newRow("income column") << QStringList{"|100|7", "|1,500|3"} << "1" << 1600.0 << 2
                                       << QStringList{"100", "1,500"};
        QTest::newRow("cost column") << QStringList{"|100|7", "|1,500|3"} << "2" << 10.0 << 2
                                     << QStringList{"7", "3"};
        QTest::newRow("any other selector takes the cost column") << QStringList{"|100|7"} << "3" << 7.0 << 1
                                                                  << QStringList{"7"};
        // Rows marked X in column 0 raise the participant count to 3 but only 20 is summed.
        QTest::newRow("excluded rows are counted, not summed")
            << QStringList{"X|500|1", "|20|2", "X||"} << "1" << 20.0 << 3 << QStringList{"500", "20", ""};
        // A blank cell is written back as "0"; the sum is 0 + 30 + 5 = 35.
        QTest::newRow("empty cells become 0") << QStringList{"|  |1", "|30|", "|5|"} << "1" << 35.0 << 3
                                              << QStringList{"0", "30", "5"};
        // The sum is rounded once: 0.4 + 2.1 = 2.5 gives 3, and -2.5 gives -3, while the cells
        // keep their text.
        QTest::newRow("whole units, halves away from zero") << QStringList{"|0.4|", "|2.1|"} << "1" << 3.0 << 2
                                                            << QStringList{"0.4", "2.1"};
        QTest::newRow("negative rentas") << QStringList{"|-0.4|", "|-2.1|"} << "1" << -3.0 << 2
                                         << QStringList{"-0.4", "-2.1"};
        // The walk stops at "abc": the total comes back 0 rather than 10 and the count stays at 1,
        // the rows read before it.
        QTest::newRow("an unreadable amount ends the walk")
            << QStringList{"|10|", "|abc|", "|5|"} << "1" << 0.0 << 1 << QStringList{"10", "abc", "5"};
    }
    void gridTotals()
    {
        QFETCH(QStringList, filas);
        QFETCH(QString, selector);
        QFETCH(double, total);
        QFETCH(int, participantes);
        QFETCH(QStringList, celdas);
        QWidget ventana;
        auto *grid = new QTableView(&ventana);
        // Suma_Grid finds the grid by this object name inside the window.
        grid->setObjectName("TDBGridRenta");
        QStandardItemModel modelo(0, 13);
        for (const QString &f : filas) {
            const QStringList p = f.split('|');
            QList<QStandardItem *> fila;
            // All 13 columns get an item; only columns 0, 4 and 10 carry data.
            for (int c = 0; c < 13; ++c) fila << new QStandardItem(c == 0 ? p[0] : c == 4 ? p[1] : c == 10 ? p[2] : "");
            modelo.appendRow(fila);
        }
        grid->setModel(&modelo);

        // Starts at 99 so the test shows Suma_Grid overwrites the count rather than adding to it.
        PI_Nro_Participantes = 99;
        QCOMPARE(Suma_Grid(&ventana, selector.toStdString()), total);
        QCOMPARE(int(PI_Nro_Participantes), participantes);
        // Same column rule as the selector, to read back the summed column.
        const int col = selector == "1" ? 4 : 10;
        QStringList despues;
        for (int r = 0; r < modelo.rowCount(); ++r) despues << modelo.index(r, col).data().toString();
        QCOMPARE(despues, celdas);
    }

    // With no grid of that name in the window, the total is 0 and the participant count is reset
    // to 0.
    void gridTotalsWithoutAGrid()
    {
        QWidget ventana;
        PI_Nro_Participantes = 4;
        QCOMPARE(Suma_Grid(&ventana, "1"), 0.0);
        QCOMPARE(int(PI_Nro_Participantes), 0);
    }
};

// QTEST_MAIN builds the application object the widget tests need; the moc include supplies the
// Q_OBJECT code for this class.
QTEST_MAIN(TstMantenimiento)
#include "tst_mantenimiento.moc"
