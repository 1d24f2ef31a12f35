// The query grid model: pages read as the grid scrolls, columns by field name, refresh.
#include "ModeloConsulta.h"

#include <QAbstractItemModelTester>
#include <QTemporaryDir>
#include <QtTest>

class TstModeloConsulta : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    std::unique_ptr<db::Database> base;

    // Four columns: the second names its field in another case than the table does, the third
    // formats through a function (importe 1234 shows as "2468"), and the fourth names no field in
    // the query, so its cells are expected empty.
    std::vector<ColumnaConsulta> columnas()
    {
        return {{"Número", "num", {}},
                {"Nombre", "NOMBRE", {}},
                {"Importe", "importe", [](const db::Value &v) { return QString::number(v.toDouble() * 2); }},
                {"Vacía", "no_existe", {}}};
    }

private slots:
    void init()
    {
        // A random name gives each test a fresh database in the directory shared by the whole run.
        std::string path = dir.filePath(QString::number(QRandomGenerator::global()->generate()) + ".db").toStdString();
        // 1234 rows with num i, nombre 'N' || i and importe i, for i from 1 to 1234.
        db::Database::create(path)->executeScript(
            "CREATE TABLE t (num INTEGER, nombre TEXT, importe REAL);"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1234) "
            "INSERT INTO t SELECT i, 'N' || i, i FROM n;");
        base = db::Database::open(path);
    }

    void readsAPageAtATime()
    {
        ModeloConsulta m(columnas());
        // The bound 4 leaves rows 5 to 1234, which is 1230 rows, read from 1234 down to 5.
        m.Consulta(base.get(), "SELECT * FROM t WHERE num > ? ORDER BY num DESC", {4});
        // After Consulta, only one page is expected to be read.
        QCOMPARE(m.rowCount(), ModeloConsulta::TamanoPagina);
        QCOMPARE(m.Texto(0, 0), QString("1234"));
        QCOMPARE(m.Texto(0, 1), QString("N1234"));
        QCOMPARE(m.Texto(0, 2), QString("2468"));
        QCOMPARE(m.Texto(0, 3), QString());
        while (m.canFetchMore()) m.fetchMore();
        QCOMPARE(m.rowCount(), 1230);
        QCOMPARE(m.Texto(1229, 0), QString("5"));
        QCOMPARE(m.headerData(1, Qt::Horizontal).toString(), QString("Nombre"));
        // Columns are looked up by field name regardless of case; an unknown name gives -1.
        QCOMPARE(m.Columna("IMPORTE"), 2);
        QCOMPARE(m.Columna("otro"), -1);
    }

    void passesTheModelTester()
    {
        ModeloConsulta m(columnas());
        // The tester is attached before Consulta, so it checks the signals from querying,
        // refreshing and fetching.
        QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        m.Consulta(base.get(), "SELECT * FROM t ORDER BY num");
        m.Refresca();
        while (m.canFetchMore()) m.fetchMore();
        QCOMPARE(m.rowCount(), 1234);
    }

    void refreshSeesChangesAndKeepsWhatWasRead()
    {
        ModeloConsulta m(columnas());
        m.Consulta(base.get(), "SELECT * FROM t ORDER BY num");
        m.fetchMore();
        QCOMPARE(m.rowCount(), 2 * ModeloConsulta::TamanoPagina);
        base->execute("UPDATE t SET nombre = 'CAMBIADO' WHERE num = 1");
        base->execute("DELETE FROM t WHERE num = 2");
        // Refresca is expected to keep the two pages already read and show the rows' current
        // values, so after row num 2 is deleted, row 1 holds num 3.
        m.Refresca();
        QCOMPARE(m.rowCount(), 2 * ModeloConsulta::TamanoPagina);
        QCOMPARE(m.Texto(0, 1), QString("CAMBIADO"));
        QCOMPARE(m.Texto(1, 0), QString("3"));
    }

    void emptyAndFailingQueries()
    {
        ModeloConsulta m(columnas());
        m.Consulta(base.get(), "SELECT * FROM t WHERE 0");
        QCOMPARE(m.rowCount(), 0);
        QVERIFY(!m.canFetchMore());
        // After a failed query, the model is expected to stay empty, and any cell out of range
        // reads as an empty string.
        QVERIFY_THROWS_EXCEPTION(db::DbError, m.Consulta(base.get(), "SELECT * FROM nada"));
        QCOMPARE(m.rowCount(), 0);
        QCOMPARE(m.Texto(5, 5), QString());
    }
};

QTEST_GUILESS_MAIN(TstModeloConsulta)
#include "tst_modeloconsulta.moc"
