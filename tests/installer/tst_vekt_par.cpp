// The program vekt_par run as the host runs it: settings file in $WINDIR, messages on standard error.
#include "BaseTemporal.h"
#include "Host.h"
#include "JournalOfFile.h"
#include "OrdenAnterior.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>


namespace {

struct Corrida {
    int salida = -1;
    QString error;   // what the program wrote on standard error
};

// A box as a windowless program writes it: the title, "----", the text and a blank line.
QString caja(const QString &titulo, const QString &texto)
{
    return titulo + "\n----\n" + texto + "\n\n";
}

QByteArray huella(const QString &archivo)
{
    QFile f(archivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

} // namespace

class tst_VektPar : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void sinSysPath_data();
    void sinSysPath();
    void dosSeparadoresFinales();
    void segundaCorridaSinMensajes();
    void dbNameVacio();
    void baseBloqueada();
    void errorEnLaPasada();
    void sentenciaBloqueada();
    void baseDeOrdenAnterior();
    void registroPrevio();

private:
    // Writes the settings file with SysPath = the database's folder + `sufijo`.
    void escribeIni(const QString &lineas);
    QString opciones(const QString &sufijo = "/", const QString &dbName = host::DatabaseFileName) const;
    Corrida corre();
    QString cuenta(const std::string &select);

    std::unique_ptr<BaseTemporal> t_;
};

void tst_VektPar::init()
{
    t_ = std::make_unique<BaseTemporal>();
    t_->cierra();
}

void tst_VektPar::cleanup()
{
    t_.reset();
}

void tst_VektPar::escribeIni(const QString &lineas)
{
    QFile f(QString::fromStdString(t_->env().iniPath()));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(("[Options]\n" + lineas).toUtf8());
}

QString tst_VektPar::opciones(const QString &sufijo, const QString &dbName) const
{
    QString carpeta = QString::fromStdString(t_->env().path());
    carpeta.chop(1);
    return "SysPath=" + carpeta + sufijo + "\nDBName=" + dbName + "\nSysUser=PRUEBA\n";
}

Corrida tst_VektPar::corre()
{
    QProcess p;   // finds the settings file through the WINDIR it inherits
    p.setWorkingDirectory(QString::fromStdString(t_->env().path()));
    p.start(qEnvironmentVariable("VEKT_BIN_DIR") + "/vekt_par", {});
    Corrida c;
    if (!p.waitForStarted() || !p.waitForFinished(120000)) {
        qWarning() << "vekt_par did not run:" << p.errorString();
        return c;
    }
    c.salida = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    c.error = QString::fromUtf8(p.readAllStandardError());
    return c;
}

QString tst_VektPar::cuenta(const std::string &select)
{
    auto base = t_->env().open();
    return QString::fromStdString(base->scalar(select).toString());
}

void tst_VektPar::sinSysPath_data()
{
    QTest::addColumn<QString>("lineas");
    QTest::addColumn<bool>("conArchivo");
    QTest::newRow("no settings file") << QString() << false;
    QTest::newRow("no SysPath key") << "DBName=ZQ000.MDB\n" << true;
    QTest::newRow("empty SysPath") << "SysPath=\nDBName=ZQ000.MDB\n" << true;
    QTest::newRow("blank SysPath") << "SysPath=   \nDBName=ZQ000.MDB\n" << true;
}

void tst_VektPar::sinSysPath()
{
    QFETCH(QString, lineas);
    QFETCH(bool, conArchivo);
    if (conArchivo)
        escribeIni(lineas);
    else
        QVERIFY(QFile::remove(QString::fromStdString(t_->env().iniPath())));
    const QByteArray antes = huella(QString::fromStdString(t_->env().dbPath()));

    const Corrida c = corre();
    QCOMPARE(c.error, caja("Mensaje", "Debe instalar primero el malvorin del Korvan"));
    QVERIFY(c.salida != 0);
    QCOMPARE(huella(QString::fromStdString(t_->env().dbPath())), antes);
}

void tst_VektPar::dosSeparadoresFinales()
{
    escribeIni(opciones("//"));
    const Corrida c = corre();
    QCOMPARE(c.error, QString());
    QCOMPARE(c.salida, 0);
    QCOMPARE(cuenta("SELECT COUNT(*) FROM param WHERE numero = '899'"), QString("150"));
}

void tst_VektPar::segundaCorridaSinMensajes()
{
    {
        auto base = t_->env().open();
        base->execute("INSERT INTO CAB VALUES ('20100070970', 6, '2004', '9572', '', 0, '000000')");
    }
    escribeIni(opciones());
    for (int vez = 1; vez <= 2; ++vez) {
        const Corrida c = corre();
        QCOMPARE(c.error, QString());
        QCOMPARE(c.salida, 0);
    }
    QCOMPARE(cuenta("SELECT COUNT(*) FROM param WHERE numero IN ('899', '404')"), QString("153"));
    QCOMPARE(cuenta("SELECT nrocheque FROM CAB"), QString("3.3"));
}

// The database path is the bare folder: the engine's text, a line feed and its number.
void tst_VektPar::dbNameVacio()
{
    escribeIni(opciones("/", ""));
    const Corrida c = corre();
    QVERIFY(c.salida != 0);
    const QRegularExpression forma("^Error de Conección\\n----\\n(.+)\\n(\\d+)\\n\\n$",
                                   QRegularExpression::DotMatchesEverythingOption);
    const auto hallado = forma.match(c.error);
    QVERIFY2(hallado.hasMatch(), qPrintable(c.error));
    QVERIFY(hallado.captured(2) != "3051");
    QVERIFY(!hallado.captured(1).trimmed().isEmpty());
}

void tst_VektPar::baseBloqueada()
{
    escribeIni(opciones());
    auto exclusiva = db::Database::open(t_->env().dbPath(), db::OpenMode::Exclusive);
    const Corrida c = corre();
    QCOMPARE(c.error, caja("Error de Conección", "3051- Base de datos esta bloqueda"));
    QVERIFY(c.salida != 0);
    QCOMPARE(exclusiva->scalar("SELECT COUNT(*) FROM param WHERE numero = '899'").toString(), std::string("0"));
}

// An engine error in the upgrade pass stops the program with the error's number and text;
// the parameter rows written before it stay.
void tst_VektPar::errorEnLaPasada()
{
    {
        auto base = t_->env().open();
        base->execute("INSERT INTO CAB VALUES ('20100070970', 6, '2004', '9572', '', 0, '000000')");
        base->executeScript("DROP TABLE t782arta;");
    }
    escribeIni(opciones());
    const Corrida c = corre();
    QVERIFY(c.salida != 0);
    QVERIFY2(c.error.startsWith("vekt_par\n----\nSe ha producido el error '3078' en tiempo de ejecución:\n\n"),
             qPrintable(c.error));
    QCOMPARE(cuenta("SELECT COUNT(*) FROM param WHERE numero = '899'"), QString("150"));
    QCOMPARE(cuenta("SELECT nrocheque FROM CAB"), QString(""));
}

// Another program holds the database's write lock longer than the engine waits: the first
// statement is refused with the lock's number, the run goes on once the lock is gone, and the
// exit status says that not every row was written. The lock is let go when the program has told
// the refusal, not after a time: how soon the program starts and reaches its first statement
// does not matter.
void tst_VektPar::sentenciaBloqueada()
{
    escribeIni(opciones());
    auto otro = t_->env().open();
    otro->beginTrans();
    otro->execute("UPDATE CLAVES SET Tipo = Tipo");

    QProcess p;
    p.setWorkingDirectory(QString::fromStdString(t_->env().path()));
    p.start(qEnvironmentVariable("VEKT_BIN_DIR") + "/vekt_par", {});
    QVERIFY(p.waitForStarted());
    const QByteArray rehusada = "Error al Ejecutar Sentencia SQL\n----\n";
    QByteArray error;
    while (!error.contains(rehusada) && p.state() != QProcess::NotRunning) {
        p.waitForReadyRead(1000);
        error += p.readAllStandardError();
    }
    otro->rollback();
    QVERIFY(p.waitForFinished(120000));
    error += p.readAllStandardError();
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QVERIFY(p.exitCode() > 0);
    QVERIFY2(error.startsWith(rehusada + "Error Número : 3186\n"), error.constData());
    // The later statements were written.
    const int filas = cuenta("SELECT COUNT(*) FROM param WHERE numero = '899'").toInt();
    QVERIFY2(filas > 100, qPrintable(QString::number(filas)));
}

// A database whose indexes an earlier version built in code-point order: the run rebuilds them,
// records it, and leaves a database that passes the engine's integrity check.
void tst_VektPar::baseDeOrdenAnterior()
{
    {
        auto base = t_->env().open();
        int n = 0;
        for (const char *razon : {"ZÚÑIGA S.A.", "ÑANDÚ S.A.", "Álamos S.A.", "NORTE S.A.", "CÁCERES S.A.", "CACERES S.A."})
            base->execute("INSERT INTO Ventas (tip_doc_d, Doc_id_d, Periodo, Formulario, tipo_persona, tipo_doc_ident,"
                          " num_doc_ident, razon_social) VALUES (6, '20100070970', '2004', '9572', '02', '6', ?, ?)",
                          {"2050000000" + std::to_string(++n), razon});
    }
    QVERIFY(Deja_Orden_Anterior(t_->env().dbPath()));
    escribeIni(opciones());
    const Corrida c = corre();
    QCOMPARE(c.error, QString());
    QCOMPARE(c.salida, 0);
    QCOMPARE(cuenta("PRAGMA integrity_check"), QString("ok"));
    QCOMPARE(cuenta("PRAGMA user_version"), QString("1"));
    QCOMPARE(cuenta("SELECT num_doc_ident FROM Ventas WHERE razon_social = 'cáceres s.a.'"), QString("20500000005"));
}

// A database made before the write-ahead log: the run puts it in that mode, and a database
// already in it stays so.
void tst_VektPar::registroPrevio()
{
    db::Database::open(t_->env().dbPath())->useRollbackJournal();
    QCOMPARE(journalOfFile(t_->env().dbPath()), RollbackJournalHeader);
    escribeIni(opciones());
    for (int vez = 1; vez <= 2; ++vez) {
        const Corrida c = corre();
        QCOMPARE(c.error, QString());
        QCOMPARE(c.salida, 0);
        QCOMPARE(journalOfFile(t_->env().dbPath()), WriteAheadLogHeader);
    }
}

QTEST_GUILESS_MAIN(tst_VektPar)
#include "tst_vekt_par.moc"
