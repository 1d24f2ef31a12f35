// "malvorin init DIR" run as a program, and the "Brennix" window starting the suite's programs.
#include "TestEnv.h"

#include "BaseAjena.h"
#include "Database.h"
#include "Host.h"
#include "JournalOfFile.h"
#include "ConstanciaDialog.h"
#include "MalvorinWindow.h"
#include "MsgBox.h"
#include "PrivateProfile.h"
#include "VisorAyuda.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

QString binDir() { return qEnvironmentVariable("VEKT_BIN_DIR"); }

struct Run {
    int exitCode = -1;
    QString stderrText;
};

Run malvorin(const QStringList &args, bool withWindir = true)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!withWindir) env.remove("WINDIR");
    p.setProcessEnvironment(env);
    p.start(binDir() + "/malvorin", args);
    Run r;
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit) return r;
    r.exitCode = p.exitCode();
    r.stderrText = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

QString setting(const std::string &iniPath, const char *key)
{
    std::string out;
    ini::getPrivateProfileString("Options", key, "", out, 255, iniPath);
    return QString::fromStdString(out);
}

// A stand-in for one of the suite's programs: it writes where and how it was started, and ends
// with status `status`, or killed by signal -`status` when that is negative.
void writeFakeProgram(const QString &dir, const QString &name, int status = 0)
{
    const QString path = QDir(dir).filePath(name);
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n"
            "out=\"$PWD/started-$(basename \"$0\").txt\"\n"
            "printf '%s\\n' \"$PWD\" \"$WINDIR\" \"$#\" \"$1\" > \"$out.tmp\" && mv \"$out.tmp\" \"$out\"\n" +
            (status < 0 ? "kill -" + QByteArray::number(-status) + " $$\n" : QByteArray("exit ") + QByteArray::number(status) + "\n"));
    f.close();
    QVERIFY(f.setPermissions(f.permissions() | QFile::ExeOwner | QFile::ReadOwner));
}

QStringList startedAs(const QString &dir, const QString &name)
{
    QFile f(QDir(dir).filePath("started-" + name + ".txt"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromLocal8Bit(f.readAll()).split('\n');
}

} // namespace

class TestMalvorin : public QObject {
    Q_OBJECT
private slots:
    void initCreatesTheDemoFolder();
    void initWithoutWindowsDirectory();
    void initInstallsTheLayoutFiles_data();
    void initInstallsTheLayoutFiles();
    void initKeepsAnExistingDatabase();
    void initReportsFailure_data();
    void initReportsFailure();
    void initRunsTheInstallerOnce();
    void initOnAnotherProgramsDatabaseFails();
    void demoScriptKeepsTheDemoUntilReset();
    void windowTitleAndMissingPrograms();
    void buttonsStartTheirPrograms_data();
    void buttonsStartTheirPrograms();
    void constanciaOfTheChosenDeclarantYear_data();
    void constanciaOfTheChosenDeclarantYear();
    void constanciaCancelledOrWithoutYears_data();
    void constanciaCancelledOrWithoutYears();
    void constanciaOfADeselectedRowStartsNothing_data();
    void constanciaOfADeselectedRowStartsNothing();
    void constanciaMadeIsConfirmed_data();
    void constanciaMadeIsConfirmed();
    void constanciaOnAnotherProgramsDatabase_data();
    void constanciaOnAnotherProgramsDatabase();
    void f1ShowsTheHostsOwnHelp_data();
    void f1ShowsTheHostsOwnHelp();
    void cleanup();
};

void TestMalvorin::cleanup()
{
    for (QWidget *w : QApplication::topLevelWidgets()) w->close();
}

void TestMalvorin::initCreatesTheDemoFolder()
{
    QTemporaryDir tmp;
    const QString dir = tmp.filePath("demo");
    const Run r = malvorin({"init", dir});
    QVERIFY2(r.exitCode == 0, qPrintable(r.stderrText));

    for (const char *sub : {"RPT", "TMP", "9572"}) QVERIFY2(QDir(dir).exists(sub), sub);
    const std::string base = dir.toStdString() + "/";
    const std::string ini = host::settingsFilePath(base);
    QVERIFY(QFile::exists(QString::fromStdString(ini)));
    QCOMPARE(setting(ini, "SysPath"), dir + "/");
    QCOMPARE(setting(ini, "DBPath"), dir + "/");
    QCOMPARE(setting(ini, "DBName"), QString("ZQ000.MDB"));
    QCOMPARE(setting(ini, "SysUser"), QString("DEMO"));
    QCOMPARE(setting(ini, "WorkgroupUser").size(), 8);
    QCOMPARE(setting(ini, "WorkgroupPassword").size(), 8);

    // The host makes the database in write-ahead-log mode, so no program's long write locks
    // the others out of reading.
    QCOMPARE(journalOfFile(base + "ZQ000.MDB"), WriteAheadLogHeader);
    auto db = db::Database::open(base + "ZQ000.MDB");
    QVERIFY(db->tableExists("Compras"));
    QVERIFY(db->scalar("SELECT count(*) FROM Cont WHERE Usuario = 'DEMO' AND tip_doc_d = 6").toInt() >= 2);
    QVERIFY(!db->scalar("SELECT DescError FROM error WHERE CodError = '0232'").isNull());
    // The demo carries the rentas rules that the installer does not write, 1998 (the one year the
    // rentas window is offered) to 2025.
    QCOMPARE(db->scalar("SELECT count(*) FROM param WHERE numero = '899' AND substr(argumento, 5) = '0006'").toInt(), 28);
    QCOMPARE(db->scalar("SELECT count(*) FROM param WHERE numero = '899' AND argumento = '19980006'").toInt(), 1);
}

// The import dialog sends the user to txt.lee and dbf.lee in the program folder's 9572: the
// host installs both, in Spanish, with the four sources and both layouts field by field.
void TestMalvorin::initInstallsTheLayoutFiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("mentions");
    QTest::newRow("txt.lee") << "txt.lee"
                             << QStringList{"Costos.txt", "Ingresos.txt", "Seguros.txt", "Tarjetas.txt", "\"|\"",
                                            "Windows-1252", "UTF-8", "UTF-16", "Ctrl+Z", "líneas en blanco",
                                            "Razón social"};
    QTest::newRow("dbf.lee") << "dbf.lee"
                             << QStringList{"Costos.dbf", "Ingresos.dbf", "Seguros.dbf", "Tarjetas.dbf", "FoxPro 2.6",
                                            "Carácter", "Windows-1252", "mismo nombre", "Razón social",
                                            "DOS 850", "UTF-8", ".cpg", "byte de idioma 0", "\"OEM\"", "65001",
                                            "’", "CONTADOR,C,15", "Juego de caracteres"};
}

void TestMalvorin::initInstallsTheLayoutFiles()
{
    QFETCH(QString, file);
    QFETCH(QStringList, mentions);
    QTemporaryDir tmp;
    const QString dir = tmp.filePath("demo");
    QCOMPARE(malvorin({"init", dir}).exitCode, 0);
    QFile f(dir + "/9572/" + file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    for (const QString &m : mentions) QVERIFY2(text.contains(m), qPrintable(m));

    // Every field of both layouts with its length, in layout order: purchases, sales and
    // insurance, then cards.
    const QStringList common = {"CONTADOR 15", "D_TIPODOC 1", "D_NUMDOC 15", "PERIODO 4", "TIPO_PER 2", "TIPO_DOC 1",
                                "NUM_DOC 15"};
    const QStringList names = {"AP_PATER 20", "AP_MATER 20", "NOMBRE1 20", "NOMBRE2 20", "RAZON_SOC 40"};
    const QStringList expected = common + QStringList{"IMPORTE 15"} + names + common +
                                 QStringList{"NUM_TRAN 5", "TIPO_TAR 1", "IMPORTE 15"} + names;
    QStringList fields;
    static const QRegularExpression row(QStringLiteral("^ *(\\d+) +([A-Z_0-9]+) +(?:C +)?(\\d+) "));
    int position = 0;
    for (const QString &line : text.split('\n')) {
        const QRegularExpressionMatch m = row.match(line);
        if (!m.hasMatch()) continue;
        QCOMPARE(m.captured(1).toInt(), position);
        position = fields.size() + 1 == 13 ? 0 : position + 1;
        fields << m.captured(2) + " " + m.captured(3);
    }
    QCOMPARE(fields, expected);
}

// Without a Windows directory the settings file stands in the demo folder.
void TestMalvorin::initWithoutWindowsDirectory()
{
    QTemporaryDir tmp;
    const QString dir = tmp.filePath("demo");
    QCOMPARE(malvorin({"init", dir}, false).exitCode, 0);
    const std::string ini = dir.toStdString() + "/ZQ000.INI";
    QCOMPARE(setting(ini, "SysPath"), dir + "/");
    QCOMPARE(setting(ini, "DBName"), QString("ZQ000.MDB"));
}

void TestMalvorin::initKeepsAnExistingDatabase()
{
    QTemporaryDir tmp;
    const QString dir = tmp.filePath("demo");
    QCOMPARE(malvorin({"init", dir}).exitCode, 0);
    const std::string dbPath = dir.toStdString() + "/ZQ000.MDB";
    db::Database::open(dbPath)->execute("INSERT INTO Cont (tip_doc_d, Doc_id_d, Usuario) VALUES (6, '20000000001', 'MARCA')");

    QCOMPARE(malvorin({"init", dir}).exitCode, 0);
    QCOMPARE(db::Database::open(dbPath)->scalar("SELECT count(*) FROM Cont WHERE Usuario = 'MARCA'").toInt(), 1);
}

void TestMalvorin::initReportsFailure_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("folder below a file") << QStringList{"init", "FILE/demo"} << 1;
    QTest::newRow("no folder") << QStringList{"init"} << 2;
}

void TestMalvorin::initReportsFailure()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QTemporaryDir tmp;
    QFile file(tmp.filePath("FILE"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    for (QString &a : args) a.replace("FILE", tmp.filePath("FILE"));
    const Run r = malvorin(args);
    QCOMPARE(r.exitCode, exitCode);
    QVERIFY(!r.stderrText.isEmpty());
}

// The installer runs to its end before init returns, in the demo folder, finding the settings file.
void TestMalvorin::initRunsTheInstallerOnce()
{
    QTemporaryDir tmp, programs;
    writeFakeProgram(programs.path(), "vekt_par");
    const QString dir = tmp.filePath("demo");
    host::initDemo(dir.toStdString(), programs.path().toStdString());

    const QStringList run = startedAs(dir, "vekt_par");
    QCOMPARE(run.value(0), dir);
    const QString ini = QString::fromStdString(host::settingsFilePath(dir.toStdString()));
    QCOMPARE(QDir(run.value(1)).filePath("ZQ000.INI"), ini);
    QCOMPARE(run.value(2), QString("0"));
}

// A valid database of another program where the demo's database goes: init keeps it, vekt_par
// refuses it (writing nothing into it) and init ends with status 1.
void TestMalvorin::initOnAnotherProgramsDatabaseFails()
{
    QTemporaryDir tmp;
    const QString dir = tmp.filePath("demo");
    QVERIFY(QDir().mkpath(dir));
    const QString file = dir + "/ZQ000.MDB";
    QVERIFY(Escribe_Base_Ajena(file, "wal"));
    const QByteArray before = Contenido_Archivo(file);
    const Run r = malvorin({"init", dir});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.stderrText.contains("Formato de base de datos no reconocido: el archivo '" + file + "'"),
             qPrintable(r.stderrText));
    QVERIFY(Contenido_Archivo(file) == before);
    QVERIFY(!QFile::exists(file + "-wal"));
    QVERIFY(!QFile::exists(file + "-shm"));
}

// The README's run command prepares the demo through scripts/prepare-demo.sh: a second run keeps
// what the user entered; only --reset starts again from a fresh demo.
void TestMalvorin::demoScriptKeepsTheDemoUntilReset()
{
    QTemporaryDir tmp;
    const QString dir = tmp.filePath("demo");
    auto prepare = [&](const QStringList &args, const QString &folder = QString()) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("BUILD_DIR", QFileInfo(binDir()).absolutePath());
        env.insert("DEMO_DIR", folder.isEmpty() ? dir : folder);
        p.setProcessEnvironment(env);
        p.start("bash", QStringList{QStringLiteral(VEKT_SOURCE_DIR "/scripts/prepare-demo.sh")} + args);
        if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit) return -1;
        if (p.exitCode() != 0) qWarning() << p.readAllStandardError();
        return p.exitCode();
    };
    const std::string dbPath = dir.toStdString() + "/ZQ000.MDB";
    auto entered = [&] {
        return db::Database::open(dbPath)->scalar("SELECT count(*) FROM Compras WHERE Doc_id_d = '20000000001'").toInt();
    };

    QCOMPARE(prepare({}), 0);
    QVERIFY(QFile::exists(QString::fromStdString(dbPath)));
    QCOMPARE(setting(dir.toStdString() + "/ZQ000.INI", "DBPath"), dir + "/");
    db::Database::open(dbPath)->execute("INSERT INTO Compras (tip_doc_d, Doc_id_d, Periodo, Formulario, tipo_doc_ident,"
                                        " num_doc_ident, IMPORTE_TOTAL) VALUES (6, '20000000001', '2025', '9572', '6',"
                                        " '20100000001', 1500)");
    QCOMPARE(entered(), 1);

    QCOMPARE(prepare({}), 0);
    QCOMPARE(entered(), 1);

    QCOMPARE(prepare({"--reset"}), 0);
    QVERIFY(QFile::exists(QString::fromStdString(dbPath)));
    QCOMPARE(entered(), 0);
    QVERIFY(db::Database::open(dbPath)->scalar("SELECT count(*) FROM Cont WHERE Usuario = 'DEMO'").toInt() >= 2);

    QVERIFY(prepare({"--otra"}) != 0);

    // A folder without the demo's settings file is not a demo: --reset leaves it as it is.
    const QString mine = tmp.filePath("mine");
    QVERIFY(QDir().mkpath(mine));
    QFile notes(mine + "/notas.txt");
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.write("mine");
    notes.close();
    QVERIFY(prepare({"--reset"}, mine) != 0);
    QVERIFY(QFile::exists(mine + "/notas.txt"));
    QVERIFY(!QFile::exists(mine + "/ZQ000.MDB"));
}

void TestMalvorin::windowTitleAndMissingPrograms()
{
    QTemporaryDir demo, programs;
    MalvorinWindow w(demo.path(), programs.path());
    QCOMPARE(w.windowTitle(), QString("Brennix"));
    for (const char *name : {"cmdVekt", "cmdVektPar", "cmd9572Rep"}) {
        auto *b = w.findChild<QPushButton *>(name);
        QVERIFY2(b, name);
        QVERIFY2(!b->isEnabled(), name);
    }
}

void TestMalvorin::buttonsStartTheirPrograms_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("program");
    QTest::addColumn<int>("key");   // 0: clicked with the mouse
    QTest::newRow("Vekt") << "cmdVekt" << "Vekt" << 0;
    QTest::newRow("vekt_par") << "cmdVektPar" << "vekt_par" << 0;
    QTest::newRow("Vekt, Enter") << "cmdVekt" << "Vekt" << int(Qt::Key_Return);
    QTest::newRow("vekt_par, keypad Enter") << "cmdVektPar" << "vekt_par" << int(Qt::Key_Enter);
    QTest::newRow("vekt_par, Space") << "cmdVektPar" << "vekt_par" << int(Qt::Key_Space);
}

// A button clicked, or focused and pressed by Enter or Space, starts its program.
void TestMalvorin::buttonsStartTheirPrograms()
{
    QFETCH(QString, button);
    QFETCH(QString, program);
    QFETCH(int, key);
    QTemporaryDir tmp, programs;
    const QString dir = tmp.filePath("demo");
    host::initDemo(dir.toStdString(), programs.path().toStdString());
    for (const char *p : {"Vekt", "vekt_par", "9572Rep"}) writeFakeProgram(programs.path(), p);

    MalvorinWindow w(dir, programs.path());
    auto *b = w.findChild<QPushButton *>(button);
    QVERIFY(b && b->isEnabled());
    if (key == 0) {
        QTest::mouseClick(b, Qt::LeftButton);
    } else {
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        b->setFocus();
        QTest::keyClick(b, Qt::Key(key));
    }
    QTRY_VERIFY_WITH_TIMEOUT(!startedAs(dir, program).isEmpty(), 10000);

    const QStringList run = startedAs(dir, program);
    QCOMPARE(run.value(0), dir);                                        // working directory
    QCOMPARE(run.value(1), QDir(qEnvironmentVariable("WINDIR", dir)).absolutePath());
    QCOMPARE(run.value(2), QString("0"));
}

// A demo whose user DEMO registered three declarant-years, beside registrations of another user
// and of another form, which are not the user's proofs; the fake 9572Rep writes how it was started.
struct Constancia {
    QTemporaryDir tmp, programs;
    QString dir = tmp.filePath("demo");

    // `status`: how the fake 9572Rep ends.
    explicit Constancia(int status = 0)
    {
        host::initDemo(dir.toStdString(), programs.path().toStdString());
        writeFakeProgram(programs.path(), "9572Rep", status);
        auto db = db::Database::open(dir.toStdString() + "/ZQ000.MDB");
        const char *rows[][5] = {
            {"6", "20456789014", "2024", "9572", "DEMO"},
            {"6", "10401234565", "2025", "9572", "DEMO"},
            {"6", "20456789014", "2025", "9572", "DEMO"},
            {"6", "20505050500", "2026", "9572", "ADMIN"},
            {"6", "20601112222", "2026", "9999", "DEMO"},
        };
        for (const auto &r : rows)
            db->execute("INSERT INTO RegDeclarante (tip_doc_d, Doc_id_d, Periodo, Formulario, Usuario, razon_social)"
                        " VALUES (?, ?, ?, ?, ?, '')",
                        {std::stoi(r[0]), r[1], r[2], r[3], r[4]});
    }
    void setUser(const char *user)
    {
        QVERIFY(ini::writePrivateProfileString("Options", "SysUser", user, host::settingsFilePath(dir.toStdString())));
    }
    // Clicks "Constancia de presentación" and runs `choose` on the choice of declarant and year.
    void ask(MalvorinWindow &w, const std::function<void(ConstanciaDialog *)> &choose, bool &offered)
    {
        offered = false;
        QTimer::singleShot(0, [&] {
            auto *d = qobject_cast<ConstanciaDialog *>(QApplication::activeModalWidget());
            if (!d) return;
            offered = true;
            choose(d);
            if (d->isVisible()) d->reject();
        });
        w.findChild<QPushButton *>("cmd9572Rep")->click();
    }
    QStringList started() const { return startedAs(dir, "9572Rep"); }
};

QStringList rowsOf(const ConstanciaDialog *d)
{
    QStringList rows;
    for (int r = 0; r < d->lstEjercicios->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < d->lstEjercicios->columnCount(); ++c) cells << d->lstEjercicios->item(r, c)->text();
        rows << cells.join(" | ");
    }
    return rows;
}

// The user's registered declarant-years are offered, the latest first, each with its declarant's
// name; the chosen one, by the mouse or by the keyboard, is the proof 9572Rep is started for.
void TestMalvorin::constanciaOfTheChosenDeclarantYear_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("expected");
    QTest::newRow("first, as offered") << "accept" << "0610401234565    95722025";
    QTest::newRow("third, clicked") << "click third" << "0620456789014    95722024";
    QTest::newRow("second, Down and Enter") << "down enter" << "0620456789014    95722025";
}

void TestMalvorin::constanciaOfTheChosenDeclarantYear()
{
    QFETCH(QString, how);
    QFETCH(QString, expected);
    Constancia c;
    MalvorinWindow w(c.dir, c.programs.path());
    QStringList offeredRows;
    bool offered = false;
    c.ask(w, [&](ConstanciaDialog *d) {
        offeredRows = rowsOf(d);
        if (how == "click third") {
            QTableWidget *list = d->lstEjercicios;
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(2, 1)).center());
            d->cmdAceptar->click();
        } else if (how == "down enter") {
            d->lstEjercicios->setFocus();
            QTest::keyClick(d->lstEjercicios, Qt::Key_Down);
            QTest::keyClick(d->lstEjercicios, Qt::Key_Return);
        } else {
            d->cmdAceptar->click();
        }
    }, offered);
    QVERIFY(offered);
    QCOMPARE(offeredRows, (QStringList{"10401234565 | PEÑA QUISPE ROSA ELENA | 2025",
                                       "20456789014 | COMERCIAL ANDINA DEMO S.A.C. | 2025",
                                       "20456789014 | COMERCIAL ANDINA DEMO S.A.C. | 2024"}));
    QTRY_VERIFY_WITH_TIMEOUT(!c.started().isEmpty(), 10000);
    const QStringList run = c.started();
    QCOMPARE(run.value(2), QString("1"));   // one argument
    const QString line = run.value(3);
    QCOMPARE(line.size(), 36);
    QCOMPARE(line.left(25), expected);
    QVERIFY(line.mid(25).toLongLong() > 0);
}

// Cancel starts nothing; a user without registered years is told so and is offered nothing.
void TestMalvorin::constanciaCancelledOrWithoutYears_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<bool>("offered");
    QTest::newRow("cancelled") << "DEMO" << true;
    QTest::newRow("another form only") << "OTRO" << false;
    QTest::newRow("no taxpayer") << "NADIE" << false;
}

void TestMalvorin::constanciaCancelledOrWithoutYears()
{
    QFETCH(QString, user);
    QFETCH(bool, offered);
    Constancia c;
    if (user == "OTRO") {
        db::Database::open(c.dir.toStdString() + "/ZQ000.MDB")
            ->execute("INSERT INTO RegDeclarante (tip_doc_d, Doc_id_d, Periodo, Formulario, Usuario)"
                      " VALUES (6, '20601112222', '2025', '9999', 'OTRO')");
    }
    c.setUser(user.toUtf8().constData());
    MalvorinWindow w(c.dir, c.programs.path());
    msgbox::Script script;
    bool wasOffered = false;
    c.ask(w, [](ConstanciaDialog *d) { d->cmdCancelar->click(); }, wasOffered);
    QCOMPARE(wasOffered, offered);
    if (offered) {
        QVERIFY(script.shown().empty());
    } else {
        QCOMPARE(script.shown().size(), size_t(1));
        QCOMPARE(script.shown()[0].title, std::string("Brennix"));
        QVERIFY(QString::fromStdString(script.shown()[0].text).startsWith("El usuario " + user + " no tiene ejercicios registrados."));
    }
    QTest::qWait(200);
    QVERIFY(c.started().isEmpty());
}

// Ctrl+click takes the highlighted row out of the selection: neither "Aceptar" nor Enter takes it
// then, the list stays open, and nothing is started.
void TestMalvorin::constanciaOfADeselectedRowStartsNothing_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Aceptar") << "aceptar";
    QTest::newRow("Enter") << "enter";
}

void TestMalvorin::constanciaOfADeselectedRowStartsNothing()
{
    QFETCH(QString, how);
    Constancia c;
    MalvorinWindow w(c.dir, c.programs.path());
    bool offered = false, stillOpen = false;
    int chosen = -2;
    c.ask(w, [&](ConstanciaDialog *d) {
        QTableWidget *list = d->lstEjercicios;
        const QPoint second = list->visualRect(list->model()->index(1, 1)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second);
        QCOMPARE(d->chosen(), 1);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, second);
        chosen = d->chosen();
        if (how == "enter") {
            list->setFocus();
            QTest::keyClick(list, Qt::Key_Return);
        } else {
            d->cmdAceptar->click();
        }
        stillOpen = d->isVisible();
    }, offered);
    QVERIFY(offered);
    QCOMPARE(chosen, -1);
    QVERIFY(stillOpen);
    QTest::qWait(200);
    QVERIFY(c.started().isEmpty());
}

// Once 9572Rep ends with status 0 the host says that the proof was made, for which declarant and
// year, and where its files are: RPT and TMP under the database folder, named by the proof's
// identifier (the command line's positions 18 to 36). A run that fails shows its own box: the host
// then says nothing.
void TestMalvorin::constanciaMadeIsConfirmed_data()
{
    QTest::addColumn<int>("status");
    QTest::newRow("made") << 0;
    QTest::newRow("failed") << 1;
    QTest::newRow("killed") << -9;
    QTest::newRow("crashed") << -11;
}

void TestMalvorin::constanciaMadeIsConfirmed()
{
    QFETCH(int, status);
    Constancia c(status);
    MalvorinWindow w(c.dir, c.programs.path());
    msgbox::Script script;
    bool offered = false;
    c.ask(w, [](ConstanciaDialog *d) { d->cmdAceptar->click(); }, offered);
    QVERIFY(offered);
    QTRY_VERIFY_WITH_TIMEOUT(!c.started().isEmpty(), 10000);
    // The run has ended once the host let go of it.
    QTRY_VERIFY_WITH_TIMEOUT(w.findChildren<QProcess *>().isEmpty(), 10000);
    if (status > 0) {
        QVERIFY(script.shown().empty());
        return;
    }
    QCOMPARE(script.shown().size(), size_t(1));
    const msgbox::Shown &box = script.shown()[0];
    if (status < 0) {
        // Ended by a signal, the run showed nothing: the host says that the proof was not made.
        QCOMPARE(box.icon(), int(msgbox::Critical));
        QCOMPARE(box.title, std::string("Constancia de presentación"));
        QCOMPARE(QString::fromStdString(box.text),
                 QString("No se generó la constancia de presentación de 10401234565 PEÑA QUISPE ROSA ELENA, ejercicio "
                         "2025: 9572Rep se detuvo antes de terminar.\nVuelva a pedir la constancia."));
        return;
    }
    QCOMPARE(box.icon(), int(msgbox::Information));
    QCOMPARE(box.buttons(), int(msgbox::OkOnly));
    QCOMPARE(box.title, std::string("Constancia de presentación"));
    const QString text = QString::fromStdString(box.text);
    QVERIFY2(text.startsWith("Se generó la constancia de presentación de 10401234565 PEÑA QUISPE ROSA ELENA, ejercicio 2025."),
             qPrintable(text));
    const QString identifier = c.started().value(3).mid(17, 19);
    QCOMPARE(identifier.left(8), QString("95722025"));
    QVERIFY2(text.contains(identifier + ".PRN") && text.contains(identifier + ".TXT"), qPrintable(text));
    const QStringList lines = text.split('\n');
    QCOMPARE(lines.mid(lines.size() - 2), (QStringList{c.dir + "/RPT", c.dir + "/TMP"}));
}

// A valid database of another program as the shared database: the proof is refused in Spanish,
// naming the file and what to do, before anything is written into it or started.
void TestMalvorin::constanciaOnAnotherProgramsDatabase_data()
{
    QTest::addColumn<QString>("journal");
    QTest::newRow("rollback journal") << "delete";
    QTest::newRow("write-ahead log") << "wal";
}

void TestMalvorin::constanciaOnAnotherProgramsDatabase()
{
    QFETCH(QString, journal);
    Constancia c;
    const QString file = c.dir + "/ZQ000.MDB";
    QVERIFY(Escribe_Base_Ajena(file, journal, {"clientes", "RegDeclarante"}));
    const QByteArray before = Contenido_Archivo(file);
    MalvorinWindow w(c.dir, c.programs.path());
    msgbox::Script script;
    bool offered = false;
    c.ask(w, [](ConstanciaDialog *d) { d->cmdAceptar->click(); }, offered);
    QVERIFY(!offered);
    QCOMPARE(script.shown().size(), size_t(1));
    QCOMPARE(script.shown()[0].icon(), int(msgbox::Critical));
    QCOMPARE(script.shown()[0].title, std::string("Brennix"));
    QCOMPARE(QString::fromStdString(script.shown()[0].text),
             "Formato de base de datos no reconocido: el archivo '" + file +
                 "' está vacío o no es una base de datos.\nRestaure la base de datos del Malvorin y pida la constancia "
                 "de nuevo.");
    QVERIFY(Contenido_Archivo(file) == before);
    QVERIFY(!QFile::exists(file + "-wal"));
    QVERIFY(!QFile::exists(file + "-shm"));
    QVERIFY(c.started().isEmpty());
}

// F1 in the window "Brennix" and in its choice of a proof opens the host's own help at the
// window's section, never a box about a missing file; Esc closes it.
void TestMalvorin::f1ShowsTheHostsOwnHelp_data()
{
    QTest::addColumn<bool>("inDialog");
    QTest::addColumn<int>("topic");
    QTest::addColumn<QString>("heading");
    QTest::newRow("Brennix") << false << 1 << "Ventana Brennix";
    QTest::newRow("proof dialog") << true << 2 << "Constancia de presentación";
}

void TestMalvorin::f1ShowsTheHostsOwnHelp()
{
    QFETCH(bool, inDialog);
    QFETCH(int, topic);
    QFETCH(QString, heading);
    Constancia c;
    MalvorinWindow w(c.dir, c.programs.path());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    msgbox::Script script;
    int shownTopic = -1;
    QString title, firstLine;
    bool closedByEsc = false;
    auto pressF1 = [&](QWidget *control) {
        control->setFocus();
        QTest::keyClick(control, Qt::Key_F1);
        QWidget *help = plataforma::Ventana_Ayuda();
        if (!help) return;
        shownTopic = plataforma::Tema_Mostrado();
        title = help->windowTitle();
        // The section's heading is the first line the window shows.
        if (!QTest::qWaitForWindowExposed(help)) return;
        auto *text = help->findChild<QTextBrowser *>("txtAyuda");
        auto top = [text] { return text->cursorForPosition(QPoint(4, 4)).block().text(); };
        // Compared below: a heading that never comes to the top fails there.
        (void)QTest::qWaitFor([&] { return top() == heading; }, 2000);
        firstLine = top();
        QPointer<QWidget> open = help;
        QTest::keyClick(help, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        closedByEsc = !open || !open->isVisible();
    };
    if (inDialog) {
        bool offered = false;
        c.ask(w, [&](ConstanciaDialog *d) { pressF1(d->lstEjercicios); }, offered);
        QVERIFY(offered);
    } else {
        pressF1(w.findChild<QPushButton *>("cmd9572Rep"));
    }
    QVERIFY2(script.shown().empty(), script.shown().empty() ? "" : script.shown()[0].text.c_str());
    QCOMPARE(shownTopic, topic);
    QCOMPARE(title, QString("Ayuda - Brennix"));
    QCOMPARE(firstLine, heading);
    QVERIFY(closedByEsc);
    QVERIFY(c.started().isEmpty());
}

QTEST_MAIN(TestMalvorin)
#include "tst_malvorin.moc"
