// The no-lost-update check: rows kept as read, compared with the stored ones before a save or a delete.
#include "Database.h"
#include "RowsAsRead.h"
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
        QTest::newRow("the neighbour's row")
            << "UPDATE fila SET importe = 1234568, nombre = '' WHERE declarante = 'B'" << false << false;
    }
    void changesSeenOrNot()
    {
        QFETCH(QString, cambio);
        QFETCH(bool, alGrabar);
        QFETCH(bool, alEliminar);
        const RowsAsRead r = leidas();
        QCOMPARE(r.count(), 3);
        otro->executeScript(cambio.toStdString());
        QCOMPARE(engineNumberOf([&] { r.requireUnchanged(*d); }), alGrabar ? err::ChangedByOther : 0);
        QCOMPARE(engineNumberOf([&] { r.requireUnchangedUnlessGone(*d); }), alEliminar ? err::ChangedByOther : 0);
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
