// The no-lost-update check: rows kept as read, compared with the stored ones before a save or a delete.
#include "Database.h"
#include "RowsAsRead.h"
#include "RowsReadAside.h"
#include "EngineNumber.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace db;

class TstRowsAsRead : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    std::unique_ptr<Database> d;     // the window's connection
    std::unique_ptr<Database> otro;  // another program's
    int n = 0;

    // The rows of declarant 'A' as a window reads them; 'B' is its neighbour.
    RowsAsRead leidas() { return RowsAsRead::read(*d, "SELECT * FROM fila WHERE declarante = ?", {"A"}); }
    // The same rows kept as digests of their values, as a window of many rows keeps them.
    RowsAsRead huellas() { return RowsAsRead::readDigests(*d, "fila", " declarante = ?", {"A"}); }

private slots:
    void init()
    {
        const std::string ruta = dir.filePath(QString("f%1.db").arg(++n)).toStdString();
        Database::create(ruta)->executeScript(R"(
            CREATE TABLE fila (declarante TEXT COLLATE VEKT_NOCASE, numero TEXT COLLATE VEKT_NOCASE,
                               importe REAL, nombre TEXT COLLATE VEKT_NOCASE);
            INSERT INTO fila VALUES ('A', '20100000001', 1234567, NULL), ('A', '20100000002', 1e15, 'abc'),
                                    ('A', '20100000004', 0, ''),
                                    ('B', '20100000001', 1234567, NULL);
        )");
        d = Database::open(ruta);
        otro = Database::open(ruta);
    }
    void cleanup()
    {
        otro.reset();
        d.reset();
    }

    // What another program does after the rows were read, and whether the save's check and the
    // delete's check (which lets rows already gone through) refuse it with 3197.
    void changesSeenOrNot_data()
    {
        QTest::addColumn<QString>("cambio");
        QTest::addColumn<bool>("alGrabar");
        QTest::addColumn<bool>("alEliminar");
        QTest::newRow("amount of a million or more, by one")
            << "UPDATE fila SET importe = 1234568 WHERE declarante = 'A' AND numero = '20100000001'" << true << true;
        QTest::newRow("amount of 10^15, by one")
            << "UPDATE fila SET importe = 1000000000000001 WHERE numero = '20100000002'" << true << true;
        QTest::newRow("amount by a fraction")
            << "UPDATE fila SET importe = 1234567.25 WHERE declarante = 'A' AND numero = '20100000001'" << true << true;
        QTest::newRow("Null to an empty text")
            << "UPDATE fila SET nombre = '' WHERE declarante = 'A' AND numero = '20100000001'" << true << true;
        QTest::newRow("an empty text to Null")
            << "UPDATE fila SET nombre = NULL WHERE numero = '20100000004'" << true << true;
        QTest::newRow("a text to Null") << "UPDATE fila SET nombre = NULL WHERE numero = '20100000002'" << true << true;
        QTest::newRow("the case of a text") << "UPDATE fila SET nombre = 'ABC' WHERE numero = '20100000002'" << true << true;
        QTest::newRow("a row added") << "INSERT INTO fila VALUES ('A', '20100000003', 5, 'x')" << true << true;
        QTest::newRow("a row deleted") << "DELETE FROM fila WHERE numero = '20100000002'" << true << false;
        QTest::newRow("rewritten with the same values") << "UPDATE fila SET importe = importe, nombre = nombre" << false << false;
        QTest::newRow("the amount as a whole number") << "UPDATE fila SET importe = 1234567 WHERE declarante = 'A'"
                                                         " AND numero = '20100000001'" << false << false;
        QTest::newRow("a text's end moved to the next column")
            << "UPDATE fila SET numero = '2010000000', nombre = '2abc' WHERE numero = '20100000002'" << true << true;
        QTest::newRow("the neighbour's row")
            << "UPDATE fila SET importe = 1234568, nombre = '' WHERE declarante = 'B'" << false << false;
    }
    void changesSeenOrNot()
    {
        QFETCH(QString, cambio);
        QFETCH(bool, alGrabar);
        QFETCH(bool, alEliminar);
        // The rows kept whole and kept as digests tell the same changes apart.
        const RowsAsRead r = leidas(), h = huellas();
        QCOMPARE(r.count(), 3);
        QCOMPARE(h.count(), 3);
        otro->executeScript(cambio.toStdString());
        for (const RowsAsRead *leido : {&r, &h}) {
            QCOMPARE(engineNumberOf([&] { leido->requireUnchanged(*d); }), alGrabar ? err::ChangedByOther : 0);
            QCOMPARE(engineNumberOf([&] { leido->requireUnchangedUnlessGone(*d); }),
                     alEliminar ? err::ChangedByOther : 0);
        }
    }

    // Rows alike but for one value each give digests of their own, and the same values give the
    // same digest on any connection.
    void digestsOfRows()
    {
        auto huella = [](Database &base, const std::string &valores) {
            return base.scalar("SELECT row_digest(" + valores + ")").toString();
        };
        const std::string base = huella(*d, "'A', 1234567, NULL, ''");
        QCOMPARE(base.size(), size_t(32));
        QCOMPARE(huella(*otro, "'A', 1234567, NULL, ''"), base);
        QCOMPARE(huella(*d, "'A', 1234567.0, NULL, ''"), base);
        // Two texts that read alike once joined with their kinds' marks.
        QVERIFY(huella(*d, "'AT', 'B'") != huella(*d, "'A', 'TB'"));
        for (const char *otra : {"'a', 1234567, NULL, ''", "'A', 1234568, NULL, ''", "'A', 1234567, '', ''",
                                 "'A', 1234567, NULL, NULL", "'A', '1234567', NULL, ''", "'A', 1234567, NULL",
                                 "'A', 1234567, NULL, '', NULL", "'A1', 234567, NULL, ''"})
            QVERIFY2(huella(*d, otra) != base, otra);
    }

    // Rows read beside the caller on a connection and a thread of their own: the same rows as
    // read on the caller's connection, and a change another program commits once the read has
    // begun is told at the check. Dropped while it reads, it stops.
    void readAside_data()
    {
        QTest::addColumn<QString>("cambio");
        QTest::addColumn<bool>("cambiado");
        QTest::newRow("nothing") << "" << false;
        QTest::newRow("the last row's name") << "UPDATE fila SET nombre = 'x' WHERE numero = 'N20000'" << true;
        QTest::newRow("a row added") << "INSERT INTO fila VALUES ('A', 'N99999', 1, '')" << true;
        QTest::newRow("the neighbour's row") << "UPDATE fila SET nombre = 'x' WHERE declarante = 'B'" << false;
    }
    void readAside()
    {
        QFETCH(QString, cambio);
        QFETCH(bool, cambiado);
        d->executeScript("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000)"
                         " INSERT INTO fila SELECT 'A', printf('N%05d', i), i, 'nombre ' || i FROM n;");
        // The other program's change is written before and committed the moment after the read
        // is said to have begun.
        otro->beginTrans();
        if (!cambio.isEmpty()) QCOMPARE(otro->execute(cambio.toStdString()), 1);
        RowsReadAside aparte(*d, "fila", " declarante = ?", {"A"});
        otro->commitTrans();
        QCOMPARE(aparte.rows().count(), 20003);
        QCOMPARE(engineNumberOf([&] { aparte.rows().requireUnchanged(*d); }), cambiado ? err::ChangedByOther : 0);
        { RowsReadAside dejada(*d, "fila", " declarante = ?", {"A"}); }
    }

    // Nothing read, nothing checked.
    void nothingReadChecksNothing()
    {
        const RowsAsRead r;
        otro->executeScript("DELETE FROM fila");
        QCOMPARE(engineNumberOf([&] { r.requireUnchanged(*d); }), 0);
    }
};

QTEST_GUILESS_MAIN(TstRowsAsRead)
#include "tst_rowsasread.moc"
