// A large year against a small one in the same run: the query screens (choosing a type, each
// letter typed, with and without a query under way; until the grid's first rows show and until
// they are counted; Ctrl+End once counted and after another program's insert), saving at the income list's end, the jump to its middle (before and after the
// list's map is read), the consolidated screen and the closing review, each at 100 and at 500,000
// income rows of one declarant and year, with the ratio and the resident memory after each. Run by
// hand; ctest never times it.
#include "AnioGrande.h"
#include "BancoPruebas.h"
#include "Cronometro.h"
#include "Database.h"
#include "FrmConsolidado.h"
#include "Globals.h"
#include "LecturaAparte.h"
#include "ModeloLista.h"
#include "ParametrosLista.h"
#include "Recordset.h"
#include "TestEnv.h"
#include "Utilitario.h"
#include "frmBrowse.h"
#include "frmConsultaNombreRazSocial.h"
#include "frmConsultasDocumIdentidad.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

#include <cstdio>
#include <functional>
#include <map>
#include <tuple>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int Vueltas = 3;

// Resident memory of the process, in MB.
double Residente()
{
    long paginas = 0, residentes = 0;
    if (FILE *f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &paginas, &residentes) != 2) residentes = 0;
        std::fclose(f);
    }
    return residentes * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Runs the events until the screen's query stands in its grid, counted.
void Espera(frmConsulta &p)
{
    while (p.Consultando()) QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    QCoreApplication::processEvents();
}

// Runs the events until the grid shows the query's first rows (its count may still be read).
void Espera_Pagina(frmConsulta &p)
{
    while (p.Consultando() && !p.Contando())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    QCoreApplication::processEvents();
}

// The best of `vueltas` runs of `pide` until the grid shows its first rows, and until they are
// counted.
std::pair<double, double> Pagina_Y_Cuenta(frmConsulta &p, int vueltas, const std::function<void()> &pide)
{
    double pagina = 1e12, cuenta = 1e12;
    for (int i = 0; i < vueltas; ++i) {
        QElapsedTimer t;
        t.start();
        pide();
        Espera_Pagina(p);
        pagina = std::min(pagina, t.nsecsElapsed() / 1e6);
        Espera(p);
        cuenta = std::min(cuenta, t.nsecsElapsed() / 1e6);
    }
    return {pagina, cuenta};
}

void Elige(QComboBox *lista, const QString &codigo)
{
    for (int i = 0; i < lista->count(); ++i)
        if (lista->itemText(i).startsWith(codigo) || lista->itemText(i).contains(codigo)) {
            lista->setCurrentIndex(i);
            emit lista->activated(i);
            return;
        }
}

struct Figura {
    double ms = 0;
    double mb = 0;
};

using Medidas = std::map<std::string, Figura>;
std::vector<std::string> orden;

void Anota(Medidas &m, const std::string &accion, double ms)
{
    if (std::find(orden.begin(), orden.end(), accion) == orden.end()) orden.push_back(accion);
    m[accion] = {ms, Residente()};
}

const char *const Apellido = "GARCIA";

// Another program's income row of a GARCIA, or its removal: a write the screens find at their next move.
void Otro_Programa(bool agrega)
{
    auto otra = db::Database::open(PDb_Base->path());
    if (agrega)
        otra->execute("INSERT INTO Ventas (tip_doc_d, Doc_id_d, Periodo, Formulario, tipo_persona, tipo_doc_ident,"
                      " num_doc_ident, IMPORTE_TOTAL, ap_paterno, ap_materno, nombre1, ruc_estado, cNumero)"
                      " VALUES (?, ?, ?, '9572', '01', '6', '19999999999', 1000, 'GARCIA', 'ROJAS', 'OTRO', 0, '000000')",
                      {PI_TipDoc_Declarante, PS_DocId_Declarante, Periodo()});
    else
        otra->execute("DELETE FROM Ventas WHERE num_doc_ident = '19999999999'");
}

// Ctrl+End on the screen's grid, from the key until the grid has painted its last rows: the best
// of `vueltas`, each after `prepara` (which reads the query again, or writes as another program).
double Ctrl_Fin(frmConsulta &p, int vueltas, const std::function<void()> &prepara)
{
    double mejor = 1e12;
    for (int i = 0; i < vueltas; ++i) {
        p.gridConsultar->setFocus();
        QTest::keyClick(p.gridConsultar, Qt::Key_Home, Qt::ControlModifier);
        QApplication::processEvents();
        prepara();
        QElapsedTimer t;
        t.start();
        QTest::keyClick(p.gridConsultar, Qt::Key_End, Qt::ControlModifier);
        p.gridConsultar->viewport()->repaint();
        mejor = std::min(mejor, t.nsecsElapsed() / 1e6);
    }
    return mejor;
}

// Ctrl+End on a query just read and counted, and on the same query after another program's insert.
void Mide_Ctrl_Fin(Medidas &m, frmConsulta &p, const std::string &consulta, const std::function<void()> &pide)
{
    Anota(m, consulta + ": Ctrl+End once counted", Ctrl_Fin(p, Vueltas, [&] {
              pide();
              Espera(p);
          }));
    int vuelta = 0;
    Anota(m, consulta + ": Ctrl+End after another program's insert", Ctrl_Fin(p, Vueltas, [&] {
              Otro_Programa(vuelta++ % 2 == 0);
          }));
    Otro_Programa(false);
}

Medidas Mide()
{
    Medidas m;
    // Query by document: choosing RUC.
    {
        frmConsultasDocumIdentidad p;
        p.show();
        QApplication::processEvents();
        auto [pagina, cuenta] = Pagina_Y_Cuenta(p, Vueltas, [&] { Elige(p.cboTipoDocumento, "06"); });
        Anota(m, "document: choose RUC, until the first rows show", pagina);
        Anota(m, "document: choose RUC, until they are counted", cuenta);
        std::tie(pagina, cuenta) = Pagina_Y_Cuenta(p, Vueltas, [&] {
            p.txtNumDocumento->clear();
            QTest::keyClick(p.txtNumDocumento, Qt::Key_1);
        });
        Anota(m, "document: a digit typed, until the first rows show", pagina);
        Anota(m, "document: a digit typed, until they are counted", cuenta);
        Mide_Ctrl_Fin(m, p, "document, RUC", [&] { Elige(p.cboTipoDocumento, "06"); });
        Mide_Ctrl_Fin(m, p, "document, DNI", [&] { Elige(p.cboTipoDocumento, "01"); });
    }
    // Query by name: choosing the person type, then the surname's letters.
    {
        frmConsultaNombreRazSocial p;
        p.show();
        QApplication::processEvents();
        auto [pagina, cuenta] = Pagina_Y_Cuenta(p, Vueltas, [&] { Elige(p.cboTipoPersona, "NATURAL"); });
        Anota(m, "name: choose person type 01, until the first rows show", pagina);
        Anota(m, "name: choose person type 01, until they are counted", cuenta);
        // The surname typed from an empty box, each letter waited for or not: the longest a letter
        // took to show, to show the grid's first rows and to have them counted (waited for), or
        // the whole surname's until counted (not).
        struct Peores {
            double tecla = 0, pagina = 0, cuenta = 0;
        };
        auto teclea = [&p](bool esperaCadaLetra, Peores &peores, double &todas) {
            p.txtApellidoPaterno->clear();
            p.Nombres_Change();
            Espera(p);
            QElapsedTimer todo;
            todo.start();
            for (const char *c = Apellido; *c; ++c) {
                QElapsedTimer t;
                t.start();
                QTest::keyClick(p.txtApellidoPaterno, *c);
                peores.tecla = std::max(peores.tecla, t.nsecsElapsed() / 1e6);
                if (!esperaCadaLetra) continue;
                Espera_Pagina(p);
                peores.pagina = std::max(peores.pagina, t.nsecsElapsed() / 1e6);
                Espera(p);
                peores.cuenta = std::max(peores.cuenta, t.nsecsElapsed() / 1e6);
            }
            Espera(p);
            todas = std::min(todas, todo.nsecsElapsed() / 1e6);
        };
        Peores esperadas, sinEspera;
        double todas = 1e12;
        for (int vuelta = 0; vuelta < Vueltas; ++vuelta) teclea(true, esperadas, todas);
        Anota(m, "name: a letter typed, until it shows (worst)", esperadas.tecla);
        Anota(m, "name: a letter typed, until the first rows show (worst)", esperadas.pagina);
        Anota(m, "name: a letter typed, until they are counted (worst)", esperadas.cuenta);
        // A first letter whose rows stand last in the names' order: the first page is read past
        // every name before them.
        std::tie(pagina, cuenta) = Pagina_Y_Cuenta(p, Vueltas, [&] {
            p.txtApellidoPaterno->clear();
            QTest::keyClick(p.txtApellidoPaterno, Qt::Key_V);
        });
        Anota(m, "name: V typed in the empty box, until the first rows show", pagina);
        Anota(m, "name: V typed in the empty box, until they are counted", cuenta);
        // Typed without waiting: each key while the last one's query is under way.
        todas = 1e12;
        for (int vuelta = 0; vuelta < Vueltas; ++vuelta) teclea(false, sinEspera, todas);
        Anota(m, "name: a letter typed during a query, until it shows (worst)", sinEspera.tecla);
        Anota(m, "name: six letters typed at once, until counted", todas);
        Mide_Ctrl_Fin(m, p, "name, GARCIA", [&] {
            p.txtApellidoPaterno->setText(Apellido);
            p.Nombres_Change();
        });
    }
    // The income list: a change saved on its last row, and the scroll bar dragged to the middle.
    {
        frmBrowse w(Parametros_Lista_Ventas());
        w.show();
        QApplication::processEvents();
        QTest::keyClick(w.gridConsultar, Qt::Key_End, Qt::ControlModifier);
        QApplication::processEvents();
        Anota(m, "income list: save on the last row, until the list is back", Mejor(Vueltas, [&] {
                  const db::Value clave = w.datos->Clave(w.gridConsultar->currentIndex().row());
                  PDb_Base->execute("UPDATE Ventas SET IMPORTE_TOTAL = IMPORTE_TOTAL + 1 WHERE rowid = ?", {clave});
                  w.Refresca_Datos();
                  QApplication::processEvents();
              }));
        Anota(m, "income list: scroll bar dragged to the middle", Mejor(1, [&] {
                  QScrollBar *barra = w.gridConsultar->verticalScrollBar();
                  barra->setValue(barra->maximum() / 2);
                  QApplication::processEvents();
              }));
    }
    // The same drag once the list's map has been read (away from the window, after the count).
    {
        frmBrowse w(Parametros_Lista_Ventas());
        w.show();
        QApplication::processEvents();
        while (w.datos->Mapa().Pedido() && !w.datos->Mapa().Listo())
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
        Anota(m, "income list: scroll bar dragged to the middle, map read", Mejor(1, [&] {
                  QScrollBar *barra = w.gridConsultar->verticalScrollBar();
                  barra->setValue(barra->maximum() / 2);
                  QApplication::processEvents();
              }));
    }
    // The consolidated screen, from its menu and as the closing review.
    for (bool salida : {false, true}) {
        PB_Consolidado_Salida = salida;
        Anota(m, salida ? "closing review opened" : "consolidated screen opened", Mejor(Vueltas, [&] {
                  FrmConsolidado f;
                  f.show();
                  QApplication::processEvents();
              }));
    }
    PB_Consolidado_Salida = false;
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

    Agrega_Filas(*PDb_Base, 0, 100);
    const Medidas pequeno = Mide();
    QElapsedTimer fixture;
    fixture.start();
    for (int desde = 100; desde < 500000; desde = std::min(500000, desde + 50000 - desde % 50000))
        Agrega_Filas(*PDb_Base, desde, std::min(500000, desde + 50000 - desde % 50000));
    std::printf("fixture: 499,900 income rows and 99,980 cost rows more written in %.0f ms\n", fixture.nsecsElapsed() / 1e6);
    const Medidas grande = Mide();

    std::printf("%-62s %10s %8s %10s %8s %7s  %s\n", "action (best of runs)", "100 rows", "MB", "500,000", "MB",
                "ratio", "aim: within 2x or under 200 ms");
    for (const std::string &accion : orden) {
        const Figura &a = pequeno.at(accion), &b = grande.at(accion);
        const double razon = a.ms > 0 ? b.ms / a.ms : 0;
        std::printf("%-62s %8.1f ms %8.1f %8.1f ms %8.1f %6.2fx  %s\n", accion.c_str(), a.ms, a.mb, b.ms, b.mb, razon,
                    razon <= 2 || b.ms < 200 ? "yes" : "NO");
    }
    std::fflush(stdout);
    PDb_Base.reset();
    return 0;
}
