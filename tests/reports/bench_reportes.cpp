// Figures for the report layer: a 50,000-line report written through the line writer against
// the same bytes written with plain buffered output, and the time to the preview's first page.
#include "ArchivoReporte.h"
#include "EscritorPRN.h"
#include "Globals.h"
#include "ModReporte.h"
#include "frmPreview.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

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

double escribeConElEscritor(const std::string &ruta)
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
    for (int i = 0; i < Lineas; ++i) {
        w.sLinea = lineaCuerpo(i);
        w.Imprime_Linea_PRN(w.sLinea);
    }
    w.Cierra();
    return t.nsecsElapsed() / 1e6;
}

double escribeLosMismosBytes(const std::string &origen, const std::string &destino)
{
    // The written file's lines, prepared beforehand: only the output is timed.
    std::vector<std::string> lineas;
    reportes::LectorLineas l(origen);
    std::string linea;
    while (l.Siguiente(linea)) lineas.push_back(linea);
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

    // A first pass warms the caches; the figures are from the second.
    escribeConElEscritor(reporte);
    const double escritor = escribeConElEscritor(reporte);
    const double plano = escribeLosMismosBytes(reporte, PS_Ruta_Rpt + "/Plano.txt");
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
