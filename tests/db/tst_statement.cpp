// Prepared statements reused across runs: values bound each time, engine numbers on failure.
#include "Database.h"
#include "EngineNumber.h"
#include "Statement.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace db;

// Each test gets a new file with table t; the unique index t_k makes a second row with the same k
// fail.
class TstStatement : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    std::unique_ptr<Database> base;

private slots:
    void init()
    {
        const std::string path = dir.filePath(QString("s%1.db").arg(rand())).toStdString();
        base = Database::create(path);
        base->executeScript("CREATE TABLE t (k TEXT NOT NULL, n INTEGER, x REAL);"
                            "CREATE UNIQUE INDEX t_k ON t (k);");
    }
    void cleanup() { base.reset(); }

    // The duplicate "a" is refused, but the next run with "c" succeeds. The table holds a, b and c
    // with a's n still 1, so the failed run changed nothing. Value() stores null in b's x.
    void insertRunsAgainWithNewValuesAndRecoversFromADuplicate()
    {
        Statement ins(*base, "INSERT INTO t (k, n, x) VALUES (?, ?, ?)");
        QCOMPARE(ins.execute({"a", 1, 1.5}), 1);
        QCOMPARE(ins.execute({"b", 2, Value()}), 1);
        QCOMPARE(engineNumberOf([&] { ins.execute({"a", 3, 0.0}); }), err::DuplicateKey);
        // The failed run leaves the statement usable and wrote nothing.
        QCOMPARE(ins.execute({"c", 3, 2.0}), 1);
        QCOMPARE(base->scalar("SELECT count(*) FROM t").toInt(), 3);
        QCOMPARE(base->scalar("SELECT n FROM t WHERE k = 'a'").toInt(), 1);
        QVERIFY(base->scalar("SELECT x FROM t WHERE k = 'b'").isNull());
    }

    // query binds its values, moves to the first row and returns whether there is one, and next
    // moves on. A new query starts over from the first row. scalar gives the first column of the
    // first row, or null when nothing matches (n >= 9), and then leaves no current row for column.
    void queryWalksRowsAndStartsOverOnTheNextQuery()
    {
        base->execute("INSERT INTO t (k, n) VALUES ('a', 1), ('b', 2), ('c', 3)");
        Statement sel(*base, "SELECT k, n FROM t WHERE n >= ? ORDER BY n");
        QStringList seen;
        for (bool row = sel.query({2}); row; row = sel.next())
            seen << QString::fromStdString(sel.column(0).toString() + sel.column(1).toString());
        QCOMPARE(seen, QStringList({"b2", "c3"}));
        QVERIFY(sel.query({1}));
        QCOMPARE(sel.column(0).toString(), std::string("a"));
        QCOMPARE(sel.scalar({3}).toString(), std::string("c"));
        QVERIFY(sel.scalar({9}).isNull());
        QCOMPARE(engineNumberOf([&] { sel.column(0); }), err::NoCurrentRecord);
    }

    void badSqlAndWrongValueCountAreEngineErrors()
    {
        QCOMPARE(engineNumberOf([&] { Statement(*base, "SELEC k FROM t"); }), err::SyntaxError);
        // Text without a statement is refused when it is prepared, whatever runs it afterwards.
        for (const char *vacia : {"", "   ", "-- nada"}) {
            QCOMPARE(engineNumberOf([&] { Statement(*base, vacia); }), err::Generic);
            QCOMPARE(engineNumberOf([&] { Statement(*base, vacia).query({}); }), err::Generic);
        }
        Statement ins(*base, "INSERT INTO t (k) VALUES (?)");
        // Two values for one placeholder are refused when the statement runs.
        QCOMPARE(engineNumberOf([&] { ins.execute({"a", "b"}); }), err::Generic);
    }

    // The Transaction leaves scope without a commit, so both rows written through a Statement
    // prepared before it are undone.
    void rollbackUndoesRowsWrittenThroughAStatement()
    {
        Statement ins(*base, "INSERT INTO t (k) VALUES (?)");
        {
            Transaction tx(*base);
            ins.execute({"a"});
            ins.execute({"b"});
        }
        QCOMPARE(base->scalar("SELECT count(*) FROM t").toInt(), 0);
    }
};

QTEST_GUILESS_MAIN(TstStatement)
#include "tst_statement.moc"
