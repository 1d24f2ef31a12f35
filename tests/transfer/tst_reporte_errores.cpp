// The import-error report: its pages read back record by record (header, listing lines,
// sub-totals every 68 lines, total, page estimate), and the report at the end of an import kind.
#include "Importacion.h"

#include "LectorPRN.h"
#include "LimiteTamano.h"
#include "ModReporte.h"
#include "ProgresoReporte.h"
#include "ReporteErrores.h"
#include "Reloj.h"
#include "frmPreview.h"

#include <QtTest>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>

namespace {

// The records of a report file, page by page: the texts of its positioned lines.
struct Paginas {
    std::vector<std::vector<std::string>> textos;
    std::vector<std::vector<int>> ys;
    std::vector<std::string> etiquetas;   // tag lines, in the order met
    std::vector<int> paginaEtiquetas;     // the page each tag line stood on
};

Paginas Lee_Reporte(const std::string &ruta)
{
    Paginas p;
    QFile f(QString::fromStdString(ruta));
    if (!f.open(QIODevice::ReadOnly)) return p;
    int pagina = 0;
    for (QByteArray linea : f.readAll().split('\n')) {
        if (linea.endsWith('\r')) linea.chop(1);
        if (linea.isEmpty()) continue;
        const reportes::RegistroPRN r = reportes::Lee_Registro(linea.toStdString());
        if (r.clave == reportes::Clave::NuevaHoja) {
            ++pagina;
        } else if (r.clave == reportes::Clave::PPos) {
            if (static_cast<int>(p.textos.size()) <= r.pagina) {
                p.textos.resize(static_cast<size_t>(r.pagina) + 1);
                p.ys.resize(static_cast<size_t>(r.pagina) + 1);
            }
            p.textos[static_cast<size_t>(r.pagina)].push_back(r.texto);
            p.ys[static_cast<size_t>(r.pagina)].push_back(r.y);
        } else {
            p.etiquetas.push_back(linea.toStdString());
            p.paginaEtiquetas.push_back(pagina);
        }
    }
    return p;
}

std::string Orden(int n)
{
    const std::string s = std::to_string(n);
    return std::string(10 - s.size(), ' ') + s;
}

int Cuenta_Con(const std::vector<std::string> &textos, const std::string &parte)
{
    int n = 0;
    for (const std::string &t : textos) n += t.find(parte) != std::string::npos;
    return n;
}

// A source of Compras with `validos` stored rows and `rechazados` lines refused (no RUC check
// digit can make "1" a document type), the rejected lines in between.
std::vector<std::string> Fuente_Con_Rechazos(int validos, int rechazados)
{
    std::vector<std::string> lineas;
    const int total = validos + rechazados, paso = total / std::max(validos, 1);
    int guardados = 0;
    for (int orden = 1; orden <= total; ++orden) {
        if ((orden - 1) % paso == 0 && guardados < validos) {
            ++guardados;
            lineas.push_back(Linea_CVS(std::to_string(orden), "02", "6", Ruc_Numero(100 + orden), "100", "", "", "", "",
                                       "EMPRESA " + std::to_string(orden)));
        } else {
            lineas.push_back(std::to_string(orden) + "|1|");
        }
    }
    return lineas;
}

// The report's progress window while one is being written, if any.
ProgresoReporte *Progreso_Abierto()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *v = dynamic_cast<ProgresoReporte *>(w)) return v;
    return nullptr;
}

// While it lives, writes the report's progress at every row block and watches the windows an
// import's report brings: the preview is closed as soon as it shows, and counted; the progress
// window, while there is one, is handed to `mira`.
class Vigia_Reporte {
public:
    explicit Vigia_Reporte(std::function<void(ProgresoReporte &)> mira)
    {
        ProgresoReporte::Intervalo_Eventos_ms = 0;
        QObject::connect(&reloj_, &QTimer::timeout, [this, mira] {
            if (auto *v = qobject_cast<frmPreview *>(QApplication::activeModalWidget())) {
                ++previas;
                v->done(QDialog::Rejected);
            } else if (ProgresoReporte *p = Progreso_Abierto()) {
                mira(*p);
            }
        });
        reloj_.start(0);
    }
    ~Vigia_Reporte() { ProgresoReporte::Intervalo_Eventos_ms = 100; }
    Vigia_Reporte(const Vigia_Reporte &) = delete;
    Vigia_Reporte &operator=(const Vigia_Reporte &) = delete;

    int previas = 0;

private:
    QTimer reloj_;
};

// The report directory's files with their contents.
std::map<QString, QByteArray> Archivos_Rpt()
{
    std::map<QString, QByteArray> archivos;
    const QDir rpt(QString::fromStdString(PS_Ruta_Rpt));
    for (const QFileInfo &f : rpt.entryInfoList(QDir::Files)) {
        QFile a(f.filePath());
        archivos[f.fileName()] = a.open(QIODevice::ReadOnly) ? a.readAll() : QByteArray();
    }
    return archivos;
}

} // namespace

class TstReporteErrores : public QObject {
    Q_OBJECT

private slots:
    void paginasSubtotalesYTotal_data()
    {
        QTest::addColumn<int>("lineas");
        QTest::addColumn<QList<int>>("porPagina");   // positioned records of each page
        QTest::addColumn<int>("estimado");
        QTest::newRow("empty listing") << 0 << QList<int>{16} << 1;
        QTest::newRow("67 lines") << 67 << QList<int>{83} << 1;
        QTest::newRow("68 lines") << 68 << QList<int>{84, 16} << 2;
        QTest::newRow("69 lines") << 69 << QList<int>{84, 17} << 2;
        QTest::newRow("137 lines") << 137 << QList<int>{84, 84, 17} << 3;
    }
    void paginasSubtotalesYTotal()
    {
        QFETCH(int, lineas);
        QFETCH(QList<int>, porPagina);
        QFETCH(int, estimado);
        Importacion im;
        vb::MomentoFijo momento({{2004, 3, 9}, 14, 5, 7});
        std::vector<std::string> listado;
        for (int i = 1; i <= lineas; ++i) listado.push_back(Orden(i) + std::string(14, ' ') + "Señal inválida " + std::to_string(i));
        const std::string ruta = PS_Ruta_Rpt + "/Costos.Err";
        {
            QFile f(QString::fromStdString(ruta));
            QVERIFY(f.open(QIODevice::WriteOnly));
            for (const std::string &l : listado) f.write(QByteArray::fromStdString(vb::A_Ansi(l) + "\r\n"));
        }
        Define_Reporte_Errores([lineas] { return std::to_string(lineas) + " Rechazados"; });
        PI_Tipo_Reporte = reportes::Tipo_Errores;
        PS_Destino = "ARCHIVO";
        PS_Archivo_Reporte = PS_Ruta_Rpt + "/errores.PRN";
        Genera_Reporte(ruta);
        // A print of it is named so in the print queue.
        QCOMPARE(reportes::Modulo().sTrabajo, std::string("Vekt05 Reporte de errores de transferencia"));

        const Paginas p = Lee_Reporte(PS_Archivo_Reporte);
        QCOMPARE(static_cast<int>(p.textos.size()), porPagina.size());
        for (int i = 0; i < porPagina.size(); ++i) {
            QCOMPARE(static_cast<int>(p.textos[static_cast<size_t>(i)].size()), porPagina[i]);
            QCOMPARE(p.ys[static_cast<size_t>(i)].front(), 175);   // every page starts at the top again
            const auto &t = p.textos[static_cast<size_t>(i)];
            QCOMPARE(t[4].substr(0, 10), std::string("     Quelt"));
            QCOMPARE(t[5].substr(5, 10), std::string("09/03/2004"));
            const std::string pag = "Pag:" + std::to_string(i + 1);
            QCOMPARE(t[5].substr(79 - pag.size(), pag.size()), pag);
            QVERIFY(t[5].find("REPORTE DE ERRORES DE TRANSFERENCIA 2003") != std::string::npos);
            QCOMPARE(t[6].substr(5, 8), std::string("14:05:07"));
            QCOMPARE(t[8].rfind("     INFORMANTE: " + std::string(Declarante) + "  ", 0), size_t(0));
            QCOMPARE(t[8].size(), size_t(110));
            QCOMPARE(t[11], std::string(10, ' ') + "CORRELATIVO        DESCRIPCION DEL ERROR  ");
        }
        // Tag lines only at the head of page 1, with the estimate from the rejected count.
        QCOMPARE(p.etiquetas.size(), size_t(4));
        QCOMPARE(p.etiquetas[1], "<!nHojas!>" + std::to_string(estimado) + "<!/nHojas!>");
        for (int pagina : p.paginaEtiquetas) QCOMPARE(pagina, 0);

        // The listing's lines unchanged after the margin, a sub-total after each 68.
        std::vector<std::string> todos;
        for (const auto &pg : p.textos) todos.insert(todos.end(), pg.begin(), pg.end());
        for (const std::string &l : listado) QCOMPARE(Cuenta_Con(todos, "     " + l), 1);
        QCOMPARE(Cuenta_Con(todos, "Sub-Total de Errores:"), lineas / 68);
        if (lineas >= 68) QCOMPARE(p.textos[0][82], std::string(13, ' ') + "Sub-Total de Errores:   68");
        if (lineas >= 136) QCOMPARE(p.textos[1][82], std::string(13, ' ') + "Sub-Total de Errores:   136");
        const auto &ultima = p.textos.back();
        QCOMPARE(ultima[ultima.size() - 3], std::string(8, ' ') + std::string(89, '_'));
        QCOMPARE(ultima[ultima.size() - 2], std::string(13, ' ') + "Total de Errores:       " + std::to_string(lineas));
    }

    void finDeClaseConRechazosPreviewYSpool()
    {
        Importacion im;
        Inserta_Cab(9);
        PDb_Base->execute("UPDATE error SET DescError = 'Tipo de documento | no corresponde' WHERE CodError = '0223'");
        im.Escribe("Costos.txt", {Linea_CVS("1", "02", "6", Ruc_Numero(5), "100", "", "", "", "", "A"), "2|1|",
                                   "3|x|"});
        im.cajas.answer(msgbox::Yes);
        std::string mostrado;
        int veces = 0;
        // The preview comes up modally once the report is written: closed as soon as it shows.
        QTimer sondeo;
        QObject::connect(&sondeo, &QTimer::timeout, [&] {
            if (auto *v = qobject_cast<frmPreview *>(QApplication::activeModalWidget())) {
                mostrado = v->sRut;
                ++veces;
                v->done(QDialog::Rejected);
            }
        });
        sondeo.start(10);
        im.Importa("Compras");
        sondeo.stop();
        QCOMPARE(veces, 1);

        QCOMPARE(Cuenta("SELECT count(*) FROM SPOOL WHERE CodRep = 'Vekt05'"), 1LL);
        const std::string archivo = PDb_Base->scalar("SELECT Archivo FROM SPOOL WHERE CodRep = 'Vekt05'").toString();
        QCOMPARE(mostrado, archivo);
        QCOMPARE(Cuenta("SELECT tip_doc_d FROM SPOOL"), 6LL);
        QCOMPARE(PDb_Base->scalar("SELECT Doc_id_d FROM SPOOL").toString(), std::string(Declarante));
        const Paginas p = Lee_Reporte(PS_Ruta_Rpt + "/" + archivo);
        QCOMPARE(p.textos.size(), size_t(1));
        QCOMPARE(p.textos[0].size(), size_t(13 + 2 + 3));
        // The host's "|" reaches the report as "¦"; the listing keeps it.
        QCOMPARE(p.textos[0][13], "     " + Orden(2) + std::string(14, ' ') + "Tipo de documento ¦ no corresponde");
        QCOMPARE(im.Lineas_Rpt("Costos.Err").at(0), Orden(2) + std::string(14, ' ') + "Tipo de documento | no corresponde");
        QCOMPARE(p.etiquetas[1], std::string("<!nHojas!>1<!/nHojas!>"));
        QCOMPARE(Cuenta("SELECT count(*) FROM Compras"), 1LL);
        QCOMPARE(Estado_Cab(), 0);
    }

    void errorTrasElCommitNoPierdeCabeceraNiResumen()
    {
        Importacion im;
        Inserta_Cab(9);
        im.Escribe("Costos.txt", {Linea_CVS("1", "02", "6", Ruc_Numero(6), "100", "", "", "", "", "A"), "2|1|"});
        // The listing disappears while the question is up: the report cannot be written.
        im.cajas.answer(msgbox::Yes);
        im.cajas.onShow([&](const msgbox::Shown &caja) {
            if (caja.title == "Confirmar") QFile::remove(QString::fromStdString(PS_Ruta_Rpt + "/Costos.Err"));
        });
        im.Importa("Compras");
        QCOMPARE(im.cajas.shown().size(), size_t(2));
        QCOMPARE(im.cajas.shown()[1].title, std::string("Error"));
        // The box says that the kind is stored, what did not follow, and not to import it again.
        const QString texto = QString::fromStdString(im.cajas.shown()[1].text);
        QVERIFY2(texto.startsWith(QString::fromStdString(
                     "La transferencia del archivo '" + im.Origen("Costos") +
                     ".txt' quedó guardada: 1 Transferidos, 1 Rechazados. No vuelva a transferir el archivo.\n"
                     "No se pudo hacer el reporte de errores: Error Tecnico: 53 ")),
                 qPrintable(texto));
        QVERIFY2(texto.endsWith(QString::fromStdString("\nLos registros rechazados están en el archivo log '" +
                                                       PS_Ruta_Rpt + "/Costos.log'.")),
                 qPrintable(texto));
        QCOMPARE(Cuenta("SELECT count(*) FROM Compras"), 1LL);   // the kind stays committed
        QCOMPARE(Estado_Cab(), 0);                                // and the header says so
        QCOMPARE(im.estado.cyTransferidos, 1LL);
        QCOMPARE(Cuenta("SELECT count(*) FROM SPOOL"), 0LL);      // no row for a report never written
        QVERIFY(im.vista.aceptar);
    }

    // The report of the rejected lines cannot be written after the commit because the disk is full
    // (here the file size the process may write is lowered to a few bytes while the question is
    // up): the box says the kind is stored, and what to do about the disk before reading the
    // rejected lines in the log.
    void reporteEnDiscoLlenoTrasElCommit()
    {
        Importacion im;
        Inserta_Cab(9);
        im.Escribe("Costos.txt", {Linea_CVS("1", "02", "6", Ruc_Numero(6), "100", "", "", "", "", "A"), "2|1|"});
        std::optional<LimiteTamano> lleno;
        im.cajas.answer(msgbox::Yes);
        im.cajas.onShow([&](const msgbox::Shown &caja) {
            if (caja.title == "Confirmar") lleno.emplace(64);
        });
        im.Importa("Compras");
        QVERIFY(lleno && lleno->activo());
        lleno.reset();
        QCOMPARE(im.cajas.shown().size(), size_t(2));
        QCOMPARE(im.cajas.shown()[1].title, std::string("Error"));
        const QString texto = QString::fromStdString(im.cajas.shown()[1].text);
        QVERIFY2(texto.startsWith(QString::fromStdString(
                     "La transferencia del archivo '" + im.Origen("Costos") +
                     ".txt' quedó guardada: 1 Transferidos, 1 Rechazados. No vuelva a transferir el archivo.\n"
                     "No se pudo hacer el reporte de errores: Error Tecnico: 61 ")),
                 qPrintable(texto));
        QVERIFY2(texto.endsWith(QString::fromStdString("\nLibere espacio en el disco y lea los registros rechazados en "
                                                       "el archivo log '" + PS_Ruta_Rpt + "/Costos.log'.")),
                 qPrintable(texto));
        QCOMPARE(Cuenta("SELECT count(*) FROM Compras"), 1LL);
        QCOMPARE(Estado_Cab(), 0);
        QCOMPARE(Cuenta("SELECT count(*) FROM SPOOL"), 0LL);
    }

    // A listing of many rejected lines goes through the report's progress window, which follows
    // it as it is written: the import stores the same rows and the same listing as an import whose
    // report is not asked for, and the report holds every listing line in order, its sub-totals
    // and its total.
    void muchosRechazosConLaVentanaDeProgreso()
    {
        constexpr int Rechazados = 1500;
        const std::vector<std::string> fuente = Fuente_Con_Rechazos(40, Rechazados);
        std::vector<std::string> filasSinReporte, listadoSinReporte;
        {
            Importacion im;
            Inserta_Cab(9);
            im.Escribe("Costos.txt", fuente);
            im.cajas.answer(msgbox::No);
            im.Importa("Compras");
            filasSinReporte = Volcado("SELECT * FROM Compras ORDER BY num_doc_ident");
            listadoSinReporte = im.Lineas_Rpt("Costos.Err");
            QCOMPARE(Cuenta("SELECT count(*) FROM SPOOL"), 0LL);
        }
        QCOMPARE(static_cast<int>(filasSinReporte.size()), 40);
        QCOMPARE(static_cast<int>(listadoSinReporte.size()), Rechazados);

        Importacion im;
        Inserta_Cab(9);
        im.Escribe("Costos.txt", fuente);
        im.cajas.answer(msgbox::Yes);
        int avances = 0, previas = 0, ultimo = -1;
        {
            Vigia_Reporte vigia([&](ProgresoReporte &p) {
                if (p.value() <= ultimo) return;
                ultimo = p.value();
                ++avances;
            });
            im.Importa("Compras");
            previas = vigia.previas;
        }

        QVERIFY2(avances >= 3, "the progress window did not follow the writing");
        QCOMPARE(previas, 1);
        QCOMPARE(im.cajas.shown().size(), size_t(1));   // the question only, no error
        QCOMPARE(Volcado("SELECT * FROM Compras ORDER BY num_doc_ident"), filasSinReporte);
        QCOMPARE(im.Lineas_Rpt("Costos.Err"), listadoSinReporte);
        QCOMPARE(im.estado.cyTransferidos, 40LL);
        QCOMPARE(Estado_Cab(), 0);

        QCOMPARE(Cuenta("SELECT count(*) FROM SPOOL WHERE CodRep = 'Vekt05'"), 1LL);
        const std::string archivo = PDb_Base->scalar("SELECT Archivo FROM SPOOL").toString();
        const Paginas p = Lee_Reporte(PS_Ruta_Rpt + "/" + archivo);
        QCOMPARE(static_cast<int>(p.textos.size()), Rechazados / 68 + 1);
        QCOMPARE(p.etiquetas[1], "<!nHojas!>" + std::to_string(Rechazados / 68 + 1) + "<!/nHojas!>");
        std::vector<std::string> listados;
        for (const auto &pagina : p.textos)
            for (size_t i = 13; i < pagina.size(); ++i)
                if (pagina[i].find("___") == std::string::npos && pagina[i].find("Total de Errores") == std::string::npos)
                    listados.push_back(pagina[i]);
        QCOMPARE(listados.size(), listadoSinReporte.size());
        for (size_t i = 0; i < listados.size(); ++i) QCOMPARE(listados[i], "     " + listadoSinReporte[i]);
        for (size_t i = 0; i + 1 < p.textos.size(); ++i)
            QCOMPARE(p.textos[i][82], std::string(13, ' ') + "Sub-Total de Errores:   " + std::to_string(68 * (i + 1)));
        const auto &ultima = p.textos.back();
        QCOMPARE(ultima[ultima.size() - 2], std::string(13, ' ') + "Total de Errores:       " + std::to_string(Rechazados));
    }

    // "Cancelar" while the report is being written gives up the report, not the import: the kind
    // stays committed with the header brought up to date, the report leaves neither a file nor a
    // spool row, an earlier report of the declarant and another declarant's spool row stay whole,
    // nothing is previewed and no error is shown.
    void cancelarElReporteConservaLaImportacion()
    {
        Importacion im;
        Inserta_Cab(9);
        QDir().mkpath(QString::fromStdString(PS_Ruta_Rpt));
        PDb_Base->execute("INSERT INTO SPOOL (CodRep, Secuencia, Archivo, Fecha, Usuario, tip_doc_d, Doc_id_d)"
                          " VALUES ('Vekt05', '000001', '00000041.PRN', '2004-03-01 10:00:00', 'DEMO', 6, ?)",
                          {std::string(Declarante)});
        PDb_Base->execute("INSERT INTO SPOOL (CodRep, Secuencia, Archivo, Fecha, Usuario, tip_doc_d, Doc_id_d)"
                          " VALUES ('Vekt05', '000002', '00000042.PRN', '2004-03-01 10:05:00', 'DEMO', 6, '20999999999')");
        {
            QFile anterior(QString::fromStdString(PS_Ruta_Rpt + "/00000041.PRN"));
            QVERIFY(anterior.open(QIODevice::WriteOnly));
            anterior.write("pPos|10|175|REPORTE ANTERIOR|False|8|0|\r\n");
        }
        im.Escribe("Costos.txt", Fuente_Con_Rechazos(25, 3000));
        im.cajas.answer(msgbox::Yes);
        // What the report directory holds once the kind is committed, its log and listing included.
        std::map<QString, QByteArray> antes;
        im.cajas.onShow([&](const msgbox::Shown &caja) {
            if (caja.title == "Confirmar") antes = Archivos_Rpt();
        });

        // Cancelled once rows stand in the report's temporary file.
        bool aMedias = false;
        int previas = 0;
        {
            Vigia_Reporte vigia([&](ProgresoReporte &p) {
                if (p.wasCanceled() || p.value() < 100 || antes.empty()) return;
                for (const QFileInfo &f : QDir(QString::fromStdString(PS_Ruta_Rpt)).entryInfoList(QDir::Files))
                    if (!antes.count(f.fileName()) && f.size() > 0) aMedias = true;
                if (aMedias) p.cancel();
            });
            im.Importa("Compras");
            previas = vigia.previas;
        }

        QVERIFY2(aMedias, "the report was not cancelled part-way");
        QCOMPARE(previas, 0);
        QCOMPARE(im.cajas.shown().size(), size_t(1));   // the question only
        QVERIFY(Archivos_Rpt() == antes);
        QCOMPARE(Cuenta("SELECT count(*) FROM SPOOL"), 2LL);
        QCOMPARE(Cuenta("SELECT count(*) FROM Compras"), 25LL);
        QCOMPARE(im.estado.cyTransferidos, 25LL);
        QCOMPARE(Estado_Cab(), 0);
        QVERIFY(im.vista.aceptar);
        QVERIFY(!Progreso_Abierto());

        // The report module is free again: the same listing's report is written whole.
        Define_Reporte_Errores([] { return std::string("3000 Rechazados"); });
        PI_Tipo_Reporte = reportes::Tipo_Errores;
        PS_Archivo_Reporte = PS_Ruta_Rpt + "/otra.PRN";
        Genera_Reporte(PS_Ruta_Rpt + "/Costos.Err");
        const Paginas p = Lee_Reporte(PS_Archivo_Reporte);
        QCOMPARE(p.textos.back()[p.textos.back().size() - 2], std::string(13, ' ') + "Total de Errores:       3000");
    }
};

QTEST_MAIN(TstReporteErrores)
#include "tst_reporte_errores.moc"
