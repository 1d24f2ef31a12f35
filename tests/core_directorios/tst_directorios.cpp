// The counterpart directories Declarados and EnSinRuc on a real database.
#include "Database.h"
#include "Directorios.h"
#include "FailingDisk.h"
#include "Globals.h"
#include "MsgBox.h"
#include "Recordset.h"
#include "TestEnv.h"

#include <QDialog>
#include <QLineEdit>
#include <QtTest>

#include <memory>

namespace {

const char *const Declarante = "20100000001";

// An entry dialog reduced to what the directory routines reach by name.
class Dialogo : public QDialog {
public:
    explicit Dialogo(const std::string &tipoPersona)
    {
        for (const char *nombre : {"txtNumDocIdentidad", "txtApellidoPaterno", "txtApellidoMaterno", "txt1erNombre",
                                   "txt2doNombre", "txtRazonSocial"}) {
            auto *caja = new QLineEdit(this);
            caja->setObjectName(nombre);
        }
        setProperty(Propiedad_TipoPersona, QString::fromStdString(tipoPersona));
    }
    QString texto(const char *nombre) const { return findChild<QLineEdit *>(nombre)->text(); }
    void pon(const char *nombre, const QString &t) { findChild<QLineEdit *>(nombre)->setText(t); }
    void nombres(const QStringList &n)   // paternal, maternal, first, second, business name
    {
        const char *cajas[] = {"txtApellidoPaterno", "txtApellidoMaterno", "txt1erNombre", "txt2doNombre",
                               "txtRazonSocial"};
        for (int i = 0; i < 5; ++i) pon(cajas[i], n.value(i));
    }
    QStringList nombres() const
    {
        return {texto("txtApellidoPaterno"), texto("txtApellidoMaterno"), texto("txt1erNombre"),
                texto("txt2doNombre"), texto("txtRazonSocial")};
    }
};

} // namespace

class TstDirectorios : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;

    // A register row of the active declarant referring to a counterpart.
    void registro(const std::string &tabla, const std::string &periodo, const std::string &tipoPersona,
                  const std::string &tipoDoc, const std::string &numero)
    {
        PDb_Base->execute("INSERT INTO " + tabla +
                      " (tip_doc_d, Doc_id_d, Periodo, Formulario, tipo_persona, tipo_doc_ident, num_doc_ident)"
                      " VALUES (6, ?, ?, '9572', ?, ?, ?)",
                  {Declarante, periodo, tipoPersona, tipoDoc, numero});
    }
    db::Value declarado(const std::string &columna, const std::string &numero, int tipoDoc = 6)
    {
        return PDb_Base->scalar("SELECT " + columna + " FROM Declarados WHERE tip_doc_d = 6 AND Doc_id_d = ? AND tip_doc_c = ?"
                           " AND doc_id_c = ?",
                           {Declarante, tipoDoc, numero});
    }
    int filas(const std::string &tabla)
    {
        return static_cast<int>(PDb_Base->scalar("SELECT count(*) FROM " + tabla).toInt());
    }

private slots:
    // Under every database the tests open: a disk that fails when a test says so.
    void initTestCase() { db::testing::FailingDisk::install(); }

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
        Reinicia_Estado();
        env.reset();
    }

    // A counterpart saved in one year is found with its names in the next, before any row of
    // that year exists.
    void savedCounterpartIsFoundNextYear_data()
    {
        QTest::addColumn<QString>("tipoPersona");
        QTest::addColumn<QStringList>("tecleado");   // paternal, maternal, first, second, business name
        QTest::addColumn<QStringList>("hallado");    // what the look-up puts in the boxes
        QTest::newRow("natural person") << "01" << QStringList{"PÉREZ", "ÑAUPA", "JOSÉ", "LUIS", ""}
                                        << QStringList{"PÉREZ", "ÑAUPA", "JOSÉ", "LUIS", ""};
        QTest::newRow("empty second name kept as a blank")
            << "01" << QStringList{"ROJAS", "DIAZ", "ANA", "", ""} << QStringList{"ROJAS", "DIAZ", "ANA", " ", ""};
        QTest::newRow("business with quotes") << "02" << QStringList{"", "", "", "", "O'HARA \"EL SOL\" S.A."}
                                              << QStringList{"", "", "", "", "O'HARA \"EL SOL\" S.A."};
        QTest::newRow("ticket buyers") << "04" << QStringList{"", "", "", "", "ADQUIRENTE-TICKET"}
                                       << QStringList{"", "", "", "", "ADQUIRENTE-TICKET"};
        QTest::newRow("contract party keeps no name") << "07" << QStringList{"A", "B", "C", "D", "E"}
                                                      << QStringList{"", "", "", "", ""};
    }
    void savedCounterpartIsFoundNextYear()
    {
        QFETCH(QString, tipoPersona);
        QFETCH(QStringList, tecleado);
        QFETCH(QStringList, hallado);
        const std::string tipo = tipoPersona.toStdString();

        Dialogo alta(tipo);
        alta.nombres(tecleado);
        QCOMPARE(Graba_Declarado("10203040", "0", "1", &alta, Arg_TipoPersona(&alta), Indicador_Ventas), false);

        Fija_Periodo("2005");
        Dialogo consulta(tipo);
        QCOMPARE(Graba_Declarado("10203040", "2", "1", &consulta, tipo, 0), true);
        QCOMPARE(consulta.nombres(), hallado);
        QCOMPARE(declarado("tip_per", "10203040", 1).toInt(), tipoPersona.toLongLong());
        QCOMPARE(filas("Declarados"), 1);
    }

    void unknownCounterpartIsNotFound()
    {
        Dialogo d("01");
        d.nombres({"ESCRITO", "", "", "", ""});
        msgbox::Script script;
        QCOMPARE(Graba_Declarado("10203040", "2", "1", &d, "01", 0), false);
        QCOMPARE(d.texto("txtApellidoPaterno"), QString("ESCRITO"));
        QCOMPARE(filas("Declarados"), 0);
        QVERIFY(script.shown().empty());
    }

    // Each register sets its own position of the indicator and nothing else; the names are
    // the ones typed last.
    void indicatorMarksEachRegister_data()
    {
        QTest::addColumn<QList<int>>("posiciones");
        QTest::addColumn<QString>("indicador");
        QTest::newRow("income") << QList<int>{3} << "0010000000";
        QTest::newRow("income then cost") << QList<int>{3, 2} << "0110000000";
        QTest::newRow("same register twice") << QList<int>{6, 6} << "0000010000";
        QTest::newRow("every register") << QList<int>{2, 3, 4, 5, 6, 7} << "0111111000";
        QTest::newRow("participants") << QList<int>{7} << "0000001000";
    }
    void indicatorMarksEachRegister()
    {
        QFETCH(QList<int>, posiciones);
        QFETCH(QString, indicador);
        Dialogo d("02");
        int vez = 0;
        for (int p : posiciones) {
            d.pon("txtRazonSocial", QString("NOMBRE %1").arg(++vez));
            QCOMPARE(Graba_Declarado("20555555551", "0", "6", &d, "02", p), vez > 1);
        }
        QCOMPARE(QString::fromStdString(declarado("indicador", "20555555551").toString()), indicador);
        QCOMPARE(declarado("Razon", "20555555551").toString(), "NOMBRE " + std::to_string(vez));
        QCOMPARE(filas("Declarados"), 1);
    }

    // The stored RUC state wins over the one the dialog computed; a new entry takes the dialog's.
    void storedStateIsTaken_data()
    {
        QTest::addColumn<QString>("modo");
        QTest::addColumn<bool>("existe");
        QTest::addColumn<int>("guardado");
        QTest::addColumn<int>("calculado");
        QTest::addColumn<int>("resultado");
        QTest::newRow("save of a known counterpart") << "0" << true << 1 << 0 << 1;
        QTest::newRow("look-up of a known counterpart") << "2" << true << 1 << 0 << 1;
        QTest::newRow("known valid counterpart") << "0" << true << 0 << 1 << 0;
        QTest::newRow("new counterpart") << "0" << false << 0 << 1 << 1;
    }
    void storedStateIsTaken()
    {
        QFETCH(QString, modo);
        QFETCH(bool, existe);
        QFETCH(int, guardado);
        QFETCH(int, calculado);
        QFETCH(int, resultado);
        if (existe)
            PDb_Base->execute("INSERT INTO Declarados (Doc_id_d, tip_doc_d, doc_id_c, tip_doc_c, Razon, tip_per, indicador, estado)"
                      " VALUES (?, 6, '20555555551', 6, 'X', 2, '0100000000', ?)",
                      {Declarante, guardado});
        Dialogo d("02");
        d.pon("txtRazonSocial", "NUEVO");
        PBy_Ruc_Estado = static_cast<std::uint8_t>(calculado);
        Graba_Declarado("20555555551", modo.toStdString(), "6", &d, "02", Indicador_Compras);
        QCOMPARE(int(PBy_Ruc_Estado), resultado);
        QCOMPARE(int(declarado("estado", "20555555551").toInt()), existe ? guardado : calculado);
    }

    // A document stored under another person type is refused in both modes and nothing moves.
    // Inside a save's transaction the box waits until the transaction has ended, so another
    // program can write while it is up.
    void personTypeMismatch_data()
    {
        QTest::addColumn<QString>("modo");
        QTest::addColumn<bool>("enTransaccion");
        QTest::newRow("look-up") << "2" << false;
        QTest::newRow("save") << "0" << false;
        QTest::newRow("save in a transaction") << "0" << true;
    }
    void personTypeMismatch()
    {
        QFETCH(QString, modo);
        QFETCH(bool, enTransaccion);
        PDb_Base->execute("INSERT INTO Declarados (Doc_id_d, tip_doc_d, doc_id_c, tip_doc_c, Razon, tip_per, indicador, estado)"
                  " VALUES (?, 6, '20555555551', 6, 'EMPRESA', 2, '0100000000', 1)",
                  {Declarante});
        Dialogo d("01");
        d.nombres({"TECLEADO", "", "", "", ""});
        msgbox::Script script;
        bool otroEscribe = false;
        script.onShow([&](const msgbox::Shown &) {
            auto otro = db::Database::open(PDb_Base->path(), db::OpenMode::Shared, 0);
            otro->execute("UPDATE CAB SET estado = estado");
            otroEscribe = PDb_Base->transactionDepth() == 0;
        });
        {
            std::unique_ptr<db::Transaction> transaccion;
            if (enTransaccion) transaccion = std::make_unique<db::Transaction>(*PDb_Base);
            QCOMPARE(Graba_Declarado("20555555551", modo.toStdString(), "6", &d, "01", Indicador_Ventas), true);
            if (enTransaccion) {
                QCOMPARE(script.shown().size(), size_t(0));
                transaccion->commit();
            }
        }

        QCOMPARE(script.shown().size(), size_t(1));
        QVERIFY(otroEscribe);
        QCOMPARE(script.shown()[0].text, std::string("No coincide tipo de persona"));
        QCOMPARE(script.shown()[0].title, std::string("Error"));
        QCOMPARE(script.shown()[0].icon(), int(msgbox::Critical));
        QVERIFY(PB_TipoPersona_Distinto);
        QCOMPARE(int(PBy_Ruc_Estado), 0);
        QCOMPARE(d.nombres(), (QStringList{"TECLEADO", "", "", "", ""}));
        QCOMPARE(declarado("indicador", "20555555551").toString(), std::string("0100000000"));
        QCOMPARE(declarado("Apellido_p", "20555555551").isNull(), true);
    }

    // Entries belong to their declarant: another declarant's entry for the same document is
    // neither found nor changed.
    void entriesBelongToTheirDeclarant()
    {
        PDb_Base->execute("INSERT INTO Declarados (Doc_id_d, tip_doc_d, doc_id_c, tip_doc_c, Razon, tip_per, indicador, estado)"
                  " VALUES ('20999999991', 6, '20555555551', 6, 'AJENA', 2, '0100000000', 1)");
        Dialogo d("02");
        QCOMPARE(Graba_Declarado("20555555551", "2", "6", &d, "02", 0), false);
        d.pon("txtRazonSocial", "PROPIA");
        QCOMPARE(Graba_Declarado("20555555551", "0", "6", &d, "02", Indicador_Compras), false);
        QCOMPARE(filas("Declarados"), 2);
        QCOMPARE(PDb_Base->scalar("SELECT Razon FROM Declarados WHERE Doc_id_d = '20999999991'").toString(),
                 std::string("AJENA"));
    }

    // Correlatives of counterparts without document run per declarant over every year.
    void correlativesRunAcrossYears()
    {
        std::string c1;
        QCOMPARE(Graba_EnSinRuc(c1, "BODEGA LA ESQUINA", "", "", "", "", "02"), std::string("00000001"));
        QCOMPARE(c1, std::string("00000001"));
        QVERIFY(PB_Grabo_SinRuc);

        Fija_Periodo("2005");
        std::string c2 = "00000001x";   // a number the picker proposed but nobody stored
        QCOMPARE(Graba_EnSinRuc(c2, "FERRETERIA \"EL CLAVO\" D'ONOFRIO", "", "", "", "", "03"), std::string("00000002"));
        QCOMPARE(c2, std::string("00000002"));

        // Another declarant's correlatives do not count.
        PDb_Base->execute("INSERT INTO EnSinRuc (correlativo, tip_doc_d, Doc_id_d, tipo_persona, razon_social)"
                  " VALUES ('00000050', 6, '20999999991', '02', 'AJENA')");
        std::string c3;
        QCOMPARE(Graba_EnSinRuc(c3, "OTRA", "", "", "", "", "02"), std::string("00000003"));
        QCOMPARE(PDb_Base->scalar("SELECT razon_social FROM EnSinRuc WHERE correlativo = '00000002' AND Doc_id_d = ?",
                             {Declarante})
                     .toString(),
                 std::string("FERRETERIA \"EL CLAVO\" D'ONOFRIO"));
    }

    // Two natural persons without document have no business name; they are still two
    // counterparts, each with its own correlative and names.
    void twoNaturalPersonsGetTwoCorrelatives()
    {
        std::string a, b;
        QCOMPARE(Graba_EnSinRuc(a, "", "QUISPE", "MAMANI", "ROSA", "", "01"), std::string("00000001"));
        QCOMPARE(Graba_EnSinRuc(b, "", "HUAMAN", "TORRES", "JUAN", "", "01"), std::string("00000002"));
        QCOMPARE(filas("EnSinRuc"), 2);
        QCOMPARE(PDb_Base->scalar("SELECT ap_paterno FROM EnSinRuc WHERE correlativo = '00000001'").toString(),
                 std::string("QUISPE"));

        // Both can then stand in the same register and year.
        registro("Compras", "2004", "01", "-", a);
        registro("Compras", "2004", "01", "-", b);
        QCOMPARE(filas("Compras"), 2);
    }

    // Which stored entry a save without document reuses.
    void sameCounterpartReusesItsCorrelative_data()
    {
        QTest::addColumn<QString>("correlativo");   // what the dialog holds
        QTest::addColumn<QString>("tipoPersona");
        QTest::addColumn<QStringList>("nombres");    // business name, paternal, maternal, first, second
        QTest::addColumn<QString>("esperado");
        QTest::addColumn<int>("entradas");
        QTest::newRow("same names, new number from the picker")
            << "00000003" << "01" << QStringList{"", "QUISPE", "MAMANI", "ROSA", ""} << "00000001" << 2;
        QTest::newRow("same names with blanks and other case")
            << "00000003" << "01" << QStringList{" ", " quispe ", "Mamani", "rosa", ""} << "00000001" << 2;
        QTest::newRow("same business name and type") << "" << "02" << QStringList{"EL SOL \"SAC\"", "", "", "", ""}
                                                     << "00000002" << 2;
        QTest::newRow("same business name, other type") << "" << "03" << QStringList{"EL SOL \"SAC\"", "", "", "", ""}
                                                         << "00000003" << 3;
        QTest::newRow("other second name") << "" << "01" << QStringList{"", "QUISPE", "MAMANI", "ROSA", "LUZ"}
                                           << "00000003" << 3;
        QTest::newRow("surnames the other way round") << "" << "01" << QStringList{"", "MAMANI", "QUISPE", "ROSA", ""}
                                                      << "00000003" << 3;
        QTest::newRow("number chosen in the picker, names changed")
            << "00000002" << "02" << QStringList{"EL SOL SAC", "", "", "", ""} << "00000002" << 2;
    }
    void sameCounterpartReusesItsCorrelative()
    {
        QFETCH(QString, correlativo);
        QFETCH(QString, tipoPersona);
        QFETCH(QStringList, nombres);
        QFETCH(QString, esperado);
        QFETCH(int, entradas);
        std::string a, b;
        Graba_EnSinRuc(a, "", "QUISPE", "MAMANI", "ROSA", "", "01");
        Graba_EnSinRuc(b, "EL SOL \"SAC\"", "", "", "", "", "02");

        std::string c = correlativo.toStdString();
        auto n = [&](int i) { return nombres[i].toStdString(); };
        QCOMPARE(QString::fromStdString(Graba_EnSinRuc(c, n(0), n(1), n(2), n(3), n(4), tipoPersona.toStdString())),
                 esperado);
        QCOMPARE(QString::fromStdString(c), esperado);
        QCOMPARE(filas("EnSinRuc"), entradas);
        // The entry now holds the names as given.
        QCOMPARE(PDb_Base->scalar("SELECT ap_paterno || '/' || razon_social FROM EnSinRuc WHERE correlativo = ?",
                             {esperado.toStdString()})
                     .toString(),
                 n(1) + "/" + n(0));
    }

    // A failing write reaches the caller's handler with the flag still down, so that the
    // handler does not take the failure for a person-type mismatch of the register row.
    void failedWriteLeavesFlagDown()
    {
        std::string c;
        PB_Grabo_SinRuc = true;   // left by an earlier save
        try {
            Graba_EnSinRuc(c, std::string(41, 'A'), "", "", "", "", "02");   // wider than the column
            QFAIL("the write should fail");
        } catch (const db::DbError &) {
        }
        QVERIFY(!PB_Grabo_SinRuc);
        QCOMPARE(filas("EnSinRuc"), 0);
    }

    // The purge keeps an entry while any listed table of any year refers to it.
    void purgeFollowsTheLastRow_data()
    {
        QTest::addColumn<QString>("tipoDoc");      // "6" Declarados, "-" EnSinRuc
        QTest::addColumn<QString>("resta");        // table holding the remaining row, "" none
        QTest::addColumn<QString>("tipoResto");    // person type of the remaining row
        QTest::addColumn<bool>("ingreso");         // purge of the contract editor
        QTest::addColumn<bool>("queda");
        for (const char *tipo : {"6", "-"}) {
            const QString t(tipo);
            for (const char *tabla : {"Arrendatarios", "Compras", "Seguros", "Tarjetas", "Ventas", "t782arta"}) {
                QTest::addRow("%s kept by %s", tipo, tabla) << t << tabla << "02" << false << true;
                QTest::addRow("%s kept by %s for contracts", tipo, tabla) << t << tabla << "02" << true << true;
            }
            QTest::addRow("%s kept by t784ding", tipo) << t << "t784ding" << "02" << false << true;
            QTest::addRow("%s not kept by t784ding for contracts", tipo) << t << "t784ding" << "02" << true << false;
            QTest::addRow("%s after the last row", tipo) << t << "" << "02" << false << false;
            QTest::addRow("%s a row of another person type", tipo) << t << "Compras" << "03" << false << false;
        }
    }
    void purgeFollowsTheLastRow()
    {
        QFETCH(QString, tipoDoc);
        QFETCH(QString, resta);
        QFETCH(QString, tipoResto);
        QFETCH(bool, ingreso);
        QFETCH(bool, queda);
        const std::string tipo = tipoDoc.toStdString();
        std::string numero = "20555555551";
        if (tipo == "-") {
            Graba_EnSinRuc(numero, "O'HARA \"EL SOL\"", "", "", "", "", "02");
        } else {
            Dialogo d("02");
            d.pon("txtRazonSocial", "O'HARA \"EL SOL\"");
            Graba_Declarado(numero, "0", tipo, &d, "02", Indicador_Ventas);
        }
        const std::string directorio = tipo == "-" ? "EnSinRuc" : "Declarados";

        // The deleted row was this year's income; what remains is in another year.
        if (!resta.isEmpty()) registro(resta.toStdString(), "2003", tipoResto.toStdString(), tipo, numero);

        if (ingreso)
            Depura_Declarado_Ing(numero, "02", tipo);
        else
            Depura_Declarado(numero, "02", tipo);
        QCOMPARE(filas(directorio), queda ? 1 : 0);
        QCOMPARE(PDb_Base->transactionDepth(), 0);
    }

    // The purge keeps only the entry of the right person type.
    void purgeMatchesThePersonType()
    {
        Dialogo d("02");
        d.pon("txtRazonSocial", "EMPRESA");
        Graba_Declarado("20555555551", "0", "6", &d, "02", Indicador_Ventas);
        Depura_Declarado("20555555551", "03", "6");
        QCOMPARE(filas("Declarados"), 1);
        Depura_Declarado("20555555551", "02", "6");
        QCOMPARE(filas("Declarados"), 0);
    }

    // Inside the caller's transaction the purge is part of it: the caller's rollback undoes it.
    void purgeNestsInTheCallersTransaction()
    {
        Dialogo d("02");
        d.pon("txtRazonSocial", "EMPRESA");
        Graba_Declarado("20555555551", "0", "6", &d, "02", Indicador_Ventas);
        {
            db::Transaction caller(*PDb_Base);
            Depura_Declarado("20555555551", "02", "6");
            QCOMPARE(PDb_Base->transactionDepth(), 1);
            QCOMPARE(filas("Declarados"), 0);
        }
        QCOMPARE(filas("Declarados"), 1);
    }

    // A purge inside a save whose transaction the engine ends (the disk fails under it) does
    // not swallow that failure: the caller learns it at once, and nothing of the save stays.
    void purgeRaisesAFailureThatEndedTheCallersTransaction()
    {
        Dialogo d("02");
        d.pon("txtRazonSocial", "EMPRESA");
        Graba_Declarado("20555555551", "0", "6", &d, "02", Indicador_Ventas);
        PDb_Base->execute("PRAGMA cache_size = 8");
        int numero = 0;
        try {
            db::Transaction caller(*PDb_Base);
            // Enough changed pages that the purge's statements go to the disk.
            for (int i = 0; i < 300; ++i)
                PDb_Base->execute("INSERT INTO EnSinRuc (correlativo, tip_doc_d, Doc_id_d, tipo_persona, razon_social)"
                                  " VALUES (?, 6, ?, '02', ?)",
                                  {std::to_string(10000000 + i), Declarante, "RELLENO DE PAGINAS " + std::to_string(i)});
            db::testing::FailingDisk::failWrite(env->dbPath(), 1, db::testing::DiskFault::IoError, true);
            Depura_Declarado("20555555551", "02", "6");
        } catch (const db::DbError &e) {
            numero = e.number();
        }
        db::testing::FailingDisk::heal();
        QCOMPARE(numero, int(db::err::Generic));
        QCOMPARE(PDb_Base->transactionDepth(), 0);
        QCOMPARE(filas("Declarados"), 1);
        QCOMPARE(filas("EnSinRuc"), 0);
    }

    // A purge that cannot count rolls back without a message and the caller goes on; the
    // contract editor's purge does not need the table it leaves out.
    void purgeSwallowsItsErrors()
    {
        Dialogo d("02");
        d.pon("txtRazonSocial", "EMPRESA");
        Graba_Declarado("20555555551", "0", "6", &d, "02", Indicador_Participantes);
        PDb_Base->execute("DROP TABLE t784ding");
        msgbox::Script script;
        Depura_Declarado("20555555551", "02", "6");
        QCOMPARE(filas("Declarados"), 1);
        QCOMPARE(PDb_Base->transactionDepth(), 0);
        Depura_Declarado_Ing("20555555551", "02", "6");
        QCOMPARE(filas("Declarados"), 0);
        QVERIFY(script.shown().empty());
    }
};

QTEST_MAIN(TstDirectorios)
#include "tst_directorios.moc"
