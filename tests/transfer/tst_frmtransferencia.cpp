// The import dialog driven as a user would: start-up, file names per format and kind, the
// checks before a run, whole runs of both formats with their summary, Salir during a run, and
// the opening from the main window.
#include "Importacion.h"
#include "TablaPrueba.h"

#include "FailingDisk.h"
#include "ListaCarpetas.h"
#include "ModeloCarpetas.h"
#include "Ventanas.h"
#include "frmTransferencia.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCheckBox>
#include <QFileSystemWatcher>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

namespace {

// Opens the dialog and answers its start-up message.
std::unique_ptr<frmTransferencia> Abre(Importacion &im)
{
    auto d = std::make_unique<frmTransferencia>();
    d->show();
    return d;
}

// The table rows of text lines: each line's fields before its last "|".
std::vector<Fila_Dbf> Filas_De(const std::vector<std::string> &lineas)
{
    std::vector<Fila_Dbf> f;
    for (const std::string &l : lineas) {
        Fila_Dbf fila;
        const QStringList partes = QString::fromStdString(l).split('|');
        for (int i = 0; i + 1 < partes.size(); ++i) fila.push_back(partes[i].toStdString());
        f.push_back(fila);
    }
    return f;
}

// The names of the subfolders the folder list shows under `carpeta`, as they stand (nothing read).
QStringList Subcarpetas(const QAbstractItemModel *modelo, const QModelIndex &carpeta)
{
    QStringList nombres;
    for (int f = 0; f < modelo->rowCount(carpeta); ++f) nombres << modelo->index(f, 0, carpeta).data().toString();
    return nombres;
}

} // namespace

class TstFrmTransferencia : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { db::testing::FailingDisk::install(); }

    void arranqueYNombresDeArchivo()
    {
        Importacion im;
        auto d = Abre(im);
        QCOMPARE(d->windowTitle(), QString("Transferencia desde archivos"));
        QCOMPARE(im.cajas.shown().size(), size_t(1));
        QCOMPARE(im.cajas.shown()[0].title, std::string("Mensaje"));
        QVERIFY(im.cajas.shown()[0].text.find("txt.lee y dbf.lee del directorio:\n" + PS_SysPath + "9572") !=
                std::string::npos);
        QCOMPARE(d->estado.sDirectorio, std::string("/"));
        QVERIFY(d->optPlano->isChecked());
        for (QCheckBox *c : {d->chkCompras, d->chkVentas, d->chkSeguros, d->chkTarjetas}) QVERIFY(!c->isChecked());
        for (QLabel *l : {d->lblCompras, d->lblVentas, d->lblSeguros, d->lblTarjetas}) QVERIFY(!l->isVisible());
        QCOMPARE(d->lblTransferidos->text(), QString("0          Registros Transferidos"));

        d->chkVentas->click();
        QVERIFY(d->lblVentas->isVisible());
        QCOMPARE(d->lblVentas->text(), QString("Ingresos.txt"));
        d->optDBF->click();
        QCOMPARE(d->lblVentas->text(), QString("Ingresos.DBF"));
        QCOMPARE(d->lblTarjetas->text(), QString("Tarjetas.DBF"));   // hidden names change too
        QVERIFY(!d->lblTarjetas->isVisible());
        d->chkVentas->click();
        QVERIFY(!d->lblVentas->isVisible());

        // Aceptar without a kind.
        im.cajas.clear();
        d->cmdTransferir->click();
        QCOMPARE(im.cajas.shown().size(), size_t(1));
        QCOMPARE(im.cajas.shown()[0].text, std::string("No ha indicado archivos a transferir"));
    }

    void corridaCompletaConResumen_data()
    {
        QTest::addColumn<bool>("dbase");
        QTest::newRow("text files") << false;
        QTest::newRow("dBASE tables") << true;
    }
    void corridaCompletaConResumen()
    {
        QFETCH(bool, dbase);
        Importacion im;
        const std::string a = Ruc_Numero(11), b = Ruc_Numero(12), c = Ruc_Numero(13);
        const std::vector<std::string> costos = {Linea_CVS("1", "02", "6", a, "1500000", "", "", "", "", "UNO")};
        const std::vector<std::string> seguros = {Linea_CVS("1", "02", "6", b, "2500", "", "", "", "", "DOS")};
        const std::vector<std::string> tarjetas = {Linea_Tarjeta("1", "02", c, "4", "1", "75", "TRES")};
        if (dbase) {
            QVERIFY(Escribe_Dbf(im.Origen("Costos"), Campos_Dbf(false), Filas_De(costos)));
            QVERIFY(Escribe_Dbf(im.Origen("Seguros"), Campos_Dbf(false), Filas_De(seguros)));
            QVERIFY(Escribe_Dbf(im.Origen("Tarjetas"), Campos_Dbf(true), Filas_De(tarjetas)));
        } else {
            im.Escribe("Costos.txt", costos);
            im.Escribe("Seguros.txt", seguros);
            im.Escribe("Tarjetas.txt", tarjetas);
        }
        auto d = Abre(im);
        const QSize tamano = d->size();
        d->Elige_Directorio(im.origen.path());
        QCOMPARE(d->estado.sDirectorio, im.origen.path().toStdString());
        if (dbase) d->optDBF->click();
        // Ticked out of order; the run takes Compras, Seguros, Tarjetas.
        d->chkTarjetas->click();
        d->chkSeguros->click();
        d->chkCompras->click();
        im.cajas.clear();
        d->cmdTransferir->click();

        QCOMPARE(Cuenta("SELECT count(*) FROM Compras") + Cuenta("SELECT count(*) FROM Seguros") +
                     Cuenta("SELECT count(*) FROM Tarjetas"),
                 3LL);
        const auto &cajas = im.cajas.shown();
        QCOMPARE(cajas.size(), size_t(4));
        QVERIFY(cajas[0].text.find("Costos.") != std::string::npos);
        QVERIFY(cajas[1].text.find("Seguros.") != std::string::npos);
        QVERIFY(cajas[2].text.find("Tarjetas.") != std::string::npos);
        QCOMPARE(cajas[3].title, std::string("RESUMEN DE LA TRANSFERENCIA"));
        QCOMPARE(cajas[3].text, std::string("Monto total de compras transferidas : 1,500,000\n") +
                                    (dbase ? "Monto total en seguros transferidas : 2,500\n"
                                           : "Monto total en seguros transferidos : 2,500\n") +
                                    "Monto total en tarjetas transferidas : 75\n");
        QCOMPARE(d->lblTransferidos->text(), QString("1 Transferidos"));
        QVERIFY(d->cmdTransferir->isEnabled());
        QVERIFY(d->chkCompras->isEnabled());
        QVERIFY(d->isVisible());
        // Nothing moved while the counters changed; the focus is back on Aceptar, not on Salir.
        QCOMPARE(d->size(), tamano);
        QCOMPARE(d->focusWidget(), d->cmdTransferir);
    }

    // Tables that Calc saved with its defaults (DOS 850, no code page in the header), run through
    // the dialog: the names keep their Ñ, accents and Ü in the registers and the directories,
    // and no row is rejected.
    void tablasDeCalcPorDefecto()
    {
        Importacion im;
        auto fila = [](const char *orden, const std::string &ruc, const char *razon) {
            Fila_Dbf f;
            for (const QString &v :
                 QString::fromStdString(Linea_CVS(orden, "02", ruc.empty() ? "-" : "6", ruc, "5000", "", "", "", "", razon))
                     .split('|'))
                f.push_back(Codifica(v.toStdString(), "cp850"));
            f.pop_back();   // after the last "|"
            return f;
        };
        QVERIFY(Escribe_Dbf_Calc(im.Origen("Ingresos"), Campos_Dbf(false),
                                 {fila("1", Ruc_Numero(11), "BODEGA DOÑA TOMASA"),
                                  fila("2", "", "BODEGA DOÑA TOMASA"),
                                  fila("3", Ruc_Numero(12), "COMPAÑÍA PERUANA DE AÑIL S.A.")}));
        QVERIFY(Escribe_Dbf_Calc(im.Origen("Seguros"), Campos_Dbf(false),
                                 {fila("1", Ruc_Numero(13), "ASEGURADORA SEÑOR DE LUREN S.A."),
                                  fila("2", Ruc_Numero(14), "PANIFICADORA LA CIGÜEÑA S.A.C.")}));
        auto d = Abre(im);
        d->Elige_Directorio(im.origen.path());
        d->optDBF->click();
        d->chkVentas->click();
        d->chkSeguros->click();
        im.cajas.clear();
        d->cmdTransferir->click();

        QCOMPARE(Textos(im.cajas).size(), 3);
        QVERIFY(Textos(im.cajas)[0].endsWith("Ingresos.dbf transferido"));
        QVERIFY(Textos(im.cajas)[1].endsWith("Seguros.dbf transferido"));
        auto nombres = [](const std::string &sql) {
            QStringList n;
            db::Recordset rs = PDb_Base->openRecordset(sql, db::RecordsetType::Snapshot);
            for (; !rs.eof(); rs.moveNext()) n << QString::fromStdString(rs.field(0).toString());
            return n;
        };
        QCOMPARE(nombres("SELECT razon_social FROM Ventas ORDER BY razon_social, num_doc_ident"),
                 QStringList({"BODEGA DOÑA TOMASA", "BODEGA DOÑA TOMASA", "COMPAÑÍA PERUANA DE AÑIL S.A."}));
        QCOMPARE(nombres("SELECT razon_social FROM Seguros ORDER BY razon_social"),
                 QStringList({"ASEGURADORA SEÑOR DE LUREN S.A.", "PANIFICADORA LA CIGÜEÑA S.A.C."}));
        QCOMPARE(nombres("SELECT Razon FROM Declarados ORDER BY Razon"),
                 QStringList({"ASEGURADORA SEÑOR DE LUREN S.A.", "BODEGA DOÑA TOMASA",
                              "COMPAÑÍA PERUANA DE AÑIL S.A.", "PANIFICADORA LA CIGÜEÑA S.A.C."}));
        QCOMPARE(nombres("SELECT razon_social FROM EnSinRuc"), QStringList({"BODEGA DOÑA TOMASA"}));
    }

    // While each end-of-kind box is open the counters under it show that kind's own final
    // counts, an empty source's zeros included, never the previous kind's.
    void contadoresBajoCadaCaja_data()
    {
        QTest::addColumn<bool>("dbase");
        QTest::newRow("text files") << false;
        QTest::newRow("dBASE tables") << true;
    }
    void contadoresBajoCadaCaja()
    {
        QFETCH(bool, dbase);
        Importacion im;
        const std::vector<std::string> costos = {Linea_CVS("1", "02", "6", Ruc_Numero(11), "100", "", "", "", "", "A"),
                                                 Linea_CVS("2", "02", "6", Ruc_Numero(12), "100", "", "", "", "", "B")};
        const std::vector<std::string> ventas = {Linea_CVS("1", "02", "6", Ruc_Numero(13), "100", "", "", "", "", "C"),
                                                 Linea_CVS("2", "02", "6", "123", "100", "", "", "", "", "D")};
        if (dbase) {
            QVERIFY(Escribe_Dbf(im.Origen("Costos"), Campos_Dbf(false), Filas_De(costos)));
            QVERIFY(Escribe_Dbf(im.Origen("Ingresos"), Campos_Dbf(false), Filas_De(ventas)));
            QVERIFY(Escribe_Dbf(im.Origen("Seguros"), Campos_Dbf(false), {}));
        } else {
            im.Escribe("Costos.txt", costos);
            im.Escribe("Ingresos.txt", ventas);
            im.Escribe_Bytes("Seguros.txt", "");
        }
        auto d = Abre(im);
        d->Elige_Directorio(im.origen.path());
        if (dbase) d->optDBF->click();
        d->chkCompras->click();
        d->chkVentas->click();
        d->chkSeguros->click();
        std::vector<std::string> vistos;
        im.cajas.onShow([&](const msgbox::Shown &caja) {
            vistos.push_back(caja.title + ": " + d->lblTransferidos->text().toStdString() + ", " +
                             d->lblRechazados->text().toStdString());
        });
        im.cajas.answer(msgbox::No);
        im.cajas.clear();
        d->cmdTransferir->click();
        QCOMPARE(vistos, (std::vector<std::string>{"Mensaje: 2 Transferidos, 0 Rechazados",
                                                   "Confirmar: 1 Transferidos, 1 Rechazados",
                                                   "Mensaje: 0 Transferidos, 0 Rechazados",
                                                   "RESUMEN DE LA TRANSFERENCIA: 0 Transferidos, 0 Rechazados"}));
    }

    // A kind rolled back by an overflow of its total shows what is stored, under its error box
    // and after it.
    void contadoresTrasUnDesbordamiento()
    {
        Importacion im;
        std::vector<std::string> lineas;
        for (int i = 1; i <= 9300; ++i)   // 9300 times the largest amount passes 2^63
            lineas.push_back(Linea_CVS(std::to_string(i), "02", "6", Ruc_Numero(1000 + i), "999999999999999", "", "",
                                       "", "", "E"));
        im.Escribe("Costos.txt", lineas);
        auto d = Abre(im);
        d->Elige_Directorio(im.origen.path());
        d->chkCompras->click();
        std::vector<std::string> vistos;
        im.cajas.onShow([&](const msgbox::Shown &caja) {
            vistos.push_back(caja.text + ": " + d->lblTransferidos->text().toStdString() + ", " +
                             d->lblRechazados->text().toStdString());
        });
        im.cajas.clear();
        d->cmdTransferir->click();
        QCOMPARE(vistos, std::vector<std::string>{"Error Tecnico: 6 Desbordamiento\nNo se transfirió el archivo '" +
                                                  im.Origen("Costos") + ".txt' (Costo y/o Gasto): no quedó guardado "
                                                  "ninguno de sus registros.: 0 Transferidos, 0 Rechazados  "});
        QCOMPARE(d->lblTransferidos->text(), QString("0 Transferidos"));
        QCOMPARE(d->lblRechazados->text(), QString("0 Rechazados  "));
        QCOMPARE(Cuenta("SELECT count(*) FROM Compras"), 0LL);
    }

    // Each file name stands level with its box, and ticking boxes or switching the format
    // neither moves nor resizes anything.
    void nombresJuntoASuCaja()
    {
        Importacion im;
        auto d = Abre(im);
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        const QSize tamano = d->size();
        const std::pair<QCheckBox *, QLabel *> filas[] = {
            {d->chkCompras, d->lblCompras}, {d->chkVentas, d->lblVentas},
            {d->chkSeguros, d->lblSeguros}, {d->chkTarjetas, d->lblTarjetas}};
        for (const auto &[caja, nombre] : filas) caja->click();
        for (bool dbase : {false, true}) {
            (dbase ? d->optDBF : d->optPlano)->click();
            QApplication::processEvents();
            QCOMPARE(d->size(), tamano);
            for (const auto &[caja, nombre] : filas) {
                const int centroCaja = caja->mapTo(d.get(), caja->rect().center()).y();
                const int centroNombre = nombre->mapTo(d.get(), nombre->rect().center()).y();
                QVERIFY2(std::abs(centroCaja - centroNombre) <= 1, qPrintable(nombre->text()));
            }
        }
        d->chkVentas->click();
        QApplication::processEvents();
        QCOMPARE(d->lblTarjetas->mapTo(d.get(), QPoint()).y(),
                 d->chkTarjetas->mapTo(d.get(), QPoint()).y());
        QCOMPARE(d->size(), tamano);
    }

    void salirDuranteLaSegundaClase()
    {
        Importacion im;
        im.Escribe("Costos.txt", {Linea_CVS("1", "02", "6", Ruc_Numero(21), "100", "", "", "", "", "UNO")});
        std::vector<std::string> muchas;
        for (int i = 1; i <= 50; ++i)
            muchas.push_back(Linea_CVS(std::to_string(i), "02", "6", Ruc_Numero(100 + i), "100", "", "", "", "", "V"));
        im.Escribe("Ingresos.txt", muchas);
        im.Escribe("Seguros.txt", {Linea_CVS("1", "02", "6", Ruc_Numero(22), "100", "", "", "", "", "TRES")});
        auto d = Abre(im);
        d->Elige_Directorio(im.origen.path());
        d->chkCompras->click();
        d->chkVentas->click();
        d->chkSeguros->click();
        QPointer<frmTransferencia> vivo(d.get());
        bool opcionesBloqueadas = false;
        // When the first kind ends, Salir is pressed: the second kind sees it at its next row.
        im.cajas.onShow([&](const msgbox::Shown &caja) {
            if (caja.text.find("Costos.txt") != std::string::npos)
                QTimer::singleShot(0, [&] {
                    opcionesBloqueadas = !vivo->chkSeguros->isEnabled() && !vivo->optDBF->isEnabled();
                    vivo->cmCancelar->click();
                    QVERIFY(vivo->isVisible());   // not closed under the running engine
                });
        });
        im.cajas.clear();
        d->cmdTransferir->click();
        QVERIFY(opcionesBloqueadas);
        QCOMPARE(Cuenta("SELECT count(*) FROM Compras"), 1LL);
        QCOMPARE(Cuenta("SELECT count(*) FROM Ventas"), 0LL);
        QCOMPARE(Cuenta("SELECT count(*) FROM Seguros"), 0LL);
        QVERIFY(!d->isVisible());
        QCOMPARE(PDb_Base->transactionDepth(), 0);
    }

    // Costos and Ingresos ticked; Costos is stored, then the disk fills under Ingresos. The box
    // names the file and kind that failed and the kind already stored, whose box is no longer
    // ticked; the user frees space and presses Aceptar again, as told, with the boxes as they
    // stand: only Ingresos is imported, whole, and no stored row comes back as a duplicate. A
    // kind stored after the failure (the disk failed once) is unticked too, and the summary says so.
    void segundaClaseEnDiscoLleno_data()
    {
        QTest::addColumn<bool>("persistente");   // the disk stays full until space is freed
        QTest::newRow("disk full until freed") << true;
        QTest::newRow("one failed write, a later kind stored") << false;
    }
    void segundaClaseEnDiscoLleno()
    {
        QFETCH(bool, persistente);
        Importacion im;
        auto lineas = [](int n, long desde, const std::string &razon) {
            std::vector<std::string> l;
            for (int i = 1; i <= n; ++i)
                l.push_back(Linea_CVS(std::to_string(i), "02", "6", Ruc_Numero(desde + i), "100", "", "", "", "",
                                      razon + " " + std::to_string(i)));
            return l;
        };
        im.Escribe("Costos.txt", lineas(30, 1000, "COSTO"));
        im.Escribe("Ingresos.txt", lineas(50, 2000, "INGRESO"));
        im.Escribe("Seguros.txt", lineas(3, 3000, "SEGURO"));
        auto d = Abre(im);
        d->Elige_Directorio(im.origen.path());
        d->chkCompras->click();
        d->chkVentas->click();
        if (!persistente) d->chkSeguros->click();
        const std::string base = im.env->dbPath();
        // The disk fills once Costos is stored, under the box that says so.
        im.cajas.onShow([&](const msgbox::Shown &caja) {
            if (caja.text.find("Costos.txt transferido") != std::string::npos)
                db::testing::FailingDisk::failWrite(base, 1, db::testing::DiskFault::Full, persistente);
        });
        im.cajas.clear();
        d->cmdTransferir->click();
        im.cajas.onShow(nullptr);
        QVERIFY(db::testing::FailingDisk::failures() >= 1);
        db::testing::FailingDisk::heal();

        const std::string costos = im.Origen("Costos") + ".txt", ingresos = im.Origen("Ingresos") + ".txt";
        QCOMPARE(Cuenta("SELECT count(*) FROM Compras"), 30LL);
        QCOMPARE(Cuenta("SELECT count(*) FROM Ventas"), 0LL);
        QCOMPARE(Cuenta("SELECT count(*) FROM Seguros"), persistente ? 0LL : 3LL);
        std::vector<std::string> textos;
        for (const auto &caja : im.cajas.shown()) textos.push_back(caja.title + ": " + caja.text);
        std::vector<std::string> esperados = {
            "Mensaje: Archivo : " + costos + " transferido",
            "Error: Error Tecnico: 3035 El disco está lleno: no se pudo escribir en la base de datos '" + base +
                "'.\nNo se transfirió el archivo '" + ingresos +
                "' (Ingresos): no quedó guardado ninguno de sus registros.\nYa se transfirió el archivo '" + costos +
                "' (Costo y/o Gasto). Su casilla quedó desmarcada, para que no se transfiera de nuevo.\nLibere "
                "espacio en el disco e intente nuevamente por favor."};
        if (persistente) {
            esperados.push_back("RESUMEN DE LA TRANSFERENCIA: Monto total de compras transferidas : 3,000\n");
        } else {
            esperados.push_back("Mensaje: Archivo : " + im.Origen("Seguros") + ".txt transferido");
            esperados.push_back("RESUMEN DE LA TRANSFERENCIA: Monto total de compras transferidas : 3,000\n"
                                "Monto total en seguros transferidos : 300\nQuedó desmarcada la casilla de "
                                "Indemnizaciones, que ya se transfirió, para que no se transfiera de nuevo.");
        }
        QCOMPARE(textos, esperados);
        QVERIFY(!d->chkCompras->isChecked());
        QVERIFY(!d->lblCompras->isVisible());
        QVERIFY(d->chkVentas->isChecked());
        QVERIFY(!d->chkSeguros->isChecked());
        QVERIFY(!d->chkTarjetas->isChecked());

        // Space freed, Aceptar again: Ingresos alone, every row stored, nothing rejected.
        im.cajas.clear();
        d->cmdTransferir->click();
        QCOMPARE(Cuenta("SELECT count(*) FROM Compras"), 30LL);
        QCOMPARE(Cuenta("SELECT count(*) FROM Ventas"), 50LL);
        QCOMPARE(Cuenta("SELECT count(*) FROM Seguros"), persistente ? 0LL : 3LL);
        textos.clear();
        for (const auto &caja : im.cajas.shown()) textos.push_back(caja.title + ": " + caja.text);
        QCOMPARE(textos, (std::vector<std::string>{
                             "Mensaje: Archivo : " + ingresos + " transferido",
                             "RESUMEN DE LA TRANSFERENCIA: Monto total de ventas transferidas : 5,000\n"}));
        QVERIFY(!QFile::exists(QString::fromStdString(PS_Ruta_Rpt + "/Costos.Err")));
        QCOMPARE(PDb_Base->transactionDepth(), 0);
        // A run without a failure leaves the boxes as the user ticked them.
        QVERIFY(d->chkVentas->isChecked());
    }

    // Salir while a kind runs after one that stored and rejected rows: the dialog's counters say
    // that nothing of the cancelled kind stays, not what the kind before it did.
    void contadoresEnCeroTrasSalir()
    {
        Importacion im;
        im.Escribe("Costos.txt", {Linea_CVS("1", "02", "6", Ruc_Numero(31), "100", "", "", "", "", "UNO"), "2|x|"});
        std::vector<std::string> muchas;
        for (int i = 1; i <= 50; ++i)
            muchas.push_back(Linea_CVS(std::to_string(i), "02", "6", Ruc_Numero(100 + i), "100", "", "", "", "", "V"));
        im.Escribe("Ingresos.txt", muchas);
        auto d = Abre(im);
        d->Elige_Directorio(im.origen.path());
        d->chkCompras->click();
        d->chkVentas->click();
        QPointer<frmTransferencia> vivo(d.get());
        QString antes;
        // No to the first kind's question; Salir then reaches the second kind at its next row.
        im.cajas.onShow([&](const msgbox::Shown &caja) {
            if (caja.text.rfind("¡Algunos registros han sido rechazados!", 0) != 0) return;
            antes = vivo->lblTransferidos->text() + ", " + vivo->lblRechazados->text();
            QTimer::singleShot(0, [&] { vivo->cmCancelar->click(); });
        });
        im.cajas.clear();
        im.cajas.answer(msgbox::No);
        d->cmdTransferir->click();
        QCOMPARE(antes, QString("1 Transferidos, 1 Rechazados"));
        QCOMPARE(Cuenta("SELECT count(*) FROM Compras"), 1LL);
        QCOMPARE(Cuenta("SELECT count(*) FROM Ventas"), 0LL);
        QVERIFY(!d->isVisible());
        QCOMPARE(d->lblTransferidos->text(), QString("0 Transferidos"));
        QCOMPARE(d->lblRechazados->text().trimmed(), QString("0 Rechazados"));
    }

    // The folder list by keyboard alone: the arrows move among the folders without choosing one,
    // Enter opens the folder under the cursor (it becomes the source and its subfolders show),
    // and neither closes the dialog nor starts a run; the import then reads that folder's files.
    void carpetaElegidaConElTeclado()
    {
        Importacion im;
        const QDir raiz(im.origen.path());
        for (const char *c : {"Alfa", "Beta", "Beta/Interna", "Gamma"}) QVERIFY(raiz.mkpath(c));
        {
            QFile f(raiz.filePath("Beta/Costos.txt"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray::fromStdString(Linea_CVS("1", "02", "6", Ruc_Numero(41), "700", "", "", "", "", "BETA") + "\r\n"));
        }
        auto d = Abre(im);
        d->Elige_Directorio(raiz.path());   // the start folder
        ListaCarpetas *lista = d->DirDirectorio;
        QVERIFY(lista->focusPolicy() & Qt::TabFocus);
        QCOMPARE(Subcarpetas(lista->model(), lista->currentIndex()), QStringList({"Alfa", "Beta", "Gamma"}));

        im.cajas.clear();
        QTest::keyClick(lista, Qt::Key_Down);
        QCOMPARE(lista->currentIndex().data().toString(), QString("Alfa"));
        QTest::keyClick(lista, Qt::Key_Down);
        QCOMPARE(lista->currentIndex().data().toString(), QString("Beta"));
        QCOMPARE(d->estado.sDirectorio, raiz.path().toStdString());   // moved over, not opened
        QVERIFY(Subcarpetas(lista->model(), lista->currentIndex()).isEmpty());
        QTest::keyClick(lista, Qt::Key_Return);
        QCOMPARE(d->estado.sDirectorio, raiz.filePath("Beta").toStdString());
        QVERIFY(lista->isExpanded(lista->currentIndex()));
        QCOMPARE(Subcarpetas(lista->model(), lista->currentIndex()), QStringList({"Interna"}));
        QVERIFY(d->isVisible());
        QVERIFY(im.cajas.shown().empty());

        // Up to Alfa and Enter on the keypad: the source moves with it.
        QTest::keyClick(lista, Qt::Key_Up);
        QTest::keyClick(lista, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(d->estado.sDirectorio, raiz.filePath("Alfa").toStdString());
        QTest::keyClick(lista, Qt::Key_Down);
        QTest::keyClick(lista, Qt::Key_Return);
        QCOMPARE(d->estado.sDirectorio, raiz.filePath("Beta").toStdString());

        d->chkCompras->click();
        d->cmdTransferir->click();
        QCOMPARE(Cuenta("SELECT count(*) FROM Compras"), 1LL);
        QVERIFY(!Textos(im.cajas).filter(QString::fromStdString("Archivo : " + raiz.filePath("Beta").toStdString())).isEmpty());
    }

    // Where the keyboard's focus is shows in the folder list. The dialog opens (after its start-up
    // message) with the focus on the folder list, as its first line asks for the folder, standing
    // on the source folder, in view. The folder under the cursor is filled in one colour while the
    // list has the focus and in another, clearly apart, once Tab takes the focus away; Shift+Tab
    // brings the first back.
    void focoVisibleEnLaListaDeCarpetas()
    {
        Importacion im;
        auto d = Abre(im);
        QVERIFY(QTest::qWaitForWindowActive(d.get()));
        ListaCarpetas *lista = d->DirDirectorio;
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(lista));
        QCOMPARE(lista->Modelo()->Ruta(lista->currentIndex()), QString("/"));
        const QRect fila = lista->visualRect(lista->currentIndex());
        QVERIFY(lista->viewport()->rect().contains(fila));

        // The fill at the row's right end, clear of the name and of the row's border.
        const auto relleno = [&] {
            return lista->viewport()->grab(fila).toImage().pixelColor(fila.width() - 4, fila.height() / 2);
        };
        const QColor conFoco = relleno();
        QTest::keyClick(lista, Qt::Key_Tab);
        QVERIFY(!lista->hasFocus());
        const QColor sinFoco = relleno();
        const int distancia = std::abs(conFoco.red() - sinFoco.red()) + std::abs(conFoco.green() - sinFoco.green()) +
                              std::abs(conFoco.blue() - sinFoco.blue());
        QVERIFY2(distancia > 60, qPrintable(conFoco.name() + " " + sinFoco.name()));
        // Meanwhile the list was scrolled (by the mouse wheel) past its folder: the focus coming
        // back by the keyboard brings it into view.
        lista->scrollToBottom();
        if (lista->verticalScrollBar()->maximum() > 0) QVERIFY(!lista->viewport()->rect().contains(
                                                          lista->visualRect(lista->currentIndex())));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        QVERIFY(lista->hasFocus());
        QVERIFY(lista->viewport()->rect().contains(lista->visualRect(lista->currentIndex())));
        QCOMPARE(lista->visualRect(lista->currentIndex()).size(), fila.size());
        QCOMPARE(lista->viewport()->grab(lista->visualRect(lista->currentIndex()))
                     .toImage()
                     .pixelColor(fila.width() - 4, fila.height() / 2),
                 conFoco);
    }

    // Right expands the folder under the cursor and brings its subfolders into view, as Enter
    // does, without opening it: the source stays. Here the folder stands at the list's bottom
    // edge, where its subfolders would open out of sight.
    void derechaMuestraLasSubcarpetas()
    {
        Importacion im;
        const QDir raiz(im.origen.path());
        for (int i = 0; i < 30; ++i) QVERIFY(raiz.mkpath(QString("C%1").arg(i, 2, 10, QChar('0'))));
        for (const char *c : {"C29/Uno", "C29/Dos", "C29/Tres", "C29/Cuatro", "C29/Cinco"}) QVERIFY(raiz.mkpath(c));
        auto d = Abre(im);
        d->Elige_Directorio(raiz.path());
        ListaCarpetas *lista = d->DirDirectorio;
        lista->setFocus();
        for (int i = 0; i < 30; ++i) QTest::keyClick(lista, Qt::Key_Down);
        const QModelIndex carpeta = lista->currentIndex();
        QCOMPARE(carpeta.data().toString(), QString("C29"));
        const QRect vista = lista->viewport()->rect();
        QVERIFY(vista.contains(lista->visualRect(carpeta)));
        QVERIFY(!lista->isExpanded(carpeta));

        QTest::keyClick(lista, Qt::Key_Right);
        QVERIFY(lista->isExpanded(carpeta));
        QCOMPARE(lista->currentIndex(), carpeta);
        QCOMPARE(Subcarpetas(lista->model(), carpeta), QStringList({"Cinco", "Cuatro", "Dos", "Tres", "Uno"}));
        for (int f = 0; f < 5; ++f) {
            const QModelIndex sub = lista->model()->index(f, 0, carpeta);
            QVERIFY2(vista.contains(lista->visualRect(sub)), qPrintable(sub.data().toString()));
        }
        QVERIFY(vista.contains(lista->visualRect(carpeta)));
        QCOMPARE(d->estado.sDirectorio, raiz.path().toStdString());   // expanded, not opened
    }

    // While the dialog waits, a folder that changes all the time (a busy /tmp) is not read again:
    // what changes in it shows when the user asks, by F5 or by opening the folder again.
    void carpetaEnReposoNoSeRelee()
    {
        Importacion im;
        const QDir raiz(im.origen.path());
        QVERIFY(raiz.mkpath("Primera"));
        auto d = Abre(im);
        d->Elige_Directorio(raiz.path());
        ListaCarpetas *lista = d->DirDirectorio;
        const QModelIndex carpeta = lista->currentIndex();
        QCOMPARE(Subcarpetas(lista->model(), carpeta), QStringList({"Primera"}));
        const int lecturas = lista->Modelo()->Lecturas();

        // Other programs write files in the folder and make a subfolder of it; the dialog is idle
        // until the change has been notified and every event that followed it handled.
        QFileSystemWatcher vigia({raiz.path()});
        QSignalSpy cambios(&vigia, &QFileSystemWatcher::directoryChanged);
        for (int i = 0; i < 200; ++i) {
            QFile f(raiz.filePath(QString("tmp%1").arg(i)));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("x");
            f.close();
            if (i % 2) QVERIFY(f.remove());
        }
        QVERIFY(raiz.mkpath("Nueva"));
        QTRY_VERIFY(cambios.count() > 0);
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCOMPARE(lista->Modelo()->Lecturas(), lecturas);
        QCOMPARE(Subcarpetas(lista->model(), carpeta), QStringList({"Primera"}));
        // Nor does anything in the dialog wait to read it later: no timer runs in it.
        QStringList relojes;
        QList<QObject *> objetos = d->findChildren<QObject *>();
        objetos << d.get();
        for (QObject *o : objetos)
            if (!QAbstractEventDispatcher::instance()->registeredTimers(o).isEmpty())
                relojes << QString::fromLatin1(o->metaObject()->className()) + " " + o->objectName();
        QCOMPARE(relojes, QStringList());

        // Asked: F5 reads it once, as it stands now.
        lista->setCurrentIndex(carpeta);
        QTest::keyClick(lista, Qt::Key_F5);
        QCOMPARE(lista->Modelo()->Lecturas(), lecturas + 1);
        QCOMPARE(Subcarpetas(lista->model(), carpeta), QStringList({"Nueva", "Primera"}));
        QVERIFY(raiz.rmdir("Primera"));
        QTest::keyClick(lista, Qt::Key_Return);
        QCOMPARE(lista->Modelo()->Lecturas(), lecturas + 2);
        QCOMPARE(Subcarpetas(lista->model(), carpeta), QStringList({"Nueva"}));
    }

    void seAbreDesdeElMenu()
    {
        Importacion im;
        Registra_Transferencia();
        bool visto = false;
        QTimer::singleShot(0, [&] {
            auto *d = qobject_cast<frmTransferencia *>(QApplication::activeModalWidget());
            visto = d != nullptr;
            if (d) d->cmCancelar->click();
        });
        QVERIFY(Abre_Ventana(Ventana::frmTransferencia, nullptr));
        QVERIFY(visto);
        Registra_Ventana(Ventana::frmTransferencia, {});
    }
};

QTEST_MAIN(TstFrmTransferencia)
#include "tst_frmtransferencia.moc"
