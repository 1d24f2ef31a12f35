// The CUPS queue without a running print service: a service that cannot be reached, and one that
// takes the connection and never answers, are told as a service that does not answer, never as a
// system without printers, and within the bound; the user's own default from lpoptions; the PWG
// names of the paper sent with a job. Against a stand-in service that answers: the job carries
// the paper it was drawn on, a refusal and a stopped printer are told in Spanish unless the
// administrator gave a reason, and a default printer the user chose that does not exist is named.
#include "ColaCups.h"
#include "Impresora.h"
#include "PedidoAcotado.h"
#include "ServicioIpp.h"
#include "TextosCups.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <atomic>
#include <thread>

namespace {

// A local socket that takes connections into its backlog and never reads or answers them, as a
// stopped print service does.
class ServicioMudo {
public:
    explicit ServicioMudo(const QString &ruta)
    {
        fd_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un dir{};
        dir.sun_family = AF_UNIX;
        ruta_ = QFile::encodeName(ruta);
        ::unlink(ruta_.constData());
        qstrncpy(dir.sun_path, ruta_.constData(), sizeof dir.sun_path);
        ok_ = fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr *>(&dir), sizeof dir) == 0 && ::listen(fd_, 16) == 0;
    }
    ~ServicioMudo()
    {
        if (fd_ >= 0) ::close(fd_);
        ::unlink(ruta_.constData());
    }
    bool ok() const { return ok_; }

private:
    QByteArray ruta_;
    int fd_ = -1;
    bool ok_ = false;
};

void escribe(const QString &ruta, const QByteArray &texto)
{
    QDir().mkpath(QFileInfo(ruta).path());
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(texto);
}

// Runs `f` on a thread of its own and gives its result, as the printer makes every request to the
// queue: the CUPS library keeps the service it reads from CUPS_SERVER for the life of a thread.
template <class F>
auto enHiloPropio(F f)
{
    decltype(f()) r;
    std::thread([&] { r = f(); }).join();
    return r;
}

} // namespace

class TstColaCups : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString lpoptions() const { return QDir::home().filePath(".cups/lpoptions"); }
    // A small document handed to the system's queue on printer `impresora`, as the printer hands it.
    TrabajoImpresion envia(const QString &impresora)
    {
        const QString pdf = dir.filePath("x.pdf");
        escribe(pdf, "%PDF-1.4\n");
        return enHiloPropio([&] {
            ColaCups cola;
            PedidoCola pedido;
            return cola.Envia(impresora, {pdf, "Vekt", QPageSize(QPageSize::A4)}, pedido);
        });
    }

private slots:
    void init()
    {
        qunsetenv("LPDEST");
        qunsetenv("PRINTER");
        // No system-wide lpoptions of this machine takes part.
        qputenv("CUPS_SERVERROOT", QFile::encodeName(dir.filePath("etc")));
        QFile::remove(lpoptions());
        // A service that answers is never given up by the bound, however busy the machine: only
        // the tests of a silent service set one that runs out.
        Impresora::Fija_Plazo(std::chrono::minutes(5));
    }
    void cleanup()
    {
        qunsetenv("CUPS_SERVER");
        qunsetenv("LPDEST");
        qunsetenv("PRINTER");
        Impresora::Fija_Cola(nullptr);
    }

    void predeterminadaLpoptions_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("nombre");
        QTest::newRow("none") << QString() << QString();
        QTest::newRow("only options") << QStringLiteral("Dest PDF media=A4\n") << QString();
        QTest::newRow("default") << QStringLiteral("Default Laser\n") << QStringLiteral("Laser");
        QTest::newRow("default with options") << QStringLiteral("Dest PDF media=A4\nDefault Laser media=Letter sides=one-sided\n")
                                              << QStringLiteral("Laser");
        QTest::newRow("an instance") << QStringLiteral("Default Laser/borrador\n") << QStringLiteral("Laser");
        QTest::newRow("the last default") << QStringLiteral("Default PDF\r\nDefault Laser\r\n") << QStringLiteral("Laser");
    }
    void predeterminadaLpoptions()
    {
        QFETCH(QString, texto);
        QFETCH(QString, nombre);
        QCOMPARE(Predeterminada_Lpoptions(texto), nombre);
    }

    void papelLpoptions_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("papel");
        QTest::newRow("none") << QStringLiteral("Default Laser\n") << QString();
        QTest::newRow("the printer's") << QStringLiteral("Dest PDF media=Letter\nDest Laser media=A4 sides=one-sided\n")
                                       << QStringLiteral("A4");
        QTest::newRow("on the default line") << QStringLiteral("Default Laser media=iso_a5_148x210mm\n")
                                             << QStringLiteral("iso_a5_148x210mm");
        QTest::newRow("an instance's only") << QStringLiteral("Dest Laser/borrador media=A5\n") << QString();
    }
    void papelLpoptions()
    {
        QFETCH(QString, texto);
        QFETCH(QString, papel);
        QCOMPARE(Papel_Lpoptions(texto, QStringLiteral("Laser")), papel);
    }

    // The user's file wins over the system's; LPDEST over both.
    void elegidaPorElUsuario()
    {
        ColaCups cola;
        QCOMPARE(cola.Elegida_Por_El_Usuario(), QString());
        escribe(dir.filePath("etc/lpoptions"), "Default Sistema\n");
        QCOMPARE(cola.Elegida_Por_El_Usuario(), QStringLiteral("Sistema"));
        escribe(lpoptions(), "Default Propia\n");
        QCOMPARE(cola.Elegida_Por_El_Usuario(), QStringLiteral("Propia"));
        qputenv("LPDEST", "Entorno");
        QCOMPARE(cola.Elegida_Por_El_Usuario(), QStringLiteral("Entorno"));
        QFile::remove(dir.filePath("etc/lpoptions"));
    }

    void nombrePwg_data()
    {
        QTest::addColumn<int>("papel");
        QTest::addColumn<QByteArray>("nombre");
        QTest::newRow("A4") << int(QPageSize::A4) << QByteArray("iso_a4_210x297mm");
        QTest::newRow("Letter") << int(QPageSize::Letter) << QByteArray("na_letter_8.5x11in");
        QTest::newRow("Legal") << int(QPageSize::Legal) << QByteArray("na_legal_8.5x14in");
        QTest::newRow("A5") << int(QPageSize::A5) << QByteArray("iso_a5_148x210mm");
    }
    void nombrePwg()
    {
        QFETCH(int, papel);
        QFETCH(QByteArray, nombre);
        QCOMPARE(Nombre_Pwg(QPageSize(QPageSize::PageSizeId(papel))), nombre);
    }

    // The print service cannot be reached (stopped, or after a reboot that did not start it):
    // the printer is the user's own default when they have one, and the state is always "the
    // service does not answer", never "no printer installed", whatever files the service left.
    void servicioCaido_data()
    {
        QTest::addColumn<QByteArray>("propias");
        QTest::addColumn<QString>("nombre");
        QTest::newRow("without a default of the user") << QByteArray() << QString();
        QTest::newRow("with the user's lpoptions default") << QByteArray("Default Laser\n") << QStringLiteral("Laser");
    }
    void servicioCaido()
    {
        QFETCH(QByteArray, propias);
        QFETCH(QString, nombre);
        if (!propias.isEmpty()) escribe(lpoptions(), propias);
        qputenv("CUPS_SERVER", QFile::encodeName(dir.filePath("no-existe.sock")));
        Impresora::Fija_Cola(nullptr);
        DestinoImpresion d;
        QVERIFY(!Impresora::Predeterminada(&d));
        QCOMPARE(int(d.estado), int(DestinoImpresion::SinServicio));
        QCOMPARE(d.nombre, nombre);

        ColaCups cola;
        PedidoCola pedido;
        const TrabajoImpresion t = cola.Envia(QStringLiteral("Laser"), {dir.filePath("x.pdf"), "Vekt", QPageSize(QPageSize::A4)}, pedido);
        QVERIFY(!t.aceptado());
        QVERIFY(t.sinServicio);
    }

    // A service that takes the connection and never answers: looking for the default and
    // handing over a document both end once the bound has passed with "the service does not
    // answer", and the request's thread stops with them instead of waiting on the service for
    // ever. Neither would end without the bound: the library waits on the service until the
    // request is abandoned.
    void servicioQueNoResponde()
    {
        const QString socket = dir.filePath("mudo.sock");
        ServicioMudo mudo(socket);
        QVERIFY(mudo.ok());
        qputenv("CUPS_SERVER", QFile::encodeName(socket));
        escribe(lpoptions(), "Default Laser\n");
        Impresora::Fija_Cola(nullptr);
        Impresora::Fija_Plazo(std::chrono::milliseconds(400));

        QElapsedTimer reloj;
        reloj.start();
        DestinoImpresion d;
        QVERIFY(!Impresora::Predeterminada(&d));
        QCOMPARE(int(d.estado), int(DestinoImpresion::SinServicio));
        QCOMPARE(d.nombre, QStringLiteral("Laser"));
        QVERIFY2(reloj.elapsed() >= 400, qPrintable(QString::number(reloj.elapsed())));

        // A document far larger than what the socket takes before somebody reads it.
        const QString pdf = dir.filePath("grande.pdf");
        escribe(pdf, QByteArray(4 * 1024 * 1024, 'x'));
        ColaCups cola;
        auto trabajo = std::make_shared<TrabajoImpresion>();
        auto acabado = std::make_shared<std::atomic<bool>>(false);
        const FinPedido fin = Pide_Acotado(std::chrono::milliseconds(400), {}, [&cola, pdf, trabajo, acabado](PedidoCola &p) {
            *trabajo = cola.Envia(QStringLiteral("Laser"), {pdf, "Vekt", QPageSize(QPageSize::A4)}, p);
            *acabado = true;
        });
        QCOMPARE(int(fin), int(FinPedido::SinRespuesta));
        // The abandoned request's thread ends of itself.
        QTRY_VERIFY_WITH_TIMEOUT(acabado->load(), 120000);
        QVERIFY(!trabajo->aceptado());
    }

    // The job carries the paper its sheets were drawn on, the default printer's own: drawn and
    // sent through the printer, taken by a service that accepts jobs. The other printer's paper
    // never leaks into it.
    void trabajoConElPapelDeLaImpresora_data()
    {
        QTest::addColumn<QByteArray>("papel");
        QTest::newRow("A4") << QByteArray("iso_a4_210x297mm");
        QTest::newRow("Letter") << QByteArray("na_letter_8.5x11in");
        QTest::newRow("A5, scaled down") << QByteArray("iso_a5_148x210mm");
        QTest::newRow("Legal") << QByteArray("na_legal_8.5x14in");
    }
    void trabajoConElPapelDeLaImpresora()
    {
        QFETCH(QByteArray, papel);
        ServicioIpp servicio(dir.filePath("cups.sock"));
        QVERIFY(servicio.ok());
        servicio.impresoras["Oficina"].papel = papel;
        servicio.impresoras["PDF"].papel = "om_small-photo_100x150mm";
        servicio.predeterminada = QStringLiteral("Oficina");
        qputenv("CUPS_SERVER", QFile::encodeName(dir.filePath("cups.sock")));

        DestinoImpresion d;
        auto impresora = Impresora::Predeterminada(&d);
        QVERIFY(impresora);
        QCOMPARE(d.nombre, QStringLiteral("Oficina"));
        impresora->Fija_Titulo(QStringLiteral("Vekt03 Consulta por tipo de operación"));
        impresora->Texto(1000, 1000, QStringLiteral("Señal"), QStringLiteral("Courier New"), 10, false);
        QVERIFY(impresora->Termina());
        const QList<ServicioIpp::Trabajo> trabajos = servicio.trabajos();
        QCOMPARE(trabajos.size(), 1);
        QCOMPARE(trabajos[0].impresora, QStringLiteral("Oficina"));
        QCOMPARE(trabajos[0].media, papel);
        QCOMPARE(trabajos[0].titulo, QStringLiteral("Vekt03 Consulta por tipo de operación"));
        QVERIFY(trabajos[0].bytes > 0);
    }

    // A job the queue does not take: the reason the administrator gave (cupsreject -r) as they
    // wrote it, else the service's status in Spanish, never its English words.
    void rechazoEnCastellano_data()
    {
        QTest::addColumn<bool>("existe");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("refuses jobs without a reason") << true << QStringLiteral("Rejecting Jobs")
                                                       << QStringLiteral("la impresora no acepta trabajos");
        QTest::newRow("refuses jobs, no state message") << true << QString()
                                                        << QStringLiteral("la impresora no acepta trabajos");
        QTest::newRow("refuses jobs with the administrator's reason")
            << true << QStringLiteral("Bandeja atascada, llame a soporte") << QStringLiteral("Bandeja atascada, llame a soporte");
        QTest::newRow("deleted while the report was drawn") << false << QString()
                                                            << QStringLiteral("la impresora no existe");
    }
    void rechazoEnCastellano()
    {
        QFETCH(bool, existe);
        QFETCH(QString, mensaje);
        QFETCH(QString, motivo);
        ServicioIpp servicio(dir.filePath("cups.sock"));
        QVERIFY(servicio.ok());
        if (existe) {
            servicio.impresoras["Oficina"].aceptaTrabajos = false;
            servicio.impresoras["Oficina"].mensaje = mensaje;
        }
        servicio.impresoras["PDF"];   // another printer, taking jobs
        qputenv("CUPS_SERVER", QFile::encodeName(dir.filePath("cups.sock")));
        const TrabajoImpresion t = envia(QStringLiteral("Oficina"));
        QVERIFY(!t.aceptado());
        QVERIFY(!t.sinServicio);
        QCOMPARE(t.motivo, motivo);
        QVERIFY(servicio.trabajos().isEmpty());
        // The printer beside it takes the same document.
        QVERIFY(envia(QStringLiteral("PDF")).aceptado());
    }

    // A stopped printer (cupsdisable) holds the job: the administrator's reason is kept, the
    // service's own word for it is not shown.
    void impresoraDetenida_data()
    {
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("estado");
        QTest::newRow("stopped without a reason") << QStringLiteral("Paused") << QString();
        QTest::newRow("stopped with a reason") << QStringLiteral("Sin tóner") << QStringLiteral("Sin tóner");
    }
    void impresoraDetenida()
    {
        QFETCH(QString, mensaje);
        QFETCH(QString, estado);
        ServicioIpp servicio(dir.filePath("cups.sock"));
        QVERIFY(servicio.ok());
        servicio.impresoras["Oficina"].detenida = true;
        servicio.impresoras["Oficina"].mensaje = mensaje;
        qputenv("CUPS_SERVER", QFile::encodeName(dir.filePath("cups.sock")));
        const TrabajoImpresion t = envia(QStringLiteral("Oficina"));
        QVERIFY(t.aceptado());
        QVERIFY(t.detenida);
        QCOMPARE(t.estadoImpresora, estado);
    }

    // The printer the user chose as the default (LPDEST, PRINTER, their lpoptions) that the service
    // does not have is named as missing, also when only one printer is left, which is never used
    // in its place; a choice that exists, or no choice at all, is as before.
    void predeterminadaElegidaQueNoExiste_data()
    {
        QTest::addColumn<QString>("variable");   // LPDEST, PRINTER, lpoptions, or none
        QTest::addColumn<QString>("elegida");
        QTest::addColumn<QStringList>("instaladas");
        QTest::addColumn<QString>("delServicio");
        QTest::addColumn<int>("estado");
        QTest::addColumn<QString>("nombre");
        const QStringList dos{"Oficina", "PDF"};
        const int noExiste = DestinoImpresion::NoExiste, lista = DestinoImpresion::Lista;
        QTest::newRow("LPDEST") << "LPDEST" << "Laser" << dos << "Oficina" << noExiste << "Laser";
        QTest::newRow("PRINTER") << "PRINTER" << "Laser" << dos << "" << noExiste << "Laser";
        QTest::newRow("lpoptions") << "lpoptions" << "Laser" << dos << "" << noExiste << "Laser";
        QTest::newRow("only one printer left") << "LPDEST" << "Laser" << QStringList{"PDF"} << "" << noExiste << "Laser";
        QTest::newRow("no printer left") << "LPDEST" << "Laser" << QStringList() << "" << noExiste << "Laser";
        QTest::newRow("PRINTER, no printer left") << "PRINTER" << "Laser" << QStringList() << "" << noExiste << "Laser";
        QTest::newRow("lpoptions, no printer left") << "lpoptions" << "Laser" << QStringList() << "" << noExiste << "Laser";
        QTest::newRow("LPDEST that exists") << "LPDEST" << "PDF" << dos << "Oficina" << lista << "PDF";
        QTest::newRow("no choice, the service's default") << "" << "" << dos << "Oficina" << lista << "Oficina";
        QTest::newRow("no choice, no default") << "" << "" << dos << "" << int(DestinoImpresion::SinPredeterminada) << "";
        QTest::newRow("no choice, one printer") << "" << "" << QStringList{"PDF"} << "" << lista << "PDF";
    }
    void predeterminadaElegidaQueNoExiste()
    {
        QFETCH(QString, variable);
        QFETCH(QString, elegida);
        QFETCH(QStringList, instaladas);
        QFETCH(QString, delServicio);
        QFETCH(int, estado);
        QFETCH(QString, nombre);
        ServicioIpp servicio(dir.filePath("cups.sock"));
        QVERIFY(servicio.ok());
        for (const QString &i : instaladas) servicio.impresoras[i];
        servicio.predeterminada = delServicio;
        qputenv("CUPS_SERVER", QFile::encodeName(dir.filePath("cups.sock")));
        if (variable == "lpoptions")
            escribe(lpoptions(), "Default " + elegida.toUtf8() + "\n");
        else if (!variable.isEmpty())
            qputenv(variable.toLatin1().constData(), elegida.toUtf8());

        DestinoImpresion d;
        const bool hay = Impresora::Predeterminada(&d) != nullptr;
        QCOMPARE(int(d.estado), estado);
        QCOMPARE(hay, estado == DestinoImpresion::Lista);
        QCOMPARE(d.nombre, nombre);
        if (estado == DestinoImpresion::NoExiste) QCOMPARE(d.impresoras, instaladas);
        // Where the choice was read, for the advice: the variable, none for lpoptions.
        QCOMPARE(d.variable, estado == DestinoImpresion::NoExiste && variable != "lpoptions" ? variable : QString());
        // No other variable stands behind it: without it, the desktop's default.
        QCOMPARE(d.siguiente, QString());
        QCOMPARE(d.variableSiguiente, QString());
    }

    // LPDEST names a printer that does not exist and PRINTER another: LPDEST's is the one named as
    // missing, and PRINTER's is where the print goes once LPDEST is removed (as the queue then
    // finds it), whether it exists or not. PRINTER "lp" names no printer, as the library takes it.
    void lpdestYPrinter_data()
    {
        QTest::addColumn<QString>("lpdest");
        QTest::addColumn<QString>("printer");
        QTest::addColumn<int>("estado");
        QTest::addColumn<QString>("siguiente");
        QTest::addColumn<int>("estadoSinLpdest");   // what the queue finds once LPDEST is removed
        const int noExiste = DestinoImpresion::NoExiste, lista = DestinoImpresion::Lista;
        QTest::newRow("PRINTER's exists") << "Laser" << "Oficina" << noExiste << "Oficina" << lista;
        QTest::newRow("PRINTER's instance") << "Laser" << "Oficina/borrador" << noExiste << "Oficina" << lista;
        QTest::newRow("PRINTER's does not exist either") << "Laser" << "Tinta" << noExiste << "Tinta" << noExiste;
        QTest::newRow("PRINTER lp") << "Laser" << "lp" << noExiste << "" << lista;
        QTest::newRow("LPDEST's exists") << "PDF" << "Oficina" << lista << "" << lista;
    }
    void lpdestYPrinter()
    {
        QFETCH(QString, lpdest);
        QFETCH(QString, printer);
        QFETCH(int, estado);
        QFETCH(QString, siguiente);
        QFETCH(int, estadoSinLpdest);
        ServicioIpp servicio(dir.filePath("cups.sock"));
        QVERIFY(servicio.ok());
        servicio.impresoras["Oficina"];
        servicio.impresoras["PDF"];
        servicio.predeterminada = "PDF";   // the desktop's default
        qputenv("CUPS_SERVER", QFile::encodeName(dir.filePath("cups.sock")));
        qputenv("LPDEST", lpdest.toUtf8());
        qputenv("PRINTER", printer.toUtf8());

        const int noExiste = DestinoImpresion::NoExiste;
        DestinoImpresion d;
        Impresora::Predeterminada(&d);
        QCOMPARE(int(d.estado), estado);
        QCOMPARE(d.nombre, lpdest);
        QCOMPARE(d.variable, estado == noExiste ? QString("LPDEST") : QString());
        QCOMPARE(d.siguiente, siguiente);
        QCOMPARE(d.variableSiguiente, siguiente.isEmpty() ? QString() : QString("PRINTER"));
        if (estado != noExiste) return;

        // The advice holds: without LPDEST the print goes to PRINTER's printer (named missing
        // when it is), else to the desktop's default.
        qunsetenv("LPDEST");
        DestinoImpresion sin;
        Impresora::Predeterminada(&sin);
        QCOMPARE(int(sin.estado), estadoSinLpdest);
        QCOMPARE(sin.nombre, siguiente.isEmpty() ? QString("PDF") : siguiente);
    }

    // Asked for a printer while the service is down (not running, or closing every connection
    // unanswered), the queue says that the service does not answer, naming the printer, never
    // that there is no such printer; a service that answers tells a missing printer from one it has.
    void destinoConElServicioCaido_data()
    {
        QTest::addColumn<QString>("servicio");   // none, cuelga (closes unanswered), answers
        QTest::addColumn<QString>("impresora");
        QTest::addColumn<int>("estado");
        QTest::newRow("nobody listens") << "none" << "Laser" << int(DestinoImpresion::SinServicio);
        QTest::newRow("closes every connection unanswered") << "cuelga" << "Laser" << int(DestinoImpresion::SinServicio);
        QTest::newRow("answers, no such printer") << "answers" << "Laser" << int(DestinoImpresion::SinImpresora);
        QTest::newRow("answers, the printer") << "answers" << "Oficina" << int(DestinoImpresion::Lista);
    }
    void destinoConElServicioCaido()
    {
        QFETCH(QString, servicio);
        QFETCH(QString, impresora);
        QFETCH(int, estado);
        std::unique_ptr<ServicioIpp> s;
        if (servicio != "none") {
            s = std::make_unique<ServicioIpp>(dir.filePath("cups.sock"));
            QVERIFY(s->ok());
            s->impresoras["Oficina"];
            s->cuelga = servicio == "cuelga";
        }
        qputenv("CUPS_SERVER", QFile::encodeName(dir.filePath("cups.sock")));
        ColaCups cola;
        const DestinoImpresion d = enHiloPropio([&] {
            PedidoCola pedido;
            return cola.Destino(impresora, pedido);
        });
        QCOMPARE(int(d.estado), estado);
        QCOMPARE(d.nombre, estado == DestinoImpresion::SinImpresora ? QString() : impresora);
    }

    // "Cancelar" while the default printer is looked up on a service that takes the connection and
    // never answers: the search ends as given up, not as a silent service, long before the bound.
    void cancelarMientrasBuscaLaPredeterminada_data()
    {
        QTest::addColumn<QByteArray>("propias");
        QTest::newRow("the user's lpoptions default") << QByteArray("Default Laser\n");
        QTest::newRow("the service's default") << QByteArray();
    }
    void cancelarMientrasBuscaLaPredeterminada()
    {
        QFETCH(QByteArray, propias);
        const QString socket = dir.filePath("mudo.sock");
        ServicioMudo mudo(socket);
        QVERIFY(mudo.ok());
        qputenv("CUPS_SERVER", QFile::encodeName(socket));
        if (!propias.isEmpty()) escribe(lpoptions(), propias);
        Impresora::Fija_Plazo(std::chrono::minutes(10));
        int vueltas = 0;
        DestinoImpresion d;
        QVERIFY(!Impresora::Predeterminada(&d, [&] { return ++vueltas < 10; }));
        // Given up at the tenth turn, not ended by the bound (that would be "does not answer").
        QCOMPARE(int(d.estado), int(DestinoImpresion::Cancelado));
        QCOMPARE(vueltas, 10);
    }

    // The service's status codes and its own words for a printer's state, in Spanish.
    void textosDelServicio()
    {
        QCOMPARE(Texto_Estado_Ipp(0x0506), QStringLiteral("la impresora no acepta trabajos"));
        QCOMPARE(Texto_Estado_Ipp(0x0406), QStringLiteral("la impresora no existe"));
        QCOMPARE(Texto_Estado_Ipp(0x04FF), QStringLiteral("el servicio de impresión respondió con el error 0x04ff"));
        QCOMPARE(Mensaje_Propio(QStringLiteral(" Rejecting Jobs ")), QString());
        QCOMPARE(Mensaje_Propio(QStringLiteral("Paused")), QString());
        QCOMPARE(Mensaje_Propio(QStringLiteral(" Rejecting Jobs hoy ")), QStringLiteral("Rejecting Jobs hoy"));
    }

    // A request that keeps taking steps is not cut by the bound, however long it lasts; one the
    // caller gives up ends as given up. Here a step is taken at each turn of the caller's wait,
    // so the bound never sees a turn without one, however slowly the turns come; the request
    // lasts at least ten turns of at least 15 ms each, past the bound of 100 ms.
    void plazoSinPasos()
    {
        auto pedido = std::make_shared<std::atomic<PedidoCola *>>(nullptr);
        auto vueltas = std::make_shared<std::atomic<int>>(0);
        QElapsedTimer reloj;
        reloj.start();
        const FinPedido largo = Pide_Acotado(
            std::chrono::milliseconds(100),
            [pedido, vueltas] {
                if (PedidoCola *p = pedido->load()) p->Avanza();
                ++*vueltas;
                return true;
            },
            [pedido, vueltas](PedidoCola &p) {
                pedido->store(&p);
                const int desde = vueltas->load();
                while (vueltas->load() < desde + 10 && !p.Abandonado()) QThread::msleep(2);
                pedido->store(nullptr);
            });
        QCOMPARE(int(largo), int(FinPedido::Respondido));
        QVERIFY2(reloj.elapsed() > 100, qPrintable(QString::number(reloj.elapsed())));
        int dadas = 0;
        const FinPedido cancelado = Pide_Acotado(std::chrono::minutes(10), [&] { return ++dadas < 3; }, [](PedidoCola &p) {
            while (!p.Abandonado()) QThread::msleep(2);
        });
        QCOMPARE(int(cancelado), int(FinPedido::Cancelado));
        QCOMPARE(dadas, 3);
    }
};

QTEST_MAIN(TstColaCups)
#include "tst_colacups.moc"
