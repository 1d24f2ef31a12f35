// A large year against a small one in the same run: the query screens (choosing a type, each
// letter typed, with and without a query under way), saving at the income list's end, the jump to
// its middle (before and after the list's map is read), the consolidated screen and the closing
// review, each at 100 and at 500,000 income rows of one declarant and year, with the ratio and the
// resident memory after each. Run by hand; ctest never times it.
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
#include <map>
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

// Runs the events until the screen's query stands in its grid.
void Espera(frmConsulta &p)
{
    while (p.Consultando()) QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    QCoreApplication::processEvents();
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

Medidas Mide()
{
    Medidas m;
    // Query by document: choosing RUC.
    {
        frmConsultasDocumIdentidad p;
        p.show();
        QApplication::processEvents();
        Anota(m, "document: choose RUC, until the grid stands", Mejor(Vueltas, [&] {
                  Elige(p.cboTipoDocumento, "06");
                  Espera(p);
              }));
        Anota(m, "document: a digit typed, until the grid stands", Mejor(Vueltas, [&] {
                  p.txtNumDocumento->clear();
                  QTest::keyClick(p.txtNumDocumento, Qt::Key_1);
                  Espera(p);
              }));
    }
    // Query by name: choosing the person type, then the surname's letters.
    {
        frmConsultaNombreRazSocial p;
        p.show();
        QApplication::processEvents();
        Anota(m, "name: choose person type 01, until the grid stands", Mejor(Vueltas, [&] {
                  Elige(p.cboTipoPersona, "NATURAL");
                  Espera(p);
              }));
        // The surname typed from an empty box, each letter waited for or not: the longest a letter
        // took to show, and to stand in the grid (waited for) or the whole surname (not).
        auto teclea = [&p](bool esperaCadaLetra, double &tecla, double &grilla) {
            p.txtApellidoPaterno->clear();
            p.Nombres_Change();
            Espera(p);
            QElapsedTimer todo;
            todo.start();
            for (const char *c = Apellido; *c; ++c) {
                QElapsedTimer t;
                t.start();
                QTest::keyClick(p.txtApellidoPaterno, *c);
                tecla = std::max(tecla, t.nsecsElapsed() / 1e6);
                if (!esperaCadaLetra) continue;
                Espera(p);
                grilla = std::max(grilla, t.nsecsElapsed() / 1e6);
            }
            Espera(p);
            if (!esperaCadaLetra) grilla = std::min(grilla, todo.nsecsElapsed() / 1e6);
        };
        double tecla = 0, peor = 0;
        for (int vuelta = 0; vuelta < Vueltas; ++vuelta) teclea(true, tecla, peor);
        Anota(m, "name: a letter typed, until it shows (worst)", tecla);
        Anota(m, "name: a letter typed, until the grid stands (worst)", peor);
        // Typed without waiting: each key while the last one's query is under way.
        double teclaOcupada = 0, sinEspera = 1e12;
        for (int vuelta = 0; vuelta < Vueltas; ++vuelta) teclea(false, teclaOcupada, sinEspera);
        Anota(m, "name: a letter typed during a query, until it shows (worst)", teclaOcupada);
        Anota(m, "name: six letters typed at once, until the grid stands", sinEspera);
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
