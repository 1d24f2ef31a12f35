// Reading the settings file and connecting to the shared database.
#include "BaseAjena.h"
#include "Conexion.h"
#include "Database.h"
#include "Globals.h"
#include "LimiteTamano.h"
#include "MsgBox.h"
#include "PrivateProfile.h"
#include "SinPasarPermisos.h"

#include <QTemporaryDir>
#include <QtTest>

#include <optional>

// Exercises Lee_Ini and Conecta_Base against two temporary folders. writeIni puts the settings
// file in windir, whose path initTestCase exports as WINDIR before any test reads it. prog holds
// the database that initTestCase creates once and every test connects to.
class TstConexion : public QObject {
    Q_OBJECT
    QTemporaryDir windir, prog;
    // Working directory at start. Lee_Ini moves it to SysPath (checked by
    // leeIniTrimsJoinsAndChangesDirectory), so cleanup restores it before the next test.
    QString original;

    // Truncates, so each test's settings replace the previous test's file completely. A failed
    // open records the failure and returns from this helper only.
    void writeIni(const QByteArray &text)
    {
        QFile f(windir.filePath("ZQ000.INI"));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }
    // The blanks around SysPath, DBName and SysUser are there to prove Lee_Ini trims them. dbPath
    // is used as given, so the caller decides whether it ends in "/". With prog + "/", DBPath and
    // DBName join into prog/ZQ000.MDB.
    QByteArray standardIni(const QString &dbPath)
    {
        return QString("[Options]\nSysPath=  %1/  \nDBPath=%2\nDBName= ZQ000.MDB \nSysUser=  DEMO \nWorkgroupUser=korvan01\n")
            .arg(prog.path(), dbPath)
            .toUtf8();
    }

    // Conecta_Base ends the program, as it does after its box on any failure.
    bool conectaTermina()
    {
        // Returns true only when Fin_Programa is thrown and false when Conecta_Base returns
        // normally. Any other exception propagates to the test.
        try {
            Conecta_Base();
        } catch (const Fin_Programa &) {
            return true;
        }
        return false;
    }

private slots:
    // WINDIR must be set before the first Lee_Ini. The database and its four tables are built once
    // and shared by every test.
    void initTestCase()
    {
        original = QDir::currentPath();
        qputenv("WINDIR", windir.path().toUtf8());
        db::Database::create(prog.filePath("ZQ000.MDB").toStdString())
            ->executeScript("CREATE TABLE error (CodError TEXT); CREATE TABLE param (numero TEXT);"
                            "CREATE TABLE Cont (tip_doc_d INTEGER); CREATE TABLE CAB (estado INTEGER);");
    }
    // Runs after every test, failed ones included, so each test starts from reset state in the
    // original directory.
    void cleanup()
    {
        Reinicia_Estado();
        QDir::setCurrent(original);
    }

    // PS_Ruta_Rpt is SysPath with "RPT" appended and no extra separator. The new current directory
    // is SysPath without its trailing "/".
    void leeIniTrimsJoinsAndChangesDirectory()
    {
        writeIni(standardIni(prog.path() + "/"));
        Lee_Ini();
        QCOMPARE(QString::fromStdString(PS_SysPath), prog.path() + "/");
        QCOMPARE(QString::fromStdString(PS_Ruta_BaseDatos), prog.path() + "/ZQ000.MDB");
        QCOMPARE(QString::fromStdString(PS_Ruta_Rpt), prog.path() + "/RPT");
        QCOMPARE(PS_Usuario, std::string("DEMO"));
        QCOMPARE(QDir::currentPath(), prog.path());
    }

    // Keys absent from the file read as empty strings rather than failing.
    void missingUserReadsEmpty()
    {
        writeIni(QString("[Options]\nSysPath=%1/\n").arg(prog.path()).toUtf8());
        Lee_Ini();
        QCOMPARE(PS_Usuario, std::string());
        QCOMPARE(PS_Ruta_BaseDatos, std::string());
    }

    void conectaBaseOpensAndWritesSystemDB()
    {
        writeIni(standardIni(prog.path() + "/"));
        Lee_Ini();
        msgbox::Script script;
        // On success no box is shown. Conecta_Base writes SystemDB back into the settings file as
        // SysPath + ZQ000.MDW, and WorkgroupUser becomes the current group's user.
        QVERIFY(Conecta_Base());
        QVERIFY(PDb_Base && PDb_Base->isOpen());
        QVERIFY(script.shown().empty());
        std::string systemDb;
        ini::getPrivateProfileString("Options", "SystemDB", "", systemDb, 255, "ZQ000.INI");
        QCOMPARE(QString::fromStdString(systemDb), prog.path() + "/ZQ000.MDW");
        QCOMPARE(Grupo_Actual().usuario, std::string("korvan01"));
    }

    void dbPathWithoutItsSeparatorFailsWithTheConnectionBox()
    {
        writeIni(standardIni(prog.path()));   // no trailing "/": the name is glued to the folder
        Lee_Ini();
        msgbox::Script script;
        // Exactly one box: the connection-error title, icon 0, OK only, and text ending in the
        // number 3024. No database is left open.
        QVERIFY(conectaTermina());
        QVERIFY(!PDb_Base);
        QCOMPARE(script.shown().size(), size_t(1));
        const auto &box = script.shown()[0];
        QCOMPARE(box.title, std::string("Error de Conección"));
        QCOMPARE(box.icon(), 0);
        QCOMPARE(box.buttons(), int(msgbox::OkOnly));
        QVERIFY(QString::fromStdString(box.text).endsWith("\n 3024"));
    }

    // Data-driven pair, defined after the class.
    void unusableDatabaseSaysWhatToDo_data();
    void unusableDatabaseSaysWhatToDo();

    void lockedDatabaseShowsItsNumber()
    {
        writeIni(standardIni(prog.path() + "/"));
        Lee_Ini();
        // holder keeps an exclusive open on the same file while Conecta_Base runs, so the
        // connection finds the file locked.
        auto holder = db::Database::open(PS_Ruta_BaseDatos, db::OpenMode::Exclusive);
        msgbox::Script script;
        QVERIFY_THROWS_EXCEPTION(Fin_Programa, Conecta_Base());
        QCOMPARE(script.shown().size(), size_t(1));
        QCOMPARE(script.shown()[0].text, std::string(" 3051- Base esta bloqueda"));
        QCOMPARE(script.shown()[0].title, std::string("Error de Conección"));
    }
};

// A database that cannot be worked on as a whole is refused in one box that says what is wrong,
// naming the file, and what the user does about it: another program's database (left as it was),
// a folder where the log files cannot be made, a disk too full to open it (here the file size the
// system allows).
void TstConexion::unusableDatabaseSaysWhatToDo_data()
{
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("texto");
    QTest::newRow("another program's") << "foreign"
                                       << "Formato de base de datos no reconocido: el archivo '%1' está vacío o no es una "
                                          "base de datos.\nRestaure la base de datos del Malvorin y abra el programa de "
                                          "nuevo.\n 3343";
    QTest::newRow("read-only folder") << "folder"
                                      << "No se puede trabajar con la base de datos '%1': su carpeta '%2' es de sólo "
                                         "lectura, y en ella se crean los archivos de registro de la base de datos "
                                         "(folder.MDB-wal y folder.MDB-shm).\nDé permiso de escritura sobre esa carpeta, "
                                         "donde se crean los archivos de registro, y abra el programa de nuevo.\n 3027";
    QTest::newRow("full disk") << "full"
                               << "El disco está lleno: no se pudo escribir en la base de datos '%1'.\nLibere espacio "
                                  "en el disco y abra el programa de nuevo.\n 3035";
}

void TstConexion::unusableDatabaseSaysWhatToDo()
{
    QFETCH(QString, caso);
    QFETCH(QString, texto);
    // The read-only folder holds the database alone (the file itself may be written).
    const QString folder = caso == "folder" ? prog.filePath("solo_lectura") : prog.path();
    QVERIFY(QDir().mkpath(folder));
    const QString file = folder + "/" + caso + ".MDB";
    // The foreign case writes another program's database. The others copy the shared database, so
    // the file is itself valid.
    if (caso == "foreign")
        QVERIFY(Escribe_Base_Ajena(file));
    else
        QVERIFY(QFile::copy(prog.filePath("ZQ000.MDB"), file));
    // Snapshot taken so the test can prove the refusal leaves the file byte for byte as it was.
    const QByteArray before = Contenido_Archivo(file);
    writeIni(QString("[Options]\nSysPath=%1/\nDBPath=%2/\nDBName=%3.MDB\nSysUser=DEMO\n").arg(prog.path(), folder, caso).toUtf8());
    Lee_Ini();
    msgbox::Script script;
    // Write permission is dropped only after the file has been copied into the folder and the
    // settings read.
    if (caso == "folder") QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    {
        // Inner scope, so the size limit (8 * 1024 = 8192) and the permission binding end before
        // permissions are restored and the box is checked.
        std::optional<LimiteTamano> limite;
        if (caso == "full") limite.emplace(8 * 1024);
        // Run by the superuser, the test binds itself by the folder's permissions.
        std::optional<SinPasarPermisos> sinPasar;
        // activo() must be true, or the folder's permissions would not bind the test and the case
        // would prove nothing.
        if (caso == "folder") QVERIFY(sinPasar.emplace().activo());
        QVERIFY(conectaTermina());
    }
    // Restores write permission so the temporary directory can delete the folder's contents at the
    // end.
    if (caso == "folder") QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QCOMPARE(script.shown().size(), size_t(1));
    QCOMPARE(script.shown()[0].title, std::string("Error de Conección"));
    // %2 is replaced first and arg then fills %1. For "folder" that gives …/solo_lectura and
    // …/solo_lectura/folder.MDB. Rows without %2 are unchanged by replace.
    QCOMPARE(QString::fromStdString(script.shown()[0].text), QString(texto).replace("%2", folder).arg(file));
    QVERIFY(Contenido_Archivo(file) == before);
    // A refused open leaves no write-ahead or shared-memory companion files behind.
    QVERIFY(!QFile::exists(file + "-wal"));
    QVERIFY(!QFile::exists(file + "-shm"));
}

// Runs without a GUI application object.
QTEST_GUILESS_MAIN(TstConexion)
#include "tst_conexion.moc"
