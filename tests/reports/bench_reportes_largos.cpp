// Figures for the reports that may run long besides the query report: the import-error report
// of 100 and of 100,000 rejected lines (written, then previewed to its first page), and the
// consolidated report's "Envio a Spool" and "Preliminar" on a year of 100 and of 500,000 income
// rows. They say whether a report can take the half second after which the progress window shows.
// Run by hand; ctest never times it.
#include "AnioGrande.h"
#include "BancoPruebas.h"
#include "Cronometro.h"
#include "FrmConsolidado.h"
#include "Globals.h"
#include "ModReporte.h"
#include "MsgBox.h"
#include "ReporteErrores.h"
#include "frmPreview.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <string>

namespace {

constexpr int Vueltas = 3;
size_t Mensajes = 0;   // boxes the consolidated buttons showed: one per "Envio a Spool" run

// A listing of `lineas` rejected rows as the import writes it.
std::string Escribe_Listado(int lineas)
{
    const std::string ruta = PS_Ruta_Rpt + "/Ingresos.Err";
    std::string bytes;
    for (int i = 1; i <= lineas; ++i) {
        char orden[16];
        std::snprintf(orden, sizeof orden, "%10d", i);
        bytes += std::string(orden) + std::string(14, ' ') + "El número de documento no es válido\r\n";
    }
    QFile f(QString::fromStdString(ruta));
    if (f.open(QIODevice::WriteOnly)) f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return ruta;
}

// The error report written into the spool file as the import writes it, in milliseconds.
double Reporte_Errores_ms(int lineas)
{
    const std::string listado = Escribe_Listado(lineas);
    return Mejor(Vueltas, [&] {
        Define_Reporte_Errores([lineas] { return std::to_string(lineas) + " Rechazados"; });
        PI_Tipo_Reporte = reportes::Tipo_Errores;
        PS_Destino = "ARCHIVO";
        PS_Archivo_Reporte = PS_Ruta_Rpt + "/00000001.PRN";
        Genera_Reporte(listado);
    });
}

// The preview of that report, until its first page is painted.
double Previa_Errores_ms()
{
    return Mejor(Vueltas, [] {
        frmPreview vista;
        vista.sRut = "00000001.PRN";
        vista.Form_Load();
        vista.show();
        vista.findChild<QWidget *>("picPrevia")->grab();
    });
}

// A consolidated-screen button pressed, its message or preview closed as soon as it comes.
double Consolidado_ms(const char *boton)
{
    FrmConsolidado f;
    f.show();
    QApplication::processEvents();
    msgbox::Script cajas;   // the message answered with its own button
    QTimer cierra;
    QObject::connect(&cierra, &QTimer::timeout, [] {
        if (auto *v = qobject_cast<frmPreview *>(QApplication::activeModalWidget())) v->done(QDialog::Rejected);
    });
    cierra.start(1);
    const double ms = Mejor(Vueltas, [&] { f.findChild<QPushButton *>(boton)->click(); });
    for (const auto &caja : cajas.shown())
        if (caja.title == "Error") std::printf("  %s failed: %s\n", boton, caja.text.c_str());
    Mensajes += cajas.shown().size();
    return ms;
}

} // namespace

int main(int argc, char *argv[])
{
    Pantalla_De_Banco();
    QApplication app(argc, argv);
    BancoPruebas banco;
    if (!banco.valido()) return 1;
    QDir().mkpath(QString::fromStdString(PS_Ruta_Rpt));

    std::printf("%-55s %10s %12s\n", "action (best of runs)", "small", "large");
    const double errores100 = Reporte_Errores_ms(100);
    const double previa100 = Previa_Errores_ms();
    const double errores = Reporte_Errores_ms(100000);
    const double previa = Previa_Errores_ms();
    std::printf("%-55s %7.1f ms %9.1f ms\n", "import-error report written, 100 / 100,000 lines", errores100, errores);
    std::printf("%-55s %7.1f ms %9.1f ms\n", "its preview, first page shown", previa100, previa);
    std::printf("  (report of %lld bytes)\n",
                static_cast<long long>(QFile(QString::fromStdString(PS_Ruta_Rpt + "/00000001.PRN")).size()));

    Agrega_Filas(*PDb_Base, 0, 100);
    const double spool100 = Consolidado_ms("cmdEnvioSpool");
    const double previo100 = Consolidado_ms("cmdPreliminar");
    for (int desde = 100; desde < 500000; desde = std::min(500000, desde + 50000 - desde % 50000))
        Agrega_Filas(*PDb_Base, desde, std::min(500000, desde + 50000 - desde % 50000));
    const double spool = Consolidado_ms("cmdEnvioSpool");
    const double previo = Consolidado_ms("cmdPreliminar");
    std::printf("%-55s %7.1f ms %9.1f ms\n", "consolidated \"Envio a Spool\", 100 / 500,000 rows", spool100, spool);
    std::printf("%-55s %7.1f ms %9.1f ms\n", "consolidated \"Preliminar\", until the preview shows", previo100, previo);
    std::printf("  (%s spool rows, %s messages shown)\n", PDb_Base->scalar("SELECT count(*) FROM SPOOL").toString().c_str(),
                std::to_string(Mensajes).c_str());
    std::fflush(stdout);
    PDb_Base.reset();
    return 0;
}
