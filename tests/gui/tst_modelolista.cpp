// The list windows' grid model: every counted row reachable, pages read in the database's own
// order (collation and ties included) from where their neighbours end, rows that other
// connections write between two pages neither lost nor shown twice, a record found by its key, a
// first page shown before the list is counted.
#include "ListaDePrueba.h"
#include "ModeloLista.h"
#include "Recordset.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <set>

using namespace lista_prueba;

class TstModeloLista : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    std::string ruta;
    std::unique_ptr<db::Database> base;

    // The rowids of the class in the database's own order for the list.
    std::vector<std::string> esperadas(db::Database &b)
    {
        db::Recordset rs = b.openRecordset("SELECT rowid FROM t WHERE clase = ? ORDER BY grupo, nombre COLLATE NOCASE, num, rowid",
                                           db::RecordsetType::Snapshot, {1});
        std::vector<std::string> filas;
        for (; !rs.eof(); rs.moveNext()) filas.push_back(rs.field(0).toString());
        return filas;
    }

    // The class's rows past the first 1234, up to row `hasta`, in the same pattern.
    void agrega(int hasta)
    {
        base->execute("WITH RECURSIVE n(i) AS (SELECT 1235 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                      "INSERT INTO t SELECT 1, CASE i % 5 WHEN 0 THEN NULL WHEN 1 THEN 'b' ELSE 'a' END,"
                      " CASE i % 4 WHEN 0 THEN 'ana' WHEN 1 THEN 'ANA' WHEN 2 THEN 'Bea' ELSE 'carla' END, i % 3 FROM n",
                      {hasta});
    }
    // A Null number in every seventh row: a value past the index that sorts before every other.
    void nulos() { base->execute("UPDATE t SET num = NULL WHERE clase = 1 AND rowid % 7 = 3"); }

private slots:
    void init()
    {
        ruta = dir.filePath(QString::number(QRandomGenerator::global()->generate()) + ".db").toStdString();
        db::Database::create(ruta)->executeScript(
            "CREATE TABLE t (clase INTEGER, grupo TEXT, nombre TEXT, num INTEGER);"
            "CREATE INDEX tx ON t (clase, grupo, nombre COLLATE NOCASE);"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1234) "
            "INSERT INTO t SELECT 1, CASE i % 5 WHEN 0 THEN NULL WHEN 1 THEN 'b' ELSE 'a' END,"
            " CASE i % 4 WHEN 0 THEN 'ana' WHEN 1 THEN 'ANA' WHEN 2 THEN 'Bea' ELSE 'carla' END, i % 3 FROM n;"
            // Another class, which the list leaves out.
            "INSERT INTO t VALUES (2, 'a', 'ana', 0), (2, NULL, 'zoe', 1);");
        base = db::Database::open(ruta);
    }

    void countsEveryRowAndReadsOnlyThePagesAskedFor()
    {
        ModeloLista m(columnas());
        QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        m.Consulta(base.get(), consulta(), {1});
        QCOMPARE(m.rowCount(), 1234);
        QCOMPARE(m.Cuenta(), 1234L);
        QCOMPARE(m.Filas_Leidas(), ModeloLista::TamanoPagina);
        const std::vector<std::string> orden = esperadas(*base);
        // The last row: its page is read near the end (from the first row of its name and group,
        // which many rows here share), not the rows between.
        QCOMPARE(m.Clave(1233).toString(), orden.back());
        QVERIFY2(m.Filas_Leidas() < 1234 - 100, qPrintable(QString::number(m.Filas_Leidas())));
        QCOMPARE(m.Texto(1233, 1), QString::number(std::stoi(orden.back()) % 3));
        QCOMPARE(m.Texto(1234, 0), QString());
        QCOMPARE(m.headerData(1, Qt::Horizontal).toString(), QString("Número"));
    }

    // Read forwards, backwards from the end, or from a jump into the middle outwards: the same
    // rows in the same order as the database sorts them. Past 2,000 rows the end's page is far
    // enough from the first that reading up reads pages backwards; Null numbers sort first among
    // the rows they are alike with, also at a backward page's edge.
    void pagesFollowTheDatabaseOrder_data()
    {
        QTest::addColumn<int>("filas");
        QTest::addColumn<bool>("conNulos");
        QTest::addColumn<int>("salto");
        QTest::addColumn<bool>("alReves");
        QTest::newRow("from the top down") << 1234 << false << -1 << false;
        QTest::newRow("from the end up") << 1234 << false << -1 << true;
        QTest::newRow("jump to the middle, then down") << 1234 << false << 700 << false;
        QTest::newRow("jump to the middle, then up") << 1234 << false << 700 << true;
        QTest::newRow("2,600 rows from the end up") << 2600 << false << -1 << true;
        QTest::newRow("2,600 rows, jump past the middle, then up") << 2600 << false << 1800 << true;
        QTest::newRow("2,600 rows with Nulls from the top down") << 2600 << true << -1 << false;
        QTest::newRow("2,600 rows with Nulls from the end up") << 2600 << true << -1 << true;
        QTest::newRow("2,600 rows with Nulls, jump past the middle, then up") << 2600 << true << 1800 << true;
    }
    void pagesFollowTheDatabaseOrder()
    {
        QFETCH(int, filas);
        QFETCH(bool, conNulos);
        QFETCH(int, salto);
        QFETCH(bool, alReves);
        if (filas > 1234) agrega(filas);
        if (conNulos) nulos();
        ModeloLista m(columnas());
        m.Consulta(base.get(), consulta(), {1});
        QCOMPARE(m.rowCount(), filas);
        if (salto >= 0) m.Clave(salto);
        QCOMPARE(claves(m, alReves), esperadas(*base));
    }

    // Every record's place is counted through the index, the rows alike in all but the rowid and
    // those with a Null number before it included; the grid has read only its first page.
    void placeOfEveryRecordIsCounted()
    {
        agrega(2600);
        nulos();
        const std::vector<std::string> orden = esperadas(*base);
        ModeloLista m(columnas());
        m.Consulta(base.get(), consulta(), {1});
        for (size_t i = 0; i < orden.size(); i += 7) {
            QCOMPARE(m.Posicion(std::stoll(orden[i])), std::optional<int>(static_cast<int>(i)));
            QCOMPARE(m.Filas_Leidas(), ModeloLista::TamanoPagina);
        }
    }

    // A first page shown before the list is counted: the model holds the rows read and fetches
    // more a page at a time; the count, when it comes, makes every row reachable in the database's
    // order; a count that comes after the list's end was read changes nothing; a page that is not
    // full is the whole list.
    void firstPageBeforeTheCount_data()
    {
        QTest::addColumn<int>("clase");
        QTest::addColumn<int>("traidas");   // pages fetched before the count comes
        QTest::addColumn<int>("antesDeLaCuenta");
        QTest::addColumn<long>("cuenta");
        QTest::newRow("count right after the page") << 1 << 0 << 500 << 1234L;
        QTest::newRow("one page fetched, then the count") << 1 << 1 << 1000 << 1234L;
        QTest::newRow("the end read, then a count out of date") << 1 << 2 << 1234 << 1300L;
        QTest::newRow("a list shorter than a page") << 2 << 0 << 2 << 2L;
    }
    void firstPageBeforeTheCount()
    {
        QFETCH(int, clase);
        QFETCH(int, traidas);
        QFETCH(int, antesDeLaCuenta);
        QFETCH(long, cuenta);
        ModeloLista m(columnas());
        QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        m.Muestra_Pagina(base.get(), consulta(), {clase},
                         ModeloLista::Lee_Pagina(*base, columnas(), consulta(), {clase}));
        QCOMPARE(m.Cuenta_Conocida(), clase == 2);
        QCOMPARE(m.canFetchMore(), clase == 1);
        for (int i = 0; i < traidas; ++i) m.fetchMore();
        QCOMPARE(m.rowCount(), antesDeLaCuenta);
        QCOMPARE(m.Texto(antesDeLaCuenta, 0), QString());
        QSignalSpy insertadas(&m, &QAbstractItemModel::rowsInserted);
        m.Pon_Cuenta(cuenta);
        QVERIFY(m.Cuenta_Conocida());
        QVERIFY(!m.canFetchMore());
        const int filas = clase == 1 ? 1234 : 2;
        QCOMPARE(m.rowCount(), filas);
        QCOMPARE(insertadas.count(), antesDeLaCuenta < filas ? 1 : 0);
        if (clase == 1) QCOMPARE(claves(m, true), esperadas(*base));
        else QCOMPARE(QStringList({m.Texto(0, 0), m.Texto(1, 0)}), QStringList({"zoe", "ana"}));
    }

    // A list shorter than a page is as long as the rows read, whatever the count said a moment
    // before (another program deleted rows in between); a full first page keeps the count.
    void shortListEndsWithItsRows_data()
    {
        QTest::addColumn<int>("filas");
        QTest::addColumn<int>("cuenta");
        QTest::addColumn<int>("largo");
        QTest::newRow("10 rows, count 50") << 10 << 50 << 10;
        QTest::newRow("one row short of a page, count past a page") << 499 << 510 << 499;
        QTest::newRow("a whole page, count past it") << 500 << 510 << 510;
        QTest::newRow("no row, count 3") << 0 << 3 << 0;
    }
    void shortListEndsWithItsRows()
    {
        QFETCH(int, filas);
        QFETCH(int, cuenta);
        QFETCH(int, largo);
        base->execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                      "INSERT INTO t SELECT 5, 'a', printf('n%04d', i), i FROM n WHERE i <= ?",
                      {std::max(filas, 1), filas});
        ModeloLista m(columnas());
        m.Cuenta_Con([cuenta] { return static_cast<long>(cuenta); });
        m.Consulta(base.get(), consulta(), {5});
        QCOMPARE(m.Cuenta(), static_cast<long>(cuenta));
        QCOMPARE(m.rowCount(), largo);
        if (filas > 0) QCOMPARE(m.Texto(filas - 1, 0), QString("n%1").arg(filas, 4, 10, QChar('0')));
        for (int i = filas; i < m.rowCount(); ++i) QCOMPARE(m.Texto(i, 0), QString());
    }

    // Two stretches read apart from each other meet after another connection added or deleted
    // rows between them: the stretch after them, read earlier, moves by as many rows, whichever
    // way the reading went, and the list asks to be read again; read again and written to again,
    // it asks again.
    void stretchesAfterAJoinMoveWithIt_data()
    {
        QTest::addColumn<bool>("borra");
        QTest::addColumn<int>("fila");   // read to join the first page with the middle's stretch
        QTest::newRow("rows added, read down") << false << 510;
        QTest::newRow("rows added, read up") << false << 1100;
        QTest::newRow("rows deleted, read down") << true << 510;
        QTest::newRow("rows deleted, read up") << true << 1100;
    }
    void stretchesAfterAJoinMoveWithIt()
    {
        QFETCH(bool, borra);
        QFETCH(int, fila);
        agrega(2600);
        const std::vector<std::string> antes = esperadas(*base);
        ModeloLista m(columnas());
        QSignalSpy desfase(&m, &ModeloLista::Desfasada);
        m.Consulta(base.get(), consulta(), {1});
        // The first page, a stretch at the end, and one from row 1300 (the first of its name and
        // group), apart from both.
        QCOMPARE(m.Clave(2599).toString(), antes[2599]);
        QCOMPARE(m.Clave(1560).toString(), antes[1560]);
        QCOMPARE(m.Filas_Leidas(), 3 * ModeloLista::TamanoPagina + 20);
        // Three rows between the first page and row 1300, none of them read yet.
        auto escribe = [&] {
            const std::vector<std::string> ahora = esperadas(*base);
            auto otra = db::Database::open(ruta);
            if (borra)
                otra->execute("DELETE FROM t WHERE rowid IN (?, ?, ?)",
                              {std::stoll(ahora[620]), std::stoll(ahora[720]), std::stoll(ahora[820])});
            else   // after every row of the Null group's "carla", which ends at row 519
                otra->execute("INSERT INTO t VALUES (1, NULL, 'carla', 2), (1, NULL, 'carla', 2), (1, NULL, 'carla', 2)");
        };
        escribe();
        const std::vector<std::string> despues = esperadas(*base);
        auto esperada = [&](int i) { return i < static_cast<int>(despues.size()) ? despues[i] : std::string(); };

        QCOMPARE(m.Clave(fila).toString(), esperada(fila));
        for (int i : {2100, 2300, 2599}) QCOMPARE(m.Clave(i).toString(), esperada(i));
        QTRY_COMPARE(desfase.count(), 1);

        m.Refresca();
        QCOMPARE(m.rowCount(), static_cast<int>(despues.size()));
        m.Clave(2000);   // the first page and a stretch near the end
        escribe();
        for (int i = 0; i < m.rowCount(); ++i) m.Clave(i);
        QTRY_COMPARE(desfase.count(), 2);
    }

    // Another connection deletes and adds rows on both sides of the first page's end after the
    // list was read: reading on, no row is skipped and none comes twice, and the list asks to be
    // read again; read again, it is the database's list.
    void othersWritingBetweenPagesLoseNoRow()
    {
        ModeloLista m(columnas());
        QSignalSpy desfase(&m, &ModeloLista::Desfasada);
        m.Consulta(base.get(), consulta(), {1});
        const std::vector<std::string> antes = esperadas(*base);
        {
            auto otra = db::Database::open(ruta);
            otra->execute("DELETE FROM t WHERE rowid IN (?, ?, ?)",
                          {std::stoll(antes[100]), std::stoll(antes[800]), std::stoll(antes[1000])});
            otra->execute("INSERT INTO t VALUES (1, NULL, 'aaa', 0), (1, 'b', 'zzz', 2)");
        }
        const std::vector<std::string> leidas = claves(m);
        std::multiset<std::string> vistas(leidas.begin(), leidas.end());
        vistas.erase("");
        for (const std::string &k : vistas) QVERIFY2(vistas.count(k) == 1, k.c_str());
        for (size_t i = 0; i < antes.size(); ++i)
            if (i != 100 && i != 800 && i != 1000) QVERIFY2(vistas.count(antes[i]) == 1, antes[i].c_str());
        QTRY_COMPARE(desfase.count(), 1);

        m.Refresca();
        QCOMPARE(m.rowCount(), 1233);
        QCOMPARE(claves(m), esperadas(*base));
    }

    // A record's key gives its place, also after rows were added above it; a deleted record has none.
    void findsARecordByItsKey()
    {
        ModeloLista m(columnas());
        m.Consulta(base.get(), consulta(), {1});
        const db::Value clave = m.Clave(900);
        QCOMPARE(m.Posicion(clave), std::optional<int>(900));
        base->execute("INSERT INTO t VALUES (1, NULL, 'x', 0), (1, NULL, 'y', 0), (2, NULL, 'x', 0)");
        m.Refresca();
        QCOMPARE(m.Posicion(clave), std::optional<int>(902));
        QCOMPARE(m.Clave(902).toString(), clave.toString());
        base->execute("DELETE FROM t WHERE rowid = ?", {clave});
        m.Refresca();
        QCOMPARE(m.Posicion(clave), std::nullopt);
        QCOMPARE(m.Posicion(db::Value()), std::nullopt);
    }

    // Another program adds rows above a record after the list was counted and before the record's
    // place is asked, as when a list read again puts the highlight back on its record: a record
    // whose page was read is placed among the rows read; any other is placed inside the rows the
    // count knows of, and the list asks to be read again. Read again, the record stands where the
    // grid shows it. A row of another class is added too.
    void placeOfARecordAfterRowsAddedSinceTheCount_data()
    {
        QTest::addColumn<int>("fila");
        QTest::newRow("on the first page") << 10;
        QTest::newRow("nearer the end") << 900;
        QTest::newRow("the last row") << 1233;
    }
    void placeOfARecordAfterRowsAddedSinceTheCount()
    {
        QFETCH(int, fila);
        ModeloLista m(columnas());
        m.Consulta(base.get(), consulta(), {1});
        const std::string clave = esperadas(*base)[static_cast<size_t>(fila)];
        // Three rows that sort before every other, and one of another class.
        QSignalSpy desfase(&m, &ModeloLista::Desfasada);
        db::Database::open(ruta)->execute(
            "INSERT INTO t VALUES (1, NULL, '', 0), (1, NULL, '', 1), (1, NULL, '', 2), (2, NULL, '', 0)");
        std::optional<int> lugar = m.Posicion(std::stoll(clave));
        QVERIFY(lugar);
        QVERIFY(*lugar >= 0 && *lugar < m.rowCount());
        if (fila < ModeloLista::TamanoPagina) QCOMPARE(*lugar, fila);
        else QTRY_COMPARE(desfase.count(), 1);
        m.Refresca();
        lugar = m.Posicion(std::stoll(clave));
        QCOMPARE(lugar, std::optional<int>(fila + 3));
        QCOMPARE(m.Clave(*lugar).toString(), clave);
    }

    // A count and first page read on a connection of their own, as a query screen reads them, and
    // shown with the stamp the model's connection had before that reading began: another
    // program's row written in between, after the reading, is a write since the list was read,
    // and the next jump into the list asks for it to be read again; counted before the first page
    // or after it alike. Without a stamp given, the list is as read now.
    void stampGivenFromBeforeTheReadingHolds_data()
    {
        QTest::addColumn<bool>("cuentaAntes");   // Muestra (else Muestra_Pagina, then Pon_Cuenta)
        QTest::addColumn<bool>("conSello");
        QTest::newRow("counted, then shown") << true << true;
        QTest::newRow("first page shown, then counted") << false << true;
        QTest::newRow("no stamp given") << true << false;
    }
    void stampGivenFromBeforeTheReadingHolds()
    {
        QFETCH(bool, cuentaAntes);
        QFETCH(bool, conSello);
        agrega(2600);
        const db::WriteStamp sello = base->writeStamp();
        ModeloLista::Inicio inicio = ModeloLista::Lee_Inicio(*db::Database::open(ruta), columnas(), consulta(), {1});
        QCOMPARE(inicio.cuenta, 2600L);
        // Before the grid shows what was read, another program adds a row that sorts first.
        db::Database::open(ruta)->execute("INSERT INTO t VALUES (1, NULL, '', 0)");
        ModeloLista m(columnas());
        QSignalSpy desfase(&m, &ModeloLista::Desfasada);
        const std::optional<db::WriteStamp> dado = conSello ? std::optional(sello) : std::nullopt;
        if (cuentaAntes) {
            m.Muestra(base.get(), consulta(), {1}, std::move(inicio), dado);
        } else {
            m.Muestra_Pagina(base.get(), consulta(), {1}, std::move(inicio.filas), dado);
            m.Pon_Cuenta(inicio.cuenta);
        }
        QCOMPARE(m.rowCount(), 2600);
        QCOMPARE(m.Escrita_Tras_Lectura(), conSello);
        m.Clave(1800);
        QCoreApplication::processEvents();
        QCOMPARE(desfase.count(), conSello ? 1 : 0);
    }

    void emptyAndFailingLists()
    {
        ModeloLista m(columnas());
        m.Consulta(base.get(), consulta(), {3});
        QCOMPARE(m.rowCount(), 0);
        QCOMPARE(m.Texto(0, 0), QString());
        QVERIFY(m.Clave(0).isNull());
        ConsultaLista mala = consulta();
        mala.origen = "FROM nada WHERE clase = ?";
        QVERIFY_THROWS_EXCEPTION(db::DbError, m.Consulta(base.get(), mala, {1}));
        QCOMPARE(m.rowCount(), 0);
    }
};

QTEST_GUILESS_MAIN(TstModeloLista)
#include "tst_modelolista.moc"
