// The program vekt_par run as the host runs it: settings file in $WINDIR, messages on standard error.
#include "BaseAjena.h"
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

#include <unistd.h>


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
    return QCryptographicHash::hash(Bytes_Leidos_Aparte(archivo), QCryptographicHash::Sha256);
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
    void baseEnUso();
    void baseInutilizable_data();
    void baseInutilizable();
    void fallidasEnUnaCaja();
    void discoLleno_data();
    void discoLleno();
    void baseDeOrdenAnterior();
    void registroPrevio();
    void registroPrevioImpedido_data();
    void registroPrevioImpedido();
    void alTerminar_data();
    void alTerminar();

private:
    // Writes the settings file with SysPath = the database's folder + `sufijo`.
    void escribeIni(const QString &lineas);
    QString opciones(const QString &sufijo = "/", const QString &dbName = host::DatabaseFileName) const;
    // Runs the program; `otroUsuario`: as an ordinary user instead of the test's own.
    Corrida corre(bool otroUsuario = false);
    // Runs the program where the database file, and its folder, may be written or only read:
    // as an ordinary user when the test runs as the superuser, whom permissions do not bind.
    Corrida corre_Con_Permisos(bool archivoEscribible, bool carpetaEscribible);
    QString archivo() const { return QString::fromStdString(t_->env().dbPath()); }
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

Corrida tst_VektPar::corre(bool otroUsuario)
{
    QProcess p;   // finds the settings file through the WINDIR it inherits
    if (otroUsuario) {
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert("WINDIR", QString::fromStdString(t_->env().path()));
        p.setProcessEnvironment(entorno);
        p.setChildProcessModifier([] {
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(99);
        });
    }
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

Corrida tst_VektPar::corre_Con_Permisos(bool archivoEscribible, bool carpetaEscribible)
{
    const QString db = archivo(), carpeta = QString::fromStdString(t_->env().path());
    const bool superusuario = ::geteuid() == 0;
    const auto lectura = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    const auto escritura = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    Corrida c;
    if (!QFile::setPermissions(db, archivoEscribible ? lectura | escritura : lectura)) return c;
    // The settings file beside the database, in a folder every user may read.
    QFile::remove(carpeta + "ZQ000.INI");
    if (!QFile::copy(QString::fromStdString(t_->env().iniPath()), carpeta + "ZQ000.INI") ||
        !QFile::setPermissions(carpeta + "ZQ000.INI", lectura))
        return c;
    // The superuser's folder (0755) may not be written by the ordinary user that then runs the
    // program; the test's own user takes the write permission away from its folder.
    const bool carpetaSinEscritura = !carpetaEscribible && !superusuario;
    if (!QFile::setPermissions(carpeta, QFile::Permissions(carpetaSinEscritura ? 0x5555 : 0x7755))) return c;
    c = corre(superusuario);
    QFile::setPermissions(carpeta, QFile::Permissions(0x7755));
    QFile::setPermissions(db, lectura | escritura);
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

// Another program holds the database's write lock longer than the engine waits: the run stops
// at the first refusal with one message that says so and what to do, exit status 1, and writes
// nothing (the parameter rows are written whole or not at all).
void tst_VektPar::baseEnUso()
{
    {
        auto base = t_->env().open();
        base->execute("INSERT INTO CAB VALUES ('20100070970', 6, '2004', '9572', '', 0, '000000')");
    }
    escribeIni(opciones());
    auto otro = t_->env().open();
    otro->beginTrans();
    otro->execute("UPDATE CLAVES SET Tipo = Tipo");
    const Corrida c = corre();
    otro->rollback();
    QCOMPARE(c.error, caja("vekt_par", "La base de datos '" + archivo() +
                                           "' está en uso: otro programa la está modificando (una importación, por "
                                           "ejemplo).\nEjecute la instalación de nuevo cuando ese programa haya terminado."));
    QCOMPARE(c.salida, 1);
    QCOMPARE(cuenta("SELECT COUNT(*) FROM param WHERE numero IN ('899', '404')"), QString("0"));
    QCOMPARE(cuenta("SELECT nrocheque FROM CAB"), QString(""));
}

// A database file the program may not write, one in a folder it may not write (where the log files
// are made), one that is empty, or a valid database of another program: one message naming the file and what to do, exit status 1, the file byte for byte as
// it was and no companion files of the log beside it.
void tst_VektPar::baseInutilizable_data()
{
    QTest::addColumn<QString>("archivo");   // "read-only", "empty", or the other program's journal mode
    QTest::addColumn<QString>("texto");
    QTest::newRow("read-only") << "read-only"
                               << "No se puede escribir en la base de datos '%1': es de sólo lectura.\nDé permiso de "
                                  "escritura sobre el archivo y su carpeta, y ejecute la instalación de nuevo.\n3027";
    QTest::newRow("read-only folder") << "read-only folder"
                                      << "No se puede trabajar con la base de datos '%1': su carpeta '%2' es de sólo "
                                         "lectura, y en ella se crean los archivos de registro de la base de datos "
                                         "(ZQ000.MDB-wal y ZQ000.MDB-shm).\nDé permiso de escritura sobre esa carpeta, "
                                         "donde se crean los archivos de registro, y ejecute la instalación de "
                                         "nuevo.\n3027";
    const QString ajena = "Formato de base de datos no reconocido: el archivo '%1' está vacío o no es una base de "
                          "datos.\nRestaure la base de datos del Malvorin y ejecute la instalación de nuevo.\n3343";
    QTest::newRow("empty") << "empty" << ajena;
    QTest::newRow("another program's, rollback journal") << "delete" << ajena;
    QTest::newRow("another program's, write-ahead log") << "wal" << ajena;
}

void tst_VektPar::baseInutilizable()
{
    QFETCH(QString, archivo);
    QFETCH(QString, texto);
    escribeIni(opciones());
    const QString db = this->archivo();
    if (archivo == "empty") {
        QFile f(db);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    } else if (!archivo.startsWith("read-only")) {
        QVERIFY(Escribe_Base_Ajena(db, archivo));
    }
    const QByteArray antes = huella(db);
    const qint64 tamano = QFileInfo(db).size();
    const Corrida c = archivo.startsWith("read-only") ? corre_Con_Permisos(archivo != "read-only", archivo == "read-only")
                                                      : corre();
    QString carpeta = QString::fromStdString(t_->env().path());
    carpeta.chop(1);
    QCOMPARE(c.error, caja("Error de Conección", QString(texto).replace("%2", carpeta).arg(db)));
    QCOMPARE(c.salida, 1);
    QCOMPARE(QFileInfo(db).size(), tamano);
    QCOMPARE(huella(db), antes);
    QVERIFY(!QFile::exists(db + "-wal"));
    QVERIFY(!QFile::exists(db + "-shm"));
    QVERIFY(!QFile::exists(db + "-journal"));
}

// The disk fills up (here the file size the system allows) as the database is opened, or while the
// run writes: one message in Spanish naming the database and what to do, exit status 1, and no
// parameter row written. An open that fails so leaves no companion files of the log behind.
void tst_VektPar::discoLleno_data()
{
    QTest::addColumn<int>("kilobytes");
    QTest::addColumn<QString>("titulo");
    QTest::newRow("at the open") << 8 << "Error de Conección";
    QTest::newRow("while writing") << 36 << "vekt_par";
}

void tst_VektPar::discoLleno()
{
    QFETCH(int, kilobytes);
    QFETCH(QString, titulo);
    escribeIni(opciones());
    QProcess p;
    p.setWorkingDirectory(QString::fromStdString(t_->env().path()));
    p.start("bash", {"-c", QString("trap '' XFSZ; ulimit -f %1; exec \"$0\"").arg(kilobytes),
                     qEnvironmentVariable("VEKT_BIN_DIR") + "/vekt_par"});
    QVERIFY(p.waitForFinished(120000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 1);
    const QString error = QString::fromUtf8(p.readAllStandardError());
    QCOMPARE(error.count("\n----\n"), 1);
    QVERIFY2(error.startsWith(titulo + "\n----\nEl disco está lleno: no se pudo escribir en la base de datos '" +
                              archivo() + "'.\nLibere espacio en el disco y ejecute la instalación de nuevo."),
             qPrintable(error));
    QVERIFY2(!error.contains("disk"), qPrintable(error));
    if (titulo != "vekt_par") {
        QVERIFY(!QFile::exists(archivo() + "-wal"));
        QVERIFY(!QFile::exists(archivo() + "-shm"));
    }
    QCOMPARE(cuenta("SELECT COUNT(*) FROM param WHERE numero IN ('899', '404')"), QString("0"));
    QCOMPARE(cuenta("PRAGMA integrity_check"), QString("ok"));
}

// Statements that fail for reasons of their own (here tables the host lacks) do not stop the run:
// one box at the end says how many failed and shows the first, and the exit status is 1.
void tst_VektPar::fallidasEnUnaCaja()
{
    {
        auto base = t_->env().open();
        base->executeScript("DROP TABLE reportes; DROP TABLE envio_t;");
    }
    escribeIni(opciones());
    const Corrida c = corre();
    QCOMPARE(c.salida, 1);
    const QString inicio = "Error al Ejecutar Sentencia SQL\n----\nNo se pudieron ejecutar 2 sentencias: sus filas no "
                           "se escribieron. La primera falló así:\n\nError Número : 3078\n";
    QVERIFY2(c.error.startsWith(inicio), qPrintable(c.error));
    QVERIFY2(c.error.contains("reportes"), qPrintable(c.error));
    QCOMPARE(c.error.count("\n----\n"), 1);
    QCOMPARE(cuenta("SELECT COUNT(*) FROM param WHERE numero IN ('899', '404')"), QString("153"));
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

// A database still in the old journal mode that already holds its parameter rows (a second run
// writes nothing else), whose switch to the write-ahead log the engine refuses: the message says
// the cause the engine gives, with what to do. A folder the user may not write (the file itself
// may be written) is named; a full disk is told as such; another program is blamed only when one
// holds the file (the run then goes on in the old mode until the lock stops it). The file stays in
// its old mode with its rows, and no companion file is left beside it.
void tst_VektPar::registroPrevioImpedido_data()
{
    QTest::addColumn<QString>("causa");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("texto");   // %1 the database, %2 its folder
    QTest::newRow("read-only folder")
        << "read-only folder" << "vekt_par"
        << "No se puede trabajar con la base de datos '%1': su carpeta '%2' es de sólo lectura, y en ella se crean "
           "los archivos de registro de la base de datos (ZQ000.MDB-wal y ZQ000.MDB-shm).\nDé permiso de escritura "
           "sobre esa carpeta, donde se crean los archivos de registro, y ejecute la instalación de nuevo.";
    QTest::newRow("full disk") << "full disk" << "vekt_par"
                               << "El disco está lleno: no se pudo escribir en la base de datos '%1'.\nLibere espacio "
                                  "en el disco y ejecute la instalación de nuevo.";
    // The run goes on in the old mode until the lock stops it.
    QTest::newRow("another program") << "another program" << "vekt_par"
                                     << "La base de datos '%1' está en uso: otro programa la está modificando (una "
                                        "importación, por ejemplo).\nEjecute la instalación de nuevo cuando ese "
                                        "programa haya terminado.";
}

void tst_VektPar::registroPrevioImpedido()
{
    QFETCH(QString, causa);
    QFETCH(QString, titulo);
    QFETCH(QString, texto);
    escribeIni(opciones());
    {
        const Corrida primera = corre();
        QCOMPARE(primera.error, QString());
        QCOMPARE(primera.salida, 0);
    }
    std::unique_ptr<db::Database> otro = db::Database::open(t_->env().dbPath());
    otro->useRollbackJournal();
    if (causa == "another program") {
        // A read under way holds the file in its old mode.
        otro->beginTrans();
        QCOMPARE(otro->scalar("SELECT COUNT(*) FROM param WHERE numero = '899'").toString(), std::string("150"));
    } else {
        otro.reset();
    }
    QCOMPARE(journalOfFile(t_->env().dbPath()), RollbackJournalHeader);

    Corrida c;
    if (causa == "read-only folder") {
        c = corre_Con_Permisos(true, false);
    } else if (causa == "full disk") {
        // Room for nothing more than the database file holds: the journal that the switch writes
        // first does not fit.
        QProcess p;
        p.setWorkingDirectory(QString::fromStdString(t_->env().path()));
        p.start("bash", {"-c", "trap '' XFSZ; ulimit -f 1; exec \"$0\"", qEnvironmentVariable("VEKT_BIN_DIR") + "/vekt_par"});
        QVERIFY(p.waitForFinished(120000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        c.salida = p.exitCode();
        c.error = QString::fromUtf8(p.readAllStandardError());
    } else {
        c = corre();
        otro->rollback();
        otro.reset();
    }
    QString carpeta = QString::fromStdString(t_->env().path());
    carpeta.chop(1);
    QCOMPARE(c.error, caja(titulo, QString(texto).replace("%2", carpeta).replace("%1", archivo())));
    QVERIFY2(!c.error.contains("otro programa") || causa == "another program", qPrintable(c.error));
    QCOMPARE(c.salida, 1);
    for (const char *sufijo : {"-journal", "-wal", "-shm"}) QVERIFY2(!QFile::exists(archivo() + sufijo), sufijo);
    QCOMPARE(journalOfFile(t_->env().dbPath()), RollbackJournalHeader);
    QCOMPARE(cuenta("SELECT COUNT(*) FROM param WHERE numero IN ('899', '404')"), QString("153"));
}

// A run ends as a clean close does: its log copied into the database file, no -wal or -shm left
// beside it. On a disk almost full (here the file size the system allows, a few kilobytes over the
// database's) every row fits in the log but the copy cannot grow the file: the run says so, in one
// message that tells the changes stored, where they wait, that the log must be kept (and copied
// with the database) and that the next program completes the copy, and ends with status 1; the
// rows stay safe in the log, and the next program that opens the database copies them.
void tst_VektPar::alTerminar_data()
{
    QTest::addColumn<bool>("casiLleno");
    QTest::newRow("room") << false;
    QTest::newRow("almost full") << true;
}

void tst_VektPar::alTerminar()
{
    QFETCH(bool, casiLleno);
    escribeIni(opciones());
    const qint64 libres = QFileInfo(archivo()).size() / 1024 + 4;
    QProcess p;
    p.setWorkingDirectory(QString::fromStdString(t_->env().path()));
    p.start("bash", {"-c", casiLleno ? QString("trap '' XFSZ; ulimit -f %1; exec \"$0\"").arg(libres) : "exec \"$0\"",
                     qEnvironmentVariable("VEKT_BIN_DIR") + "/vekt_par"});
    QVERIFY(p.waitForFinished(120000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    const QString error = QString::fromUtf8(p.readAllStandardError());
    if (casiLleno) {
        QCOMPARE(error,
                 caja("vekt_par",
                      "La instalación terminó y sus cambios están guardados.\nEl disco está lleno: no se pudo escribir "
                      "en la base de datos '" + archivo() + "'.\nLos cambios esperan en el archivo '" + archivo() +
                          "-wal' hasta que se copien en la base de datos: no borre ese archivo, y si copia la base de "
                          "datos, copie también ese archivo con ella.\nEl próximo programa que abra la base de datos "
                          "completará la copia. Libere espacio en el disco antes de abrirla."));
        QCOMPARE(p.exitCode(), 1);
        QVERIFY(QFile::exists(archivo() + "-wal"));
    } else {
        QCOMPARE(error, QString());
        QCOMPARE(p.exitCode(), 0);
        QVERIFY(!QFile::exists(archivo() + "-wal"));
        QVERIFY(!QFile::exists(archivo() + "-shm"));
    }
    QCOMPARE(cuenta("SELECT COUNT(*) FROM param WHERE numero IN ('899', '404')"), QString("153"));
    QCOMPARE(cuenta("PRAGMA integrity_check"), QString("ok"));
    QVERIFY(!QFile::exists(archivo() + "-wal"));
}

QTEST_GUILESS_MAIN(tst_VektPar)
#include "tst_vekt_par.moc"
