// Spool registration: names and sequences, the row added only for a complete file, and two
// registrations at once from two connections.
#include "EscritorPRN.h"
#include "Recordset.h"
#include "Reloj.h"
#include "Spool.h"
#include "TestEnv.h"

#include <QDir>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

struct Fila {
    std::string CodRep, Secuencia, Archivo, Fecha, Usuario, Doc_id_d;
    long long tip_doc_d = 0;
};

} // namespace

class TstSpool : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    std::unique_ptr<db::Database> base;

    std::string rpt() const { return env->path() + "RPT"; }

    // Registers `codigo` writing a one-line report.
    std::string registra(db::Database &b, const std::string &codigo, const std::string &usuario = "DEMO")
    {
        return reportes::Registra_Spool(b, codigo, 6, "20100000001", usuario, rpt(), [](const std::string &ruta) {
            reportes::EscritorPRN w;
            w.Abre(ruta);
            w.Imprime_Linea_PRN("reporte");
            w.Cierra();
        });
    }
    std::vector<Fila> filas()
    {
        std::vector<Fila> v;
        auto rs = base->openRecordset("SELECT * FROM SPOOL ORDER BY Archivo", db::RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext())
            v.push_back({rs["CodRep"].toString(), rs["Secuencia"].toString(), rs["Archivo"].toString(),
                         rs["Fecha"].toString(), rs["Usuario"].toString(), rs["Doc_id_d"].toString(),
                         rs["tip_doc_d"].toInt()});
        return v;
    }
    QStringList archivos() const { return QDir(QString::fromStdString(rpt())).entryList(QDir::Files, QDir::Name); }
    void fila(const char *cod, const char *sec, const char *archivo)
    {
        base->execute("INSERT INTO SPOOL (CodRep, Secuencia, Archivo, Fecha, Usuario, tip_doc_d, Doc_id_d)"
                      " VALUES (?, ?, ?, '2026-01-01 10:00:00', 'OTRO', 6, '20100000009')",
                      {cod, sec, archivo});
    }

private slots:
    void init()
    {
        env = std::make_unique<TestEnv>("DEMO", TestEnv::Rows::None);
        QVERIFY(env->isValid());
        base = env->open();
    }
    void cleanup()
    {
        base.reset();
        env.reset();
    }
    void tablaVacia();
    void codigosMezclados();
    void secuenciaPasaElMillon_data();
    void secuenciaPasaElMillon();
    void fallaAlEscribir();
    void fallaAlRegistrar();
    void archivoAjeno();
    void dosConexionesALaVez();
};

void TstSpool::tablaVacia()
{
    vb::MomentoFijo reloj({{2026, 12, 14}, 10, 31, 5});
    QCOMPARE(registra(*base, reportes::CodRep_Consolidado), std::string("00000001.PRN"));
    const auto v = filas();
    QCOMPARE(v.size(), size_t(1));
    QCOMPARE(v[0].CodRep, std::string("Vekt07"));
    QCOMPARE(v[0].Secuencia, std::string("000001"));
    QCOMPARE(v[0].Archivo, std::string("00000001.PRN"));
    QCOMPARE(v[0].Fecha, std::string("2026-12-14 10:31:05"));   // with the time of day
    QCOMPARE(v[0].Usuario, std::string("DEMO"));
    QCOMPARE(v[0].tip_doc_d, 6LL);
    QCOMPARE(v[0].Doc_id_d, std::string("20100000001"));
    QCOMPARE(archivos(), QStringList{"00000001.PRN"});
}

void TstSpool::codigosMezclados()
{
    fila("Vekt07", "000003", "00000041.PRN");
    fila("Vekt04", "000001", "00000042.PRN");   // written by 9572Rep
    QCOMPARE(registra(*base, reportes::CodRep_Consolidado), std::string("00000043.PRN"));
    QCOMPARE(registra(*base, reportes::CodRep_Consulta_Nombre), std::string("00000044.PRN"));
    const auto v = filas();
    QCOMPARE(v[2].Secuencia, std::string("000004"));
    QCOMPARE(v[3].CodRep, std::string("Vekt01"));
    QCOMPARE(v[3].Secuencia, std::string("000001"));
}

// The sequence past its millionth report, beside another code's sequence: as text "999999" is
// the highest, as a number 1000000. A host whose column holds six characters refuses the seventh
// digit, and the registration then leaves neither a row nor a file.
void TstSpool::secuenciaPasaElMillon_data()
{
    QTest::addColumn<bool>("sieteCifras");   // the host's Secuencia holds seven characters
    QTest::addColumn<QStringList>("secuencias");
    QTest::addColumn<QString>("esperada");   // empty: the table refuses the row
    QTest::newRow("seven digits stored") << true << QStringList{"1000000", "999999"} << "1000001";
    QTest::newRow("the boundary, seven digits allowed") << true << QStringList{"999999", "999998"} << "1000000";
    QTest::newRow("one below the boundary") << false << QStringList{"999998", "000007"} << "999999";
    QTest::newRow("the boundary, six characters") << false << QStringList{"999999"} << "";
}

void TstSpool::secuenciaPasaElMillon()
{
    QFETCH(bool, sieteCifras);
    QFETCH(QStringList, secuencias);
    QFETCH(QString, esperada);
    if (sieteCifras) {
        base->executeScript("DROP TABLE SPOOL; CREATE TABLE SPOOL (CodRep TEXT, Secuencia TEXT, Archivo TEXT PRIMARY KEY,"
                            " Fecha TEXT, Usuario TEXT, tip_doc_d INTEGER, Doc_id_d TEXT)");
    }
    int n = 30;
    for (const QString &s : secuencias) fila("Vekt02", qPrintable(s), qPrintable(QString("000000%1.PRN").arg(n++)));
    fila("Vekt01", sieteCifras ? "2000000" : "999999", "00000040.PRN");   // another code's, higher
    if (esperada.isEmpty()) {
        QVERIFY_THROWS_EXCEPTION(db::DbError, registra(*base, reportes::CodRep_Consulta_Documento));
        QVERIFY(archivos().isEmpty());
        QCOMPARE(filas().size(), size_t(secuencias.size() + 1));
        return;
    }
    QCOMPARE(registra(*base, reportes::CodRep_Consulta_Documento), std::string("00000041.PRN"));
    const auto v = filas();
    QCOMPARE(v.back().CodRep, std::string("Vekt02"));
    QCOMPARE(QString::fromStdString(v.back().Secuencia), esperada);
}

// A report that fails while it is written leaves neither a row nor a file.
void TstSpool::fallaAlEscribir()
{
    try {
        reportes::Registra_Spool(*base, "Vekt05", 6, "20100000001", "DEMO", rpt(), [](const std::string &ruta) {
            reportes::EscritorPRN w;
            w.Abre(ruta);
            w.Imprime_Linea_PRN("a medias");
            throw std::runtime_error("falla del cuerpo");
        });
        QFAIL("no failure");
    } catch (const std::runtime_error &e) {
        QCOMPARE(std::string(e.what()), std::string("falla del cuerpo"));
    }
    QVERIFY(filas().empty());
    QVERIFY(archivos().isEmpty());
    QCOMPARE(base->transactionDepth(), 0);
    // The next registration still gets the first name.
    QCOMPARE(registra(*base, "Vekt05"), std::string("00000001.PRN"));
}

// A row the table refuses (a user name longer than its column) removes the written file.
void TstSpool::fallaAlRegistrar()
{
    QVERIFY_THROWS_EXCEPTION(db::DbError, registra(*base, "Vekt01", std::string(40, 'U')));
    QVERIFY(filas().empty());
    QVERIFY(archivos().isEmpty());
}

// A foreign file name whose first eight characters are no number is refused before anything is written.
void TstSpool::archivoAjeno()
{
    fila("Vekt01", "000001", "ABCDEFGH.PRN");
    bool escrito = false;
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                             reportes::Registra_Spool(*base, "Vekt01", 6, "1", "DEMO", rpt(),
                                                      [&](const std::string &) { escrito = true; }));
    QVERIFY(!escrito);
    QCOMPARE(filas().size(), size_t(1));
}

// Two registrations at once, on two connections: the second waits for the first and takes the
// next name; neither report overwrites the other.
void TstSpool::dosConexionesALaVez()
{
    auto otra = env->open();
    std::string nombreOtra;
    std::exception_ptr fallaOtra;
    std::atomic<bool> otraTermino{false};
    std::thread hilo;
    const std::string primero = reportes::Registra_Spool(
        *base, "Vekt07", 6, "20100000001", "DEMO", rpt(), [&](const std::string &ruta) {
            hilo = std::thread([&] {
                try {
                    nombreOtra = reportes::Registra_Spool(*otra, "Vekt04", 6, "20100000001", "OTRO", rpt(),
                                                          [](const std::string &r) {
                                                              reportes::EscritorPRN w;
                                                              w.Abre(r);
                                                              w.Imprime_Linea_PRN("segundo");
                                                              w.Cierra();
                                                          });
                } catch (...) {
                    fallaOtra = std::current_exception();
                }
                otraTermino = true;
            });
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            // The other registration is still waiting for the lock.
            QVERIFY(!otraTermino);
            reportes::EscritorPRN w;
            w.Abre(ruta);
            w.Imprime_Linea_PRN("primero");
            w.Cierra();
        });
    hilo.join();
    QVERIFY(!fallaOtra);
    QCOMPARE(primero, std::string("00000001.PRN"));
    QCOMPARE(nombreOtra, std::string("00000002.PRN"));
    QCOMPARE(archivos(), (QStringList{"00000001.PRN", "00000002.PRN"}));
    QCOMPARE(filas().size(), size_t(2));
}

QTEST_GUILESS_MAIN(TstSpool)
#include "tst_spool.moc"
