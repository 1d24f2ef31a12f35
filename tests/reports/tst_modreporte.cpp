// Vekt's report module: the generator runs the driver of the requested type, the writer repeats
// that type's page header, failures leave the previous file whole, the page estimate is read
// back, and a spooled report is registered with the run state's user and report directory.
#include "Globals.h"
#include "LineasArchivo.h"
#include "Mensajes.h"
#include "ModReporte.h"
#include "Recordset.h"
#include "TestEnv.h"

#include <QApplication>
#include <QtTest>

namespace {

// A header that names its report type, resets Y and writes the tags (dropped after page 1).
void cabecera(const std::string &nombre)
{
    // Setting iPosY to 0 starts each page's records at the top; the same function serves as page 1
    // of each driver and as the header repeated on later pages.
    auto &m = reportes::Modulo();
    m.iPosY = 0;
    m.Toma_Fecha_Hora();
    Imprime_Linea_PRN(reportes::Etiqueta_Font);
    Imprime_Linea_PRN(reportes::Etiqueta_NHojas(3));
    Imprime_Linea_PRN(reportes::Etiqueta_Orientacion);
    Imprime_Linea_PRN(reportes::Etiqueta_Color);
    // sPagina gives the page mark, for example "Pag:1" on the first page.
    Imprime_Linea_PRN(nombre + " " + m.sPagina);
}

void cuerpo(int lineas)
{
    auto &m = reportes::Modulo();
    for (int i = 1; i <= lineas; ++i) {
        // Each line is the margin, the row label and then the amount, which Formatea_Monto appends
        // to sLinea.
        m.sLinea = m.sMargen + "L" + std::to_string(i);
        Formatea_Monto(i * 1000.0, "###,###,###,###,##0", 10);
        Imprime_Linea_PRN(m.sLinea);
    }
}

} // namespace

class TstModReporte : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    // The report file that every test writes by default.
    std::string prueba() const { return PS_Ruta_Rpt + "/Prueba.txt"; }

private slots:
    void initTestCase()
    {
        // Each report type is registered once for the whole run: a driver that writes the file
        // from the parameter, and a header that the writer repeats on each new page.
        reportes::Define_Reporte(2, [](const std::string &) {
            auto &m = reportes::Modulo();
            m.Abre(PS_Archivo_Reporte);
            m.sMargen = "     ";
            cabecera("CONSULTA");
            cuerpo(100);
            m.Cierra();
        }, [] { cabecera("CONSULTA"); });
        reportes::Define_Reporte(4, [](const std::string &parametro) {
            auto &m = reportes::Modulo();
            m.Abre(PS_Archivo_Reporte);
            m.sMargen = "        ";
            cabecera("CONSOLIDADO " + parametro);
            cuerpo(100);
            m.Cierra();
        }, [] { cabecera("CONSOLIDADO"); });
        // A driver that fails half way.
        reportes::Define_Reporte(9, [](const std::string &) {
            reportes::Modulo().Abre(PS_Archivo_Reporte);
            cuerpo(10);
            throw std::overflow_error("Desbordamiento");
        }, {});
    }
    void init()
    {
        // Each test gets a fresh database and report directory; the global state is cleared before
        // it is filled.
        env = std::make_unique<TestEnv>("DEMO", TestEnv::Rows::None);
        Reinicia_Estado();
        PDb_Base = env->open();
        PS_Ruta_Rpt = env->path() + "RPT";
        PS_Usuario = "DEMO";
        PS_Destino = "ARCHIVO";
        PS_Archivo_Reporte = prueba();
    }
    void cleanup()
    {
        Reinicia_Estado();
        env.reset();
    }
    void cabeceraDelTipo();
    void fallaConservaElAnterior();
    void tipoNoDefinido();
    void leeNroHojas();
    void enviaASpool();
};

void TstModReporte::cabeceraDelTipo()
{
    // The width is set to 86 only to show that the generator brings it back to 70.
    reportes::Modulo().iAnchoLinea = 86;   // the generator sets width 70 again
    PI_Tipo_Reporte = 4;
    Genera_Reporte("X");
    const auto l = lineasArchivo(QString::fromStdString(prueba()));
    QCOMPARE(l[4], std::string("pPos|10|175|CONSOLIDADO X Pag:1|False|8|0|"));
    QCOMPARE(l[5], std::string("pPos|10|350|        L1      1,000|False|8|0|"));
    QCOMPARE(l[85], std::string("pNuevaHoja"));   // limit 85 at width 70
    // The repeated header comes from the header callback, which has no parameter, and its page
    // field is 1.
    QCOMPARE(l[86], std::string("pPos|10|175|CONSOLIDADO Pag:2|False|8|1|"));
    // The generator restores the cursor before it returns.
    QCOMPARE(QApplication::overrideCursor(), nullptr);

    PI_Tipo_Reporte = 2;
    // Driver 2 ignores its parameter.
    Genera_Reporte("Prueba.txt");
    const auto c = lineasArchivo(QString::fromStdString(prueba()));
    QCOMPARE(c[4], std::string("pPos|10|175|CONSULTA Pag:1|False|8|0|"));
    QCOMPARE(c[86], std::string("pPos|10|175|CONSULTA Pag:2|False|8|1|"));
}

void TstModReporte::fallaConservaElAnterior()
{
    PI_Tipo_Reporte = 2;
    Genera_Reporte("");
    const auto antes = lineasArchivo(QString::fromStdString(prueba()));
    PI_Tipo_Reporte = 9;
    QVERIFY_THROWS_EXCEPTION(std::overflow_error, Genera_Reporte(""));
    // After the failure, the earlier file is left unchanged, no other file is left in the
    // directory, and the module is closed.
    QCOMPARE(lineasArchivo(QString::fromStdString(prueba())), antes);
    QCOMPARE(QDir(QString::fromStdString(PS_Ruta_Rpt)).entryList(QDir::Files), QStringList{"Prueba.txt"});
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    QVERIFY(!reportes::Modulo().Abierto());
}

void TstModReporte::tipoNoDefinido()
{
    PI_Tipo_Reporte = 7;
    // A type with no driver registered raises invalid_argument.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, Genera_Reporte(""));
}

void TstModReporte::leeNroHojas()
{
    PI_Tipo_Reporte = 2;
    Genera_Reporte("");
    // The estimate is read from the tag the header wrote (3), not from the number of pages the
    // report actually has.
    QCOMPARE(Lee_NroHojas("Prueba.txt"), std::int16_t(3));
    try {
        Lee_NroHojas("NoEsta.txt");
        QFAIL("read a missing file");
    } catch (...) {
        // A missing file is reported through the current error with number 53.
        QCOMPARE(Error_Actual().numero, 53);
    }
}

void TstModReporte::enviaASpool()
{
    PI_TipDoc_Declarante = 6;
    PS_DocId_Declarante = "20100000001";
    PI_Tipo_Reporte = 4;
    // Registra_Spool picks the file name, passes its path to the callback that writes the report,
    // and returns that name.
    const std::string nombre = Registra_Spool(reportes::CodRep_Consolidado, PI_TipDoc_Declarante, PS_DocId_Declarante,
                                              [](const std::string &ruta) {
                                                  PS_Archivo_Reporte = ruta;
                                                  Genera_Reporte("");
                                              });
    QCOMPARE(nombre, std::string("00000001.PRN"));
    QVERIFY(!QFile::exists(QString::fromStdString(prueba())));   // a spool request never touches Prueba.txt
    const auto l = lineasArchivo(QString::fromStdString(PS_Ruta_Rpt + "/" + nombre));
    // The parameter is empty, so two blanks separate the name from "Pag:1".
    QCOMPARE(l[4], std::string("pPos|10|175|CONSOLIDADO  Pag:1|False|8|0|"));
    // The spool row records the user taken from PS_Usuario.
    QCOMPARE(PDb_Base->scalar("SELECT Usuario FROM SPOOL WHERE Archivo = ?", {nombre}).toString(), std::string("DEMO"));
}

QTEST_MAIN(TstModReporte)
#include "tst_modreporte.moc"
