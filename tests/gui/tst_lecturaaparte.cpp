// Reads run away from the window: a read asked for while another runs in the engine gives that one
// up, only the last one asked for is delivered (its parts too, when it hands some over before it
// ends), a failure reaches the window, and closing the window while a read runs ends it at once.
#include "LecturaAparte.h"
#include "RetencionLectura.h"

#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// Runs for minutes unless the engine gives it up.
const char *const Sin_Fin =
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000000000) SELECT count(*) FROM n";

} // namespace

class TstLecturaAparte : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    std::string ruta;

    // A read of `sql`'s one value that notes when it reached the engine.
    static LecturaAparte::Trabajo Lee(std::string sql, std::atomic<bool> *empezo = nullptr)
    {
        return [sql, empezo](db::Database &b) -> std::any {
            if (empezo) *empezo = true;
            return static_cast<long long>(b.scalar(sql).toInt());
        };
    }

private slots:
    void init()
    {
        ruta = dir.filePath(QString::number(QRandomGenerator::global()->generate()) + ".db").toStdString();
        db::Database::create(ruta)->executeScript(
            "CREATE TABLE t (clase INTEGER);"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1234) INSERT INTO t SELECT 1 FROM n;");
    }

    void aReadAskedForWhileAnotherRunsGivesThatOneUp()
    {
        LecturaAparte lectura(ruta);
        QSignalSpy ocupada(&lectura, &LecturaAparte::Cambia_Ocupada);
        std::vector<long long> entregadas;
        auto entrega = [&](std::any valor, std::exception_ptr fallo) {
            QVERIFY(!fallo);
            entregadas.push_back(std::any_cast<long long>(valor));
        };
        std::atomic<bool> empezo{false};
        lectura.Pide(Lee(Sin_Fin, &empezo), entrega);
        QVERIFY(lectura.Ocupada());
        QTRY_VERIFY(empezo.load());
        QTest::qWait(20);   // in the engine by now
        lectura.Pide(Lee("SELECT count(*) FROM t WHERE clase = 2"), entrega);   // replaced before it starts
        lectura.Pide(Lee("SELECT count(*) FROM t WHERE clase = 1"), entrega);
        QTRY_VERIFY_WITH_TIMEOUT(!lectura.Ocupada(), 20000);
        QCOMPARE(entregadas, std::vector<long long>{1234});
        QCOMPARE(lectura.Interrumpidas(), 1);
        QCOMPARE(ocupada.count(), 2);   // busy once, free once: no flicker between the reads
        QCOMPARE(ocupada.at(1).at(0).toBool(), false);

        // The connection goes on reading after a read was given up.
        lectura.Pide(Lee("SELECT count(*) FROM t"), entrega);
        QTRY_VERIFY(!lectura.Ocupada());
        QCOMPARE(entregadas.back(), 1234LL);
    }

    void aFailureReachesTheWindow()
    {
        LecturaAparte lectura(ruta);
        int numero = 0;
        lectura.Pide(Lee("SELECT count(*) FROM falta"), [&](std::any valor, std::exception_ptr fallo) {
            QVERIFY(!valor.has_value());
            try {
                std::rethrow_exception(fallo);
            } catch (const db::DbError &e) {
                numero = e.number();
            }
        });
        QTRY_VERIFY(!lectura.Ocupada());
        QCOMPARE(numero, 3078);
        QCOMPARE(lectura.Interrumpidas(), 0);
    }

    // A read in parts: its part reaches the window while the read goes on (still under way), then
    // its result. A newer read asked for after the part gives up the rest, and a part not yet
    // taken by the window when the newer read is asked for is dropped.
    void aReadInPartsHandsItsPartOverFirst_data()
    {
        QTest::addColumn<bool>("otraLectura");
        QTest::addColumn<bool>("parteTomada");
        QTest::newRow("read to its end") << false << true;
        QTest::newRow("a newer read after the part was taken") << true << true;
        QTest::newRow("a newer read before the part was taken") << true << false;
    }
    void aReadInPartsHandsItsPartOverFirst()
    {
        QFETCH(bool, otraLectura);
        QFETCH(bool, parteTomada);
        RetencionLectura retenida(LecturaAparte::Tras_Adelanto);
        std::vector<long long> partes, entregadas;
        auto entrega = [&](std::any valor, std::exception_ptr fallo) {
            QVERIFY(!fallo);
            entregadas.push_back(std::any_cast<long long>(valor));
        };
        std::atomic<bool> siguio{false};
        {
            LecturaAparte lectura(ruta);
            lectura.Pide(
                [&siguio](db::Database &b, const LecturaAparte::Adelanto &adelanto) -> std::any {
                    adelanto(static_cast<long long>(b.scalar("SELECT count(*) FROM t LIMIT 1").toInt()));
                    siguio = true;
                    return static_cast<long long>(b.scalar("SELECT count(*) + 1 FROM t").toInt());
                },
                [&](std::any parte) { partes.push_back(std::any_cast<long long>(parte)); }, entrega);
            if (parteTomada) {
                QTRY_COMPARE(partes, std::vector<long long>{1234});
            } else {
                // Reached without taking the window's events, so the part waits among them.
                while (retenida.Lecturas() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            QVERIFY(lectura.Ocupada());
            QVERIFY(entregadas.empty());
            // The newer read is in parts too: an older part must not reach its receiver.
            if (otraLectura)
                lectura.Pide(
                    [](db::Database &b, const LecturaAparte::Adelanto &adelanto) -> std::any {
                        adelanto(7LL);
                        return static_cast<long long>(b.scalar("SELECT count(*) FROM t WHERE clase = 1").toInt());
                    },
                    [&](std::any parte) { partes.push_back(std::any_cast<long long>(parte)); }, entrega);
            retenida.Suelta();
            QTRY_VERIFY(!lectura.Ocupada());
            QCOMPARE(siguio.load(), !otraLectura);
            QCOMPARE(lectura.Interrumpidas(), otraLectura ? 1 : 0);
        }
        LecturaAparte::Tras_Adelanto = {};
        std::vector<long long> esperadas;
        if (parteTomada) esperadas.push_back(1234);
        if (otraLectura) esperadas.push_back(7);
        QCOMPARE(partes, esperadas);
        QCOMPARE(entregadas, std::vector<long long>{otraLectura ? 1234 : 1235});
    }

    // The window closes while a read runs: the read is given up and nothing is delivered.
    void closingGivesUpTheReadUnderWay()
    {
        std::atomic<bool> empezo{false};
        bool entregada = false;
        QElapsedTimer reloj;
        {
            LecturaAparte lectura(ruta);
            lectura.Pide(Lee(Sin_Fin, &empezo), [&](std::any, std::exception_ptr) { entregada = true; });
            QTRY_VERIFY(empezo.load());
            reloj.start();
        }
        QVERIFY2(reloj.elapsed() < 10000, qPrintable(QString::number(reloj.elapsed())));
        QCoreApplication::processEvents();
        QVERIFY(!entregada);
    }

    // The engine's own stop: a flag set from another thread ends the statement under way with an
    // error of its own kind; cleared, the connection reads again.
    void databaseStopsAStatementWhenItsFlagIsSet()
    {
        std::unique_ptr<db::Database> base = db::Database::open(ruta);
        std::atomic<bool> alto{false};
        base->interruptWhen(&alto);
        std::thread otro([&alto] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            alto = true;
        });
        bool interrumpida = false;
        try {
            base->scalar(Sin_Fin);
        } catch (const db::DbError &e) {
            interrumpida = db::Database::isInterrupted(e);
        }
        otro.join();
        QVERIFY(interrumpida);
        alto = false;
        QCOMPARE(base->scalar("SELECT count(*) FROM t").toInt(), 1234LL);
        base->interruptWhen(nullptr);
        alto = true;
        QCOMPARE(base->scalar("SELECT count(*) FROM t").toInt(), 1234LL);
    }
};

QTEST_MAIN(TstLecturaAparte)
#include "tst_lecturaaparte.moc"
