// The CUPS queue without a running print service: a service that cannot be reached, and one that
// takes the connection and never answers, are told as a service that does not answer, never as a
// system without printers, and within the bound; the user's own default from lpoptions; the PWG
// names of the paper sent with a job.
#include "ColaCups.h"
#include "Impresora.h"
#include "PedidoAcotado.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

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
        const QByteArray r = QFile::encodeName(ruta);
        qstrncpy(dir.sun_path, r.constData(), sizeof dir.sun_path);
        ok_ = fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr *>(&dir), sizeof dir) == 0 && ::listen(fd_, 16) == 0;
    }
    ~ServicioMudo()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    bool ok() const { return ok_; }

private:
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

} // namespace

class TstColaCups : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString lpoptions() const { return QDir::home().filePath(".cups/lpoptions"); }

private slots:
    void init()
    {
        qunsetenv("LPDEST");
        qunsetenv("PRINTER");
        // No system-wide lpoptions of this machine takes part.
        qputenv("CUPS_SERVERROOT", QFile::encodeName(dir.filePath("etc")));
        QFile::remove(lpoptions());
        Impresora::Fija_Plazo(std::chrono::seconds(5));
    }
    void cleanup() { qunsetenv("CUPS_SERVER"); }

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
    // handing over a document both end after the bound with "the service does not answer", and
    // the request's thread stops with them instead of waiting on the service for ever.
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
        QVERIFY2(reloj.elapsed() >= 400 && reloj.elapsed() < 1500, qPrintable(QString::number(reloj.elapsed())));

        // A document far larger than what the socket takes before somebody reads it.
        const QString pdf = dir.filePath("grande.pdf");
        escribe(pdf, QByteArray(4 * 1024 * 1024, 'x'));
        ColaCups cola;
        auto trabajo = std::make_shared<TrabajoImpresion>();
        reloj.restart();
        const FinPedido fin = Pide_Acotado(std::chrono::milliseconds(400), {}, [&cola, pdf, trabajo](PedidoCola &p) {
            *trabajo = cola.Envia(QStringLiteral("Laser"), {pdf, "Vekt", QPageSize(QPageSize::A4)}, p);
        });
        QCOMPARE(int(fin), int(FinPedido::SinRespuesta));
        QVERIFY2(reloj.elapsed() < 1500, qPrintable(QString::number(reloj.elapsed())));
    }

    // A request that keeps taking steps is not cut by the bound; a quiet one is.
    void plazoSinPasos()
    {
        QElapsedTimer reloj;
        reloj.start();
        const FinPedido largo = Pide_Acotado(std::chrono::milliseconds(100), {}, [](PedidoCola &p) {
            for (int i = 0; i < 10 && !p.Abandonado(); ++i) {
                QThread::msleep(40);
                p.Avanza();
            }
        });
        QCOMPARE(int(largo), int(FinPedido::Respondido));
        QVERIFY(reloj.elapsed() >= 400);
        int vueltas = 0;
        const FinPedido cancelado = Pide_Acotado(std::chrono::seconds(10), [&] { return ++vueltas < 3; }, [](PedidoCola &p) {
            while (!p.Abandonado()) QThread::msleep(2);
        });
        QCOMPARE(int(cancelado), int(FinPedido::Cancelado));
        QCOMPARE(vueltas, 3);
    }
};

QTEST_GUILESS_MAIN(TstColaCups)
#include "tst_colacups.moc"
