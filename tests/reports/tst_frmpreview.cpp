// The report viewer on written reports: page images, paging and scrolling, the text drawn where
// the records place it, printing to a PDF file with and without a page range, and the failures.
#include "ColaPrueba.h"
#include "Globals.h"
#include "Impresora.h"
#include "Informe.h"
#include "ModReporte.h"
#include "MsgBox.h"
#include "frmPreview.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QElapsedTimer>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

// The box around the dark pixels of an image.
QRect tinta(const QImage &img)
{
    QRect r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 100) r = r.united(QRect(x, y, 1, 1));
    return r;
}

} // namespace

class TstFrmPreview : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString pdf() const { return dir.filePath("impreso.pdf"); }
    std::string ruta(const char *archivo) const { return PS_Ruta_Rpt + "/" + archivo; }

    // Opens the viewer on `archivo` as Muestra_Reporte does, without running it modally.
    std::unique_ptr<frmPreview> abre(const char *archivo)
    {
        auto v = std::make_unique<frmPreview>();
        v->sRut = archivo;
        v->Form_Load();
        return v;
    }
    void boton(frmPreview &v, int posicion)
    {
        v.findChild<QAction *>(QStringLiteral("tlbPrevia%1").arg(posicion))->trigger();
    }

private slots:
    void init()
    {
        Reinicia_Estado();
        PS_Ruta_Rpt = dir.path().toStdString();
        PB_Rango_Paginas = false;
        QFile::remove(pdf());
        Impresora::Fija_Pdf(pdf());
        escribeInforme(ruta("Prueba.txt"), 3);
    }
    void cleanup()
    {
        Impresora::Fija_Pdf({});
        Impresora::Fija_Plazo(std::chrono::seconds(5));
    }
    void paginasYPaginado();
    void rangos_data();
    void rangos();
    void textoDondeLoColocan();
    void colores();
    void barras();
    void imprimeConRango();
    void imprimeDirecto();
    void horizontal();
    void archivoInexistente();
    void archivoInvalido_data();
    void archivoInvalido();
    void sinImpresora();
    void colaResponde_data();
    void colaResponde();
    void colaSinImpresora_data();
    void colaSinImpresora();
    void papelDeLaImpresora_data();
    void papelDeLaImpresora();
    void papelPequeno();
    void reduccionPorPapel_data();
    void reduccionPorPapel();
    void unaImpresoraSinPredeterminada();
    void servicioQueNoResponde_data();
    void servicioQueNoResponde();
    void cancelarMientrasBuscaLaImpresora();
    void impresoraDetenida();
    void tituloDelTrabajo();
    void cancelarMientrasSeDibuja();
    void fuenteFraccionariaEnLaPrevia();
    void courierNewConSusMedidas();
    void muestraReporteModal();
};

void TstFrmPreview::paginasYPaginado()
{
    auto v = abre("Prueba.txt");
    QVERIFY(PB_Vista_Previa_OK);
    QCOMPARE(v->iTotHojas, std::int16_t(3));
    QCOMPARE(v->iNroHoja, std::int16_t(0));
    boton(*v, 2);   // "Pag Anterior" on the first page does nothing
    QCOMPARE(v->iNroHoja, std::int16_t(0));
    boton(*v, 3);
    boton(*v, 3);
    QCOMPARE(v->iNroHoja, std::int16_t(2));
    boton(*v, 3);   // past the last: nothing
    QCOMPARE(v->iNroHoja, std::int16_t(2));
    boton(*v, 2);
    QCOMPARE(v->iNroHoja, std::int16_t(1));
    // Each image holds its own page's records; "pNuevaHoja" made no image.
    const auto &imagenes = v->Paginas().imagenes;
    QCOMPARE(imagenes[1].front().texto, std::string("     CABECERA DE PAGINA 2"));
    QCOMPARE(imagenes[2].front().texto, std::string("     CABECERA DE PAGINA 3"));
    // Help topic: the consolidated screen's when it was opened from its menu, the queries' otherwise.
    QCOMPARE(v->property("HelpContextID").toInt(), 1016);
    PB_Consolidado_Menu = true;
    QCOMPARE(abre("Prueba.txt")->property("HelpContextID").toInt(), 1015);
}

void TstFrmPreview::rangos_data()
{
    QTest::addColumn<int>("desde");
    QTest::addColumn<int>("hasta");
    QTest::addColumn<QStringList>("primeras");   // first record of each page image
    QTest::newRow("2 a 3") << 2 << 3 << QStringList{"     CABECERA DE PAGINA 2", "     CABECERA DE PAGINA 3"};
    QTest::newRow("1 a 1") << 1 << 1 << QStringList{"     CABECERA DE PAGINA 1"};
    QTest::newRow("3 a 20") << 3 << 20 << QStringList{"     CABECERA DE PAGINA 3"};
    QTest::newRow("5 a 9, nada") << 5 << 9 << QStringList{""};
}

void TstFrmPreview::rangos()
{
    QFETCH(int, desde);
    QFETCH(int, hasta);
    QFETCH(QStringList, primeras);
    PB_Rango_Paginas = true;
    PI_Pagina_Desde = static_cast<std::int16_t>(desde);
    PI_Pagina_Hasta = static_cast<std::int16_t>(hasta);
    auto v = abre("Prueba.txt");
    QCOMPARE(int(v->iTotHojas), primeras.size());
    for (int i = 0; i < primeras.size(); ++i) {
        const auto &img = v->Paginas().imagenes[size_t(i)];
        QCOMPARE(QString::fromStdString(img.empty() ? std::string() : img.front().texto), primeras[i]);
    }
    for (int i = 0; i < 5; ++i) boton(*v, 3);
    QCOMPARE(int(v->iNroHoja), primeras.size() - 1);
}

// The first page's text stands where its records place it: X and Y in twips, 15 to a pixel.
void TstFrmPreview::textoDondeLoColocan()
{
    escribeCrudo(dir.filePath("Lugar.txt"), "<!Color!>&H00FFFFFF&<!/Color!>\r\n"
                                            "pPos|1500|3000|MMMM|False|8|0|\r\n"
                                            "pCuadro|3000|6000|4500|7500|0|\r\n"
                                            "pPos|1500|3000|OTRA PAGINA|False|8|1|\r\n");
    auto v = abre("Lugar.txt");
    v->show();
    QVERIFY(QTest::qWaitForWindowExposed(v.get()));
    QWidget *pagina = v->findChild<QWidget *>("picPrevia");
    const QImage img = pagina->grab().toImage();
    img.save(QDir(QString::fromLocal8Bit(qgetenv("HOME"))).filePath("frmPreview_pagina1.png"));
    v->grab().save(QDir(QString::fromLocal8Bit(qgetenv("HOME"))).filePath("frmPreview.png"));
    const QRect texto = tinta(img.copy(0, 0, 180, 250));
    QVERIFY2(texto.left() >= 99 && texto.left() <= 104, qPrintable(QString::number(texto.left())));
    QVERIFY2(texto.top() >= 200 && texto.top() <= 210, qPrintable(QString::number(texto.top())));
    QVERIFY(texto.bottom() < 200 + 12);   // an 8-point line
    const QRect cuadro = tinta(img.copy(180, 380, 150, 150));
    QCOMPARE(cuadro, QRect(200 - 180, 400 - 380, 101, 101));
}

// The colour tag paints every page image; a report without one (the consolidated report has no
// tags) still previews all its pages, on the viewer's own page colour.
void TstFrmPreview::colores()
{
    auto fondo = [](frmPreview &v) {
        return v.findChild<QWidget *>("picPrevia")->grab().toImage().pixelColor(5, 5);
    };
    auto v = abre("Prueba.txt");
    QCOMPARE(fondo(*v), QApplication::palette().color(QPalette::Base));
    boton(*v, 3);
    QCOMPARE(fondo(*v), QApplication::palette().color(QPalette::Base));

    escribeCrudo(dir.filePath("SinColor.txt"), "pPos|10|175|UNO|False|8|0|\r\npNuevaHoja\r\n"
                                               "pPos|10|175|DOS|False|8|1|\r\n");
    auto sin = abre("SinColor.txt");
    QVERIFY(PB_Vista_Previa_OK);
    QCOMPARE(sin->iTotHojas, std::int16_t(2));
    QCOMPARE(fondo(*sin), QColor(0xC0, 0xFF, 0xFF));
    boton(*sin, 3);
    QCOMPARE(fondo(*sin), QColor(0xC0, 0xFF, 0xFF));
}

void TstFrmPreview::barras()
{
    auto v = abre("Prueba.txt");
    auto *derecha = v->findChild<QScrollBar *>("vsbPic0");
    auto *izquierda = v->findChild<QScrollBar *>("vsbPic1");
    auto *horizontal = v->findChild<QScrollBar *>("HScroll1");
    QWidget *pagina = v->findChild<QWidget *>("picPrevia");
    QCOMPARE(derecha->maximum(), 10000);
    QCOMPARE(horizontal->maximum(), 7000);
    QCOMPARE(derecha->singleStep(), 400);
    QCOMPARE(izquierda->singleStep(), 350);
    izquierda->setValue(1500);
    QCOMPARE(derecha->value(), 1500);
    QCOMPARE(pagina->y(), -100);
    horizontal->setValue(3000);
    QCOMPARE(pagina->x(), -200);
    QTest::keyClick(v.get(), Qt::Key_Down);   // the arrow keys move the bars too
    QCOMPARE(derecha->value(), 1900);
    QCOMPARE(izquierda->value(), 1900);
    boton(*v, 3);   // paging puts both vertical bars back, not the horizontal one
    QCOMPARE(derecha->value(), 0);
    QCOMPARE(izquierda->value(), 0);
    QCOMPARE(pagina->y(), 0);
    QCOMPARE(pagina->x(), -200);
}

// Printing five pages with range 2..3: page 1 skipped, pages 2 and 3 on two sheets, the empty
// sheet after page 3 not printed; the viewer closes after the success message.
void TstFrmPreview::imprimeConRango()
{
    escribeInforme(ruta("Cinco.txt"), 5);
    PB_Rango_Paginas = true;
    PI_Pagina_Desde = 2;
    PI_Pagina_Hasta = 3;
    auto v = abre("Cinco.txt");
    v->show();
    msgbox::Script guion;
    boton(*v, 4);
    QCOMPARE(guion.shown().size(), size_t(1));
    QCOMPARE(guion.shown()[0].text, std::string("Reporte se Imprimió Satisfactoriamente"));
    QCOMPARE(guion.shown()[0].title, std::string("Imprimir"));
    QCOMPARE(guion.shown()[0].icon(), 0);
    QVERIFY(!v->isVisible());
    QVERIFY(v->bImpreso);
    const QStringList hojas = paginasPdf(pdf());
    QCOMPARE(hojas.size(), 2);
    QVERIFY(hojas[0].contains("CABECERA DE PAGINA 2"));
    QVERIFY(hojas[0].contains("PAGINA 2 LINEA"));
    QVERIFY(!hojas[0].contains("PAGINA 1 LINEA"));
    QVERIFY(hojas[1].contains("CABECERA DE PAGINA 3"));
    QVERIFY(!hojas[1].contains("PAGINA 4"));
}

void TstFrmPreview::imprimeDirecto()
{
    msgbox::Script guion;
    QVERIFY(Muestra_Reporte("Prueba.txt", "xx"));
    QVERIFY(guion.shown().empty());   // the callers tell the user
    const QStringList hojas = paginasPdf(pdf());
    QCOMPARE(hojas.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QVERIFY(hojas[i].contains(QStringLiteral("CABECERA DE PAGINA %1").arg(i + 1)));
        // Leading blanks of the records keep the columns.
        QVERIFY(hojas[i].contains(QStringLiteral("PAGINA %1 LINEA").arg(i + 1)));
    }
    QVERIFY(tamanoPdf(pdf()).startsWith("595"));   // portrait A4
}

// "H" prints landscape; the printer is portrait again for the next document.
void TstFrmPreview::horizontal()
{
    escribeInforme(ruta("Ancho.txt"), 1, "<!Orientacion!>H<!/Orientacion!>");
    QVERIFY(Muestra_Reporte("Ancho.txt", "yyy"));
    QVERIFY(tamanoPdf(pdf()).startsWith("842"));
    QFile::remove(pdf());
    QVERIFY(Muestra_Reporte("Prueba.txt", "yyy"));
    QVERIFY(tamanoPdf(pdf()).startsWith("595"));
}

void TstFrmPreview::archivoInexistente()
{
    msgbox::Script guion;
    auto v = abre("NoExiste.txt");
    QCOMPARE(guion.shown().size(), size_t(1));
    QCOMPARE(guion.shown()[0].text, std::string("Archivo Físico del Reporte no Existe"));
    QCOMPARE(guion.shown()[0].title, std::string("Error al Imprimir"));
    QCOMPARE(guion.shown()[0].icon(), int(msgbox::Critical));
    // The viewer still opens, on one empty page.
    QVERIFY(PB_Vista_Previa_OK);
    QCOMPARE(v->iTotHojas, std::int16_t(1));
    guion.clear();
    QVERIFY(!Muestra_Reporte("NoExiste.txt", "xx"));
    QCOMPARE(guion.shown().size(), size_t(1));
    QVERIFY(!QFile::exists(pdf()));
}

void TstFrmPreview::archivoInvalido_data()
{
    QTest::addColumn<QByteArray>("contenido");
    QTest::newRow("línea vacía") << QByteArray("pPos|10|175|a|False|8|0|\r\n\r\npPos|10|350|b|False|8|0|\r\n");
    QTest::newRow("etiqueta sin cierre") << QByteArray("<!Color!>&H80000005&\r\npPos|10|175|a|False|8|0|\r\n");
    QTest::newRow("negrita no lógica") << QByteArray("pPos|10|175|a|Si|8|0|\r\n");
    QTest::newRow("| en el texto") << QByteArray("pPos|10|175|a|b|False|8|0|\r\n");
}

// A file that breaks the grammar is given up whole and silently: no window, no message, no print.
void TstFrmPreview::archivoInvalido()
{
    QFETCH(QByteArray, contenido);
    escribeCrudo(dir.filePath("Malo.txt"), contenido);
    msgbox::Script guion;
    bool abierta = false;
    QTimer::singleShot(0, [&] {
        if (auto *w = QApplication::activeModalWidget()) {
            abierta = true;
            w->close();
        }
    });
    QVERIFY(!Muestra_Reporte("Malo.txt", "Vprevia"));
    QVERIFY(!PB_Vista_Previa_OK);
    QVERIFY(!Muestra_Reporte("Malo.txt", "xx"));
    QVERIFY(guion.shown().empty());
    QVERIFY(!QFile::exists(pdf()));
    QCoreApplication::processEvents();
    QVERIFY(!abierta);
}

void TstFrmPreview::sinImpresora()
{
    Impresora::Fija_Pdf({});
    if (Impresora::Predeterminada()) QSKIP("this machine has a printer");
    msgbox::Script guion;
    auto v = abre("Prueba.txt");
    boton(*v, 4);
    // No printer installed, several and none the default, or no print service running on this machine.
    QCOMPARE(guion.shown().size(), size_t(1));
    QVERIFY2(guion.shown()[0].text.starts_with("No hay ninguna impresora instalada") ||
                 guion.shown()[0].text.starts_with("Hay varias impresoras instaladas") ||
                 guion.shown()[0].text.starts_with("El servicio de impresión no responde"),
             guion.shown()[0].text.c_str());
    QCOMPARE(guion.shown()[0].title, std::string("Imprimir"));
    QVERIFY(!v->bImpreso);
    QVERIFY(!Muestra_Reporte("Prueba.txt", "xx"));
}

// A print has gone out only when the queue accepted the job: a job it refused, or a service
// that stopped answering while the document was handed over, never reads as printed, from the
// toolbar or from a screen's direct print.
void TstFrmPreview::colaResponde_data()
{
    QTest::addColumn<int>("respuesta");
    QTest::addColumn<bool>("enviado");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<int>("icono");
    QTest::newRow("accepted") << int(ColaPrueba::Respuesta::Acepta) << true
                              << QStringLiteral("Reporte se Imprimió Satisfactoriamente") << QStringLiteral("Imprimir") << 0;
    QTest::newRow("refused") << int(ColaPrueba::Respuesta::Rechaza) << false
                             << QStringLiteral("Error : 482 Descripción : La impresora Oficina no aceptó el reporte: "
                                               "la impresora no acepta trabajos")
                             << QStringLiteral("Error") << int(msgbox::Critical);
    QTest::newRow("refused, the queue's reason") << int(ColaPrueba::Respuesta::Rechaza) << false
                                                << QStringLiteral("Error : 482 Descripción : La impresora Oficina no "
                                                                  "aceptó el reporte: Bandeja atascada")
                                                << QStringLiteral("Error") << int(msgbox::Critical);
    QTest::newRow("service dies") << int(ColaPrueba::Respuesta::Cae) << false
                                  << QStringLiteral("El servicio de impresión no responde: no se puede imprimir el "
                                                    "reporte en la impresora Oficina.\nInicie el servicio de "
                                                    "impresión e intente nuevamente.")
                                  << QStringLiteral("Imprimir") << int(msgbox::Exclamation);
}

void TstFrmPreview::colaResponde()
{
    QFETCH(int, respuesta);
    QFETCH(bool, enviado);
    QFETCH(QString, texto);
    QFETCH(QString, titulo);
    QFETCH(int, icono);
    ColaPrueba cola(pdf());
    cola.respuesta = ColaPrueba::Respuesta(respuesta);
    if (texto.endsWith("Bandeja atascada")) cola.motivo = QStringLiteral("Bandeja atascada");

    auto v = abre("Prueba.txt");
    v->show();
    msgbox::Script guion;
    boton(*v, 4);
    QCOMPARE(cola.enviados, 1);
    QCOMPARE(cola.impresora, QStringLiteral("Oficina"));
    QCOMPARE(guion.shown().size(), size_t(1));
    QCOMPARE(QString::fromStdString(guion.shown()[0].text), texto);
    QCOMPARE(QString::fromStdString(guion.shown()[0].title), titulo);
    QCOMPARE(guion.shown()[0].icon(), icono);
    QCOMPARE(v->bImpreso, enviado);
    QVERIFY(v->isVisible());   // no range: the viewer stays open either way
    QCOMPARE(QFile::exists(pdf()), enviado);
    if (enviado) QCOMPARE(paginasPdf(pdf()).size(), 3);

    // The screens' direct print: the viewer tells only of a failure, the caller of a success.
    guion.clear();
    QCOMPARE(Muestra_Reporte("Prueba.txt", "xx"), enviado);
    QCOMPARE(cola.enviados, 2);
    QCOMPARE(guion.shown().size(), size_t(enviado ? 0 : 1));
    if (!enviado) QCOMPARE(QString::fromStdString(guion.shown()[0].text), texto);
}

// No printer ready: nothing goes to the queue, and the message tells a stopped service (naming
// the printer) from a system without printers.
void TstFrmPreview::colaSinImpresora_data()
{
    QTest::addColumn<int>("estado");
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QStringList>("impresoras");
    QTest::addColumn<QString>("texto");
    const QString sinServicio = QStringLiteral("El servicio de impresión no responde: no se puede imprimir el "
                                               "reporte%1.\nInicie el servicio de impresión e intente nuevamente.");
    QTest::newRow("service down") << int(DestinoImpresion::SinServicio) << QStringLiteral("Oficina") << QStringList()
                                  << sinServicio.arg(" en la impresora Oficina");
    QTest::newRow("service down, no printer known") << int(DestinoImpresion::SinServicio) << QString()
                                                    << QStringList() << sinServicio.arg("");
    QTest::newRow("no printer") << int(DestinoImpresion::SinImpresora) << QString() << QStringList()
                                << QStringLiteral("No hay ninguna impresora instalada.\nInstale una impresora para "
                                                  "imprimir el reporte.");
    QTest::newRow("no default, no printer") << int(DestinoImpresion::SinPredeterminada) << QString() << QStringList()
                                            << QStringLiteral("No hay ninguna impresora instalada.\nInstale una "
                                                              "impresora para imprimir el reporte.");
    QTest::newRow("several, none the default")
        << int(DestinoImpresion::SinPredeterminada) << QString() << QStringList{"PDF", "Laser_2"}
        << QStringLiteral("Hay varias impresoras instaladas y ninguna es la predeterminada: PDF, Laser_2.\nElija la "
                          "predeterminada en la configuración de impresoras del escritorio,\no con la orden "
                          "lpoptions -d NOMBRE, e intente nuevamente.");
    // The printer the user chose (LPDEST, PRINTER, lpoptions) is gone: named, never "several". A
    // variable wins over lpoptions -d, so the advice names the variable; with no printer
    // installed, nobody is asked to choose another.
    const QString noExiste = QStringLiteral("La impresora elegida como predeterminada, Laser, no existe.\nImpresoras "
                                            "instaladas: Oficina, PDF.\nElija otra en la configuración de impresoras "
                                            "del escritorio,\no con la orden lpoptions -d NOMBRE, e intente nuevamente.");
    QTest::newRow("the chosen one does not exist") << int(DestinoImpresion::NoExiste) << QStringLiteral("Laser")
                                                   << QStringList{"Oficina", "PDF"} << noExiste;
    QTest::newRow("the chosen one does not exist, none left")
        << int(DestinoImpresion::NoExiste) << QStringLiteral("Laser") << QStringList()
        << QStringLiteral("La impresora elegida como predeterminada, Laser, no existe, y no hay ninguna impresora "
                          "instalada.\nInstale una impresora para imprimir el reporte.");
    for (const QString variable : {"LPDEST", "PRINTER"}) {
        QTest::addRow("%s names one that does not exist", qPrintable(variable))
            << int(DestinoImpresion::NoExiste) << "Laser|" + variable << QStringList{"Oficina", "PDF"}
            << QStringLiteral("La impresora Laser, indicada en la variable de entorno %1, no existe.\nImpresoras "
                              "instaladas: Oficina, PDF.\nCambie el valor de %1 por una de las impresoras instaladas,"
                              "\no quite la variable para usar la predeterminada del escritorio, e intente nuevamente.")
                   .arg(variable);
        QTest::addRow("%s names one that does not exist, none left", qPrintable(variable))
            << int(DestinoImpresion::NoExiste) << "Laser|" + variable << QStringList()
            << QStringLiteral("La impresora Laser, indicada en la variable de entorno %1, no existe.\nNo hay ninguna "
                              "impresora instalada. Instale la impresora Laser,\no instale otra y cambie el valor de %1 "
                              "o quite la variable, e intente nuevamente.")
                   .arg(variable);
    }
    // LPDEST hides PRINTER: removing LPDEST sends the print to PRINTER's printer, and the advice
    // says so; when that one is not installed either, both variables go.
    const QString ambas = QStringLiteral("La impresora Laser, indicada en la variable de entorno LPDEST, no existe.");
    QTest::newRow("LPDEST names one that does not exist, PRINTER one installed")
        << int(DestinoImpresion::NoExiste) << "Laser|LPDEST|Oficina|PRINTER" << QStringList{"Oficina", "PDF"}
        << ambas + QStringLiteral("\nImpresoras instaladas: Oficina, PDF.\nCambie el valor de LPDEST por una de las "
                                  "impresoras instaladas,\no quite la variable para imprimir en la impresora Oficina, "
                                  "indicada en la variable de entorno PRINTER, e intente nuevamente.");
    QTest::newRow("LPDEST names one that does not exist, PRINTER another that does not")
        << int(DestinoImpresion::NoExiste) << "Laser|LPDEST|Tinta|PRINTER" << QStringList{"Oficina", "PDF"}
        << ambas + QStringLiteral("\nImpresoras instaladas: Oficina, PDF.\nCambie el valor de LPDEST por una de las "
                                  "impresoras instaladas,\no quite la variable, y también PRINTER, que indica la "
                                  "impresora Tinta, tampoco instalada,\npara usar la predeterminada del escritorio, e "
                                  "intente nuevamente.");
    QTest::newRow("LPDEST and PRINTER, none left")
        << int(DestinoImpresion::NoExiste) << "Laser|LPDEST|Oficina|PRINTER" << QStringList()
        << ambas + QStringLiteral("\nNo hay ninguna impresora instalada. Instale la impresora Laser,\no instale otra y "
                                  "cambie el valor de LPDEST,\no quite la variable e instale la impresora Oficina, "
                                  "indicada en la variable de entorno PRINTER, e intente nuevamente.");
}

void TstFrmPreview::colaSinImpresora()
{
    QFETCH(int, estado);
    QFETCH(QString, nombre);
    QFETCH(QStringList, impresoras);
    QFETCH(QString, texto);
    ColaPrueba cola(pdf());
    cola.destino.estado = DestinoImpresion::Estado(estado);
    // "name|VARIABLE|next|NEXTVARIABLE": the printer and the environment variable that named it,
    // and the printer another variable names behind it.
    cola.destino.nombre = nombre.section('|', 0, 0);
    cola.destino.variable = nombre.section('|', 1, 1);
    cola.destino.siguiente = nombre.section('|', 2, 2);
    cola.destino.variableSiguiente = nombre.section('|', 3, 3);
    cola.destino.impresoras = impresoras;
    msgbox::Script guion;
    QVERIFY(!Muestra_Reporte("Prueba.txt", "xx"));
    auto v = abre("Prueba.txt");
    boton(*v, 4);
    QVERIFY(!v->bImpreso);
    QCOMPARE(guion.shown().size(), size_t(2));
    for (const msgbox::Shown &caja : guion.shown()) {
        QCOMPARE(QString::fromStdString(caja.text), texto);
        QCOMPARE(caja.title, std::string("Imprimir"));
        QCOMPARE(caja.icon(), int(msgbox::Exclamation));
    }
    QCOMPARE(cola.enviados, 0);
    QVERIFY(!QFile::exists(pdf()));
}

// Every sheet is on the default printer's own paper, turned for a landscape report; the report's
// lines fit A4 and Letter alike.
void TstFrmPreview::papelDeLaImpresora_data()
{
    QTest::addColumn<int>("papel");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<QString>("tamano");
    QTest::newRow("A4") << int(QPageSize::A4) << false << QStringLiteral("595 x 842");
    QTest::newRow("Letter") << int(QPageSize::Letter) << false << QStringLiteral("612 x 792");
    QTest::newRow("Letter landscape") << int(QPageSize::Letter) << true << QStringLiteral("792 x 612");
    QTest::newRow("Legal") << int(QPageSize::Legal) << false << QStringLiteral("612 x 1008");
}

void TstFrmPreview::papelDeLaImpresora()
{
    QFETCH(int, papel);
    QFETCH(bool, horizontal);
    QFETCH(QString, tamano);
    ColaPrueba cola(pdf());
    cola.destino.papel = QPageSize(QPageSize::PageSizeId(papel));
    escribeInforme(ruta("Hoja.txt"), 3, horizontal ? "<!Orientacion!>H<!/Orientacion!>" : reportes::Etiqueta_Orientacion);
    QVERIFY(Muestra_Reporte("Hoja.txt", "xx"));
    QVERIFY2(tamanoPdf(pdf()).startsWith(tamano + " pts"), qPrintable(tamanoPdf(pdf())));
    // The job carries the paper its sheets were drawn on.
    QCOMPARE(cola.documento.papel.id(), QPageSize::PageSizeId(papel));
    QCOMPARE(paginasPdf(pdf()).size(), 3);
    if (horizontal) return;   // this fixture's pages are laid out for portrait sheets
    const PalabrasPdf palabras = palabrasFueraDeHoja(pdf());
    QVERIFY(palabras.total > 100);
    QVERIFY2(palabras.fuera.isEmpty(), qPrintable(palabras.fuera.join(' ')));
}

// A paper smaller than a report's page (A5): each page is scaled down whole, so every word of
// the page, down to its last line and out to its right-hand column, is on the sheet.
void TstFrmPreview::papelPequeno()
{
    escribeCrudo(dir.filePath("Ancho.txt"),
                 "<!Color!>&H80000005&<!/Color!>\r\n"
                 "pPos|10|175|     Quelt      Korvan DE OPERACIONES CON TERCEROS                         Vekt03|False|8|0|\r\n"
                 "pPos|10|14875|     ULTIMA LINEA                                              Pag:1|False|8|0|\r\n"
                 "pNuevaHoja\r\n"
                 "pPos|10|175|SEGUNDA|False|8|1|\r\n"
                 "pPos|10|14875|     ULTIMA LINEA                                              Pag:2|False|8|1|\r\n");
    escribeInforme(ruta("Hoja.txt"), 3);
    ColaPrueba cola(pdf());
    int palabrasA4 = 0;
    for (const QPageSize::PageSizeId papel : {QPageSize::A4, QPageSize::A5}) {
        cola.destino.papel = QPageSize(papel);
        QVERIFY(Muestra_Reporte("Hoja.txt", "xx"));
        QCOMPARE(paginasPdf(pdf()).size(), 3);
        const PalabrasPdf palabras = palabrasFueraDeHoja(pdf());
        QVERIFY2(palabras.fuera.isEmpty(), qPrintable(palabras.fuera.join(' ')));
        if (papel == QPageSize::A4) palabrasA4 = palabras.total;
        else QCOMPARE(palabras.total, palabrasA4);   // nothing cut away
    }
    QVERIFY(tamanoPdf(pdf()).startsWith("420 x 595"));
    QVERIFY(Muestra_Reporte("Ancho.txt", "xx"));
    const QStringList hojas = paginasPdf(pdf());
    QCOMPARE(hojas.size(), 2);
    for (int i = 0; i < 2; ++i)
        QVERIFY2(hojas[i].contains("ULTIMA LINEA") && hojas[i].contains(QStringLiteral("Pag:%1").arg(i + 1)),
                 qPrintable(hojas[i]));
    QVERIFY(hojas[0].contains("Vekt03"));
    const PalabrasPdf palabras = palabrasFueraDeHoja(pdf());
    QVERIFY2(palabras.fuera.isEmpty(), qPrintable(palabras.fuera.join(' ')));
}

// A4, Letter and Legal print at full size, landscape too; only a smaller paper scales the page.
void TstFrmPreview::reduccionPorPapel_data()
{
    QTest::addColumn<int>("papel");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<double>("reduccion");
    QTest::newRow("A4") << int(QPageSize::A4) << false << 1.0;
    QTest::newRow("A4 landscape") << int(QPageSize::A4) << true << 1.0;
    QTest::newRow("Letter") << int(QPageSize::Letter) << false << 1.0;
    QTest::newRow("Legal landscape") << int(QPageSize::Legal) << true << 1.0;
    QTest::newRow("A5") << int(QPageSize::A5) << false << 148.0 / 210.0;
    QTest::newRow("A5 landscape") << int(QPageSize::A5) << true << 148.0 / 210.0;
    QTest::newRow("B5") << int(QPageSize::B5) << false << 176.0 / 210.0;
}

void TstFrmPreview::reduccionPorPapel()
{
    QFETCH(int, papel);
    QFETCH(bool, horizontal);
    QFETCH(double, reduccion);
    ColaPrueba cola(pdf());
    cola.destino.papel = QPageSize(QPageSize::PageSizeId(papel));
    auto impresora = Impresora::Predeterminada();
    QVERIFY(impresora);
    impresora->Fija_Horizontal(horizontal);
    impresora->Texto(10, 175, "X", "Courier New", 8, false);
    QVERIFY2(qAbs(impresora->Reduccion() - reduccion) < 0.002, qPrintable(QString::number(impresora->Reduccion())));
    impresora->Cancela();
}

// Printers installed but none made the default: with exactly one, the report prints on it, on
// its own paper.
void TstFrmPreview::unaImpresoraSinPredeterminada()
{
    ColaPrueba cola(pdf());
    cola.destino = {};
    cola.destino.estado = DestinoImpresion::SinPredeterminada;
    cola.destino.impresoras = {"Laser_2"};
    DestinoImpresion laser;
    laser.estado = DestinoImpresion::Lista;
    laser.nombre = "Laser_2";
    laser.papel = QPageSize(QPageSize::Letter);
    cola.impresoras = {laser};
    msgbox::Script guion;
    std::string nota = "sin tocar";
    QVERIFY(Muestra_Reporte("Prueba.txt", "xx", &nota));
    QVERIFY(guion.shown().empty());
    QCOMPARE(nota, std::string());
    QCOMPARE(cola.impresora, QStringLiteral("Laser_2"));
    QVERIFY(tamanoPdf(pdf()).startsWith("612 x 792"));
}

// A service that takes the request and never answers, while the default printer is looked for
// or while the document is handed over: after the bound, the message naming the printer; the
// program's events go on meanwhile (the progress window shows, its timers run) and the
// hand-over cannot be cancelled half-way.
void TstFrmPreview::servicioQueNoResponde_data()
{
    QTest::addColumn<bool>("alBuscar");
    QTest::addColumn<QString>("impresora");
    QTest::newRow("looking for the default") << true << QStringLiteral("Laser");
    QTest::newRow("handing the job over") << false << QStringLiteral("Oficina");
}

void TstFrmPreview::servicioQueNoResponde()
{
    QFETCH(bool, alBuscar);
    QFETCH(QString, impresora);
    ColaPrueba cola(pdf());
    cola.callaAlBuscar = alBuscar;
    cola.elegida = QStringLiteral("Laser");
    cola.respuesta = ColaPrueba::Respuesta::Calla;
    // The service keeps the request alive until the program has been seen answering while it
    // waits; then it falls silent and the bound runs out.
    cola.callada = false;
    Impresora::Fija_Plazo(std::chrono::milliseconds(300));
    bool atendio = false, cancelable = true;
    QTimer latido;
    latido.setInterval(20);
    connect(&latido, &QTimer::timeout, this, [&] {
        if (atendio || !cola.esperando) return;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == "ProgresoImpresion" && w->isVisible()) {
                atendio = true;
                if (auto *b = w->findChild<QPushButton *>("cmdCancelar")) cancelable = b->isEnabled();
                cola.callada = true;
            }
    });
    latido.start();
    msgbox::Script guion;
    QElapsedTimer reloj;
    reloj.start();
    QVERIFY(!Muestra_Reporte("Prueba.txt", "xx"));
    const qint64 ms = reloj.elapsed();
    latido.stop();
    // The program's timers ran, with the progress window shown, while the service was silent.
    QVERIFY(atendio);
    QVERIFY2(ms >= 300, qPrintable(QString::number(ms)));
    if (!alBuscar) QVERIFY(!cancelable);
    QCOMPARE(guion.shown().size(), size_t(1));
    QCOMPARE(QString::fromStdString(guion.shown()[0].text),
             QStringLiteral("El servicio de impresión no responde: no se puede imprimir el reporte en la impresora "
                            "%1.\nInicie el servicio de impresión e intente nuevamente.").arg(impresora));
    QCOMPARE(cola.enviados, alBuscar ? 0 : 1);
}

// "Cancelar" while a service that does not answer is asked for the default printer: the print
// ends there, long before the bound, with no message and nothing sent.
void TstFrmPreview::cancelarMientrasBuscaLaImpresora()
{
    ColaPrueba cola(pdf());
    cola.callaAlBuscar = true;
    Impresora::Fija_Plazo(std::chrono::seconds(20));
    bool pulsado = false;
    QTimer vigia;
    vigia.setInterval(5);
    connect(&vigia, &QTimer::timeout, this, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == "ProgresoImpresion" && w->isVisible() && !pulsado) {
                auto *b = w->findChild<QPushButton *>("cmdCancelar");
                QVERIFY(b && b->isEnabled());
                pulsado = true;
                b->click();
            }
    });
    vigia.start();
    msgbox::Script guion;
    QElapsedTimer reloj;
    reloj.start();
    QVERIFY(!Muestra_Reporte("Prueba.txt", "xx"));
    vigia.stop();
    QVERIFY(pulsado);
    QVERIFY2(reloj.elapsed() < 10000, qPrintable(QString::number(reloj.elapsed())));   // not the bound
    QVERIFY(guion.shown().empty());
    QCOMPARE(cola.enviados, 0);
    QVERIFY(!QFile::exists(pdf()));
}

// A stopped printer accepts and holds the job: the success message says so, with its reason.
void TstFrmPreview::impresoraDetenida()
{
    ColaPrueba cola(pdf());
    cola.respuesta = ColaPrueba::Respuesta::Detenida;
    const std::string aviso = "\nLa impresora Oficina está detenida (Bandeja atascada):\nel reporte espera en su cola "
                              "hasta que la impresora se reanude.";
    std::string nota;
    msgbox::Script guion;
    QVERIFY(Muestra_Reporte("Prueba.txt", "xx", &nota));
    QCOMPARE(nota, aviso);
    QVERIFY(guion.shown().empty());
    auto v = abre("Prueba.txt");
    boton(*v, 4);
    QCOMPARE(guion.shown().size(), size_t(1));
    QCOMPARE(guion.shown()[0].text, "Reporte se Imprimió Satisfactoriamente" + aviso);
    // Accepted by a printer that runs: no note.
    cola.respuesta = ColaPrueba::Respuesta::Acepta;
    QVERIFY(Muestra_Reporte("Prueba.txt", "xx", &nota));
    QCOMPARE(nota, std::string());
}

// The job is named after the report last written; "Vekt" for a file no report wrote.
void TstFrmPreview::tituloDelTrabajo()
{
    ColaPrueba cola(pdf());
    reportes::Modulo().sTrabajo = "Vekt07 Reporte consolidado";
    QVERIFY(Muestra_Reporte("Prueba.txt", "xx"));
    QCOMPARE(cola.documento.titulo, QStringLiteral("Vekt07 Reporte consolidado"));
    reportes::Modulo().sTrabajo.clear();
    QVERIFY(Muestra_Reporte("Prueba.txt", "xx"));
    QCOMPARE(cola.documento.titulo, QStringLiteral("Vekt"));
}

// "Cancelar" while the sheets of a long report are drawn: no job, no message, no file.
void TstFrmPreview::cancelarMientrasSeDibuja()
{
    escribeInforme(ruta("Largo.txt"), 60);
    ColaPrueba cola(pdf());
    int avance = -1;
    QTimer vigia;
    vigia.setInterval(1);
    connect(&vigia, &QTimer::timeout, this, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *p = qobject_cast<QProgressDialog *>(w);
            if (p && p->objectName() == "ProgresoImpresion" && p->isVisible() && p->value() > 0 && avance < 0) {
                avance = p->value();
                p->findChild<QPushButton *>("cmdCancelar")->click();
            }
        }
    });
    vigia.start();
    msgbox::Script guion;
    std::string nota;
    QVERIFY(!Muestra_Reporte("Largo.txt", "xx", &nota));
    vigia.stop();
    QVERIFY2(avance > 0 && avance < 1000, qPrintable(QString::number(avance)));
    QCOMPARE(cola.enviados, 0);
    QVERIFY(guion.shown().empty());
    QVERIFY(!QFile::exists(pdf()));
    // The next print goes out whole.
    QVERIFY(Muestra_Reporte("Largo.txt", "xx"));
    QCOMPARE(paginasPdf(pdf()).size(), 60);
}

// The preview draws the 8-point font at its fractional size (10.67 pixels at 96 dpi): a line of
// 80 characters is 80 × 0.6 × 10.67 pixels long, as on the printed sheet.
void TstFrmPreview::fuenteFraccionariaEnLaPrevia()
{
    escribeCrudo(dir.filePath("Linea.txt"), "<!Color!>&H00FFFFFF&<!/Color!>\r\n"
                                            "pPos|0|300|" + QByteArray(80, 'M') + "|False|8|0|\r\n");
    auto v = abre("Linea.txt");
    v->show();
    QVERIFY(QTest::qWaitForWindowExposed(v.get()));
    const QImage img = v->findChild<QWidget *>("picPrevia")->grab().toImage();
    const QRect texto = tinta(img.copy(0, 0, 700, 60));
    const double esperado = 80 * 0.6 * 8 * 96 / 72.0;   // 512 pixels
    QVERIFY2(qAbs(texto.right() - esperado) < 4, qPrintable(QString::number(texto.right())));
}

// The printed "Courier New" is Liberation Mono, with Courier New's 0.6 em a character.
void TstFrmPreview::courierNewConSusMedidas()
{
    QVERIFY(Muestra_Reporte("Prueba.txt", "xx"));
    QProcess p;
    p.start("pdffonts", {pdf()});
    p.waitForFinished(30000);
    const QString fuentes = QString::fromUtf8(p.readAllStandardOutput());
    QVERIFY2(fuentes.contains("LiberationMono") && !fuentes.contains("DejaVu"), qPrintable(fuentes));
    QFont courier(QStringLiteral("Courier New"));
    courier.setPixelSize(1000);
    QCOMPARE(QFontInfo(courier).family(), QStringLiteral("Liberation Mono"));
    QVERIFY(qAbs(QFontMetricsF(courier).horizontalAdvance(QStringLiteral("M")) - 600.1) < 0.5);
}

// Muestra_Reporte shows the viewer modally and tells whether the user printed from it.
void TstFrmPreview::muestraReporteModal()
{
    msgbox::Script guion;
    int paginas = 0;
    QTimer::singleShot(0, [&] {
        auto *v = qobject_cast<frmPreview *>(QApplication::activeModalWidget());
        QVERIFY(v);
        QCOMPARE(v->windowTitle(), QStringLiteral("Presentación Preliminar"));
        paginas = v->iTotHojas;
        boton(*v, 5);
    });
    QVERIFY(!Muestra_Reporte("Prueba.txt", "Vprevia"));
    QCOMPARE(paginas, 3);
    QTimer::singleShot(0, [&] {
        auto *v = qobject_cast<frmPreview *>(QApplication::activeModalWidget());
        boton(*v, 3);
        boton(*v, 4);
        QVERIFY(v->isVisible());   // no range: the viewer stays open after printing
        QCOMPARE(guion.shown().size(), size_t(1));
        QCOMPARE(v->iNroHoja, std::int16_t(1));   // the print leaves the page on show
        boton(*v, 3);
        boton(*v, 3);
        QCOMPARE(v->iNroHoja, std::int16_t(2));
        boton(*v, 2);
        QCOMPARE(v->iNroHoja, std::int16_t(1));
        boton(*v, 5);
    });
    QVERIFY(Muestra_Reporte("Prueba.txt", "Vprevia"));
    QCOMPARE(paginasPdf(pdf()).size(), 3);
}

QTEST_MAIN(TstFrmPreview)
#include "tst_frmpreview.moc"
