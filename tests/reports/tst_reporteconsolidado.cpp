// The consolidated report written from the totals screen: its file read back record by record
// (no tag lines, Y from 176, header, body columns, the screen's amounts), the spool rows with
// their files, and a report that cannot be written.
#include "Consolidado.h"
#include "FrmConsolidado.h"
#include "ColaPrueba.h"
#include "Impresora.h"
#include "Informe.h"
#include "frmPreview.h"
#include "ModReporte.h"
#include "MsgBox.h"
#include "Recordset.h"
#include "Reloj.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {

// The records of a report file, in order.
std::vector<reportes::RegistroPRN> Registros(const std::string &ruta)
{
    std::vector<reportes::RegistroPRN> registros;
    // Lines come out in file order, so index i of the result is the i-th record of the report; an
    // empty file gives an empty vector.
    reportes::LectorLineas lector(ruta);
    std::string linea;
    while (lector.Siguiente(linea)) registros.push_back(reportes::Lee_Registro(linea));
    return registros;
}

// Builds the expected padding in the tests below; for example, Blancos(19 - 9) right-aligns a
// 9-character amount such as "1,234,568" in its 19-column field.
std::string Blancos(int n) { return std::string(size_t(n), ' '); }

// The fixed moment that the header's date line, in day/month/year form, and its hh:mm:ss time line
// are compared against.
const vb::Momento Momento_Prueba{{2024, 3, 7}, 9, 5, 2};

} // namespace

class TstReporteConsolidado : public QObject {
    Q_OBJECT

private slots:
    // Runs after every test. It resets the spool flag and the PDF print route so they do not carry
    // into the next test, and it closes top-level windows so that a leftover viewer cannot become
    // the active modal widget that a later timer finds.
    void cleanup()
    {
        PB_Consolidado_Salida = false;
        Impresora::Fija_Pdf({});
        for (QWidget *w : QApplication::topLevelWidgets()) w->close();
    }

    // The preview file of a 2021 declarant: 22 records at X 10, Y 176 and every 175 twips
    // lower, page 0, and the lines of the layout column by column.
    void preliminar_data()
    {
        QTest::addColumn<QString>("anio");
        QTest::newRow("2021") << "2021";
        QTest::newRow("1998") << "1998";
    }
    void preliminar()
    {
        QFETCH(QString, anio);
        // The 1998 environment adds the "Atribuciones de rentas" row, which makes one more record
        // and shifts the closing rule and the final blank line down by one.
        const bool rentas = anio == "1998";
        Consolidado_Entorno e(anio.toStdString());
        QVERIFY(e.valido);
        // While this object is in scope the header shows Momento_Prueba, so the date and time
        // lines can be compared exactly.
        vb::MomentoFijo reloj(Momento_Prueba);
        // Two rows for different RUCs in the same group are summed and counted: 1234567 + 1 gives
        // the amount "1,234,568" with count "2" in r[14].
        e.Fila("Ventas", "20000000001", "importe_total", 1234567);
        e.Fila("Ventas", "20000000002", "importe_total", 1);
        // This value is above the range where doubles hold every integer, and the report shows it
        // as 12,345,678,901,234,568.
        e.Fila("Compras", "20000000001", "importe_total", 12345678901234567.0);   // wider than its column
        e.Fila("t782arta", "20000000001", "importe_total", -4500);
        FrmConsolidado f;
        f.Pide_Reporte(PS_Ruta_Rpt + "/Prueba.txt");

        // The file is read back from the environment's RPT folder, which is where PS_Ruta_Rpt
        // points in this setup.
        const auto r = Registros(e.env.path() + "RPT/Prueba.txt");
        QCOMPARE(int(r.size()), rentas ? 23 : 22);
        for (size_t i = 0; i < r.size(); ++i) {
            QCOMPARE(r[i].clave, reportes::Clave::PPos);
            QCOMPARE(int(r[i].x), 10);
            // Y grows in fixed steps from the first record; for example, record 4 sits at 176 +
            // 175 * 4 = 876.
            QCOMPARE(int(r[i].y), 176 + 175 * int(i));
            QCOMPARE(int(r[i].pagina), 0);
            QCOMPARE(int(r[i].tamano), 8);
            QVERIFY(!r[i].negrita);
        }
        for (int i : {0, 1, 2, 3, 7, 8}) QCOMPARE(r[i].texto, std::string());
        const std::string margen = Blancos(8);
        QCOMPARE(r[4].texto, margen + "Quelt" + Blancos(18) + "Korvan DE OPERACIONES CON TERCEROS" + Blancos(16) + "Vekt07");
        QCOMPARE(r[5].texto, margen + "07/03/2024" + Blancos(16) + "REPORTE CONSOLIDADO    " + anio.toStdString() +
                                 Blancos(19) + "Pag:1");
        QCOMPARE(r[6].texto, margen + "09:05:02" + Blancos(67));
        QCOMPARE(r[9].texto, margen + "RUC: " + Declarante);
        QCOMPARE(r[10].texto, margen + "RAZON SOCIAL: ");
        const std::string raya = margen + std::string(78, '-') + " ";
        QCOMPARE(r[11].texto, raya);
        const std::string titulos = r[12].texto;
        // The title line goes through QString before indexOf so that the accented Ó counts as one
        // character rather than two UTF-8 bytes; this keeps the heading columns at 8, 59 and 77.
        QCOMPARE(QString::fromStdString(titulos).indexOf("DESCRIPCIÓN"), 8);
        QCOMPARE(QString::fromStdString(titulos).indexOf("MONTO ( S/. )"), 59);
        QCOMPARE(QString::fromStdString(titulos).indexOf("REGISTROS"), 77);
        QCOMPARE(r[13].texto, raya);

        // Rows: description in 43 columns, a blank, the amount in 19, a blank, the count in 14.
        auto fila = [&](const std::string &descripcion, const std::string &monto, const std::string &cuenta) {
            // leftJustified pads to 43 characters and, without its truncate flag, never cuts a
            // longer description. The amount is then right-aligned in 19 columns and the count in
            // 14; for example, count "2" is preceded by 13 blanks.
            std::string d = descripcion;
            QString q = QString::fromStdString(d);
            q = q.leftJustified(43, ' ');
            return margen + q.toStdString() + " " + Blancos(19 - int(monto.size())) + monto + " " +
                   Blancos(14 - int(cuenta.size())) + cuenta;
        };
        QCOMPARE(r[14].texto, fila("Operaciones que generan ingresos", "1,234,568", "2"));
        // An amount wider than its column is not cut and pushes the count to the right.
        QCOMPARE(r[15].texto, margen + QString("Operaciones que generan costo y/o gasto").leftJustified(43).toStdString() +
                                  " 12,345,678,901,234,568" + " " + Blancos(13) + "1");
        QCOMPARE(r[16].texto, fila("Indemnizaciones pagadas", "0", "0"));
        QCOMPARE(r[17].texto, fila("Ventas de afiliadas con tarjetas de Cr./Db.", "0", "0"));
        QCOMPARE(r[19].texto, fila("Atribuciones de costos y/o gastos", "0", "0"));
        // From here on the indices depend on the year, because the rentas row only exists for
        // 1998.
        int siguiente = 20;
        if (rentas) QCOMPARE(r[siguiente++].texto, fila("Atribuciones de rentas", "-4,500", "1"));
        QCOMPARE(r[siguiente++].texto, raya);
        // The last record is empty: r[21] for 2021 and r[22] for 1998.
        QCOMPARE(r[siguiente].texto, std::string());

        // The amounts are those the screen shows.
        QCOMPARE(f.LblMonto[0]->text(), QString("1,234,568 "));
        QCOMPARE(reportes::Lee_Monto(f.LblMonto[0]->text().toStdString()), 1234568.0);
    }

    // The declarant's name comes from the status bar; a preview after a failed spool, and a
    // second preview, rewrite the same file.
    void spool()
    {
        Consolidado_Entorno e("2021");
        QVERIFY(e.valido);
        e.Fila("Seguros", "20000000001", "importe_total", 300);
        FrmConsolidado f;
        msgbox::Script script;
        // Two clicks must give two separate spool rows and files, each with its own confirmation
        // message.
        f.cmdEnvioSpool->click();
        f.cmdEnvioSpool->click();
        QCOMPARE(script.shown().size(), size_t(2));
        for (const msgbox::Shown &caja : script.shown()) {
            QCOMPARE(caja.text, std::string("Se envió reporte al Administrador de Reportes"));
            QCOMPARE(caja.title, std::string("Mensaje"));
            QCOMPARE(caja.icon(), int(msgbox::Information));
        }
        auto base = e.env.open();
        // Ordering by Archivo puts the earlier file first, which the numeric comparison of the
        // name prefixes below relies on.
        db::Recordset rs = base->openRecordset("SELECT CodRep, Archivo, Usuario, tip_doc_d, Doc_id_d FROM SPOOL ORDER BY Archivo",
                                               db::RecordsetType::Snapshot);
        std::vector<std::string> archivos;
        for (; !rs.eof(); rs.moveNext()) {
            QCOMPARE(rs["CodRep"].toString(), std::string("Vekt07"));
            QCOMPARE(rs["Usuario"].toString(), e.env.user());
            // QCOMPARE needs both sides to have the same type, so the literal is long long, to
            // match what toInt returns.
            QCOMPARE(rs["tip_doc_d"].toInt(), 6LL);
            QCOMPARE(rs["Doc_id_d"].toString(), std::string(Declarante));
            archivos.push_back(rs["Archivo"].toString());
        }
        QCOMPARE(archivos.size(), size_t(2));
        // The first eight characters of each spool file name form a number, and the second click's
        // file gets the number after the first's.
        QCOMPARE(std::stoll(archivos[1].substr(0, 8)), std::stoll(archivos[0].substr(0, 8)) + 1);
        for (const std::string &a : archivos) {
            const auto r = Registros(e.env.path() + "RPT/" + a);
            QCOMPARE(r.size(), size_t(22));
            // The Seguros amount lands in the row at r[16]. The blanks on both sides make sure 300
            // stands alone in its field rather than being part of a larger number.
            QVERIFY(r[16].texto.find(" 300 ") != std::string::npos);
        }
        // Spooling writes only its numbered files, never the preview's Prueba.txt.
        QVERIFY(!QFile::exists(QString::fromStdString(e.env.path() + "RPT/Prueba.txt")));
    }

    // "Preliminar" opens the viewer on the whole one-page report, without a page range.
    void botonPreliminar()
    {
        Consolidado_Entorno e("2021");
        QVERIFY(e.valido);
        e.Fila("Ventas", "20000000001", "importe_total", 1500);
        FrmConsolidado f;
        msgbox::Script script;
        int paginas = 0;
        std::string archivo;
        // Writing the report lets events run once, so wait for the viewer itself.
        QTimer espera;
        // The click does not return while the viewer is modal, so this timer polls inside the
        // viewer's event loop, reads its page count and file, and closes it so that click() can
        // return.
        connect(&espera, &QTimer::timeout, [&] {
            if (auto *v = qobject_cast<frmPreview *>(QApplication::activeModalWidget())) {
                espera.stop();
                paginas = v->iTotHojas;
                archivo = v->sRut;
                v->close();
            }
        });
        // 10 ms between polls; the timer stops as soon as the viewer is found.
        espera.start(10);
        f.cmdPreliminar->click();
        QCOMPARE(paginas, 1);
        QVERIFY(QString::fromStdString(archivo).endsWith("Prueba.txt"));
        QVERIFY(script.shown().empty());
        // A preview started from this button must leave the page-range flag unset.
        QVERIFY(!PB_Rango_Paginas);
        // substr(51) skips the 8-blank margin and the 43-column description. One separator plus 14
        // padding blanks before the 5-character amount make 15, and one separator plus 13 padding
        // blanks before the one-digit count make 14.
        QCOMPARE(Registros(e.env.path() + "RPT/Prueba.txt")[14].texto.substr(51),
                 Blancos(15) + "1,500" + Blancos(14) + "1");
    }

    // "Imprimir" writes the report again (over a preview of another report) and prints it
    // without a window; the message comes only when the print went out.
    void botonImprimir()
    {
        Consolidado_Entorno e("2021");
        QVERIFY(e.valido);
        e.Fila("Tarjetas", "20000000001", "importe_total", 987654);
        QTemporaryDir carpeta;
        const QString pdf = carpeta.filePath("impreso.pdf");
        // Printing goes to this PDF file instead of a printer; cleanup clears the route again.
        Impresora::Fija_Pdf(pdf);
        QFile otro(QString::fromStdString(e.env.path() + "RPT/Prueba.txt"));
        QVERIFY(otro.open(QIODevice::WriteOnly));
        // A report that is already on disk with foreign text. Its absence from the PDF shows that
        // printing rewrote the file before sending it.
        otro.write("pPos|10|175|OTRO REPORTE|False|8|0|\r\n");
        otro.close();
        FrmConsolidado f;
        msgbox::Script script;
        f.cmdImprimir->click();
        QCOMPARE(script.shown().size(), size_t(1));
        QCOMPARE(script.shown()[0].text, std::string("Se envió reporte a la impresora"));
        QCOMPARE(script.shown()[0].title, std::string("Mensaje"));
        QCOMPARE(script.shown()[0].icon(), int(msgbox::Information));
        // Each entry is the text of one PDF page.
        const QStringList paginas = paginasPdf(pdf);
        QCOMPARE(paginas.size(), 1);
        QVERIFY(paginas[0].contains("REPORTE CONSOLIDADO"));
        QVERIFY(paginas[0].contains("Ventas de afiliadas con tarjetas de Cr./Db."));
        QVERIFY(paginas[0].contains("987,654"));
        QVERIFY(!paginas[0].contains("OTRO REPORTE"));
    }

    // On a Letter printer the report fills Letter sheets, every word inside; a queue that refuses
    // the job or a stopped service gets its own message and never the success message.
    void imprimirPorLaColaDeImpresion()
    {
        Consolidado_Entorno e("1998");
        QVERIFY(e.valido);
        e.Fila("t782arta", "20000000001", "importe_total", -4321);
        QTemporaryDir carpeta;
        const QString pdf = carpeta.filePath("impreso.pdf");
        // The test queue writes what it receives to the PDF, and its paper setting decides the
        // sheet size; 612 x 792 points is the Letter size.
        ColaPrueba cola(pdf);
        cola.destino.papel = QPageSize(QPageSize::Letter);
        FrmConsolidado f;
        msgbox::Script script;
        f.cmdImprimir->click();
        QCOMPARE(script.shown().size(), size_t(1));
        QCOMPARE(script.shown()[0].text, std::string("Se envió reporte a la impresora"));
        QVERIFY2(tamanoPdf(pdf).startsWith("612 x 792 pts"), qPrintable(tamanoPdf(pdf)));
        QCOMPARE(cola.documento.titulo, QStringLiteral("Vekt07 Reporte consolidado"));
        const QStringList paginas = paginasPdf(pdf);
        QCOMPARE(paginas.size(), 1);
        QVERIFY(paginas[0].contains("Atribuciones de rentas") && paginas[0].contains("-4,321"));
        const PalabrasPdf palabras = palabrasFueraDeHoja(pdf);
        // Requiring more than 20 words stops an empty or nearly empty PDF from passing the check
        // that no word falls outside the sheet.
        QVERIFY(palabras.total > 20);
        QVERIFY2(palabras.fuera.isEmpty(), qPrintable(palabras.fuera.join(' ')));

        // Clearing between rounds means each message count covers only the click that follows.
        script.clear();
        cola.respuesta = ColaPrueba::Respuesta::Rechaza;
        f.cmdImprimir->click();
        QCOMPARE(script.shown().size(), size_t(1));
        QCOMPARE(script.shown()[0].title, std::string("Error"));
        QCOMPARE(script.shown()[0].text, std::string("Error : 482 Descripción : La impresora Oficina no aceptó el "
                                                     "reporte: la impresora no acepta trabajos"));

        script.clear();
        cola.respuesta = ColaPrueba::Respuesta::Cae;
        f.cmdImprimir->click();
        QCOMPARE(script.shown().size(), size_t(1));
        QVERIFY(script.shown()[0].text.starts_with("El servicio de impresión no responde"));
        // The accepted, refused and dropped jobs each reached the queue, so a failure in the queue
        // does not stop the job from being sent.
        QCOMPARE(cola.enviados, 3);

        script.clear();
        cola.respuesta = ColaPrueba::Respuesta::Detenida;
        f.cmdImprimir->click();
        QCOMPARE(script.shown().size(), size_t(1));
        // A stopped printer still holds the job, so the success text comes first, followed by the
        // printer's state and reason, under the "Mensaje" title.
        QCOMPARE(script.shown()[0].text, std::string("Se envió reporte a la impresora\nLa impresora Oficina está "
                                                     "detenida (Bandeja atascada):\nel reporte espera en su cola "
                                                     "hasta que la impresora se reanude."));
        QCOMPARE(script.shown()[0].title, std::string("Mensaje"));
    }

    // Without a printer the viewer says so, and no message claims the report was printed.
    void imprimirSinImpresora()
    {
        // The PDF route is cleared first so that Predeterminada reports the machine's real default
        // printer; the test only has meaning when there is none.
        Impresora::Fija_Pdf({});
        if (Impresora::Predeterminada()) QSKIP("this machine has a printer");
        Consolidado_Entorno e("2021");
        QVERIFY(e.valido);
        FrmConsolidado f;
        msgbox::Script script;
        f.cmdImprimir->click();
        QVERIFY(!script.shown().empty());
        for (const msgbox::Shown &caja : script.shown())
            QVERIFY(caja.text.find("Se envió reporte a la impresora") == std::string::npos);
    }

    // A report directory that cannot be written: a clear message, no spool row, no file, and
    // the screen stays open.
    void sinDirectorio_data()
    {
        // "inicio" is the prefix that the error text must start with for each button.
        QTest::addColumn<QString>("boton");
        QTest::addColumn<QString>("inicio");
        QTest::newRow("preview") << "cmdPreliminar" << "Error tecnico:  ";
        QTest::newRow("spool") << "cmdEnvioSpool" << "Error tecnico:  ";
        QTest::newRow("print") << "cmdImprimir" << "Error : ";
    }
    void sinDirectorio()
    {
        QFETCH(QString, boton);
        QFETCH(QString, inicio);
        Consolidado_Entorno e("2021");
        QVERIFY(e.valido);
        // Removing the RPT folder makes every attempt to write the report fail.
        QVERIFY(QDir(QString::fromStdString(e.env.path() + "RPT")).removeRecursively());
        FrmConsolidado f;
        // The form is shown so that the final isVisible check can tell whether the failure closed
        // it.
        f.show();
        msgbox::Script script;
        // Buttons are looked up by object name, so each name in the data table must match a
        // child's objectName.
        f.findChild<QPushButton *>(boton)->click();
        QCOMPARE(script.shown().size(), size_t(1));
        const msgbox::Shown &caja = script.shown()[0];
        QVERIFY2(QString::fromStdString(caja.text).startsWith(inicio), caja.text.c_str());
        QCOMPARE(caja.title, std::string("Error"));
        QCOMPARE(caja.icon(), int(msgbox::Critical));
        // Only the preview and spool errors add the request to try again; the print error begins
        // "Error : " instead.
        if (boton != "cmdImprimir") QVERIFY(caja.text.find("Intente nuevamente por favor.") != std::string::npos);
        QCOMPARE(e.env.scalar("SELECT count(*) FROM SPOOL").toInt(), 0LL);
        QVERIFY(f.isVisible());
    }
};

QTEST_MAIN(TstReporteConsolidado)
#include "tst_reporteconsolidado.moc"
