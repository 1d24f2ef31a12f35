// Start-up of Vekt on a database built by the stand-in host.
#include "BaseAjena.h"
#include "FailingDisk.h"
#include "Globals.h"
#include "Inicio.h"
#include "MsgBox.h"
#include "Recordset.h"
#include "TestEnv.h"
#include "WindowList.h"
#include "cNumero.h"

#include <QElapsedTimer>
#include <QtTest>

namespace {
// WindowList that reports a fixed list, so Main's host check sees exactly the windows a test
// supplies.
class FixedWindows : public WindowList {
public:
    explicit FixedWindows(std::vector<TopLevelWindow> w) : windows_(std::move(w)) {}
    std::vector<TopLevelWindow> topLevelWindows() const override { return windows_; }
private:
    std::vector<TopLevelWindow> windows_;
};

// One hidden window with another title and one visible window with the exact host title. The
// "visible" row of hostCheck shows the visible exact match is what lets Main continue. It is built
// once and shared by every test.
const FixedWindows hostRunning({{false, "Otra"}, {true, "Brennix"}});
} // namespace

// Needed so the vector can be a QTest data column in hostCheck_data.
Q_DECLARE_METATYPE(std::vector<TopLevelWindow>)

class TstInicio : public QObject {
    Q_OBJECT
    QString original;

    // Adds one taxpayer row with fixed surnames 'P' and 'M' and given names 'N1' and 'N2'. Values
    // are bound as parameters, so a quote in usuario, as in "O'Neill", needs no escaping.
    void addCont(TestEnv &env, int tipo, const std::string &doc, const std::string &usuario, const std::string &nombre = "X")
    {
        env.exec("INSERT INTO Cont (tip_doc_d, Doc_id_d, Nombre, apellido_p, apellido_m, nombre_1, nombre_2, Usuario) "
                 "VALUES (?, ?, ?, 'P', 'M', 'N1', 'N2', ?)",
                 {tipo, doc, nombre, usuario});
    }

private slots:
    void initTestCase()
    {
        original = QDir::currentPath();
        // Installed once. Tests arm faults with failWrite, and cleanup heals them.
        db::testing::FailingDisk::install();   // under every database opened from here on
    }
    // heal runs first so no armed fault reaches the next test. Libera_Instancia is needed between
    // starts: secondInstanceIsRefused shows that after Reinicia_Estado alone a second Main is
    // refused.
    void cleanup()
    {
        db::testing::FailingDisk::heal();
        Reinicia_Estado();
        Libera_Instancia();
        QDir::setCurrent(original);
    }

    // The host window must be visible and its title must match exactly: a different case or a
    // trailing blank fails. Other windows may be present.
    void hostCheck_data()
    {
        QTest::addColumn<std::vector<TopLevelWindow>>("windows");
        QTest::addColumn<bool>("passes");
        QTest::newRow("no window") << std::vector<TopLevelWindow>{} << false;
        QTest::newRow("hidden") << std::vector<TopLevelWindow>{{false, "Brennix"}} << false;
        QTest::newRow("other case") << std::vector<TopLevelWindow>{{true, "brennix"}} << false;
        QTest::newRow("trailing blank") << std::vector<TopLevelWindow>{{true, "Brennix "}} << false;
        QTest::newRow("visible") << std::vector<TopLevelWindow>{{true, "Otra"}, {true, "Brennix"}} << true;
    }
    void hostCheck()
    {
        QFETCH(std::vector<TopLevelWindow>, windows);
        QFETCH(bool, passes);
        TestEnv env;
        msgbox::Script script;
        Resultado_Inicio r = Main(FixedWindows(windows));
        QCOMPARE(r.continuar, passes);
        // A refusal shows one critical box and opens no database.
        if (!passes) {
            QCOMPARE(script.shown().size(), size_t(1));
            QCOMPARE(script.shown()[0].text, std::string("Debe ejecutar este módulo desde el Malvorin del Korvan"));
            QCOMPARE(script.shown()[0].title, std::string("Error al ejecutar el módulo"));
            QCOMPARE(script.shown()[0].icon(), int(msgbox::Critical));
            QVERIFY(!PDb_Base);   // nothing opened
        }
    }

    // The first Main keeps the instance. Reinicia_Estado alone does not release it, so the second
    // start is refused with a box titled "Error" before any database is opened.
    void secondInstanceIsRefused()
    {
        TestEnv env;
        QVERIFY(Main(hostRunning).continuar);
        Reinicia_Estado();
        msgbox::Script script;
        Resultado_Inicio second = Main(hostRunning);
        QVERIFY(!second.continuar);
        QCOMPARE(script.shown().size(), size_t(1));
        QCOMPARE(script.shown()[0].text, std::string("La aplicación ya se encuentra en Ejecución"));
        QCOMPARE(script.shown()[0].title, std::string("Error"));
        QVERIFY(!PDb_Base);
    }

    // Types 5, 8 and 0 are not counted, while 1–4, 6, 7 and 9 are. Zero declarants refuse the
    // start; one gives "Seleccione ejercicio a informar"; two or more give "Seleccione informante
    // y ejercicio". For example, {6, 5} counts one.
    void declarantCount_data()
    {
        QTest::addColumn<QList<int>>("types");
        QTest::addColumn<QString>("caption");
        QTest::newRow("none") << QList<int>{} << "";
        QTest::newRow("only other types") << QList<int>{5, 8, 0} << "";
        QTest::newRow("one") << QList<int>{6, 5} << "Seleccione ejercicio a informar";
        QTest::newRow("one of type 9") << QList<int>{9} << "Seleccione ejercicio a informar";
        QTest::newRow("two") << QList<int>{6, 1} << "Seleccione informante y ejercicio";
        QTest::newRow("seven") << QList<int>{1, 2, 3, 4, 6, 7, 9} << "Seleccione informante y ejercicio";
    }
    void declarantCount()
    {
        QFETCH(QList<int>, types);
        QFETCH(QString, caption);
        // A user name containing a quote checks that the count query handles it.
        TestEnv env("O'Neill");
        int n = 0;
        // Document numbers 10000000, 10000001, … keep each row distinct.
        for (int t : types) addCont(env, t, "1000000" + std::to_string(n++), "O'Neill");
        addCont(env, 6, "20100066603", "OTRO");   // another user's taxpayer never counts
        msgbox::Script script;
        Resultado_Inicio r = Main(hostRunning);
        // An empty caption marks the refusal rows, whose box title has a blank on each side.
        if (caption.isEmpty()) {
            QVERIFY(!r.continuar);
            QCOMPARE(script.shown().size(), size_t(1));
            QCOMPARE(script.shown()[0].title, std::string(" Error "));
            QCOMPARE(script.shown()[0].icon(), int(msgbox::Critical));
        } else {
            QVERIFY(r.continuar);
            QVERIFY(script.shown().empty());
            QCOMPARE(QString::fromStdString(r.titulo_seleccion), caption);
            QVERIFY(PRs_Error && PRs_Error->isOpen());
        }
    }

    // The taxpayer's names reach every user's registration, not only the current user's. A
    // registration with no taxpayer row keeps its names but still has its check number recomputed.
    void everyRegistrationIsRefreshed()
    {
        TestEnv env;
        addCont(env, 6, "20999999991", "DEMO", "NOMBRE NUEVO");
        for (const char *user : {"DEMO", "OTRO"})
            env.exec("INSERT INTO RegDeclarante (tip_doc_d, Doc_id_d, Periodo, Formulario, Usuario, razon_social, cNumero) "
                     "VALUES (6, '20999999991', '2004', '9572', ?, 'VIEJO', '000000')",
                     {user});
        env.exec("INSERT INTO RegDeclarante (tip_doc_d, Doc_id_d, Periodo, Formulario, Usuario, razon_social, cNumero) "
                 "VALUES (6, '20888888881', '2004', '9572', 'OTRO', 'SIN CONT', '000000')");
        QVERIFY(Main(hostRunning).continuar);

        auto d = env.open();
        db::Recordset rs = d->openRecordset("SELECT * FROM RegDeclarante ORDER BY Doc_id_d, Usuario", db::RecordsetType::Snapshot);
        // Ordered by Doc_id_d, Usuario: 20888888881/OTRO first, then 20999999991 for DEMO and
        // OTRO.
        QCOMPARE(rs.recordCount(), 3);
        QCOMPARE(rs["razon_social"].toString(), std::string("SIN CONT"));   // no taxpayer row: names kept
        // Even the taxpayer-less row moves from '000000' to a computed check number, computed with
        // 4 leading columns.
        QCOMPARE(rs["cNumero"].toString(), Calcula_cNumero(rs, 4));
        rs.moveNext();
        // The increment clause advances the recordset together with i.
        for (int i = 0; i < 2; ++i, rs.moveNext()) {
            QCOMPARE(rs["razon_social"].toString(), std::string("NOMBRE NUEVO"));
            QCOMPARE(rs["ap_paterno"].toString(), std::string("P"));
            QCOMPARE(rs["nombre2"].toString(), std::string("N2"));
            QCOMPARE(rs["cNumero"].toString(), Calcula_cNumero(rs, 4));
            QVERIFY(rs["cNumero"].toString() != "000000");
        }
    }

    // Only the registrations whose names or check number change are written: a trigger of the
    // fixture counts the rows the refresh updates.
    void onlyChangedRegistrationsAreWritten()
    {
        TestEnv env;
        addCont(env, 6, "20999999991", "DEMO", "NOMBRE NUEVO");
        addCont(env, 6, "20777777771", "DEMO", "AL DIA");
        auto inserta = [&](const std::string &doc, const std::string &user, const std::string &razon,
                           const std::string &paterno) {
            env.exec("INSERT INTO RegDeclarante (tip_doc_d, Doc_id_d, Periodo, Formulario, Usuario, razon_social, "
                     "ap_paterno, ap_materno, nombre1, nombre2, cNumero) VALUES (6, ?, '2004', '9572', ?, ?, ?, 'M', "
                     "'N1', 'N2', '000000')",
                     {doc, user, razon, paterno});
        };
        inserta("20999999991", "DEMO", "VIEJO", "P");     // name changed
        inserta("20777777771", "DEMO", "AL DIA", "P");    // names as in Cont, check number stale
        inserta("20777777771", "OTRO", "AL DIA", "P");    // names and check number right (fixed below)
        inserta("20666666661", "OTRO", "SIN CONT", "X");  // no taxpayer row, check number right (below)
        inserta("20555555551", "OTRO", "SIN CONT", "X");  // no taxpayer row, check number stale
        {
            auto d = env.open();
            // Stamps these two rows correctly beforehand, so the refresh should find nothing to
            // change in them.
            db::Recordset rs = d->openRecordset(
                "SELECT * FROM RegDeclarante WHERE Usuario = 'OTRO' AND Doc_id_d IN ('20777777771', '20666666661')");
            for (; !rs.eof(); rs.moveNext()) {
                rs.edit();
                rs.setField("cNumero", Calcula_cNumero(rs, 4));
                rs.update();
            }
            // The trigger is created after the stamping above, so those updates are not counted.
            d->executeScript("CREATE TABLE escritos (doc TEXT, usuario TEXT);"
                             "CREATE TRIGGER cuenta AFTER UPDATE ON RegDeclarante BEGIN "
                             "INSERT INTO escritos VALUES (NEW.Doc_id_d, NEW.Usuario); END;");
        }
        QVERIFY(Main(hostRunning).continuar);

        auto d = env.open();
        QStringList escritos;
        db::Recordset e = d->openRecordset("SELECT doc || '/' || usuario FROM escritos ORDER BY 1", db::RecordsetType::Snapshot);
        for (; !e.eof(); e.moveNext()) escritos << QString::fromStdString(e.field(0).toString());
        // Three rows are written: DEMO 20999 (name), DEMO 20777 (stale number) and OTRO 20555
        // (stale number). OTRO 20777 and 20666 are skipped. The list is sorted by text.
        QCOMPARE(escritos, (QStringList{"20555555551/OTRO", "20777777771/DEMO", "20999999991/DEMO"}));
        db::Recordset rs = d->openRecordset("SELECT * FROM RegDeclarante", db::RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext())
            QCOMPARE(rs["cNumero"].toString(), Calcula_cNumero(rs, 4));
        QCOMPARE(d->scalar("SELECT razon_social FROM RegDeclarante WHERE Doc_id_d = '20999999991'").toString(),
                 std::string("NOMBRE NUEVO"));

        // A second start finds nothing to write.
        d->execute("DELETE FROM escritos");
        Reinicia_Estado();
        Libera_Instancia();
        QVERIFY(Main(hostRunning).continuar);
        QCOMPARE(d->scalar("SELECT count(*) FROM escritos").toInt(), 0LL);
    }

    // Another program writes (an import holds the write lock): Vekt starts all the same, without a
    // message, and leaves the refresh of a changed registration for a later start.
    void startsWhileAnotherProgramWrites()
    {
        TestEnv env;
        addCont(env, 6, "20999999991", "DEMO", "NOMBRE NUEVO");
        env.exec("INSERT INTO RegDeclarante (tip_doc_d, Doc_id_d, Periodo, Formulario, Usuario, razon_social, cNumero) "
                 "VALUES (6, '20999999991', '2004', '9572', 'DEMO', 'VIEJO', '000000')");
        // The no-op UPDATE inside an open transaction makes otro hold the write lock until
        // rollback.
        auto otro = env.open();
        otro->beginTrans();
        otro->execute("UPDATE CLAVES SET Tipo = Tipo");

        msgbox::Script script;
        QElapsedTimer reloj;
        reloj.start();
        Resultado_Inicio r = Main(hostRunning);
        const qint64 ms = reloj.elapsed();
        QVERIFY(r.continuar);
        QVERIFY(script.shown().empty());
        // Finishing below the default busy timeout shows Main did not wait out the lock.
        QVERIFY2(ms < db::Database::defaultBusyTimeoutMs, qPrintable(QString::number(ms)));
        QCOMPARE(PDb_Base->scalar("SELECT razon_social FROM RegDeclarante").toString(), std::string("VIEJO"));
        // The connection keeps the default busy timeout after the start.
        QCOMPARE(PDb_Base->busyTimeout(), db::Database::defaultBusyTimeoutMs);
        // Releases the lock so the next start can do the refresh.
        otro->rollback();

        // The next start does it.
        Reinicia_Estado();
        Libera_Instancia();
        QVERIFY(Main(hostRunning).continuar);
        QCOMPARE(PDb_Base->scalar("SELECT razon_social FROM RegDeclarante").toString(), std::string("NOMBRE NUEVO"));
    }

    // A disk too full (or failing) to take the refresh of a changed registration: Vekt starts all
    // the same, without a message, and leaves the refresh for a later start, which does it.
    void startsOnADiskThatCannotTakeTheRefresh_data()
    {
        QTest::addColumn<int>("fault");
        QTest::newRow("full disk") << int(db::testing::DiskFault::Full);
        QTest::newRow("write error") << int(db::testing::DiskFault::IoError);
    }
    void startsOnADiskThatCannotTakeTheRefresh()
    {
        QFETCH(int, fault);
        TestEnv env;
        addCont(env, 6, "20999999991", "DEMO", "NOMBRE NUEVO");
        env.exec("INSERT INTO RegDeclarante (tip_doc_d, Doc_id_d, Periodo, Formulario, Usuario, razon_social, cNumero) "
                 "VALUES (6, '20999999991', '2004', '9572', 'DEMO', 'VIEJO', '000000')");

        msgbox::Script script;
        // Armed on the test database just before Main, so the refresh is what meets the fault.
        db::testing::FailingDisk::failWrite(env.dbPath(), 1, static_cast<db::testing::DiskFault>(fault), true);
        Resultado_Inicio r = Main(hostRunning);
        // Counted before heal and before the second start.
        const int failures = db::testing::FailingDisk::failures();
        db::testing::FailingDisk::heal();
        QVERIFY(failures >= 1);   // the refresh met the disk
        QVERIFY(r.continuar);
        QVERIFY(script.shown().empty());
        // A failed refresh leaves no transaction open.
        QCOMPARE(PDb_Base->transactionDepth(), 0);
        QCOMPARE(PDb_Base->scalar("SELECT razon_social FROM RegDeclarante").toString(), std::string("VIEJO"));

        // The next start does it.
        Reinicia_Estado();
        Libera_Instancia();
        QVERIFY(Main(hostRunning).continuar);
        QCOMPARE(PDb_Base->scalar("SELECT razon_social FROM RegDeclarante").toString(), std::string("NOMBRE NUEVO"));
    }

    // Only the host makes a database: an empty file, or a valid database of another program, is
    // refused in one box naming it and saying what to do, and left byte for byte as it was,
    // without the log's companion files.
    void anEmptyOrForeignDatabaseFileIsRefusedAndLeftAsItWas_data()
    {
        // An empty value means the file is created empty. Otherwise the value is the journal mode
        // of the other program's database.
        QTest::addColumn<QString>("journal");   // empty: an empty file
        QTest::newRow("empty") << QString();
        QTest::newRow("another program's, rollback journal") << "delete";
        QTest::newRow("another program's, write-ahead log") << "wal";
    }
    void anEmptyOrForeignDatabaseFileIsRefusedAndLeftAsItWas()
    {
        QFETCH(QString, journal);
        TestEnv env;
        const QString file = QString::fromStdString(env.dbPath());
        if (journal.isEmpty()) {
            QFile vacio(file);
            QVERIFY(vacio.open(QIODevice::WriteOnly | QIODevice::Truncate));
        } else {
            QVERIFY(Escribe_Base_Ajena(file, journal));
        }
        const QByteArray before = Contenido_Archivo(file);
        msgbox::Script script;
        QVERIFY(!Main(hostRunning).continuar);
        QCOMPARE(script.shown().size(), size_t(1));
        QCOMPARE(script.shown()[0].title, std::string("Error de Conección"));
        QCOMPARE(script.shown()[0].text, "Formato de base de datos no reconocido: el archivo '" + env.dbPath() +
                                             "' está vacío o no es una base de datos.\nRestaure la base de datos del "
                                             "Malvorin y abra el programa de nuevo.\n 3343");
        QVERIFY(Contenido_Archivo(file) == before);
        QVERIFY(!QFile::exists(file + "-wal"));
        QVERIFY(!QFile::exists(file + "-shm"));
        // No rollback-journal companion is left either.
        QVERIFY(!QFile::exists(file + "-journal"));
    }

    // A taxpayer that two users declare for stands twice in the taxpayer table with its names typed
    // apart. The start-up gives both registrations the names of the last of its rows, once: a later
    // start finds nothing to refresh, writes nothing, and takes no write lock, so it neither waits
    // for another program that keeps it (an import) nor shows anything.
    void aStartWithNothingToRefreshNeitherWritesNorWaits()
    {
        // Two rows for the same document with different names. The refresh gives both
        // registrations the name of the last row, NOMBRE DE OTRO.
        TestEnv env;
        addCont(env, 6, "20999999991", "DEMO", "NOMBRE DE DEMO");
        addCont(env, 6, "20999999991", "OTRO", "NOMBRE DE OTRO");
        addCont(env, 6, "20888888881", "OTRO", "VECINO");   // another taxpayer: its own name
        for (const char *usuario : {"DEMO", "OTRO"})
            env.exec("INSERT INTO RegDeclarante (tip_doc_d, Doc_id_d, Periodo, Formulario, Usuario, razon_social, cNumero) "
                     "VALUES (6, '20999999991', '2004', '9572', ?, 'VIEJO', '000000')",
                     {usuario});
        env.exec("INSERT INTO RegDeclarante (tip_doc_d, Doc_id_d, Periodo, Formulario, Usuario, razon_social, cNumero) "
                 "VALUES (6, '20888888881', '2004', '9572', 'OTRO', 'VIEJO', '000000')");
        QVERIFY(Main(hostRunning).continuar);
        // Ordered by document: 20888… gets its own name (VECINO), then both 20999… registrations
        // get NOMBRE DE OTRO.
        QCOMPARE(PDb_Base->scalar("SELECT group_concat(razon_social, '/') FROM (SELECT razon_social FROM RegDeclarante "
                                  "ORDER BY Doc_id_d, Usuario)").toString(),
                 std::string("VECINO/NOMBRE DE OTRO/NOMBRE DE OTRO"));
        // Counts updates from here on, after the first start has done its refresh.
        PDb_Base->executeScript("CREATE TABLE escritos (doc TEXT);"
                                "CREATE TRIGGER cuenta AFTER UPDATE ON RegDeclarante BEGIN "
                                "INSERT INTO escritos VALUES (NEW.Doc_id_d); END;");

        Reinicia_Estado();
        Libera_Instancia();
        QVERIFY(Main(hostRunning).continuar);
        QCOMPARE(PDb_Base->scalar("SELECT count(*) FROM escritos").toInt(), 0LL);

        // otro holds the write lock while the third start runs.
        auto otro = env.open();
        otro->beginTrans();
        otro->execute("UPDATE CLAVES SET Tipo = Tipo");
        Reinicia_Estado();
        Libera_Instancia();
        msgbox::Script script;
        QElapsedTimer reloj;
        reloj.start();
        QVERIFY(Main(hostRunning).continuar);
        const qint64 ms = reloj.elapsed();
        otro->rollback();
        QVERIFY(script.shown().empty());
        // A start that asked for the lock would have waited for it the whole time it allows.
        QVERIFY2(ms < Espera_Registro_Ms, qPrintable(QString::number(ms)));
        QCOMPARE(PDb_Base->scalar("SELECT count(*) FROM escritos").toInt(), 0LL);
    }

    void userTypes()
    {
        // A user with no CLAVES row gets type "1". 'JEFE''S' is SQL for JEFE'S, whose type is "0".
        TestEnv env("SIN CLAVE");
        addCont(env, 6, "20100066603", "SIN CLAVE");
        env.exec("INSERT INTO CLAVES (Usuario, Tipo) VALUES ('JEFE''S', '0')");
        QVERIFY(Main(hostRunning).continuar);
        QCOMPARE(Tipo_Usuario(), std::string("1"));
        // Tipo_Usuario reads PS_Usuario at each call, so changing it switches the answer without a
        // new start.
        PS_Usuario = "JEFE'S";
        QCOMPARE(Tipo_Usuario(), std::string("0"));
    }

    void declarantList()
    {
        // Types other than 6 never appear, and BETO's row appears only once ANA is of type "0".
        TestEnv env("ANA", TestEnv::Rows::Reference);   // no demo taxpayers
        addCont(env, 6, "20100066603", "ANA");
        addCont(env, 6, "2010006660", "ANA");     // ten characters
        addCont(env, 1, "12345678", "ANA");       // not a RUC declarant
        addCont(env, 6, "10000000001", "BETO");
        QVERIFY(Main(hostRunning).continuar);
        auto docs = [] {
            // Sql_Contribuyentes gives the SQL and its parameters for form 9572.
            Consulta c = Sql_Contribuyentes("9572");
            db::Recordset rs = PDb_Base->openRecordset(c.sql, db::RecordsetType::Snapshot, c.parametros);
            QStringList out;
            for (; !rs.eof(); rs.moveNext()) out << QString::fromStdString(rs["Doc_id_d"].toString());
            return out;
        };
        // The host's RUC record asks for exactly 11 characters.
        QCOMPARE(docs(), QStringList{"20100066603"});
        // Without the record the built-in one has no length condition.
        PDb_Base->execute("DELETE FROM param WHERE numero = '044' AND argumento = '6'");
        QCOMPARE(docs(), (QStringList{"2010006660", "20100066603"}));
        // A user of type "0" sees every RUC declarant.
        PDb_Base->execute("INSERT INTO CLAVES (Usuario, Tipo) VALUES ('ANA', '0')");
        QCOMPARE(docs(), (QStringList{"10000000001", "2010006660", "20100066603"}));
    }

    void builtInRucRecordIsLaidOutLikeTheTable()
    {
        // Fixes the fixed-width layout by offsets only: total length 130, characters 45–46, and
        // single characters at 125, 127 and 129.
        std::string r = Registro_Ruc_Interno;
        QCOMPARE(r.size(), size_t(130));
        QCOMPARE(r.substr(45, 2), std::string("11"));
        QCOMPARE(r.substr(125, 1) + r.substr(127, 1) + r.substr(129, 1), std::string("050"));
    }
};

// Unlike the connection test, this runs with a full application object.
QTEST_MAIN(TstInicio)
#include "tst_inicio.moc"
