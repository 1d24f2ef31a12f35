// Recordsets on a real file: moving, finding, seeking and editing rows in place.
#include "Database.h"
#include "Recordset.h"
#include "EngineNumber.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <vector>

using namespace db;

class TstRecordset : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // d is the connection to the current test's file; it is opened in init after the schema is
    // written, and reset in cleanup before the next test makes its own file.
    std::unique_ptr<Database> d;
    // n numbers the files, so each test gets a fresh r1.db, r2.db, ... and never sees rows another
    // test left.
    int n = 0;

private slots:
    // The schema the tests rely on: error is keyed by CodError, and param by (numero, argumento).
    // The CHECK on Correl_param allows at most three characters, which editInPlaceAndRefusals uses
    // to make an update fail.
    void init()
    {
        std::string path = dir.filePath(QString("r%1.db").arg(++n)).toStdString();
        Database::create(path)->executeScript(R"(
            CREATE TABLE error (CodError TEXT COLLATE VEKT_NOCASE, DescError TEXT);
            CREATE UNIQUE INDEX PK_ERROR ON error (CodError);
            CREATE TABLE param (numero TEXT COLLATE VEKT_NOCASE, argumento TEXT COLLATE VEKT_NOCASE, funcion TEXT,
                                Correl_param TEXT CONSTRAINT w_param_Correl_param CHECK (length(Correl_param) <= 3));
            CREATE UNIQUE INDEX param_key ON param (numero, argumento);
            INSERT INTO error VALUES ('0534', 'Registro duplicado'), ('0232', NULL), ('0010', 'Primera | Segunda');
            INSERT INTO param VALUES ('896', '01', '01 PERSONA NATURAL', ''), ('896', '02', '02 PERSONA JURIDICA', ''),
                                     ('044', '6', 'REG. UNICO', ''), ('404', '20020101', '00003100.00', '010');
        )");
        d = Database::open(path);
    }
    void cleanup() { d.reset(); }

    // Seeks on a Table recordset follow the order of the current index: PK_ERROR holds 0010, 0232
    // and 0534. So ">= 0011" lands on 0232, the first key not below it, and "< 0232" lands on
    // 0010, the last key below it.
    void tableSeekByIndex()
    {
        Recordset rs = d->openRecordset("error", RecordsetType::Table);
        rs.setIndex("PK_ERROR");
        rs.seek("=", {"0232"});
        QVERIFY(!rs.noMatch());
        // 0232 was inserted with a NULL description, so the field reads as null, not as empty
        // text.
        QVERIFY(rs["DescError"].isNull());
        QCOMPARE(rs.field("coderror").toString(), std::string("0232"));   // names without regard to case
        // A seek that finds no key sets noMatch instead of throwing.
        rs.seek("=", {"9999"});
        QVERIFY(rs.noMatch());
        rs.seek(">=", {"0011"});
        QVERIFY(!rs.noMatch());
        QCOMPARE(rs["CodError"].toString(), std::string("0232"));
        rs.seek("<", {"0232"});
        QCOMPARE(rs["CodError"].toString(), std::string("0010"));
        QCOMPARE(engineNumberOf([&] { rs.seek("=", {"a", "b"}); }), 3019);   // more keys than the index has
    }

    // The row is inserted through the connection after the recordset was opened, and the seek must
    // still find it with its values.
    void seekFindsRowsWrittenAfterTheTableWasOpened()
    {
        Recordset rs = d->openRecordset("error", RecordsetType::Table);
        rs.setIndex("PK_ERROR");
        d->execute("INSERT INTO error VALUES ('0563', 'Nuevo')");
        rs.seek("=", {"0563"});
        QVERIFY(!rs.noMatch());
        QCOMPARE(rs["DescError"].toString(), std::string("Nuevo"));
    }

    // Each refusal carries its own engine number: seeking before any setIndex, naming an index
    // that does not exist, and opening a table that does not exist.
    void seekWithoutIndexIsRefused()
    {
        Recordset rs = d->openRecordset("error", RecordsetType::Table);
        QCOMPARE(engineNumberOf([&] { rs.seek("=", {"0232"}); }), 3251);
        QCOMPARE(engineNumberOf([&] { rs.setIndex("nosuchindex"); }), 3015);
        QCOMPARE(engineNumberOf([&] { d->openRecordset("nosuchtable", RecordsetType::Table); }), 3078);
    }

    void findFirstNextAndNoMatch()
    {
        // The bound "896" selects two rows, ordered 01 then 02.
        Recordset rs = d->openRecordset("SELECT * FROM param WHERE numero = ? ORDER BY argumento", RecordsetType::Dynaset, {"896"});
        QCOMPARE(rs.recordCount(), 2);
        // Either side of the or picks the row with argumento 02, so the find stops on the second
        // row.
        rs.findFirst([](const Row &r) { return textEquals(r["FUNCION"].toString(), "02 persona jurídica") || r["argumento"].toString() == "02"; });
        QVERIFY(!rs.noMatch());
        QCOMPARE(rs["argumento"].toString(), std::string("02"));
        // A findFirst that matches nothing sets noMatch.
        rs.findFirst([](const Row &r) { return r["argumento"].toString() == "07"; });
        QVERIFY(rs.noMatch());
        // The first row (01) also has numero 896, yet findNext lands on 02, so the search starts
        // after the current row.
        rs.moveFirst();
        rs.findNext([](const Row &r) { return r["numero"].toString() == "896"; });
        QCOMPARE(rs["argumento"].toString(), std::string("02"));
    }

    void movingThroughRowsAndPastTheEnds()
    {
        // In numero, argumento order the rows are 044/6, 404/20020101, 896/01 and 896/02, which
        // the loop below collects in that order.
        Recordset rs = d->openRecordset("SELECT * FROM param ORDER BY numero, argumento", RecordsetType::Snapshot);
        QVERIFY(!rs.bof() && !rs.eof());
        std::vector<std::string> seen;
        while (!rs.eof()) {
            seen.push_back(rs["numero"].toString() + "/" + rs["argumento"].toString());
            rs.moveNext();
        }
        QCOMPARE(seen.size(), size_t(4));
        QCOMPARE(seen.front(), std::string("044/6"));
        // Once past the last row, both moving on and reading a field are refused as
        // NoCurrentRecord; movePrevious then returns to the last row (02).
        QCOMPARE(engineNumberOf([&] { rs.moveNext(); }), err::NoCurrentRecord);
        QCOMPARE(engineNumberOf([&] { rs.field(0); }), err::NoCurrentRecord);
        rs.movePrevious();
        QCOMPARE(rs["argumento"].toString(), std::string("02"));
        rs.moveLast();
        // absolutePosition counts from zero, so the last of four rows is 3.
        QCOMPARE(rs.absolutePosition(), 3);
        rs.moveFirst();
        rs.movePrevious();
        QVERIFY(rs.bof());

        // A query with no rows starts with both bof and eof set, and moveFirst on it is refused.
        Recordset empty = d->openRecordset("SELECT * FROM param WHERE 0", RecordsetType::Snapshot);
        QVERIFY(empty.bof() && empty.eof());
        QCOMPARE(empty.recordCount(), 0);
        QCOMPARE(engineNumberOf([&] { empty.moveFirst(); }), err::NoCurrentRecord);
    }

    void snapshotIsReadOnly()
    {
        // A Snapshot refuses both edit and addNew with the same number as a Dynaset over a join.
        Recordset rs = d->openRecordset("SELECT * FROM param", RecordsetType::Snapshot);
        QCOMPARE(engineNumberOf([&] { rs.edit(); }), 3027);
        QCOMPARE(engineNumberOf([&] { rs.addNew(); }), 3027);
        // The cross join gives 3 × 4 rows. Checking that the count is above zero means the later
        // edit is refused for the join, not for lack of a current row.
        Recordset joined = d->openRecordset("SELECT e.CodError, p.numero FROM error e, param p", RecordsetType::Dynaset);
        QVERIFY(joined.recordCount() > 0);
        QCOMPARE(engineNumberOf([&] { joined.edit(); }), 3027);
    }

    // Values set after addNew are held in the recordset until update: they read back at once, and
    // an unset field (Correl_param, position 3) reads null. The table gains no row before update.
    void addNewValuesAreReadableBeforeTheyAreWritten()
    {
        // No row has numero 899, so the recordset starts empty.
        Recordset rs = d->openRecordset("SELECT * FROM param WHERE numero = '899'", RecordsetType::Dynaset);
        rs.addNew();
        // setField takes a column position as well as a name, and names in any case (ARGUMENTO).
        rs.setField(0, "899");
        rs.setField("ARGUMENTO", "20050005");
        rs.setField("funcion", "OPERACIONES CON TARJETAS");
        QCOMPARE(rs.field(1).toString(), std::string("20050005"));
        QVERIFY(rs.field(3).isNull());
        QCOMPARE(d->scalar("SELECT count(*) FROM param WHERE numero = '899'").toInt(), 0);
        rs.update();
        QCOMPARE(d->scalar("SELECT funcion FROM param WHERE argumento = '20050005'").toString(),
                 std::string("OPERACIONES CON TARJETAS"));
        // After update the new row is the current one, and the count goes from 0 to 1.
        QCOMPARE(rs.recordCount(), 1);
        QCOMPARE(rs["argumento"].toString(), std::string("20050005"));
        // Once the row is written, neither a second update nor a setField works without a new edit
        // or addNew.
        QCOMPARE(engineNumberOf([&] { rs.update(); }), err::UpdateWithoutEdit);
        QCOMPARE(engineNumberOf([&] { rs.setField(0, "x"); }), err::UpdateWithoutEdit);
    }

    void editInPlaceAndRefusals()
    {
        // The current row after opening is 896/01, which the first edit changes and the scalar
        // below reads back.
        Recordset rs = d->openRecordset("SELECT * FROM param WHERE numero = ? ORDER BY argumento", RecordsetType::Dynaset, {"896"});
        rs.edit();
        rs.setField("funcion", "01 PERSONA NATURAL CAMBIADA");
        rs.update();
        QCOMPARE(d->scalar("SELECT funcion FROM param WHERE numero='896' AND argumento='01'").toString(),
                 std::string("01 PERSONA NATURAL CAMBIADA"));

        rs.edit();
        rs.setField("Correl_param", "1234");   // wider than its column
        // The CHECK on Correl_param rejects the four-character value, and the engine reports it as
        // FieldTooSmall.
        QCOMPARE(engineNumberOf([&] { rs.update(); }), err::FieldTooSmall);
        // cancelUpdate drops the pending edit, so the following addNew starts from a clean buffer.
        rs.cancelUpdate();

        rs.addNew();
        rs.setField("numero", "896");
        rs.setField("argumento", "02");
        // (896, 02) already exists, so param_key rejects the new row. After cancelUpdate the count
        // is still 2.
        QCOMPARE(engineNumberOf([&] { rs.update(); }), err::DuplicateKey);
        rs.cancelUpdate();
        QCOMPARE(rs.recordCount(), 2);
    }

    void changesByAnotherConnectionAreDetected()
    {
        // A second connection changes row 01 after this recordset read it. The update based on the
        // old values is refused, and the other connection's value stays.
        Recordset rs = d->openRecordset("SELECT * FROM param WHERE numero = '896' ORDER BY argumento", RecordsetType::Dynaset);
        auto other = Database::open(d->path());
        other->execute("UPDATE param SET funcion = 'OTRO' WHERE numero = '896' AND argumento = '01'");
        rs.edit();
        rs.setField("funcion", "MIO");
        QCOMPARE(engineNumberOf([&] { rs.update(); }), err::ChangedByOther);
        QCOMPARE(d->scalar("SELECT funcion FROM param WHERE numero='896' AND argumento='01'").toString(), std::string("OTRO"));

        rs.moveNext();
        // Deleting row 02 under the recordset while it sits on it makes the update fail as
        // RecordDeleted instead.
        other->execute("DELETE FROM param WHERE numero = '896' AND argumento = '02'");
        rs.edit();
        rs.setField("funcion", "MIO");
        QCOMPARE(engineNumberOf([&] { rs.update(); }), err::RecordDeleted);
    }

    void deleteAndMoveOn()
    {
        // One moveNext goes from 044/6 to 404/20020101. After the delete the position stays on the
        // gone row, whose fields are refused, and the next moveNext reaches 896/01.
        Recordset rs = d->openRecordset("SELECT * FROM param ORDER BY numero, argumento", RecordsetType::Dynaset);
        rs.moveNext();   // 404
        rs.deleteCurrent();
        QCOMPARE(engineNumberOf([&] { rs.field(0); }), err::RecordDeleted);
        rs.moveNext();
        QCOMPARE(rs["argumento"].toString(), std::string("01"));
        // The recordset's count and the table's both drop from 4 to 3.
        QCOMPARE(rs.recordCount(), 3);
        QCOMPARE(d->scalar("SELECT count(*) FROM param").toInt(), 3);

        // Deleting every row while walking forward, as the purges do.
        rs.moveFirst();
        while (!rs.eof()) {
            rs.deleteCurrent();
            rs.moveNext();
        }
        QCOMPARE(d->scalar("SELECT count(*) FROM param").toInt(), 0);
    }

    void requerySeesNewRows()
    {
        // The insert is not seen until requery runs the query again; 0001 sorts before 0010, so it
        // is the current row afterwards.
        Recordset rs = d->openRecordset("SELECT * FROM error ORDER BY CodError", RecordsetType::Dynaset);
        d->execute("INSERT INTO error VALUES ('0001', 'x')");
        QCOMPARE(rs.recordCount(), 3);
        rs.requery();
        QCOMPARE(rs.recordCount(), 4);
        QCOMPARE(rs["CodError"].toString(), std::string("0001"));
    }

    void aggregateDynasetReadsItsCount()
    {
        // The alias TotCont reads back as totcont; the two rows with numero 896 give 2.
        Recordset rs = d->openRecordset("SELECT count(*) as TotCont FROM param WHERE numero = ?", RecordsetType::Dynaset, {"896"});
        QCOMPARE(rs["totcont"].toInt(), 2LL);
    }

    // Edit/Update outside a transaction checks the row and writes it in one step: programs that
    // edit one row at the same time never lose a change; a change that came in between is
    // refused with 3197 and tried again by its program.
    void editsByConcurrentProgramsAreNeverLost()
    {
        // A file of its own, separate from the one init made, holds the single counter row that
        // all the programs edit.
        const std::string ruta = dir.filePath("cuenta.db").toStdString();
        Database::create(ruta)->executeScript("CREATE TABLE cuenta (n INTEGER); INSERT INTO cuenta VALUES (0);");
        // The helper program is found through VEKT_BIN_DIR, and the test fails with its path if it
        // is missing. Each copy gets the file and the number of edits to make.
        const QString programa = qEnvironmentVariable("VEKT_BIN_DIR") + "/edita_fila";
        QVERIFY2(QFile::exists(programa), qPrintable(programa));
        // The counter starts at 0 and must end at 3 × 60 = 180, so every edit of every program
        // must have raised n by one, with none overwritten.
        constexpr int programas = 3, veces = 60;
        std::vector<std::unique_ptr<QProcess>> corriendo;
        for (int i = 0; i < programas; ++i) {
            corriendo.push_back(std::make_unique<QProcess>());
            corriendo.back()->start(programa, {QString::fromStdString(ruta), QString::number(veces)});
        }
        for (auto &p : corriendo) {
            // Each program gets two minutes (120000 ms); a nonzero exit shows its standard error
            // as the failure message.
            QVERIFY(p->waitForFinished(120000));
            QVERIFY2(p->exitCode() == 0, p->readAllStandardError().constData());
        }
        QCOMPARE(Database::open(ruta)->scalar("SELECT n FROM cuenta").toInt(), static_cast<long long>(programas * veces));
    }
};

QTEST_GUILESS_MAIN(TstRecordset)
#include "tst_recordset.moc"
