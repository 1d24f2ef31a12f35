// Figures for the report layer: a 50,000-line report written through the line writer against
// the same bytes written with plain buffered output, and the time to the preview's first page.
// Both sides get their lines ready beforehand, so only the writing is timed, and each figure is
// the best of a few runs taken in turn, so that a busy machine does not decide the ratio.
#include "ArchivoReporte.h"
#include "EscritorPRN.h"
#include "Globals.h"
#include "ModReporte.h"
#include "frmPreview.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int Lineas = 50000;

std::string lineaCuerpo(int i)
{
    return "     PEÑA GONZÁLEZ MARÍA " + std::to_string(i) + "      RUC   2010000" + std::to_string(1000 + i % 9000) +
           "        1,234,567  Ingreso";
}

double escribeConElEscritor(const std::string &ruta, const std::vector<std::string> &cuerpo)
{
    QElapsedTimer t;
    t.start();
    reportes::EscritorPRN w;
    auto cabecera = [&] {
        w.iPosY = 0;
        w.Imprime_Linea_PRN(reportes::Etiqueta_Font);
        w.Imprime_Linea_PRN(reportes::Etiqueta_NHojas(Lineas / 78 + 1));
        w.Imprime_Linea_PRN(reportes::Etiqueta_Orientacion);
        w.Imprime_Linea_PRN(reportes::Etiqueta_Color);
        w.iAnchoLinea = 86;
        for (int k = 0; k < 6; ++k) w.Imprime_Linea_PRN("     CABECERA " + std::to_string(k));
    };
    w.Fija_Cabecera(cabecera);
    w.Abre(ruta);
    cabecera();
    for (const std::string &linea : cuerpo) {
        w.sLinea = linea;
        w.Imprime_Linea_PRN(w.sLinea);
    }
    w.Cierra();
    return t.nsecsElapsed() / 1e6;
}

// The lines of the file the writer wrote, as they stand on disk.
std::vector<std::string> lineasDe(const std::string &origen)
{
    std::vector<std::string> lineas;
    reportes::LectorLineas l(origen);
    std::string linea;
    while (l.Siguiente(linea)) lineas.push_back(linea);
    return lineas;
}

double escribeLosMismosBytes(const std::vector<std::string> &lineas, const std::string &destino)
{
    QElapsedTimer t;
    t.start();
    std::ofstream f(destino, std::ios::binary);
    for (const auto &s : lineas) f << s << "\r\n";
    f.close();
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    PS_Ruta_Rpt = dir.path().toStdString();
    const std::string reporte = PS_Ruta_Rpt + "/Prueba.txt";

    std::vector<std::string> cuerpo;
    for (int i = 0; i < Lineas; ++i) cuerpo.push_back(lineaCuerpo(i));
    // A first pass warms the caches; then the best of a few runs of each, in turn.
    escribeConElEscritor(reporte, cuerpo);
    const std::vector<std::string> lineas = lineasDe(reporte);
    double escritor = 1e9, plano = 1e9;
    for (int vuelta = 0; vuelta < 7; ++vuelta) {
        escritor = std::min(escritor, escribeConElEscritor(reporte, cuerpo));
        plano = std::min(plano, escribeLosMismosBytes(lineas, PS_Ruta_Rpt + "/Plano.txt"));
    }
    std::printf("report of %d lines through Imprime_Linea_PRN: %.1f ms\n", Lineas, escritor);
    std::printf("same bytes with buffered std::ofstream:       %.1f ms (writer/plain %.2fx, aim <= 2x)\n", plano,
                escritor / plano);

    QElapsedTimer t;
    t.start();
    frmPreview vista;
    vista.sRut = "Prueba.txt";
    vista.Form_Load();
    vista.show();
    vista.findChild<QWidget *>("picPrevia")->grab();   // the first page painted
    const double previa = t.nsecsElapsed() / 1e6;
    std::printf("preview of %d pages, first page shown:       %.1f ms (aim < 500 ms)\n", int(vista.iTotHojas), previa);
    return 0;
}
