// A file copied as the report layer writes its files: under a temporary name, renamed when whole.
#include "ArchivoReporte.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <filesystem>

#include <sys/resource.h>

namespace {

QByteArray leer(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no existe>");
}

void escribir(const QString &ruta, const QByteArray &bytes)
{
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Bytes of every value, CR LF and NUL among them, over several of the writer's blocks.
QByteArray contenido(int largo)
{
    QByteArray b(largo, '\0');
    for (int i = 0; i < largo; ++i) b[i] = static_cast<char>((i * 7 + i / 256) & 0xFF);
    return b;
}

// While alive, no file of this process may grow beyond `limite` bytes: a write past it fails as
// on a full disk (the signal that would end the process is ignored).
class LimiteArchivo {
public:
    explicit LimiteArchivo(rlim_t limite)
    {
        getrlimit(RLIMIT_FSIZE, &antes_);
        senal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit nuevo = antes_;
        nuevo.rlim_cur = limite;
        setrlimit(RLIMIT_FSIZE, &nuevo);
    }
    ~LimiteArchivo()
    {
        setrlimit(RLIMIT_FSIZE, &antes_);
        std::signal(SIGXFSZ, senal_);
    }

private:
    rlimit antes_{};
    void (*senal_)(int) = nullptr;
};

} // namespace

class TstArchivoReporte : public QObject {
    Q_OBJECT
private slots:
    void copiaExacta();
    void copiaFallidaNoDejaNada();
    void origenAusente();
};

void TstArchivoReporte::copiaExacta()
{
    QTemporaryDir dir;
    const QByteArray bytes = contenido(200000);
    escribir(dir.filePath("origen.PRN"), bytes);
    escribir(dir.filePath("copia.TXT"), "una copia anterior, más larga que nada\r\n");
    reportes::Copia_Archivo(dir.filePath("origen.PRN").toStdString(), dir.filePath("copia.TXT").toStdString());
    QCOMPARE(leer(dir.filePath("copia.TXT")), bytes);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), (QStringList{"copia.TXT", "origen.PRN"}));
}

// A copy whose writing fails half way (the disk is full) leaves the destination as it was and no
// file of its own behind.
void TstArchivoReporte::copiaFallidaNoDejaNada()
{
    QTemporaryDir dir;
    const QByteArray bytes = contenido(300000);
    escribir(dir.filePath("origen.PRN"), bytes);
    const QByteArray anterior = "la copia de la corrida anterior\r\n";
    escribir(dir.filePath("copia.TXT"), anterior);
    int error = 0;
    {
        LimiteArchivo limite(100000);
        try {
            reportes::Copia_Archivo(dir.filePath("origen.PRN").toStdString(), dir.filePath("copia.TXT").toStdString());
        } catch (const std::filesystem::filesystem_error &e) {
            error = e.code().value();
        }
    }
    QCOMPARE(error, EFBIG);
    QCOMPARE(leer(dir.filePath("copia.TXT")), anterior);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), (QStringList{"copia.TXT", "origen.PRN"}));

    // Without an earlier copy the destination does not come to exist at all.
    QVERIFY(QFile::remove(dir.filePath("copia.TXT")));
    {
        LimiteArchivo limite(100000);
        QVERIFY_THROWS_EXCEPTION(std::filesystem::filesystem_error,
                                 reportes::Copia_Archivo(dir.filePath("origen.PRN").toStdString(),
                                                         dir.filePath("copia.TXT").toStdString()));
    }
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), QStringList{"origen.PRN"});
}

void TstArchivoReporte::origenAusente()
{
    QTemporaryDir dir;
    escribir(dir.filePath("copia.TXT"), "anterior");
    QVERIFY_THROWS_EXCEPTION(std::filesystem::filesystem_error,
                             reportes::Copia_Archivo(dir.filePath("no.PRN").toStdString(), dir.filePath("copia.TXT").toStdString()));
    QCOMPARE(leer(dir.filePath("copia.TXT")), QByteArray("anterior"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"copia.TXT"});
}

QTEST_GUILESS_MAIN(TstArchivoReporte)
#include "tst_archivoreporte.moc"
