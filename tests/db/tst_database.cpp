// The database layer on real files: opening, engine numbers, transactions, widths and text keys.
#include "Database.h"
#include "Recordset.h"
#include "EngineNumber.h"
#include "JournalOfFile.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace db;

namespace {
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

    void integerConversionRoundsHalfToEven()
    {
        QCOMPARE(Value(2.5).toInt(), 2LL);
        QCOMPARE(Value(3.5).toInt(), 4LL);
        QCOMPARE(Value("-1.5").toInt(), -2LL);
    }
};

QTEST_GUILESS_MAIN(TstDatabase)
#include "tst_database.moc"
