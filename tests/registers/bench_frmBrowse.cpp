// How long the income list and its entry dialog take to open with 100, 50,000 and 500,000 rows of
// one declarant and year, against the bare first-page query on the same database in the same
// run, and the jump to the list's middle before and after the list's map is read, and after
// another program's write. Run by hand; ctest never times it.
#include "BancoPruebas.h"
#include "Cronometro.h"
#include "Database.h"
#include "Globals.h"
#include "Mantenimiento.h"
#include "ModeloLista.h"
#include "ParametrosLista.h"
#include "Recordset.h"
#include "TestEnv.h"
#include "Utilitario.h"
#include "frmBrowse.h"
#include "frmInformado.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QScrollBar>
#include <QTableView>

#include <cstdio>

namespace {

constexpr int Vueltas = 5;

struct Medida {
    int filas = 0;
    double pagina = 0, contador = 0, ventana = 0, dialogo = 0, fin = 0, medio = 0, siguiente = 0;
    double medioConMapa = 0, mapa = 0, posicion = 0, posicionConMapa = 0;
    double medioTrasOtro = 0;   // the jump to the middle after another program's row, read again
    int arribaTrasOtro = -1;    // the first row in view then
    size_t marcas = 0;
};

// Runs the events until the list's map has been read, if it was asked for.
void Espera_Mapa(const ModeloLista &lista)
{
    while (lista.Mapa().Pedido() && !lista.Mapa().Listo())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
}

// Rows `desde` + 1 to `hasta` of the declarant and year, in one statement and one transaction: a
// third natural persons with a DNI, the rest companies with a RUC, names in no particular order.
void Agrega_Filas(int desde, int hasta)
{
    db::Transaction t(*PDb_Base);
    PDb_Base->execute(
        "WITH RECURSIVE n(i) AS (SELECT ? UNION ALL SELECT i + 1 FROM n WHERE i < ?)"
        " INSERT INTO Ventas (tip_doc_d, Doc_id_d, Periodo, Formulario, tipo_persona, tipo_doc_ident, num_doc_ident,"
        " IMPORTE_TOTAL, ap_paterno, ap_materno, nombre1, nombre2, razon_social, ruc_estado, cNumero)"
        " SELECT ?, ?, ?, '9572', CASE WHEN i % 3 = 0 THEN '01' ELSE '02' END,"
        " CASE WHEN i % 3 = 0 THEN '1' ELSE '6' END,"
        " CASE WHEN i % 3 = 0 THEN printf('%08d', i) ELSE printf('20%09d', i) END, 10000 + i,"
        " CASE WHEN i % 3 = 0 THEN printf('APELLIDO%06d', (i * 7919) % 1000003) ELSE '' END, '', "
        " CASE WHEN i % 3 = 0 THEN 'NOMBRE' ELSE '' END, '',"
        " CASE WHEN i % 3 = 0 THEN '' ELSE printf('EMPRESA %06d SAC', (i * 7919) % 1000003) END, 0, '000000' FROM n",
        {desde + 1, hasta, PI_TipDoc_Declarante, PS_DocId_Declarante, Periodo()});
    t.commit();
}

Medida Mide(int filas)
{
    const ParametrosLista &lista = Parametros_Lista_Ventas();
    Medida m;
    m.filas = filas;
    m.pagina = Mejor(Vueltas, [&] {
        const ConsultaLista &c = lista.consulta;
        std::string sql = "SELECT " + c.campos + " " + c.origen + " ORDER BY ";
        for (size_t i = 0; i < c.orden.size(); ++i) sql += (i ? ", " : "") + c.orden[i];
        db::Recordset rs = PDb_Base->openRecordset(sql + " LIMIT ? OFFSET 0", db::RecordsetType::Snapshot,
                                                   {PI_TipDoc_Declarante, PS_DocId_Declarante, Periodo(),
                                                    ModeloLista::TamanoPagina});
    });
    m.contador = Mejor(Vueltas, [&] { Cuenta_Registros(lista.tabla); });
    int mostradas = 0;
    QString contador;
    m.ventana = Mejor(Vueltas, [&] {
        frmBrowse w(lista);
        w.show();
        QApplication::processEvents();
        mostradas = w.datos->Filas_Leidas();
        contador = w.lblContador->text();
    });
    // Pages read on demand in an open list: the last one (Ctrl+End), one in the middle (the scroll
    // bar dragged there) and the one after it (scrolling on from there).
    {
        frmBrowse w(lista);
        const int n = w.datos->rowCount();
        if (n > 0) {
            m.fin = Mejor(1, [&] { w.datos->Texto(n - 1, 0); });
            m.medio = Mejor(1, [&] { w.datos->Texto(n / 2, 0); });
            m.siguiente = Mejor(1, [&] { w.datos->Texto(n / 2 + ModeloLista::TamanoPagina, 0); });
        }
    }
    // The same jump once the list's map has been read (read away from the window after the
    // count), and a record's place as the list puts the highlight back on it after a reading.
    if (filas > 0) {
        int n = 0;
        {
            // Closed before the next window opens: its map's reading (given up with it) would
            // otherwise share the machine with the next one's.
            frmBrowse w(lista);
            n = w.datos->rowCount();
            const db::Value clave = w.datos->Clave(n / 3 + 7);
            w.datos->Refresca();
            m.posicion = Mejor(1, [&] { w.datos->Posicion(clave); });
        }
        QElapsedTimer abierta;
        abierta.start();
        frmBrowse v(lista);
        const db::Value otra = v.datos->Clave(n / 3 + 9);
        v.datos->Refresca();   // nothing written: the map asked for when the list opened stays
        Espera_Mapa(*v.datos);
        m.mapa = abierta.nsecsElapsed() / 1e6;
        m.marcas = v.datos->Mapa().Listo() ? static_cast<size_t>(v.datos->Mapa().Filas() / MapaLista::Paso) : 0;
        m.posicionConMapa = Mejor(1, [&] { v.datos->Posicion(otra); });
        m.medioConMapa = Mejor(1, [&] { v.datos->Texto(n / 2, 0); });
    }
    // Another program adds a row at the list's start while it is open; the scroll bar is then
    // clicked at its middle: the list finds the write and is read again, the grid staying there.
    if (filas > 0) {
        frmBrowse w(lista);
        w.show();
        QApplication::processEvents();
        Espera_Mapa(*w.datos);
        const int n = w.datos->rowCount();
        auto otra = db::Database::open(PDb_Base->path());
        otra->execute("INSERT INTO Ventas (tip_doc_d, Doc_id_d, Periodo, Formulario, tipo_persona, tipo_doc_ident,"
                      " num_doc_ident, IMPORTE_TOTAL, razon_social, ruc_estado) VALUES (?, ?, ?, '9572', '01', '1',"
                      " '00000000', 1, '', 0)",
                      {PI_TipDoc_Declarante, PS_DocId_Declarante, Periodo()});
        QScrollBar *barra = w.gridConsultar->verticalScrollBar();
        m.medioTrasOtro = Mejor(1, [&] {
            barra->setValue(barra->maximum() / 2);
            w.gridConsultar->viewport()->repaint();
            // A list of a few pages has read every row by then: the jump reads nothing.
            QElapsedTimer espera;
            espera.start();
            if (w.datos->Filas_Leidas() < n)
                while (w.datos->rowCount() == n && espera.elapsed() < 10000) QApplication::processEvents();
            QApplication::processEvents();
        });
        m.arribaTrasOtro = w.gridConsultar->rowAt(0);
        otra->execute("DELETE FROM Ventas WHERE num_doc_ident = '00000000'");
    }
    // What "&Modificar" adds: a fresh entry dialog.
    PS_Modo_Edicion = "2";
    m.dialogo = Mejor(Vueltas, [&] { frmInformado d(*lista.registro); });
    std::printf("%7d rows: bare first page %6.2f ms | counter %6.2f ms | frmBrowse2 opened and shown %6.2f ms"
                " (%d rows read, \"%s\") | entry dialog loaded %6.2f ms\n",
                filas, m.pagina, m.contador, m.ventana, mostradas, qPrintable(contador), m.dialogo);
    std::printf("%7s        pages on demand: the last %6.2f ms | one in the middle %6.2f ms | the next one %6.2f ms\n",
                "", m.fin, m.medio, m.siguiente);
    std::printf("%7s        list's map read %8.2f ms after the window opened (%zu marks) | with it: the middle %6.2f ms |"
                " a record's place %6.2f ms (without the map %6.2f ms)\n",
                "", m.mapa, m.marcas, m.medioConMapa, m.posicionConMapa, m.posicion);
    if (filas > 0)
        std::printf("%7s        after another program's row: the scroll bar's middle, until the list read again"
                    " shows it %6.2f ms (first row in view %d of %d)\n",
                    "", m.medioTrasOtro, m.arribaTrasOtro, filas + 1);
    std::fflush(stdout);
    return m;
}

} // namespace

int main(int argc, char *argv[])
{
    Pantalla_De_Banco();
    QApplication app(argc, argv);
    BancoPruebas banco;
    if (!banco.valido()) return 1;
    // Enough page cache that building the fixture's indexes does not wait on the disk.
    PDb_Base->executeScript("PRAGMA cache_size = -262144");

    std::printf("income list and entry dialog, rows of one declarant and year (best of %d runs)\n", Vueltas);
    const Medida vacia = Mide(0);
    Agrega_Filas(0, 100);
    const Medida cien = Mide(100);
    QElapsedTimer fixture;
    fixture.start();
    Agrega_Filas(100, 50000);
    const double carga50 = fixture.nsecsElapsed() / 1e6;
    const Medida a = Mide(50000);
    fixture.restart();
    // In transactions of 50,000 rows, as an import writes them.
    for (int desde = 50000; desde < 500000; desde += 50000) Agrega_Filas(desde, desde + 50000);
    const double carga500 = fixture.nsecsElapsed() / 1e6;
    const Medida b = Mide(500000);

    std::printf("fixture: up to 50,000 rows written in %.0f ms, 450,000 more in %.0f ms\n", carga50, carga500);
    std::printf("list open / bare first page:  %.2fx at 50,000, %.2fx at 500,000 (aim: within 2x)\n",
                a.ventana / a.pagina, b.ventana / b.pagina);
    // The window's own cost (controls, layout, first paint) is there with no row at all.
    std::printf("  less the empty window:      %.2fx at 50,000, %.2fx at 500,000\n",
                (a.ventana - vacia.ventana) / a.pagina, (b.ventana - vacia.ventana) / b.pagina);
    std::printf("jump to the middle, 100 -> 500,000 rows: %.2f ms -> %.2f ms without the map, %.2f ms with it"
                " (aim: within 2x or under 200 ms)\n",
                cien.medio, b.medio, b.medioConMapa);
    std::printf("after another program's row, the scroll bar's middle until the list read again shows it,"
                " 100 -> 500,000 rows: %.2f ms -> %.2f ms\n",
                cien.medioTrasOtro, b.medioTrasOtro);
    std::printf("a record's place, 100 -> 500,000 rows: %.2f ms -> %.2f ms without the map, %.2f ms with it\n",
                cien.posicion, b.posicion, b.posicionConMapa);
    std::printf("growth 50,000 -> 500,000:     list open %.2fx, entry dialog %.2fx, bare page %.2fx (aim: under 2x)\n",
                b.ventana / a.ventana, b.dialogo / a.dialogo, b.pagina / a.pagina);
    Reinicia_Estado();
    return 0;
}
