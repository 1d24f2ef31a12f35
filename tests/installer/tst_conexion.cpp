// The installer's settings and connection: SysPath rules, the engine settings and the connection messages.
#include "BaseTemporal.h"
#include "Instalador.h"
#include "MsgBox.h"

#include <QFile>
#include <QtTest>

using namespace installer;

namespace {

// Replaces the settings file the installer reads from $WINDIR.
void escribeIni(const TestEnv &env, const QString &opciones)
{
    // The file is opened with Truncate, so each call replaces whatever settings an earlier row
    // left in the same environment.
    QFile f(QString::fromStdString(env.iniPath()));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The "[Options]" header is written first so that every key line passed in falls inside that
    // section.
    f.write(("[Options]\n" + opciones).toUtf8());
}

} // namespace

class tst_Conexion : public QObject {
    Q_OBJECT

private slots:
    void sysPathUsable_data();
    void sysPathUsable();
    void sinSysPath_data();
    void sinSysPath();
    void ajustesDelMotor();
    void mensajeDeConexion();
};

void tst_Conexion::sysPathUsable_data()
{
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("sysPath");
    QTest::newRow("one trailing separator stays") << "/opt/korvan/" << "/opt/korvan/";
    // One trailing separator is dropped only when it is doubled: "/opt/korvan//" gives
    // "/opt/korvan/" and "/opt/korvan///" gives "/opt/korvan//".
    QTest::newRow("two become one") << "/opt/korvan//" << "/opt/korvan/";
    QTest::newRow("three lose one") << "/opt/korvan///" << "/opt/korvan//";
    QTest::newRow("none is left as it is") << "/opt/korvan" << "/opt/korvan";
    // Surrounding blanks are trimmed before the separator rule applies, so this row ends like the
    // single-separator row.
    QTest::newRow("blanks around are dropped") << "   /opt/korvan/  " << "/opt/korvan/";
}

void tst_Conexion::sysPathUsable()
{
    QFETCH(QString, valor);
    QFETCH(QString, sysPath);
    TestEnv env;
    escribeIni(env, "SysPath=" + valor + "\n");
    // The script is created before the read so that any box raised during it is recorded; a usable
    // path must raise none.
    msgbox::Script script;
    const std::optional<std::string> leido = Lee_SysPath();
    QVERIFY(leido.has_value());
    QCOMPARE(QString::fromStdString(*leido), sysPath);
    QCOMPARE(script.shown().size(), size_t(0));
}

void tst_Conexion::sinSysPath_data()
{
    QTest::addColumn<QString>("opciones");
    // A missing key, an empty value and a blank-only value are all treated as no path: nothing is
    // returned and one information box is shown.
    QTest::newRow("no key") << "DBName=ZQ000.MDB\n";
    QTest::newRow("empty") << "SysPath=\n";
    QTest::newRow("blanks") << "SysPath=    \n";
}

void tst_Conexion::sinSysPath()
{
    QFETCH(QString, opciones);
    TestEnv env;
    escribeIni(env, opciones);
    msgbox::Script script;
    QVERIFY(!Lee_SysPath().has_value());
    QCOMPARE(script.shown().size(), size_t(1));
    const msgbox::Shown &m = script.shown().front();
    QCOMPARE(m.text, std::string("Debe instalar primero el malvorin del Korvan"));
    QCOMPARE(m.title, std::string("Mensaje"));
    QCOMPARE(m.style, int(msgbox::OkOnly | msgbox::Information));
}

// The workgroup path keeps the separator it is given; its account comes from the settings.
void tst_Conexion::ajustesDelMotor()
{
    BaseTemporal t;
    escribeIni(t.env(), "DBName=ZQ000.MDB\nWorkgroupUser=grupo01\nWorkgroupPassword=clave-01\n");
    msgbox::Script script;
    Conexion conexion;
    QVERIFY(Conecta_Base(t.env().path(), conexion));
    QVERIFY(conexion.base && conexion.base->isOpen());
    QCOMPARE(conexion.base->path(), t.env().dbPath());
    // IniPath is kept as the bare name, with no folder joined to it.
    QCOMPARE(conexion.motor.IniPath, std::string("ZQ000.INI"));
    // The stem of DBName, "ZQ000", takes the ".MDW" extension and is joined to the folder with a
    // single "/".
    QCOMPARE(conexion.motor.SystemDB, t.env().path() + "/ZQ000.MDW");
    QCOMPARE(conexion.motor.DefaultUser, std::string("grupo01"));
    QCOMPARE(conexion.motor.DefaultPassword, std::string("clave-01"));
    QCOMPARE(script.shown().size(), size_t(0));
}

// Every failed open ends with one box titled "Error de Conección" without an icon; the
// engine's own text and number for any failure but a locked file.
void tst_Conexion::mensajeDeConexion()
{
    BaseTemporal t;
    // Naming a database that is not in the folder makes the open fail with an engine error.
    escribeIni(t.env(), "DBName=NO_EXISTE.MDB\n");
    msgbox::Script script;
    Conexion conexion;
    QVERIFY(!Conecta_Base(t.env().path(), conexion));
    // A failed connection leaves the base empty instead of holding a closed handle.
    QVERIFY(!conexion.base);
    QCOMPARE(script.shown().size(), size_t(1));
    const msgbox::Shown &m = script.shown().front();
    QCOMPARE(m.title, std::string("Error de Conección"));
    QCOMPARE(m.style, int(msgbox::OkOnly));
    // The engine's error number, 3024 here, is expected on its own line at the end of the text.
    QVERIFY2(QString::fromStdString(m.text).endsWith("\n3024"), m.text.c_str());
}

QTEST_GUILESS_MAIN(tst_Conexion)
#include "tst_conexion.moc"
