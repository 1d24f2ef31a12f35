// The database layer on real files: opening, engine numbers, transactions, widths and text keys.
#include "Database.h"
#include "Recordset.h"
#include "BaseAjena.h"
#include "EngineNumber.h"
#include "JournalOfFile.h"
#include "LimiteTamano.h"
#include "OrdenAnterior.h"
#include "SinPasarPermisos.h"
#include "Statement.h"

#include <QProcess>
#include <QTemporaryDir>

#include <atomic>
#include <thread>

#include <QtTest>

using namespace db;

namespace {
// Rows of one declarant in the fixture of the large statements.
constexpr int kManyRows = 60000;

const char *schema = R"(
CREATE TABLE Ventas (
  tip_doc_d INTEGER NOT NULL,
  Doc_id_d TEXT COLLATE VEKT_NOCASE CONSTRAINT w_Ventas_Doc_id_d CHECK (length(Doc_id_d) <= 15),
  num_doc_ident TEXT COLLATE VEKT_NOCASE CONSTRAINT w_Ventas_num_doc_ident CHECK (length(num_doc_ident) <= 15),
  razon_social TEXT COLLATE VEKT_NOCASE CONSTRAINT w_Ventas_razon_social CHECK (length(razon_social) <= 40),
  IMPORTE_TOTAL REAL,
  ruc_estado INTEGER CONSTRAINT v_Ventas_ruc_estado CHECK (ruc_estado BETWEEN 0 AND 255));
CREATE UNIQUE INDEX Ventas_key ON Ventas (tip_doc_d, Doc_id_d, num_doc_ident);
)";

// Inserts `n` rows of declarant 'A' into Ventas, each with its own document and name.
std::string manyRows(int n)
{
    return "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(n) +
           ") INSERT INTO Ventas (tip_doc_d, Doc_id_d, num_doc_ident, razon_social)"
           " SELECT 6, 'A', printf('%011d', i), printf('EMPRESA %06d DE SERVICIOS', i) FROM n";
}

// Runs `sql` in another program that opens the database, runs it and ends: what it printed (the
// first column of its first row), or what went wrong.
QString inAnotherProgram(const std::string &database, const std::string &sql)
{
    QProcess p;
    p.start(qEnvironmentVariable("VEKT_BIN_DIR") + "/programa_aparte",
            {QString::fromStdString(database), QString::fromStdString(sql)});
    if (!p.waitForFinished(120000)) return "no terminó";
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return "falló: " + QString::fromLocal8Bit(p.readAllStandardError());
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

std::string ventasRow(int n)
{
    return "INSERT INTO Ventas (tip_doc_d, Doc_id_d, num_doc_ident) VALUES (6, 'A', '" + std::to_string(n) + "')";
}

} // namespace

class TstDatabase : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    std::string path;

private slots:
    void init()
    {
        path = dir.filePath(QString("t%1.db").arg(QDateTime::currentMSecsSinceEpoch())).toStdString() +
               std::to_string(rand());
        Database::create(path)->executeScript(schema);
    }

    void openRefusesMissingFileAndNeverCreatesIt()
    {
        std::string missing = dir.filePath("nothere.mdb").toStdString();
        QCOMPARE(engineNumberOf([&] { Database::open(missing); }), err::FileNotFound);
        QVERIFY(!QFile::exists(QString::fromStdString(missing)));
    }

    void openRefusesAFileThatIsNoDatabase()
    {
        QString junk = dir.filePath("junk.mdb");
        QFile f(junk);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
        f.close();
        QCOMPARE(engineNumberOf([&] { Database::open(junk.toStdString()); }), err::NotADatabase);
    }

    void exclusiveHolderMakesOpenFailWith3051()
    {
        auto holder = Database::open(path, OpenMode::Exclusive);
        QCOMPARE(engineNumberOf([&] { Database::open(path, OpenMode::Shared, 100); }), err::CannotOpen);
        holder->close();
        QVERIFY(Database::open(path)->isOpen());
    }

    void newDatabaseIsInWriteAheadLogMode()
    {
        QCOMPARE(journalOfFile(path), WriteAheadLogHeader);
        QCOMPARE(Database::open(path)->journalMode(), std::string("wal"));
    }

    // A database made before the log: the first connection that opens it while no other holds
    // it converts it; one that opens it while another writes in the old mode still opens it.
    void openingPutsAnOlderDatabaseInWriteAheadLogMode()
    {
        Database::open(path)->useRollbackJournal();
        QCOMPARE(journalOfFile(path), RollbackJournalHeader);
        {
            auto older = Database::open(path);
            older->useRollbackJournal();
            older->beginTrans();
            older->execute("INSERT INTO Ventas (tip_doc_d, Doc_id_d, num_doc_ident) VALUES (6, 'A', '1')");
            auto other = Database::open(path, OpenMode::Shared, 50);
            QCOMPARE(other->journalMode(), std::string("delete"));
            QCOMPARE(other->scalar("SELECT count(*) FROM Ventas").toInt(), 0);
            older->commitTrans();
        }
        QCOMPARE(journalOfFile(path), RollbackJournalHeader);
        auto d = Database::open(path);
        QCOMPARE(journalOfFile(path), WriteAheadLogHeader);
        QCOMPARE(d->scalar("SELECT count(*) FROM Ventas").toInt(), 1);
    }

    // A long write (an import) whose changes no longer fit the engine's page cache: with the
    // rollback journal it holds the file exclusively, and another program cannot even open it;
    // in write-ahead-log mode a reader opens, reads what was committed, and only a second
    // writer waits, ending with the lock number after its busy timeout.
    void readerCompletesWhileAnotherHoldsALongWrite_data()
    {
        QTest::addColumn<bool>("writeAheadLog");
        QTest::newRow("write-ahead log") << true;
        QTest::newRow("rollback journal") << false;
    }

    void readerCompletesWhileAnotherHoldsALongWrite()
    {
        QFETCH(bool, writeAheadLog);
        auto writer = Database::open(path);
        if (!writeAheadLog) writer->useRollbackJournal();
        writer->execute("INSERT INTO Ventas (tip_doc_d, Doc_id_d, num_doc_ident) VALUES (6, 'A', '1')");
        writer->executeScript("PRAGMA cache_size = 10");   // forty kilobytes: spills after a few hundred rows
        writer->beginTrans();
        QCOMPARE(writer->execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000)"
                                 " INSERT INTO Ventas (tip_doc_d, Doc_id_d, num_doc_ident, razon_social, IMPORTE_TOTAL)"
                                 " SELECT 6, 'B', printf('%08d', i), printf('%040d', i), i FROM n"),
                 20000);
        if (writeAheadLog) {
            auto reader = Database::open(path, OpenMode::Shared, 50);
            QCOMPARE(reader->scalar("SELECT count(*) FROM Ventas").toInt(), 1);
            Recordset list = reader->openRecordset("SELECT * FROM Ventas WHERE tip_doc_d = ? ORDER BY num_doc_ident",
                                                   RecordsetType::Snapshot, {6});
            QCOMPARE(list.recordCount(), 1);
            QCOMPARE(engineNumberOf([&] { reader->beginTrans(); }), err::UpdateLocked);
            QCOMPARE(engineNumberOf([&] { reader->execute("INSERT INTO Ventas (tip_doc_d, Doc_id_d, num_doc_ident) VALUES (6, 'A', '2')"); }),
                     err::SaveLocked);
        } else {
            QCOMPARE(engineNumberOf([&] { Database::open(path, OpenMode::Shared, 50); }), err::CannotOpen);
        }
        writer->commitTrans();
        QCOMPARE(Database::open(path)->scalar("SELECT count(*) FROM Ventas").toInt(), 20001);
    }

    void duplicateKeyIs3022EvenWhenKeysDifferOnlyInCase()
    {
        auto d = Database::open(path);
        d->execute("INSERT INTO Ventas (tip_doc_d, Doc_id_d, num_doc_ident) VALUES (6, ?, ?)", {"20100066603", "pérez ñandú"});
        QCOMPARE(engineNumberOf([&] {
                     d->execute("INSERT INTO Ventas (tip_doc_d, Doc_id_d, num_doc_ident) VALUES (6, ?, ?)",
                                {"20100066603", "PÉREZ ÑANDÚ"});
                 }),
                 err::DuplicateKey);
        QCOMPARE(d->scalar("SELECT count(*) FROM Ventas WHERE num_doc_ident = ?", {"Pérez Ñandú"}).toInt(), 1);
    }

    void skipRefusedLeavesTheRestWritten()
    {
        auto d = Database::open(path);
        d->execute("INSERT INTO Ventas (tip_doc_d, Doc_id_d, num_doc_ident) VALUES (6, 'A', '1')");
        int n = d->execute("INSERT INTO Ventas (tip_doc_d, Doc_id_d, num_doc_ident) VALUES (6, 'A', '1'), (6, 'A', '2')",
                           {}, ExecMode::SkipRefused);
        QCOMPARE(n, 1);
        QCOMPARE(d->scalar("SELECT count(*) FROM Ventas").toInt(), 2);
        QCOMPARE(engineNumberOf([&] {
                     d->execute("INSERT INTO Ventas (tip_doc_d, Doc_id_d, num_doc_ident) VALUES (6, 'A', '2'), (6, 'A', '3')");
                 }),
                 err::DuplicateKey);
        QCOMPARE(d->scalar("SELECT count(*) FROM Ventas").toInt(), 2);   // fail-on-error writes nothing
    }

    void textLongerThanItsColumnIs3163()
    {
        auto d = Database::open(path);
        std::string fits(40, 'N'), tooLong(41, 'N');
        d->execute("INSERT INTO Ventas (tip_doc_d, Doc_id_d, num_doc_ident, razon_social) VALUES (6, 'A', '1', ?)", {fits});
        QCOMPARE(engineNumberOf([&] {
                     d->execute("INSERT INTO Ventas (tip_doc_d, Doc_id_d, num_doc_ident, razon_social) VALUES (6, 'A', '2', ?)",
                                {tooLong});
                 }),
                 err::FieldTooSmall);
        // Widths count characters, not bytes: forty accented letters fit.
        std::string accented;
        for (int i = 0; i < 40; ++i) accented += "Ñ";
        d->execute("INSERT INTO Ventas (tip_doc_d, Doc_id_d, num_doc_ident, razon_social) VALUES (6, 'A', '3', ?)", {accented});
        QCOMPARE(engineNumberOf([&] { d->execute("UPDATE Ventas SET ruc_estado = 300"); }), err::ValidationRule);
    }

    void lockConflictOnWriteGivesALockNumber()
    {
        auto a = Database::open(path);
        auto b = Database::open(path, OpenMode::Shared, 50);
        b->execute("INSERT INTO Ventas (tip_doc_d, Doc_id_d, num_doc_ident) VALUES (6, 'A', '0')");
        a->beginTrans();
        a->execute("INSERT INTO Ventas (tip_doc_d, Doc_id_d, num_doc_ident) VALUES (6, 'A', '1')");
        QCOMPARE(engineNumberOf([&] { b->execute("INSERT INTO Ventas (tip_doc_d, Doc_id_d, num_doc_ident) VALUES (6, 'A', '2')"); }),
                 err::SaveLocked);
        QCOMPARE(engineNumberOf([&] { b->execute("UPDATE Ventas SET IMPORTE_TOTAL = 1"); }), err::UpdateLocked);
        QCOMPARE(engineNumberOf([&] { b->beginTrans(); }), err::UpdateLocked);
        QCOMPARE(b->transactionDepth(), 0);
        a->commitTrans();
        b->execute("INSERT INTO Ventas (tip_doc_d, Doc_id_d, num_doc_ident) VALUES (6, 'A', '2')");
        QCOMPARE(b->scalar("SELECT count(*) FROM Ventas").toInt(), 3);
    }

    void guardRollsBackUnlessCommitted()
    {
        auto d = Database::open(path);
        {
            Transaction t(*d);
            d->execute("INSERT INTO Ventas (tip_doc_d, Doc_id_d, num_doc_ident) VALUES (6, 'A', '1')");
        }
        QCOMPARE(d->scalar("SELECT count(*) FROM Ventas").toInt(), 0);
        QCOMPARE(d->transactionDepth(), 0);
        try {
            Transaction t(*d);
            d->execute("INSERT INTO Ventas (tip_doc_d, Doc_id_d, num_doc_ident) VALUES (6, 'A', '1')");
            d->execute("INSERT INTO Ventas (tip_doc_d, Doc_id_d, num_doc_ident) VALUES (6, 'A', '1')");
            t.commit();
        } catch (const DbError &) {
        }
        QCOMPARE(d->scalar("SELECT count(*) FROM Ventas").toInt(), 0);
        {
            Transaction t(*d);
            d->execute("INSERT INTO Ventas (tip_doc_d, Doc_id_d, num_doc_ident) VALUES (6, 'A', '1')");
            t.commit();
        }
        QCOMPARE(Database::open(path)->scalar("SELECT count(*) FROM Ventas").toInt(), 1);
    }

    // A stamp stays while only reads happen, on any connection, and moves with any row written:
    // by this connection (even before its commit, and when rolled back) or committed by another.
    void writeStampMovesWithEveryRowWritten()
    {
        auto a = Database::open(path);
        auto b = Database::open(path);
        const std::string alta = "INSERT INTO Ventas (tip_doc_d, Doc_id_d, num_doc_ident) VALUES (6, 'A', ?)";
        WriteStamp s = a->writeStamp();
        a->scalar("SELECT count(*) FROM Ventas");
        b->scalar("SELECT count(*) FROM Ventas");
        QVERIFY(a->writeStamp() == s);
        b->execute(alta, {"1"});
        QVERIFY(a->writeStamp() != s);
        s = a->writeStamp();
        a->beginTrans();
        a->execute(alta, {"2"});
        QVERIFY(a->writeStamp() != s);
        a->rollback();
        QVERIFY(a->writeStamp() != s);
        s = a->writeStamp();
        // A write that changes no row moves nothing; a commit by another that changes none either
        // may move the file's version: only "unchanged" is promised.
        a->execute("UPDATE Ventas SET razon_social = 'X' WHERE num_doc_ident = 'ninguno'");
        QVERIFY(a->writeStamp() == s);
        b->beginTrans();
        b->execute(alta, {"3"});
        QVERIFY(a->writeStamp() == s);   // not committed yet: nothing another connection can see
        b->commitTrans();
        QVERIFY(a->writeStamp() != s);
    }

    void nestedTransactionsBehaveAsSavepoints()
    {
        auto d = Database::open(path);
        d->beginTrans();
        d->execute("INSERT INTO Ventas (tip_doc_d, Doc_id_d, num_doc_ident) VALUES (6, 'A', 'outer')");
        d->beginTrans();
        d->execute("INSERT INTO Ventas (tip_doc_d, Doc_id_d, num_doc_ident) VALUES (6, 'A', 'inner-undone')");
        d->rollback();
        d->beginTrans();
        d->execute("INSERT INTO Ventas (tip_doc_d, Doc_id_d, num_doc_ident) VALUES (6, 'A', 'inner-kept')");
        d->commitTrans();
        QCOMPARE(d->transactionDepth(), 1);
        d->commitTrans();
        QCOMPARE(d->scalar("SELECT group_concat(num_doc_ident) FROM (SELECT num_doc_ident FROM Ventas ORDER BY 1)").toString(),
                 std::string("inner-kept,outer"));

        // An inner commit folds into the outer transaction: the outer rollback undoes it.
        d->beginTrans();
        d->beginTrans();
        d->execute("INSERT INTO Ventas (tip_doc_d, Doc_id_d, num_doc_ident) VALUES (6, 'A', 'gone')");
        d->commitTrans();
        d->rollback();
        QCOMPARE(d->scalar("SELECT count(*) FROM Ventas").toInt(), 2);
        QCOMPARE(engineNumberOf([&] { d->commitTrans(); }), 3034);
    }

    void closingWithAnOpenTransactionRollsItBack()
    {
        auto d = Database::open(path);
        d->beginTrans();
        d->execute("INSERT INTO Ventas (tip_doc_d, Doc_id_d, num_doc_ident) VALUES (6, 'A', '1')");
        d->close();
        QCOMPARE(Database::open(path)->scalar("SELECT count(*) FROM Ventas").toInt(), 0);
    }

    // A statement that changes many rows keeps its own journal to undo itself alone when it runs
    // inside a transaction or while another statement reads. In the log's mode that journal holds
    // every page the statement changes, many megabytes here: it must move to a temporary file and
    // the statement complete. Another declarant's rows, spread among them, stay as they were.
    void aStatementOfManyRowsCompletesInATransactionOrBesideAReader_data()
    {
        QTest::addColumn<bool>("beside");   // beside an open query instead of in a transaction
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("rowsAfter");
        QTest::addColumn<int>("renamedAfter");
        const QString update = "UPDATE Ventas SET razon_social = 'X' || substr(razon_social, 2), IMPORTE_TOTAL = -IMPORTE_TOTAL"
                               " WHERE Doc_id_d = ?";
        const QString insert = "INSERT INTO Ventas (tip_doc_d, Doc_id_d, num_doc_ident, razon_social, IMPORTE_TOTAL)"
                               " SELECT tip_doc_d, Doc_id_d, printf('%011d', num_doc_ident + 1), razon_social, IMPORTE_TOTAL"
                               " FROM Ventas WHERE Doc_id_d = ?";
        for (bool beside : {false, true}) {
            const char *where = beside ? "beside a reader" : "in a transaction";
            QTest::addRow("update %s", where) << beside << update << kManyRows << kManyRows;
            QTest::addRow("insert %s", where) << beside << insert << 2 * kManyRows << 0;
        }
    }

    void aStatementOfManyRowsCompletesInATransactionOrBesideAReader()
    {
        QFETCH(bool, beside);
        QFETCH(QString, sql);
        QFETCH(int, rowsAfter);
        QFETCH(int, renamedAfter);
        const std::string declarant = "20100066603", other = "20100066604";
        auto d = Database::open(path);
        d->executeScript("CREATE INDEX Ventas_name ON Ventas (razon_social)");
        // Every 50th row is the other declarant's; even document numbers leave room between them.
        d->execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?)"
                   " INSERT INTO Ventas (tip_doc_d, Doc_id_d, num_doc_ident, razon_social, IMPORTE_TOTAL)"
                   " SELECT 6, CASE WHEN i % 50 = 0 THEN ? ELSE ? END, printf('%011d', 2 * i),"
                   " printf('EMPRESA %06d DE SERVICIOS GENERALES', (i * 7919) % 100003), i FROM n",
                   {kManyRows * 50 / 49, other, declarant});
        QCOMPARE(d->scalar("SELECT count(*) FROM Ventas WHERE Doc_id_d = ?", {declarant}).toInt(), kManyRows);
        const std::string otherRows = "SELECT count(*) || ' ' || sum(IMPORTE_TOTAL) || ' ' || min(razon_social)"
                                      " FROM Ventas WHERE Doc_id_d = ?";
        const std::string othersBefore = d->scalar(otherRows, {other}).toString();

        int changed = 0;
        const auto run = [&] { changed = d->execute(sql.toStdString(), {declarant}); };
        if (beside) {
            Statement reader(*d, "SELECT num_doc_ident FROM Ventas WHERE Doc_id_d = ? ORDER BY num_doc_ident");
            QVERIFY(reader.query({other}));
            QCOMPARE(engineNumberOf(run), 0);
            QVERIFY(reader.next());
            reader.reset();
        } else {
            Transaction t(*d);
            QCOMPARE(engineNumberOf(run), 0);
            t.commit();
        }
        QCOMPARE(changed, kManyRows);

        auto again = Database::open(path);
        QCOMPARE(again->scalar("SELECT count(*) FROM Ventas WHERE Doc_id_d = ?", {declarant}).toInt(), rowsAfter);
        QCOMPARE(again->scalar("SELECT count(*) FROM Ventas WHERE Doc_id_d = ? AND razon_social LIKE 'XMPRESA %'"
                               " AND IMPORTE_TOTAL < 0", {declarant}).toInt(),
                 renamedAfter);
        QCOMPARE(again->scalar(otherRows, {other}).toString(), othersBefore);
        QCOMPARE(again->scalar("PRAGMA integrity_check").toString(), std::string("ok"));
    }

    void valuesAreBoundNeverPasted()
    {
        auto d = Database::open(path);
        std::string hostile = "O'Brien\"; DROP TABLE Ventas; --";
        d->execute("INSERT INTO Ventas (tip_doc_d, Doc_id_d, num_doc_ident, razon_social) VALUES (6, 'A', '1', ?)", {hostile});
        QCOMPARE(d->scalar("SELECT razon_social FROM Ventas WHERE razon_social = ?", {hostile}).toString(), hostile);
        QCOMPARE(engineNumberOf([&] { d->execute("SELECT ?", {}); }), err::Generic);   // a value missing is an error
    }

    void nullsReadAsNullAndConcatenateAsEmpty()
    {
        auto d = Database::open(path);
        d->execute("INSERT INTO Ventas (tip_doc_d, Doc_id_d, num_doc_ident, razon_social) VALUES (6, 'A', '1', NULL)");
        Value v = d->scalar("SELECT razon_social FROM Ventas");
        QVERIFY(v.isNull());
        QCOMPARE(v.toString(), std::string());
        QCOMPARE(v.toInt(), 0);
        QVERIFY(d->scalar("SELECT razon_social FROM Ventas WHERE 0").isNull());
    }

    void valueConversions_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("number");
        QTest::newRow("whole double") << "d:3100" << "3100" << 3100.0;
        QTest::newRow("fraction") << "d:0.5" << "0.5" << 0.5;
        // Round amounts in plain digits, never in exponent notation.
        QTest::newRow("100000") << "d:100000" << "100000" << 100000.0;
        QTest::newRow("200000") << "d:200000" << "200000" << 200000.0;
        QTest::newRow("1000000") << "d:1000000" << "1000000" << 1000000.0;
        QTest::newRow("10^14") << "d:100000000000000" << "100000000000000" << 1e14;
        QTest::newRow("negative round") << "d:-3000000" << "-3000000" << -3e6;
        QTest::newRow("small fraction") << "d:0.0001" << "0.0001" << 0.0001;
        QTest::newRow("negative zero") << "d:-0" << "0" << 0.0;
        QTest::newRow("integer") << "i:42" << "42" << 42.0;
        QTest::newRow("text number with blanks") << "s: 12 " << " 12 " << 12.0;
        QTest::newRow("text not a number") << "s:12a" << "12a" << 0.0;
    }
    void valueConversions()
    {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        QFETCH(double, number);
        QString body = kind.mid(2);
        Value v = kind[0] == 'd' ? Value(body.toDouble()) : kind[0] == 'i' ? Value(body.toLongLong()) : Value(body.toStdString());
        QCOMPARE(QString::fromStdString(v.toString()), text);
        QCOMPARE(v.toDouble(), number);
    }

    // LIKE folds as the text keys compare: accented capitals and Ñ too, not only ASCII.
    void likeMatchesWithoutRegardToCaseAndAccentedCapitals_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("matches");
        QTest::newRow("ascii case") << "garcia" << "GAR%" << true;
        QTest::newRow("eñe") << "peña sac" << "PEÑA%" << true;
        QTest::newRow("accented capital") << "álvarez" << "ÁLV%" << true;
        QTest::newRow("accent is no letter of its own") << "ALVAREZ" << "ÁLV%" << false;
        QTest::newRow("underscore one character") << "AÑB" << "A_B" << true;
        QTest::newRow("underscore not zero characters") << "AB" << "A_B" << false;
        QTest::newRow("escaped percent") << "50% SAC" << "50\\%%" << true;
        QTest::newRow("escaped percent is no wildcard") << "500 SAC" << "50\\%%" << false;
        QTest::newRow("escaped underscore") << "A_B" << "A\\_%" << true;
        QTest::newRow("escaped underscore is no wildcard") << "AXB" << "A\\_%" << false;
        QTest::newRow("escaped escape") << "A\\B" << "A\\\\%" << true;
        QTest::newRow("quote") << "O'BRIEN" << "o'b%" << true;
        QTest::newRow("percent in the middle") << "SAN JUAN SAC" << "S%SAC" << true;
        QTest::newRow("whole text") << "ab" << "ab" << true;
        QTest::newRow("longer text") << "abc" << "ab" << false;
        QTest::newRow("empty pattern and percent") << "" << "%" << true;
    }
    void likeMatchesWithoutRegardToCaseAndAccentedCapitals()
    {
        QFETCH(QString, text);
        QFETCH(QString, pattern);
        QFETCH(bool, matches);
        auto d = Database::open(path);
        const Value r = d->scalar("SELECT ? LIKE ? ESCAPE '\\'", {text.toStdString(), pattern.toStdString()});
        QCOMPARE(r.toInt(), matches ? 1LL : 0LL);
        QVERIFY(d->scalar("SELECT NULL LIKE '%'").isNull());
        QCOMPARE(d->scalar("SELECT 'Ñandú' LIKE 'ñANDÚ'").toInt(), 1LL);   // without ESCAPE too
    }

    // Names sort in Spanish alphabetical order: an accented letter with its plain letter, Ñ as a
    // letter between N and O, case ignored, blanks, digits and signs before the letters, and a text
    // that sorts like another but for its accents after it. Texts that differ only in case are
    // equal; texts that differ in an accent are not.
    void namesSortInSpanishAlphabeticalOrder_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("equal");
        QTest::newRow("accented among its plain letter") << "CÁCERES SANCHEZ JOSÉ" << "CORPORACION INDUSTRIAL" << false;
        QTest::newRow("accented before the next letter") << "CÁCERES" << "CADENA" << false;
        QTest::newRow("accented capital first") << "ÁLVAREZ" << "BARRIOS" << false;
        QTest::newRow("small accented first") << "álvarez sur" << "CONSORCIO" << false;
        QTest::newRow("plain before accented alike") << "CACERES" << "CÁCERES" << false;
        QTest::newRow("plain before accented, any case") << "caceres" << "CÁCERES" << false;
        QTest::newRow("first accent decides the tie") << "PEREZ GÓMEZ" << "PÉREZ GOMEZ" << false;
        QTest::newRow("letters before a tie") << "CÁCERES A" << "CACERES B" << false;
        QTest::newRow("é sorts as e") << "JOSÉ" << "JOSEFA" << false;
        QTest::newRow("í sorts as i") << "RÍOS" << "RIVAS" << false;
        QTest::newRow("ó sorts as o") << "LEÓN" << "LEONARDO" << false;
        QTest::newRow("ú sorts as u") << "ÚRSULA" << "URTEAGA" << false;
        QTest::newRow("Ñ after N") << "NUNEZ" << "NUÑEZ" << false;
        QTest::newRow("Ñ after every N") << "NUNZ" << "NUÑA" << false;
        QTest::newRow("Ñ before O") << "NUÑEZ" << "NUOVO" << false;
        QTest::newRow("Ñ before Z") << "NÚÑEZ" << "NUZCO" << false;
        QTest::newRow("initial Ñ after N") << "NUÑEZ" << "ÑAHUI CÉSAR" << false;
        QTest::newRow("initial Ñ before O") << "ÑAHUI CÉSAR" << "OBANDO" << false;
        QTest::newRow("initial Ñ before V") << "ÑAHUI CÉSAR" << "VALDIVIA ROJAS ANA" << false;
        QTest::newRow("small ñ as capital") << "ñandú" << "OCAÑA" << false;
        QTest::newRow("Ü sorts as U") << "GÜERE" << "GUERRA" << false;
        QTest::newRow("Ü after U alike") << "GUERE" << "GÜERE" << false;
        QTest::newRow("Ü before the next letter") << "MÜLLER" << "MUNOZ" << false;
        QTest::newRow("blank before letters") << "DE LA CRUZ" << "DEL AGUILA" << false;
        QTest::newRow("shorter first") << "LUIS" << "LUIS ALBERTO" << false;
        QTest::newRow("empty first") << "" << " " << false;
        QTest::newRow("digit before letters") << "3M PERU" << "ABC" << false;
        QTest::newRow("digits character by character") << "EMPRESA 10" << "EMPRESA 2" << false;
        QTest::newRow("digit before letter") << "EMPRESA 9" << "EMPRESA A" << false;
        QTest::newRow("apostrophe before letters") << "O'BRIEN" << "OBANDO" << false;
        QTest::newRow("signs after z in ASCII before letters") << "A|B" << "AA" << false;
        QTest::newRow("sign beyond ASCII before letters") << "Nº 5" << "NA" << false;
        // The edges of the accented-letter table: À and ſ sort as their letters, the sign before
        // À, × and ÷ inside it and ƀ after ſ before every letter.
        QTest::newRow("À, first of the table, as A") << "ÀB" << "AC" << false;
        QTest::newRow("¿ before the table is a sign") << "¿QUÉ" << "A" << false;
        QTest::newRow("× inside the table is a sign") << "×" << "A" << false;
        QTest::newRow("÷ inside the table is a sign") << "÷" << "A" << false;
        QTest::newRow("ſ, last of the table, as s") << "ſB" << "SC" << false;
        QTest::newRow("ƀ past the table is a sign") << "ƀ" << "A" << false;
        QTest::newRow("capitals equal") << "GARCIA" << "garcia" << true;
        QTest::newRow("accented capitals equal") << "CÁCERES" << "cáceres" << true;
        QTest::newRow("Ñ capitals equal") << "ÑANDÚ" << "ñandú" << true;
        QTest::newRow("Ü capitals equal") << "MÜLLER" << "müller" << true;
    }
    void namesSortInSpanishAlphabeticalOrder()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, equal);
        const std::string a = first.toStdString(), b = second.toStdString();
        QCOMPARE(textCompare(a, b), equal ? 0 : -1);
        QCOMPARE(textCompare(b, a), equal ? 0 : 1);
        QCOMPARE(textEquals(a, b), equal);
        // The connection's collation is the same order.
        auto d = Database::open(path);
        QCOMPARE(d->scalar("SELECT (? COLLATE VEKT_NOCASE) < ?", {a, b}).toInt(), equal ? 0LL : 1LL);
        QCOMPARE(d->scalar("SELECT (? COLLATE VEKT_NOCASE) = ?", {a, b}).toInt(), equal ? 1LL : 0LL);
    }

    // The order is total and agrees with equality over texts of every kind (invalid UTF-8 too): a
    // list sorted by it has every pair in order, so an index or a page boundary read through it
    // finds every row once.
    void orderIsTotalAndAgreesWithEquality()
    {
        const std::vector<std::string> texts = {
            "", " ", "  ", "0", "10", "9", "A", "a", "Á", "á", "À", "Ä", "AB", "ÁB", "Ab", "aB", "ABC", "B",
            "N", "n", "Ñ", "ñ", "NA", "ÑA", "ña", "Na", "O", "o", "Ó", "U", "Ü", "ü", "Ú", "UE", "ÜE", "Z",
            "z", "CACERES", "CÁCERES", "cáceres", "CACÉRES", "CADENA", "a|", "a{", "a~", "a[", "a_", "a`",
            "Nº", "N°", "Ç", "ç", "Ø", "ß", "×", "Ω", "ω", "中", "\xC1", "\xC3", "a\xC3", "\xE2\x82", "\xFF",
            "Ÿ", "ÿ", "Ł", "ł", "Œ", "œ", "ĸ", "ſ", "ŉ", "İ", "ı"};
        std::vector<std::string> sorted = texts;
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const std::string &a, const std::string &b) { return textCompare(a, b) < 0; });
        for (size_t i = 0; i < sorted.size(); ++i)
            for (size_t j = 0; j < sorted.size(); ++j) {
                const int c = textCompare(sorted[i], sorted[j]);
                QVERIFY2(c == -textCompare(sorted[j], sorted[i]), (sorted[i] + " / " + sorted[j]).c_str());
                if (i < j) QVERIFY2(c <= 0, (sorted[i] + " / " + sorted[j]).c_str());
                // Equal only to itself or to a text that differs in case (an invalid byte stands
                // for the character of its value).
                const QString x = QString::fromStdString(sorted[i]), y = QString::fromStdString(sorted[j]);
                if (c == 0 && sorted[i] != sorted[j] && x.toStdString() == sorted[i] && y.toStdString() == sorted[j])
                    QVERIFY2(x.toLower() == y.toLower(), (sorted[i] + " / " + sorted[j]).c_str());
            }
    }

    // A database whose indexes an earlier version built in code-point order is rebuilt by the first
    // connection that opens it, before that connection reads an index, and records it: the next
    // opens leave it as it is. Equal keys stay equal and unequal ones apart.
    void anOldDatabaseIsRebuiltOnceByTheFirstOpen()
    {
        {
            auto d = Database::open(path);
            QCOMPARE(d->scalar("PRAGMA user_version").toInt(), 1LL);   // made in this order
            d->executeScript("CREATE INDEX Ventas_name ON Ventas (razon_social)");
            int n = 0;
            for (const char *name : {"VALDIVIA ROJAS ANA", "CÁCERES SANCHEZ JOSÉ", "NUNEZ", "álvarez sur", "OBANDO",
                                     "CACERES SANCHEZ JOSÉ", "CORPORACION INDUSTRIAL", "NÚÑEZ", "BARRIOS"})
                d->execute("INSERT INTO Ventas (tip_doc_d, Doc_id_d, num_doc_ident, razon_social) VALUES (6, 'A', ?, ?)",
                           {std::to_string(++n), name});
        }
        const QString byIndex = "SELECT razon_social FROM Ventas INDEXED BY Ventas_name ORDER BY razon_social";
        const auto old = Deja_Orden_Anterior(
            path, {"INSERT INTO Ventas (tip_doc_d, Doc_id_d, num_doc_ident, razon_social) VALUES (6, 'A', '10', 'ÑAHUI CÉSAR')",
                   byIndex});
        QVERIFY(old);
        QCOMPARE(*old, (QStringList{"BARRIOS", "CACERES SANCHEZ JOSÉ", "CORPORACION INDUSTRIAL", "CÁCERES SANCHEZ JOSÉ",
                                    "NUNEZ", "NÚÑEZ", "OBANDO", "VALDIVIA ROJAS ANA", "álvarez sur", "ÑAHUI CÉSAR"}));

        auto d = Database::open(path);
        QCOMPARE(d->scalar("PRAGMA user_version").toInt(), 1LL);
        QCOMPARE(d->scalar("PRAGMA integrity_check").toString(), std::string("ok"));
        QStringList names;
        Recordset rs = d->openRecordset(byIndex.toStdString(), RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext()) names << QString::fromStdString(rs.field(0).toString());
        QCOMPARE(names, (QStringList{"álvarez sur", "BARRIOS", "CACERES SANCHEZ JOSÉ", "CÁCERES SANCHEZ JOSÉ",
                                     "CORPORACION INDUSTRIAL", "NUNEZ", "NÚÑEZ", "ÑAHUI CÉSAR", "OBANDO",
                                     "VALDIVIA ROJAS ANA"}));
        QCOMPARE(d->scalar("SELECT num_doc_ident FROM Ventas WHERE razon_social = ?", {"cáceres sanchez josé"}).toString(),
                 std::string("2"));
        QCOMPARE(d->scalar("SELECT num_doc_ident FROM Ventas WHERE razon_social = ?", {"ÁLVAREZ SUR"}).toString(),
                 std::string("4"));
        QCOMPARE(d->scalar("SELECT count(*) FROM Ventas WHERE razon_social = ?", {"nunez"}).toInt(), 1LL);

        // Recorded: a second open needs no write lock, though another connection holds it.
        d->beginTrans();
        d->execute("INSERT INTO Ventas (tip_doc_d, Doc_id_d, num_doc_ident, razon_social) VALUES (6, 'A', '11', 'ZÚÑIGA')");
        QCOMPARE(Database::open(path, OpenMode::Shared, 50)->scalar("SELECT count(*) FROM Ventas").toInt(), 10LL);
        d->commitTrans();
    }

    // A large old database is rebuilt at its open too.
    void aLargeOldDatabaseIsRebuiltWhenOpened()
    {
        {
            auto d = Database::open(path);
            d->executeScript("CREATE INDEX Ventas_name ON Ventas (razon_social)");
            d->execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000)"
                       " INSERT INTO Ventas (tip_doc_d, Doc_id_d, num_doc_ident, razon_social)"
                       " SELECT 6, '20100066603', printf('%011d', i), printf('EMPRESA %06d DE SERVICIOS GENERALES', (i * 7919) % 100003) FROM n");
            d->executeScript("PRAGMA user_version = 0");   // as a database made before
        }
        auto d = Database::open(path);
        QCOMPARE(d->scalar("PRAGMA user_version").toInt(), 1LL);
        QCOMPARE(d->scalar("PRAGMA integrity_check").toString(), std::string("ok"));
    }

    // A program that opens an old database while another program holds the write lock (its rebuild
    // under way, here one an earlier version runs) waits for it however long it takes, past the
    // busy timeout, and then goes on: it is never refused because of it.
    void anOpenWaitsForARebuildUnderWay()
    {
        QVERIFY(Deja_Orden_Anterior(path));
        QProcess holder;
        holder.start("/usr/bin/python3", {QStringLiteral(VEKT_ORDEN_ANTERIOR), QString::fromStdString(path), "--espera"});
        QVERIFY(holder.waitForReadyRead(30000));
        QCOMPARE(holder.readLine().trimmed(), QByteArray("bloqueada"));

        std::atomic<bool> done{false};
        int number = -1;
        std::unique_ptr<Database> opened;
        std::thread opener([&] {
            try {
                opened = Database::open(path, OpenMode::Shared, 50);
                number = 0;
            } catch (const DbError &e) {
                number = e.number();
            }
            done = true;
        });
        QTest::qWait(1500);   // thirty times the busy timeout
        const bool endedWhileHeld = done;
        holder.closeWriteChannel();
        opener.join();
        QVERIFY(holder.waitForFinished(30000));
        QCOMPARE(holder.exitCode(), 0);
        QVERIFY(!endedWhileHeld);
        QCOMPARE(number, 0);
        QCOMPARE(opened->scalar("PRAGMA user_version").toInt(), 1LL);
        QCOMPARE(opened->scalar("PRAGMA integrity_check").toString(), std::string("ok"));
    }

    // A rebuild that another program completes while this one waits is not done again: this one
    // finds it recorded once the lock is free.
    void anOpenGoesOnAfterAnotherProgramsRebuild()
    {
        auto rebuilder = Database::open(path);
        rebuilder->executeScript("PRAGMA user_version = 0");
        rebuilder->beginTrans();
        rebuilder->execute("INSERT INTO Ventas (tip_doc_d, Doc_id_d, num_doc_ident, razon_social) VALUES (6, 'A', '1', 'X')");
        std::unique_ptr<Database> opened;
        std::thread opener([&] { opened = Database::open(path, OpenMode::Shared, 50); });
        QTest::qWait(500);
        rebuilder->executeScript("PRAGMA user_version = 1");
        rebuilder->commitTrans();
        opener.join();
        QVERIFY(opened);
        QCOMPARE(opened->scalar("SELECT count(*) FROM Ventas").toInt(), 1LL);
        QCOMPARE(opened->scalar("PRAGMA user_version").toInt(), 1LL);
    }

    // A program that waited for another program's rebuild finds it recorded once it has the write
    // lock, and does not rebuild again. The other program here rebuilds in the earlier order and
    // records it as done, so a second rebuild would show in the order the index reads back.
    void anOpenThatWaitedForAnotherProgramsRebuildDoesNotRebuildAgain()
    {
        {
            auto d = Database::open(path);
            d->executeScript("CREATE INDEX Ventas_name ON Ventas (razon_social)");
            int n = 0;
            for (const char *name : {"OBANDO", "ÑAHUI CÉSAR", "NUNEZ", "álvarez sur"})
                d->execute("INSERT INTO Ventas (tip_doc_d, Doc_id_d, num_doc_ident, razon_social) VALUES (6, 'A', ?, ?)",
                           {std::to_string(++n), name});
            d->executeScript("PRAGMA user_version = 0");   // made before: both programs find it to rebuild
        }
        QProcess rebuilder;
        rebuilder.start("/usr/bin/python3", {QStringLiteral(VEKT_ORDEN_ANTERIOR), QString::fromStdString(path),
                                             "--espera", "PRAGMA user_version = 1"});
        QVERIFY(rebuilder.waitForReadyRead(30000));
        QCOMPARE(rebuilder.readLine().trimmed(), QByteArray("bloqueada"));

        std::unique_ptr<Database> opened;
        std::thread opener([&] { opened = Database::open(path, OpenMode::Shared, 50); });
        QTest::qWait(600);   // the opener waits for the write lock meanwhile
        rebuilder.closeWriteChannel();
        opener.join();
        QVERIFY(rebuilder.waitForFinished(30000));
        QCOMPARE(rebuilder.exitCode(), 0);
        QVERIFY(opened);
        QCOMPARE(opened->scalar("PRAGMA user_version").toInt(), 1LL);
        QStringList names;
        Recordset rs = opened->openRecordset("SELECT razon_social FROM Ventas INDEXED BY Ventas_name ORDER BY razon_social",
                                             RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext()) names << QString::fromStdString(rs.field(0).toString());
        QCOMPARE(names, (QStringList{"NUNEZ", "OBANDO", "álvarez sur", "ÑAHUI CÉSAR"}));   // the other's order
    }

    // The switch to the write-ahead log says what the engine did: while another connection holds
    // the file in the old journal mode (reading or writing) the file stays in that mode and the
    // switch answers false; once nobody holds it the switch is made and answers true.
    void theSwitchToTheLogAnswersWhatTheFileIsIn_data()
    {
        QTest::addColumn<QString>("holding");
        QTest::newRow("a read under way") << "BEGIN; SELECT count(*) FROM Ventas;";
        QTest::newRow("a write under way") << "BEGIN IMMEDIATE; INSERT INTO Ventas (tip_doc_d, Doc_id_d, num_doc_ident) VALUES (6, 'A', '1');";
    }
    void theSwitchToTheLogAnswersWhatTheFileIsIn()
    {
        QFETCH(QString, holding);
        Database::open(path)->useRollbackJournal();
        auto older = Database::open(path);
        older->useRollbackJournal();
        older->executeScript(holding.toStdString());
        auto other = Database::open(path, OpenMode::Shared, 50);
        QVERIFY(!other->useWriteAheadLog());
        QCOMPARE(journalOfFile(path), RollbackJournalHeader);
        older->executeScript("ROLLBACK");
        QVERIFY(other->useWriteAheadLog());
        QCOMPARE(journalOfFile(path), WriteAheadLogHeader);
        QVERIFY(other->useWriteAheadLog());   // already in it
    }

    // A program holds the database open while a second connection of it (a window's reader in
    // the background) opens it, and stays open or is closed again; another program then opens the
    // database, writes and ends. Its end leaves the log and its shared memory to the first
    // program, whose later commit a new program reads: the other program's close never took
    // itself for the last user.
    void anotherProgramsEndLeavesTheLogOfAnOpenConnection_data()
    {
        QTest::addColumn<bool>("readerStaysOpen");
        QTest::newRow("second connection open") << true;
        QTest::newRow("second connection opened and closed") << false;
    }
    void anotherProgramsEndLeavesTheLogOfAnOpenConnection()
    {
        QFETCH(bool, readerStaysOpen);
        const QString file = QString::fromStdString(path);
        auto first = Database::open(path);
        first->execute(ventasRow(1));
        std::unique_ptr<Database> reader;
        std::thread([&] {
            reader = Database::open(path);
            reader->scalar("SELECT count(*) FROM Ventas");
            if (!readerStaysOpen) reader->close();
        }).join();

        QCOMPARE(inAnotherProgram(path, ventasRow(2)), QString());
        QVERIFY(QFile::exists(file + "-wal"));
        QVERIFY(QFile::exists(file + "-shm"));
        first->execute(ventasRow(3));
        QCOMPARE(inAnotherProgram(path, "SELECT count(*) FROM Ventas"), QString("3"));
        QCOMPARE(first->scalar("SELECT count(*) FROM Ventas").toInt(), 3LL);
        if (reader->isOpen()) QCOMPARE(reader->scalar("SELECT count(*) FROM Ventas").toInt(), 3LL);
    }

    // A program that ends closes cleanly: the log is copied into the file and its companion files
    // go with the last connection; one that another connection still uses stays for it.
    void aCleanCloseLeavesNoLogFiles()
    {
        const QString file = QString::fromStdString(path);
        auto d = Database::open(path);
        auto other = Database::open(path);
        d->execute("INSERT INTO Ventas (tip_doc_d, Doc_id_d, num_doc_ident) VALUES (6, 'A', '1')");
        d->closeCleanly();
        QVERIFY(!d->isOpen());
        QVERIFY(QFile::exists(file + "-wal"));   // the other connection still uses it
        other->closeCleanly();
        QVERIFY(!QFile::exists(file + "-wal"));
        QVERIFY(!QFile::exists(file + "-shm"));
        QCOMPARE(Database::open(path)->scalar("SELECT count(*) FROM Ventas").toInt(), 1LL);
    }

    // Another program copies the log at the moment this one closes cleanly (here one that holds
    // the lock the engine takes to copy it): the copy is that program's to finish, and the close
    // is no failure. The changes are in the file for the next connection either way.
    void aCloseWhileAnotherProgramCopiesTheLogIsNoFailure()
    {
        const QString file = QString::fromStdString(path);
        auto d = Database::open(path);
        d->execute(manyRows(50));
        QProcess copia;
        copia.start("/usr/bin/python3",
                    {"-c",
                     "import fcntl, os, sys\n"
                     "fd = os.open(sys.argv[1], os.O_RDWR)\n"
                     "fcntl.lockf(fd, fcntl.LOCK_EX | fcntl.LOCK_NB, 1, 121, os.SEEK_SET)\n"   // the copy's lock
                     "print('copiando', flush=True)\n"
                     "sys.stdin.read()\n",
                     file + "-shm"});
        QVERIFY(copia.waitForReadyRead(60000));
        QCOMPARE(copia.readLine().trimmed(), QByteArray("copiando"));
        QCOMPARE(d->scalar("PRAGMA wal_checkpoint(PASSIVE)").toInt(), 1LL);   // busy: the other one copies
        d->closeCleanly();
        QVERIFY(!d->isOpen());
        copia.closeWriteChannel();
        QVERIFY(copia.waitForFinished(60000));
        QCOMPARE(copia.exitCode(), 0);

        auto again = Database::open(path);
        QCOMPARE(again->scalar("SELECT count(*) FROM Ventas").toInt(), 50LL);
        again->closeCleanly();
        QVERIFY(!QFile::exists(file + "-wal"));
        QVERIFY(!QFile::exists(file + "-shm"));
    }

    // The disk fills before the log is copied into the file: the close says so (the full disk, in
    // Spanish, naming the database) and the changes stay safe in the log for the next connection.
    void aCloseThatCannotCopyTheLogSaysSo()
    {
        const QString file = QString::fromStdString(path);
        {
            auto d = Database::open(path);
            d->executeScript("CREATE TABLE relleno (b BLOB); INSERT INTO relleno VALUES (zeroblob(400000));");
            d->closeCleanly();
        }
        auto d = Database::open(path);
        DbError failure(0, {});
        {
            LimiteTamano limit(QFileInfo(file).size() + 16 * 1024);
            QVERIFY(limit.activo());
            d->execute(manyRows(1000));
            try {
                d->closeCleanly();
            } catch (const DbError &e) {
                failure = e;
            }
        }
        QVERIFY(!d->isOpen());
        QCOMPARE(failure.number(), int(err::DiskFull));
        QCOMPARE(causaGeneral(failure), Causa::DiscoLleno);
        QCOMPARE(failure.description(), "El disco está lleno: no se pudo escribir en la base de datos '" + path + "'.");
        auto again = Database::open(path);
        QCOMPARE(again->scalar("SELECT count(*) FROM Ventas").toInt(), 1000LL);
        QCOMPARE(again->scalar("PRAGMA integrity_check").toString(), std::string("ok"));
        again->closeCleanly();
        QVERIFY(!QFile::exists(file + "-wal"));
        QVERIFY(!QFile::exists(file + "-shm"));
    }

    // A valid database file of another program: a file that lacks any of the tables the caller
    // names is refused as a file of another format, read and never written (no switch to the
    // log, no record of the order), and left byte for byte as it was with no companion files. A
    // file that holds them all opens, their names matched without regard to case.
    void openRefusesAnotherProgramsDatabase_data()
    {
        QTest::addColumn<QString>("journal");
        QTest::addColumn<QStringList>("tables");
        QTest::addColumn<bool>("opens");
        QTest::newRow("another program's, rollback journal") << "delete" << QStringList{"clientes"} << false;
        QTest::newRow("another program's, write-ahead log") << "wal" << QStringList{"clientes"} << false;
        QTest::newRow("one table missing") << "delete" << QStringList{"ventas", "clientes"} << false;
        QTest::newRow("every table, another case") << "delete" << QStringList{"VENTAS", "Param"} << true;
    }
    void openRefusesAnotherProgramsDatabase()
    {
        QFETCH(QString, journal);
        QFETCH(QStringList, tables);
        QFETCH(bool, opens);
        static int made = 0;
        const QString file = dir.filePath(QString("ajena%1.db").arg(++made));
        QVERIFY(Escribe_Base_Ajena(file, journal, tables));
        const QByteArray before = Contenido_Archivo(file);

        const std::vector<std::string> required = {"Ventas", "param"};
        try {
            auto d = Database::open(file.toStdString(), OpenMode::Shared, Database::defaultBusyTimeoutMs, required);
            QVERIFY(opens);
            QVERIFY(d->isOpen());
            return;
        } catch (const DbError &e) {
            QVERIFY2(!opens, e.what());
            QCOMPARE(e.number(), int(err::NotADatabase));
            QCOMPARE(causaGeneral(e), Causa::NoEsBase);
            QCOMPARE(e.description(), describeCausa(Causa::NoEsBase, file.toStdString()));
        }
        QVERIFY(Contenido_Archivo(file) == before);
        QVERIFY(!QFile::exists(file + "-wal"));
        QVERIFY(!QFile::exists(file + "-shm"));
        QVERIFY(!QFile::exists(file + "-journal"));
    }

    // Only the host makes a database: an empty file or another program's file is refused with the
    // file named, and left as it was, without the log's companion files.
    void openLeavesAnEmptyOrForeignFileAsItWas_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("text") << QByteArray("tip_doc_d|doc_id_d|\r\n6|20100070970|\r\n");
        QTest::newRow("another format") << QByteArray(4096, 'x');
    }
    void openLeavesAnEmptyOrForeignFileAsItWas()
    {
        QFETCH(QByteArray, content);
        const QString file = dir.filePath("ajeno.mdb");
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
        f.close();
        try {
            Database::open(file.toStdString());
            QFAIL("opened");
        } catch (const DbError &e) {
            QCOMPARE(e.number(), int(err::NotADatabase));
            QCOMPARE(causaGeneral(e), Causa::NoEsBase);
            QVERIFY2(e.description().find("'" + file.toStdString() + "'") != std::string::npos, e.what());
            QVERIFY2(e.description().rfind("Formato de base de datos no reconocido", 0) == 0, e.what());
        }
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), content);
        QVERIFY(!QFile::exists(file + "-wal"));
        QVERIFY(!QFile::exists(file + "-shm"));
        QVERIFY(!QFile::exists(file + "-journal"));
    }

    // A full disk (here a file that reaches the size the system allows) is said in Spanish and
    // names the database, without the engine's English words; the statement writes nothing.
    void aFullDiskIsSaidInSpanish()
    {
        auto d = Database::open(path);
        DbError failure(0, {});
        {
            LimiteTamano limit(QFileInfo(QString::fromStdString(path)).size() + 64 * 1024);
            QVERIFY(limit.activo());
            try {
                Transaction t(*d);
                d->execute(manyRows(20000));
                t.commit();
            } catch (const DbError &e) {
                failure = e;
            }
        }
        QCOMPARE(failure.number(), int(err::DiskFull));
        QCOMPARE(causaGeneral(failure), Causa::DiscoLleno);
        QCOMPARE(failure.description(), "El disco está lleno: no se pudo escribir en la base de datos '" + path + "'.");
        QCOMPARE(d->scalar("SELECT count(*) FROM Ventas").toInt(), 0LL);
    }

    // A database whose folder cannot be written (the file itself can): the engine cannot make the
    // log files beside it, and the failure names the folder, in Spanish, with no text of the
    // engine's. Run by the superuser, the test binds itself by the folder's permissions.
    void aFolderThatCannotBeWrittenIsNamed()
    {
        const QString folder = dir.filePath("solo_lectura");
        QVERIFY(QDir().mkpath(folder));
        const std::string file = (folder + "/base.db").toStdString();
        Database::create(file)->executeScript(schema);
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        DbError failure(0, {});
        {
            SinPasarPermisos bound;
            QVERIFY(bound.activo());
            try {
                Database::open(file);
            } catch (const DbError &e) {
                failure = e;
            }
        }
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QCOMPARE(failure.number(), int(err::ReadOnly));
        QCOMPARE(causaGeneral(failure), Causa::CarpetaSoloLectura);
        QCOMPARE(failure.description(), "No se puede trabajar con la base de datos '" + file + "': su carpeta '" +
                                             folder.toStdString() +
                                             "' es de sólo lectura, y en ella se crean los archivos de registro de la "
                                             "base de datos (base.db-wal y base.db-shm).");
        QCOMPARE(aconsejaCausa(Causa::CarpetaSoloLectura, "intente nuevamente"),
                 std::string("Dé permiso de escritura sobre esa carpeta, donde se crean los archivos de registro, e "
                             "intente nuevamente."));
        // Once the folder can be written, the database opens.
        QCOMPARE(Database::open(file)->scalar("SELECT count(*) FROM Ventas").toInt(), 0LL);
    }

    // A statement's failure is said in Spanish, with the name of what it lacks: the engine's own
    // English never reaches a message.
    void aStatementsFailureIsSaidInSpanish_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("text");
        QTest::newRow("missing table") << "SELECT * FROM RegDeclarante" << 3078
                                       << "No se encuentra la tabla o consulta de entrada 'RegDeclarante'";
        QTest::newRow("missing column") << "SELECT periodo FROM Ventas" << int(err::ItemNotFound)
                                        << "Elemento no encontrado en esta colección: 'periodo'";
        QTest::newRow("duplicate key") << "INSERT INTO Ventas (tip_doc_d, Doc_id_d, num_doc_ident) VALUES (6, 'A', '1')"
                                       << int(err::DuplicateKey)
                                       << "No se realizaron los cambios: crearían valores duplicados en el índice o "
                                          "clave principal";
        QTest::newRow("too long") << "UPDATE Ventas SET razon_social = printf('%050d', 1)" << int(err::FieldTooSmall)
                                  << "El campo es demasiado pequeño para aceptar la cantidad de datos que intentó agregar";
        QTest::newRow("syntax") << "SELEC 1" << int(err::SyntaxError) << "Error de sintaxis en la instrucción SQL";
    }
    void aStatementsFailureIsSaidInSpanish()
    {
        QFETCH(QString, sql);
        QFETCH(int, number);
        QFETCH(QString, text);
        auto d = Database::open(path);
        d->execute(ventasRow(1));
        try {
            d->execute(sql.toStdString());
            QFAIL("the statement ran");
        } catch (const DbError &e) {
            QCOMPARE(e.number(), number);
            QCOMPARE(QString::fromStdString(e.description()), text);
        }
    }

    void integerConversionRoundsHalfToEven()
    {
        QCOMPARE(Value(2.5).toInt(), 2LL);
        QCOMPARE(Value(3.5).toInt(), 4LL);
        QCOMPARE(Value("-1.5").toInt(), -2LL);
    }
};

QTEST_GUILESS_MAIN(TstDatabase)
#include "tst_database.moc"
