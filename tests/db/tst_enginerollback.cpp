// A transaction the engine ended by itself (a disk that fills or fails in the middle of it): no
// later statement of the code that began it runs, and nothing of it is kept.
#include "Database.h"
#include "FailingDisk.h"
#include "Recordset.h"
#include "Statement.h"

#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using namespace db;
using db::testing::DiskFault;
using db::testing::FailingDisk;

namespace {

const char *schema = R"(
CREATE TABLE Ventas (
  tip_doc_d INTEGER NOT NULL,
  Doc_id_d TEXT COLLATE VEKT_NOCASE,
  num_doc_ident TEXT COLLATE VEKT_NOCASE,
  razon_social TEXT COLLATE VEKT_NOCASE,
  IMPORTE_TOTAL REAL);
CREATE UNIQUE INDEX Ventas_key ON Ventas (tip_doc_d, Doc_id_d, num_doc_ident);
CREATE TABLE Declarados (doc_id_c TEXT PRIMARY KEY, Razon TEXT);
INSERT INTO Declarados VALUES ('OTRO', 'ANTES');
)";

const Params fila(int i)
{
    return {6, "20100066603", QString::number(i).rightJustified(11, '0').toStdString(),
            "EMPRESA " + std::to_string(i) + " DE SERVICIOS GENERALES DEL NORTE", 100.0 + i};
}
const char *inserta = "INSERT INTO Ventas (tip_doc_d, Doc_id_d, num_doc_ident, razon_social, IMPORTE_TOTAL) VALUES (?, ?, ?, ?, ?)";

// Rows are written one by one until the disk fails under one of them; the error that the engine
// gave is handed back, as a caller that catches it and goes on would see it. The small page
// cache makes the engine write to the disk in the middle of the transaction, as a large import
// does.
DbError escribeHastaQueFalle(Database &d, Statement &ins, int &escritas)
{
    for (escritas = 0; escritas < 5000; ++escritas) {
        try {
            ins.execute(fila(escritas));
        } catch (const DbError &e) {
            return e;
        }
    }
    return DbError(0, "el disco nunca falló");
}

long long cuenta(const std::string &path, const std::string &sql)
{
    auto otra = Database::open(path);
    return otra->scalar(sql).toInt();
}

} // namespace

class TstEngineRollback : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    std::string path;
    int n = 0;

private slots:
    void initTestCase() { FailingDisk::install(); }

    void init()
    {
        path = dir.filePath(QString("t%1.db").arg(++n)).toStdString();
        Database::create(path)->executeScript(schema);
    }

    void cleanup() { FailingDisk::heal(); }

    // What code that believed its transaction open does next, after the engine ended it.
    void aStatementAfterTheEngineEndedTheTransactionFails_data()
    {
        QTest::addColumn<int>("falla");
        QTest::addColumn<QString>("siguiente");
        const QStringList siguientes = {"execute",       "prepared statement", "recordset add", "recordset edit",
                                        "read",          "nested begin",       "script",        "commit"};
        for (const QString &s : siguientes) {
            QTest::newRow(qPrintable("full disk, " + s)) << int(DiskFault::Full) << s;
            QTest::newRow(qPrintable("write error, " + s)) << int(DiskFault::IoError) << s;
        }
    }
    void aStatementAfterTheEngineEndedTheTransactionFails()
    {
        QFETCH(int, falla);
        QFETCH(QString, siguiente);
        auto d = Database::open(path);
        d->execute("PRAGMA cache_size = 8");
        int escritas = 0;
        int numero = 0;
        std::string texto;
        {
            Transaction t(*d);
            Statement ins(*d, inserta);
            for (int i = 0; i < 20; ++i) ins.execute(fila(100000 + i));
            FailingDisk::failWrite(path, 1, static_cast<DiskFault>(falla));
            const DbError primera = escribeHastaQueFalle(*d, ins, escritas);
            FailingDisk::heal();
            QVERIFY2(escritas > 0 && escritas < 5000, primera.what());
            QVERIFY(d->transactionEndedByEngine());
            QCOMPARE(d->transactionDepth(), 1);
            const int esperado = falla == int(DiskFault::Full) ? err::DiskFull : err::Generic;
            QCOMPARE(primera.number(), esperado);

            const std::function<void()> accion = [&] {
                if (siguiente == "execute")
                    d->execute("UPDATE Declarados SET Razon = 'DESPUES'");
                else if (siguiente == "prepared statement")
                    ins.execute(fila(99999));
                else if (siguiente == "recordset add") {
                    Recordset rs = d->openRecordset("Declarados", RecordsetType::Table);
                    rs.addNew();
                    rs.setField("doc_id_c", "NUEVO");
                    rs.update();
                } else if (siguiente == "recordset edit") {
                    Recordset rs = d->openRecordset("SELECT * FROM Declarados", RecordsetType::Dynaset);
                    rs.edit();
                    rs.setField("Razon", "DESPUES");
                    rs.update();
                } else if (siguiente == "read")
                    d->scalar("SELECT count(*) FROM Ventas");
                else if (siguiente == "nested begin") {
                    Transaction anidada(*d);
                    d->execute("UPDATE Declarados SET Razon = 'DESPUES'");
                    anidada.commit();
                } else if (siguiente == "script")
                    d->executeScript("UPDATE Declarados SET Razon = 'DESPUES'; INSERT INTO Declarados VALUES ('X', 'Y')");
                else if (siguiente == "commit")
                    t.commit();
            };
            try {
                accion();
            } catch (const DbError &e) {
                numero = e.number();
                texto = e.description();
            }
            QCOMPARE(numero, esperado);
            QVERIFY2(texto.find(primera.description()) == 0, texto.c_str());
            QVERIFY2(texto.find("No se guardó nada de la operación en curso.") != std::string::npos, texto.c_str());
            // Still refused until the code that began the transaction has ended it.
            QVERIFY(d->transactionEndedByEngine());
        }
        QCOMPARE(d->transactionDepth(), 0);
        QVERIFY(!d->transactionEndedByEngine());
        QCOMPARE(cuenta(path, "SELECT count(*) FROM Ventas"), 0LL);
        QCOMPARE(cuenta(path, "SELECT count(*) FROM Declarados"), 1LL);
        QCOMPARE(cuenta(path, "SELECT count(*) FROM Declarados WHERE Razon = 'ANTES'"), 1LL);

        // The connection works again for the next transaction.
        Transaction t(*d);
        d->execute(inserta, fila(1));
        t.commit();
        QCOMPARE(cuenta(path, "SELECT count(*) FROM Ventas"), 1LL);
    }

    // An inner level that swallows the failure and rolls itself back (a tidy-up inside a save)
    // leaves the outer level refusing its statements and its commit.
    void anInnerRollbackLeavesTheOuterLevelRefusing()
    {
        auto d = Database::open(path);
        d->execute("PRAGMA cache_size = 8");
        Statement ins(*d, inserta);
        int numero = 0;
        {
            Transaction exterior(*d);
            d->execute("UPDATE Declarados SET Razon = 'DENTRO'");
            try {
                Transaction interior(*d);
                FailingDisk::failWrite(path, 1, DiskFault::Full);
                int escritas = 0;
                throw escribeHastaQueFalle(*d, ins, escritas);
            } catch (const DbError &) {
                // swallowed, as a tidy-up does
            }
            FailingDisk::heal();
            QCOMPARE(d->transactionDepth(), 1);
            try {
                d->execute(inserta, fila(7));
                exterior.commit();
            } catch (const DbError &e) {
                numero = e.number();
            }
        }
        QCOMPARE(numero, int(err::DiskFull));
        QCOMPARE(d->transactionDepth(), 0);
        QCOMPARE(cuenta(path, "SELECT count(*) FROM Ventas"), 0LL);
        QCOMPARE(cuenta(path, "SELECT count(*) FROM Declarados WHERE Razon = 'ANTES'"), 1LL);
    }

    // A failure that the engine undoes alone (a duplicate key) leaves the transaction open:
    // the statements after it run and the commit keeps them.
    void aStatementsOwnFailureLeavesTheTransactionOpen()
    {
        auto d = Database::open(path);
        {
            Transaction t(*d);
            d->execute(inserta, fila(1));
            QVERIFY_THROWS_EXCEPTION(DbError, d->execute(inserta, fila(1)));
            QVERIFY(!d->transactionEndedByEngine());
            d->execute(inserta, fila(2));
            t.commit();
        }
        QCOMPARE(cuenta(path, "SELECT count(*) FROM Ventas"), 2LL);
    }
};

QTEST_GUILESS_MAIN(TstEngineRollback)
#include "tst_enginerollback.moc"
