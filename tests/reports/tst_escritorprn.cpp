// The report line writer: records, positions, page limits, repeated headers, tags on page 1
// only, Windows-1252 with CR LF, and a report file that is put in place only when complete.
#include "EscritorPRN.h"
#include "LineasArchivo.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <stdexcept>

using reportes::EscritorPRN;

namespace {

// A header like the query report's: the four tags, then Y back to 0 and two lines.
void cabeceraConEtiquetas(EscritorPRN &w, int anchoTrasEtiquetas)
{
    w.Imprime_Linea_PRN(reportes::Etiqueta_Font);
    w.Imprime_Linea_PRN(reportes::Etiqueta_NHojas(7));
    w.Imprime_Linea_PRN(reportes::Etiqueta_Orientacion);
    w.Imprime_Linea_PRN(reportes::Etiqueta_Color);
    w.iAnchoLinea = static_cast<std::int16_t>(anchoTrasEtiquetas);
    w.iPosY = 0;
    w.Imprime_Linea_PRN("CABECERA Pag:" + std::to_string(w.iPagina));
    w.Imprime_Linea_PRN("");
}

std::string pPos(int y, const std::string &texto, int pagina)
{
    return "pPos|10|" + std::to_string(y) + "|" + texto + "|False|8|" + std::to_string(pagina) + "|";
}

} // namespace

class TstEscritorPRN : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString ruta() const { return dir.filePath("Prueba.txt"); }

private slots:
    void registrosYPosiciones();
    void saltoDePagina_data();
    void saltoDePagina();
    void ultimaLineaLlenaLaPagina();
    void textosConservados();
    void desbordeDePosicion();
    void archivoSoloAlCompletar();
    void avanzaPosicion();
};

void TstEscritorPRN::registrosYPosiciones()
{
    EscritorPRN w;
    w.Abre(ruta().toStdString());
    w.Fija_Cabecera([&] { cabeceraConEtiquetas(w, 70); });
    cabeceraConEtiquetas(w, 70);
    w.Imprime_Linea_PRN("     detalle");
    w.Cierra();

    bool crlf = false;
    const auto l = lineasArchivo(ruta(), &crlf);
    QVERIFY(crlf);
    QCOMPARE(l.size(), size_t(7));
    QCOMPARE(l[0], std::string("<!font!>Courier New<!/font!>"));
    QCOMPARE(l[1], std::string("<!nHojas!>7<!/nHojas!>"));
    QCOMPARE(l[2], std::string("<!Orientacion!>V<!/Orientacion!>"));
    QCOMPARE(l[3], std::string("<!Color!>&H80000005&<!/Color!>"));
    // Tag lines move no position: the first record stands at 175.
    QCOMPARE(l[4], pPos(175, "CABECERA Pag:1", 0));
    QCOMPARE(l[5], pPos(350, "", 0));   // an empty line is a record with an empty text
    QCOMPARE(l[6], pPos(525, "     detalle", 0));
    QCOMPARE(w.iLineas, std::int16_t(7));   // the tags count as lines of page 1
}

void TstEscritorPRN::saltoDePagina_data()
{
    QTest::addColumn<int>("ancho");
    QTest::addColumn<int>("limite");
    QTest::newRow("ancho 70") << 70 << 85;
    QTest::newRow("ancho 82") << 82 << 85;
    QTest::newRow("ancho 83") << 83 << 84;
    QTest::newRow("ancho 86") << 86 << 84;
}

// Page 1 holds the 4 tags and limit − 4 records; the limit-th line is followed by "pNuevaHoja"
// and the header again, whose tags are dropped and whose lines open the next page at Y 175.
void TstEscritorPRN::saltoDePagina()
{
    QFETCH(int, ancho);
    QFETCH(int, limite);
    EscritorPRN w;
    w.Abre(ruta().toStdString());
    w.Fija_Cabecera([&] { cabeceraConEtiquetas(w, ancho); });
    cabeceraConEtiquetas(w, ancho);
    const int cuerpo = 2 * limite;   // two pages of body
    for (int i = 1; i <= cuerpo; ++i) w.Imprime_Linea_PRN("L" + std::to_string(i));
    w.Cierra();

    const auto l = lineasArchivo(ruta());
    // Page 1: 4 tags + (limit − 4) records, then the break.
    QCOMPARE(l[size_t(limite)], std::string("pNuevaHoja"));
    QCOMPARE(l[size_t(limite - 1)], pPos(175 * (limite - 4), "L" + std::to_string(limite - 6), 0));
    // Page 2 starts with the header's lines at 175 and 350, no tag lines.
    QCOMPARE(l[size_t(limite + 1)], pPos(175, "CABECERA Pag:2", 1));
    QCOMPARE(l[size_t(limite + 2)], pPos(350, "", 1));
    QCOMPARE(l[size_t(limite + 3)], pPos(525, "L" + std::to_string(limite - 5), 1));
    // Page 2 holds `limite` records, the header's included.
    QCOMPARE(l[size_t(2 * limite + 1)], std::string("pNuevaHoja"));
    QCOMPARE(l[size_t(2 * limite)], pPos(175 * limite, "L" + std::to_string(2 * limite - 8), 1));
    int etiquetas = 0, saltos = 0;
    for (const auto &s : l) {
        if (s.rfind("<!", 0) == 0) ++etiquetas;
        if (s == "pNuevaHoja") ++saltos;
    }
    QCOMPARE(etiquetas, 4);
    QCOMPARE(saltos, 2);
    QCOMPARE(w.iPagina, std::int16_t(3));
}

// When the last line fills a page, the break and the next page's header are still written.
void TstEscritorPRN::ultimaLineaLlenaLaPagina()
{
    EscritorPRN w;
    w.Abre(ruta().toStdString());
    w.Fija_Cabecera([&] { cabeceraConEtiquetas(w, 70); });
    cabeceraConEtiquetas(w, 70);
    for (int i = 1; i <= 85 - 6; ++i) w.Imprime_Linea_PRN("L" + std::to_string(i));
    w.Cierra();
    const auto l = lineasArchivo(ruta());
    QCOMPARE(l.size(), size_t(85 + 1 + 2));
    QCOMPARE(l[85], std::string("pNuevaHoja"));
    QCOMPARE(l[86], pPos(175, "CABECERA Pag:2", 1));
    QCOMPARE(l[87], pPos(350, "", 1));
}

// Leading blanks stay, "|" becomes "¦", and Ñ and accents are single Windows-1252 bytes.
void TstEscritorPRN::textosConservados()
{
    EscritorPRN w;
    w.Abre(ruta().toStdString());
    w.Imprime_Linea_PRN("   PEÑA ÁLVAREZ José | Nº 5 € ");
    w.Imprime_Linea_PRN("a||b");
    w.Cierra();
    const auto l = lineasArchivo(ruta());
    QCOMPARE(l[0], std::string("pPos|10|175|   PE\xD1"
                               "A \xC1LVAREZ Jos\xE9 \xA6 N\xBA 5 \x80 |False|8|0|"));
    QCOMPARE(l[1], std::string("pPos|10|350|a\xA6\xA6"
                               "b|False|8|0|"));
}

// Without a header that resets it, Y passes 32,767 at the 188th record: an overflow that stops
// the report.
void TstEscritorPRN::desbordeDePosicion()
{
    const QString archivo = dir.filePath("Desborde.txt");
    EscritorPRN w(reportes::LimitesPagina{1000, 1000});
    w.Abre(archivo.toStdString());
    int escritas = 0;
    try {
        for (int i = 0; i < 200; ++i) {
            w.Imprime_Linea_PRN("x");
            ++escritas;
        }
        QFAIL("no overflow");
    } catch (const std::overflow_error &) {
    }
    QCOMPARE(escritas, 187);
    w.Descarta();
    QVERIFY(!QFile::exists(archivo));
}

// The old report stays whole until the new one is complete; an unfinished report leaves nothing.
void TstEscritorPRN::archivoSoloAlCompletar()
{
    {
        QFile f(ruta());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("anterior\r\n");
    }
    EscritorPRN w;
    w.Abre(ruta().toStdString());
    w.Imprime_Linea_PRN("nuevo");
    QCOMPARE(lineasArchivo(ruta()), std::vector<std::string>{"anterior"});
    w.Descarta();
    QCOMPARE(lineasArchivo(ruta()), std::vector<std::string>{"anterior"});
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"Prueba.txt"});

    // Opening a report again drops the one left unfinished.
    w.Abre(ruta().toStdString());
    w.Imprime_Linea_PRN("a medias");
    w.Abre(ruta().toStdString());
    w.iPosY = 0;
    w.Imprime_Linea_PRN("nuevo");
    w.Cierra();
    QCOMPARE(lineasArchivo(ruta()), std::vector<std::string>{pPos(175, "nuevo", 0)});
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"Prueba.txt"});

    // A missing folder fails at once, with the path.
    try {
        w.Abre(dir.filePath("NOEXISTE/Prueba.txt").toStdString());
        QFAIL("opened");
    } catch (const std::filesystem::filesystem_error &e) {
        QVERIFY(e.path1().string().find("NOEXISTE") != std::string::npos);
    }
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, w.Imprime_Linea_PRN("x"));
}

void TstEscritorPRN::avanzaPosicion()
{
    std::int16_t y = 0;
    QCOMPARE(reportes::Avanza_Posicion(y, 175), std::string("175"));
    QCOMPARE(y, std::int16_t(175));
    QCOMPARE(reportes::Avanza_Posicion(y, -400), std::string("-225"));
    y = 32700;
    QVERIFY_THROWS_EXCEPTION(std::overflow_error, reportes::Avanza_Posicion(y, 175));
}

QTEST_GUILESS_MAIN(TstEscritorPRN)
#include "tst_escritorprn.moc"
