// The map of a long list: a jump far from the rows read, or a record's place, starts from the
// nearest mapped row and gives exactly the rows of the plain query, ties and Nulls across a mark
// included; rows written after the map was read are never placed by it; the map's reading is given
// up when the list is read again with other values or the model goes.
#include "LecturaAparte.h"
#include "MapaLista.h"
#include "ListaDePrueba.h"
#include "ModeloLista.h"
#include "Recordset.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <set>

namespace {

// Marks closer than a page: a page around a row holds its nearest mark. The tests that need marks
// further apart than a page (a page read on from a mark that skips rows) use a longer list.
constexpr int Paso = 64;
constexpr int Paso_Largo = 1500;

// Runs for minutes unless the engine gives it up.
const char *const Sin_Fin = "(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000000000)"
                            " SELECT max(i) AS m FROM n)";

struct Esperada {
    std::string clave;
    QString nombre;
};

} // namespace

using namespace lista_prueba;

class TstMapaLista : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    std::string ruta;
    std::unique_ptr<db::Database> base;

    // The class's rows as the plain query gives them, from `desde` on, `cuantas` of them.
    std::vector<Esperada> esperadas(int clase = 1, int desde = 0, int cuantas = -1)
    {
        db::Recordset rs = base->openRecordset(
            "SELECT rowid, nombre FROM t WHERE clase = ? ORDER BY grupo, nombre COLLATE NOCASE, num, rowid"
            " LIMIT ? OFFSET ?",
            db::RecordsetType::Snapshot, {clase, cuantas, desde});
        std::vector<Esperada> filas;
        for (; !rs.eof(); rs.moveNext()) filas.push_back({rs.field(0).toString(), QString::fromStdString(rs.field(1).toString())});
        return filas;
    }
    std::vector<std::string> claves_esperadas()
    {
        std::vector<std::string> claves;
        for (const Esperada &e : esperadas()) claves.push_back(e.clave);
        return claves;
    }

    // The table's rows from `desde` + 1 to `hasta`. Class 1 is the list; classes 0 and 2 stand
    // beside it in the index with the same values, their rows among its rowids. Every sixth row
    // has a name of its own; the rest fall into a few groups of many rows alike in the index's
    // expressions (names that differ only in case are alike), so that marks fall inside them;
    // a Null group and Null numbers; the rowid tells the rest apart.
    static void llena(db::Database &b, int desde, int hasta)
    {
        b.execute("WITH RECURSIVE n(i) AS (SELECT ? UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                  "INSERT INTO t SELECT CASE i % 10 WHEN 3 THEN 0 WHEN 7 THEN 2 ELSE 1 END,"
                  " CASE WHEN i % 6 = 5 THEN 'c' WHEN i % 5 = 0 THEN NULL WHEN i % 5 = 1 THEN 'b' ELSE 'a' END,"
                  " CASE WHEN i % 6 = 5 THEN printf('n%05d', 7919 * i % 12007)"
                  " ELSE CASE i % 4 WHEN 0 THEN 'ana' WHEN 1 THEN 'ANA' WHEN 2 THEN 'Bea' ELSE 'carla' END END,"
                  " CASE WHEN i % 7 = 3 THEN NULL ELSE i % 3 END FROM n",
                  {desde + 1, hasta});
    }
    // With marks `paso` rows apart: a longer list where they are further apart than a page.
    void con_paso(int paso)
    {
        MapaLista::Paso = paso;
        if (paso > ModeloLista::TamanoPagina) llena(*base, 3600, 12000);
    }

    // The two spacings of the marks, as rows of a test's data.
    static void pasos()
    {
        QTest::addColumn<int>("paso");
        QTest::newRow("marks closer than a page") << Paso;
        QTest::newRow("marks further apart than a page") << Paso_Largo;
    }

    // Class 1 ordered, after the indexed expressions, by a joined table's description of its number
    // (as the register lists order by the document type's), the map's groups counted without the
    // join. Number 2 has a Null description and rows with a Null number none at all; with
    // `duplicada` number 1 has two, so that the join adds rows.
    ConsultaLista con_descripciones(bool duplicada)
    {
        base->executeScript("CREATE TABLE d (arg INTEGER, funcion TEXT);"
                            "INSERT INTO d VALUES (0, 'z'), (1, 'a'), (2, NULL), (7, 'b');");
        if (duplicada) base->execute("INSERT INTO d VALUES (1, 'b')");
        ConsultaLista c{"t.nombre, t.num", "FROM t LEFT JOIN d ON d.arg = t.num WHERE t.clase = ?",
                        {"t.grupo", "t.nombre COLLATE NOCASE", "d.funcion", "t.rowid"}, 2};
        c.origenGrupos = "FROM t WHERE t.clase = ?";
        c.gruposValen = "SELECT NOT EXISTS (SELECT 1 FROM d GROUP BY arg HAVING count(*) > 1)";
        return c;
    }
    // The rowids of the rows of con_descripciones' list, in its order (a row twice where the join
    // gives it two descriptions).
    std::vector<std::string> claves_con_descripciones(const ConsultaLista &c)
    {
        db::Recordset rs = base->openRecordset("SELECT t.rowid " + c.origen + " ORDER BY t.grupo, t.nombre COLLATE NOCASE,"
                                               " d.funcion, t.rowid",
                                               db::RecordsetType::Snapshot, {1});
        std::vector<std::string> todas;
        for (; !rs.eof(); rs.moveNext()) todas.push_back(rs.field(0).toString());
        return todas;
    }

    // A model of class 1 whose map, with marks `paso` rows apart, has been read.
    std::unique_ptr<ModeloLista> con_mapa(int paso = Paso)
    {
        con_paso(paso);
        auto m = std::make_unique<ModeloLista>(columnas());
        m->Consulta(base.get(), consulta(), {1});
        if (!QTest::qWaitFor([&] { return m->Mapa().Listo(); }, 5000)) return nullptr;
        return m;
    }

private slots:
    void initTestCase() { MapaLista::Paso = Paso; }
    void cleanupTestCase() { MapaLista::Paso = 1024; }

    void init()
    {
        ruta = dir.filePath(QString::number(QRandomGenerator::global()->generate()) + ".db").toStdString();
        db::Database::create(ruta)->executeScript("CREATE TABLE t (clase INTEGER, grupo TEXT, nombre TEXT, num INTEGER);"
                                                  "CREATE INDEX tx ON t (clase, grupo, nombre COLLATE NOCASE);");
        base = db::Database::open(ruta);
        llena(*base, 0, 3600);
    }
    void cleanup()
    {
        base.reset();
        MapaLista::Paso = Paso;
    }

    // Rows far from the first page, each the first row read there: at every mark, on either side
    // of it, halfway to the next (the page then skips rows from the mark, across the end of a
    // group of alike rows too), inside groups of many alike rows that span several marks, among
    // the one-row names, and the list's last rows. The list is read again between jumps (nothing
    // written: the map stays). Every row near the one jumped to is the plain query's.
    void aJumpStartsFromTheNearestMark_data() { pasos(); }
    void aJumpStartsFromTheNearestMark()
    {
        QFETCH(int, paso);
        auto m = con_mapa(paso);
        QVERIFY(m);
        const std::vector<Esperada> todas = esperadas();
        const int n = static_cast<int>(todas.size());
        QCOMPARE(m->rowCount(), n);
        QCOMPARE(m->Mapa().Filas(), n);
        int usos = 0;
        std::vector<int> filas = {n / 2, 2 * n / 3, n - 1};
        for (int marca = paso; marca < n; marca += paso)
            for (int fila : {marca - paso / 2 + 1, marca - 1, marca, marca + 1, marca + paso / 2 - 1}) filas.push_back(fila);
        for (int fila : filas) {
            // Past the first page and a page more, so that each is a jump and not a page read on.
            if (fila < 2 * ModeloLista::TamanoPagina || fila >= n) continue;
            m->Refresca();
            QVERIFY2(m->Mapa().Listo(), "read again with nothing written, the list keeps its map");
            const int desde = m->Usos_Mapa();
            QCOMPARE(m->Clave(fila).toString(), todas[static_cast<size_t>(fila)].clave);
            // Nearer the end than any mark, the walk from the end is as short.
            if (n - 1 - fila > paso / 2) {
                QVERIFY2(m->Usos_Mapa() == desde + 1, qPrintable(QString::number(fila)));
                QVERIFY(m->Filas_Leidas() <= 2 * ModeloLista::TamanoPagina);
            }
            usos = m->Usos_Mapa();
            for (int i = std::max(0, fila - 40); i < std::min(n, fila + 40); ++i) {
                QCOMPARE(m->Clave(i).toString(), todas[static_cast<size_t>(i)].clave);
                QCOMPARE(m->Texto(i, 0), todas[static_cast<size_t>(i)].nombre);
            }
        }
        QVERIFY(usos >= 10);
    }

    // From a jump at or beside a mark, read down to the list's end and up to its start: every
    // row once, in the database's order.
    void theWholeListReadOnFromAJump_data()
    {
        QTest::addColumn<int>("paso");
        QTest::addColumn<int>("marca");
        QTest::addColumn<int>("lado");
        QTest::addColumn<bool>("alReves");
        QTest::newRow("at a mark, down") << Paso << 20 << 0 << false;
        QTest::newRow("at a mark, up") << Paso << 20 << 0 << true;
        QTest::newRow("just before a mark, up") << Paso << 20 << -1 << true;
        QTest::newRow("just after a mark, down") << Paso << 20 << 1 << false;
        QTest::newRow("halfway between marks, up") << Paso << 31 << Paso / 2 << true;
        QTest::newRow("far marks, past the Null group's end, down") << Paso_Largo << 1 << Paso_Largo / 2 - 1 << false;
        QTest::newRow("far marks, before a mark, up") << Paso_Largo << 5 << -Paso_Largo / 2 + 1 << true;
    }
    void theWholeListReadOnFromAJump()
    {
        QFETCH(int, paso);
        QFETCH(int, marca);
        QFETCH(int, lado);
        QFETCH(bool, alReves);
        auto m = con_mapa(paso);
        QVERIFY(m);
        QSignalSpy desfase(m.get(), &ModeloLista::Desfasada);
        m->Clave(marca * paso + lado);
        QCOMPARE(m->Usos_Mapa(), 1);
        QCOMPARE(claves(*m, alReves), claves_esperadas());
        QCoreApplication::processEvents();
        QCOMPARE(desfase.count(), 0);
    }

    // A record's place is found between two marks: no page of the list is read for it.
    void aRecordsPlaceIsFoundBetweenTwoMarks_data() { pasos(); }
    void aRecordsPlaceIsFoundBetweenTwoMarks()
    {
        QFETCH(int, paso);
        auto m = con_mapa(paso);
        QVERIFY(m);
        const std::vector<std::string> todas = claves_esperadas();
        int usos = 0;
        for (size_t i = 0; i < todas.size(); i += static_cast<size_t>(paso) / 6 + 1) {
            QCOMPARE(m->Posicion(std::stoll(todas[i])), std::optional<int>(static_cast<int>(i)));
            if (i >= static_cast<size_t>(ModeloLista::TamanoPagina)) QCOMPARE(m->Usos_Mapa(), ++usos);
        }
        for (int marca : {3, 5}) {
            const size_t i = static_cast<size_t>(marca * paso);
            QCOMPARE(m->Posicion(std::stoll(todas[i])), std::optional<int>(static_cast<int>(i)));
            QCOMPARE(m->Posicion(std::stoll(todas[i - 1])), std::optional<int>(static_cast<int>(i - 1)));
        }
        QCOMPARE(m->Filas_Leidas(), ModeloLista::TamanoPagina);
        // A row of the class beside the list has no place in it.
        const std::string otra = base->scalar("SELECT max(rowid) FROM t WHERE clase = 2").toString();
        QCOMPARE(m->Posicion(std::stoll(otra)), std::nullopt);
    }

    // A list made of two sources merged in one order, as the query screens read theirs (each
    // source's rows told apart by a key above the other's, the count over the keys alone): jumps
    // and places from its map are the plain query's.
    void aListOfTwoSourcesIsMappedToo()
    {
        base->executeScript("CREATE TABLE u AS SELECT * FROM t WHERE clase = 0;"
                            "CREATE INDEX ux ON u (grupo, nombre COLLATE NOCASE);");
        const std::string partes = "SELECT grupo, nombre, num, (1 << 44) + rowid AS vClave FROM t WHERE clase = ?"
                                   " UNION ALL SELECT grupo, nombre, num, (2 << 44) + rowid AS vClave FROM u WHERE ?";
        const std::string llaves = "SELECT grupo, nombre, vClave FROM (" + partes + ")";
        ConsultaLista dos{"nombre, num", "FROM (" + partes + ") WHERE 1",
                          {"grupo", "nombre COLLATE NOCASE", "vClave"}, 2, "FROM (" + llaves + ") WHERE 1"};
        db::Recordset rs = base->openRecordset("SELECT vClave FROM (" + partes + ") ORDER BY grupo, nombre COLLATE NOCASE, vClave",
                                               db::RecordsetType::Snapshot, {1, 1});
        std::vector<std::string> todas;
        for (; !rs.eof(); rs.moveNext()) todas.push_back(rs.field(0).toString());
        ModeloLista m(columnas());
        m.Consulta(base.get(), dos, {1, 1});
        QTRY_VERIFY(m.Mapa().Listo());
        QCOMPARE(m.Mapa().Filas(), static_cast<int>(todas.size()));
        for (int fila : {20 * Paso + 5, 30 * Paso - 3, 40 * Paso}) {
            m.Refresca();
            QCOMPARE(m.Clave(fila).toString(), todas[static_cast<size_t>(fila)]);
            QCOMPARE(m.Clave(fila + 1).toString(), todas[static_cast<size_t>(fila) + 1]);
            QCOMPARE(m.Posicion(std::stoll(todas[static_cast<size_t>(fila) + 40])), std::optional<int>(fila + 40));
        }
        QVERIFY(m.Usos_Mapa() >= 3);
        QCOMPARE(claves(m, true), todas);
    }

    // A list ordered, after the indexed expressions, by a joined table's description (the
    // register lists' document type), its map's groups counted without the join, its count the
    // table's rows (as the register lists count theirs). Where each row has at most one
    // description, jumps and places from the map are the plain query's, Null descriptions and
    // ties across a mark included. Where a number has two (a join that adds rows), the groups
    // are not the list's: the map is read row by row, its count is not the list's and it places
    // nothing.
    void aMapCountedWithoutTheJoinHoldsOnlyWhileTheJoinAddsNoRow_data()
    {
        QTest::addColumn<int>("paso");
        QTest::addColumn<bool>("duplicada");
        QTest::newRow("one description each, marks closer than a page") << Paso << false;
        QTest::newRow("one description each, marks further apart than a page") << Paso_Largo << false;
        QTest::newRow("a document type with two descriptions") << Paso << true;
    }
    void aMapCountedWithoutTheJoinHoldsOnlyWhileTheJoinAddsNoRow()
    {
        QFETCH(int, paso);
        QFETCH(bool, duplicada);
        con_paso(paso);
        const ConsultaLista c = con_descripciones(duplicada);
        const std::vector<std::string> todas = claves_con_descripciones(c);
        const int n = static_cast<int>(todas.size());
        const long filas = base->scalar("SELECT count(*) FROM t WHERE clase = 1").toInt();
        ModeloLista m(columnas());
        m.Cuenta_Con([filas] { return filas; });
        m.Consulta(base.get(), c, {1});
        QCOMPARE(m.rowCount(), static_cast<int>(filas));
        QTRY_VERIFY(m.Mapa().Listo());
        QCOMPARE(m.Mapa().Filas() == filas, !duplicada);
        QCOMPARE(m.Mapa().Filas(), n);
        for (int fila : {3 * paso, 3 * paso - 1, 4 * paso + paso / 2, n / 2, 2 * n / 3}) {
            m.Refresca();
            const std::string clave = m.Clave(fila).toString();
            // Where the count is not the list's, only that the map placed nothing is asked.
            if (duplicada) continue;
            QCOMPARE(clave, todas[static_cast<size_t>(fila)]);
            QCOMPARE(m.Clave(fila + 1).toString(), todas[static_cast<size_t>(fila) + 1]);
            QCOMPARE(m.Posicion(std::stoll(todas[static_cast<size_t>(fila) + 30])), std::optional<int>(fila + 30));
        }
        QCOMPARE(m.Usos_Mapa() > 0, !duplicada);
        // Read whole from its end (only where the count is the list's).
        if (!duplicada) QCOMPARE(claves(m, true), todas);
    }

    // Without a map (a list too short for one, or before its map is read), a list whose join adds
    // rows (a document type with two descriptions) counts its jumps and places through the join,
    // not through the groups' source: every row reached, from either end, is the plain query's.
    void withoutAMapAJoinThatAddsRowsIsCountedThroughIt()
    {
        MapaLista::Paso = 100000;
        const ConsultaLista c = con_descripciones(true);
        const std::vector<std::string> todas = claves_con_descripciones(c);
        const int n = static_cast<int>(todas.size());
        QVERIFY(n > base->scalar("SELECT count(*) FROM t WHERE clase = 1").toInt() + 500);
        std::multiset<std::string> veces(todas.begin(), todas.end());
        ModeloLista m(columnas());
        m.Consulta(base.get(), c, {1});
        QCOMPARE(m.rowCount(), n);
        QVERIFY(!m.Mapa().Pedido());
        for (int fila : {n / 2, 3 * n / 4 + 3, n - 40, 2 * ModeloLista::TamanoPagina + 1}) {
            m.Refresca();
            QCOMPARE(m.Clave(fila).toString(), todas[static_cast<size_t>(fila)]);
            QCOMPARE(m.Clave(fila + 1).toString(), todas[static_cast<size_t>(fila) + 1]);
            // A row the join gives once is placed where it stands.
            for (int cerca = fila + 30; cerca < n; ++cerca) {
                if (veces.count(todas[static_cast<size_t>(cerca)]) != 1) continue;
                m.Refresca();
                QCOMPARE(m.Posicion(std::stoll(todas[static_cast<size_t>(cerca)])), std::optional<int>(cerca));
                break;
            }
        }
    }

    // Another program adds rows at the list's start after its map was read: the first jump into the
    // list's rear half, and each one after it, shows the row that stands there now, and the list asks
    // at once to be read again. Read again, it holds the rows added.
    void aJumpAfterAnotherProgramsInsertShowsTheListAsItIs()
    {
        auto m = con_mapa();
        QVERIFY(m);
        QSignalSpy desfase(m.get(), &ModeloLista::Desfasada);
        db::Database::open(ruta)->execute("INSERT INTO t VALUES (1, NULL, 'a', 0), (1, NULL, 'b', 0), (1, NULL, 'c', 0)");
        const std::vector<std::string> despues = claves_esperadas();
        const int n = m->rowCount();
        bool primera = true;
        for (int fila : {n / 2 + 7, 3 * n / 4, n - 200, 2 * n / 3 - 600}) {
            QCOMPARE(m->Clave(fila).toString(), despues[static_cast<size_t>(fila)]);
            QCOMPARE(m->Clave(fila + 1).toString(), despues[static_cast<size_t>(fila) + 1]);
            if (primera) QTRY_COMPARE(desfase.count(), 1);
            primera = false;
        }
        QCOMPARE(m->Usos_Mapa(), 0);
        m->Refresca();
        QCOMPARE(m->rowCount(), static_cast<int>(despues.size()));
        QCOMPARE(claves(*m, true), despues);
    }

    // Rows written after the map was read, by another program or through the list's own
    // connection, the count unchanged where a row only moves: the map places nothing. The jump
    // walks as before, no row is listed twice or lost, and where the count no longer holds the
    // list asks to be read again. Read again, it has a new map that places the rows as they are.
    void rowsWrittenAfterTheMapAreNeverPlacedByIt_data()
    {
        QTest::addColumn<QString>("escritura");
        QTest::addColumn<bool>("propia");
        QTest::addColumn<bool>("desfasada");
        // Before the middle, in the list's class, and one row of another class.
        QTest::newRow("rows added by another program")
            << "INSERT INTO t VALUES (1, 'a', 'ana', 0), (1, 'a', 'ANA', 1), (1, NULL, 'z', NULL), (2, 'a', 'ana', 0)"
            << false << true;
        QTest::newRow("rows deleted by another program")
            << "DELETE FROM t WHERE rowid IN (SELECT rowid FROM t WHERE clase = 1 AND grupo IS NULL LIMIT 3)" << false
            << true;
        // The first row of the list's last group moves to the first group: every row between
        // moves down one place, and the count stays.
        QTest::newRow("a row moved by another program")
            << "UPDATE t SET grupo = NULL, nombre = '' WHERE rowid = (SELECT rowid FROM t WHERE clase = 1 AND grupo = 'c'"
               " ORDER BY nombre COLLATE NOCASE, num, rowid LIMIT 1)"
            << false << false;
        QTest::newRow("a row moved through the list's own connection")
            << "UPDATE t SET grupo = NULL, nombre = '' WHERE rowid = (SELECT rowid FROM t WHERE clase = 1 AND grupo = 'c'"
               " ORDER BY nombre COLLATE NOCASE, num, rowid LIMIT 1)"
            << true << false;
    }
    void rowsWrittenAfterTheMapAreNeverPlacedByIt()
    {
        QFETCH(QString, escritura);
        QFETCH(bool, propia);
        QFETCH(bool, desfasada);
        auto m = con_mapa();
        QVERIFY(m);
        QSignalSpy desfase(m.get(), &ModeloLista::Desfasada);
        const std::vector<std::string> antes = claves_esperadas();
        const std::string movida =
            base->scalar("SELECT rowid FROM t WHERE clase = 1 AND grupo = 'c' ORDER BY nombre COLLATE NOCASE, num, rowid LIMIT 1")
                .toString();
        if (propia) base->execute(escritura.toStdString());
        else db::Database::open(ruta)->execute(escritura.toStdString());
        const std::vector<std::string> despues = claves_esperadas();

        const int medio = m->rowCount() / 2;
        QCOMPARE(m->Clave(medio).toString(), despues[static_cast<size_t>(medio)]);
        QCOMPARE(m->Usos_Mapa(), 0);
        QVERIFY(!m->Mapa().Listo());
        // Read to its end: no row twice, and every row that was listed and still is, once (rows
        // written meanwhile are there once or not yet, as are the last rows that rows added
        // pushed past the count, until the list is read again).
        const std::vector<std::string> vistas = claves(*m);
        std::multiset<std::string> veces(vistas.begin(), vistas.end());
        veces.erase("");
        for (const std::string &k : veces) QVERIFY2(veces.count(k) == 1, k.c_str());
        const std::set<std::string> yaEstaban(antes.begin(), antes.end());
        for (size_t i = 0; i < std::min(antes.size(), despues.size()); ++i) {
            const std::string &k = despues[i];
            if (yaEstaban.count(k) && k != movida) QVERIFY2(veces.count(k) == 1, k.c_str());
        }
        if (desfasada) QTRY_VERIFY(desfase.count() >= 1);

        m->Refresca();
        QCOMPARE(m->rowCount(), static_cast<int>(despues.size()));
        QTRY_VERIFY(m->Mapa().Listo());
        QCOMPARE(m->Clave(medio).toString(), despues[static_cast<size_t>(medio)]);
        QCOMPARE(m->Usos_Mapa(), 1);
        QCOMPARE(claves(*m), despues);
    }

    // A list read with other values gives up the map's reading under way; a model that goes
    // while its map is being read ends that reading at once, and nothing is delivered after it.
    void theMapsReadingIsGivenUpWithTheList_data()
    {
        QTest::addColumn<bool>("cierra");
        QTest::newRow("read again with other values") << false;
        QTest::newRow("the model goes") << true;
    }
    void theMapsReadingIsGivenUpWithTheList()
    {
        QFETCH(bool, cierra);
        // The same rows, mapped through a source that never ends.
        ConsultaLista lenta = consulta();
        lenta.origenCuenta = "FROM t, " + std::string(Sin_Fin) + " AS lento WHERE t.clase = ? AND lento.m > 0";
        lenta.orden = {"t.grupo", "t.nombre COLLATE NOCASE", "t.num", "t.rowid"};
        // Counts the reads that reach the reading thread, for this test alone.
        static std::atomic<int> lecturas;
        lecturas = 0;
        struct Cuenta {
            Cuenta() { LecturaAparte::Antes_De_Leer = [] { ++lecturas; }; }
            ~Cuenta() { LecturaAparte::Antes_De_Leer = {}; }
        } cuenta;
        auto m = std::make_unique<ModeloLista>(columnas());
        m->Cuenta_Con([this] { return static_cast<long>(esperadas().size()); });
        m->Consulta(base.get(), lenta, {1});
        QVERIFY(m->Mapa().Pedido());
        QTRY_COMPARE(lecturas.load(), 1);
        QTest::qWait(50);   // the engine is in the endless source
        if (cierra) {
            m.reset();
            QCoreApplication::processEvents();
        } else {
            m->Cuenta_Con({});
            m->Consulta(base.get(), consulta(), {1});
            QTRY_VERIFY(m->Mapa().Listo());
            QCOMPARE(m->Mapa().Filas(), m->rowCount());
            QCOMPARE(m->Clave(m->rowCount() / 2).toString(), claves_esperadas()[static_cast<size_t>(m->rowCount() / 2)]);
            QCOMPARE(m->Usos_Mapa(), 1);
        }
    }

    // A short list is walked from its nearer end and has no map; a list that fails has none either.
    void shortAndFailingListsHaveNoMap()
    {
        base->execute("INSERT INTO t SELECT 5, grupo, nombre, num FROM t WHERE clase = 1 LIMIT ?", {4 * Paso - 1});
        ModeloLista m(columnas());
        m.Consulta(base.get(), consulta(), {5});
        QCOMPARE(m.rowCount(), 4 * Paso - 1);
        QVERIFY(!m.Mapa().Pedido());
        m.Consulta(base.get(), consulta(), {1});
        QVERIFY(m.Mapa().Pedido());
        ConsultaLista mala = consulta();
        mala.origen = "FROM nada WHERE clase = ?";
        QVERIFY_THROWS_EXCEPTION(db::DbError, m.Consulta(base.get(), mala, {1}));
        QVERIFY(!m.Mapa().Pedido());
    }
};

QTEST_GUILESS_MAIN(TstMapaLista)
#include "tst_mapalista.moc"
