// How long a register list of many rows takes to open and to be read to its end.
#include "ModeloConsulta.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

int main()
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("bench.db").toStdString();
    const int filas = 50000;
    // One script fills 50000 rows through a recursive count, all with tip_doc_d 6, the same
    // doc_id_d and periodo 2004, so the query below keeps every row and its cost is the sort and
    // the reading.
    db::Database::create(path)->executeScript(
        "CREATE TABLE Ventas (tip_doc_d INTEGER, doc_id_d TEXT, periodo TEXT, num_doc_ident TEXT, razon_social TEXT,"
        " importe_total REAL);"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(filas) + ") "
        "INSERT INTO Ventas SELECT 6, '20100066603', '2004', printf('%011d', i), 'EMPRESA ' || i, i * 10 FROM n;");
    auto base = db::Database::open(path);
    ModeloConsulta m({{"Nombre", "razon_social", {}}, {"Nro. Documento", "num_doc_ident", {}}, {"Importe", "importe_total", {}}});
    QElapsedTimer t;
    t.start();
    m.Consulta(base.get(), "SELECT * FROM Ventas WHERE tip_doc_d = ? AND doc_id_d = ? AND periodo = ? ORDER BY razon_social",
               {6, "20100066603", "2004"});
    // Nanoseconds divided by 1e6 give milliseconds; this time covers Consulta alone, before any
    // fetchMore.
    const auto abrir = t.nsecsElapsed() / 1e6;
    t.restart();
    while (m.canFetchMore()) m.fetchMore();
    const auto todo = t.nsecsElapsed() / 1e6;
    // Printed after the loop, rowCount is every row fetched, 50000 here.
    std::printf("rows: %d  first page: %.1f ms  whole list: %.1f ms\n", m.rowCount(), abrir, todo);
    return 0;
}
