// The reader of the report files: every record kind, the field rules, the lines it gives up,
// and the page estimate read back.
#include "ArchivoReporte.h"
#include "EscritorPRN.h"
#include "LectorPRN.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <filesystem>

using reportes::Clave;
using reportes::FormatoInvalido;
using reportes::Lee_Registro;

// Each slot writes its test files into one temporary directory, which is removed with the object
// when the run ends.
class TstLectorPRN : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    // Writes the bytes to r.txt in the temporary directory and returns its path; the truncate flag
    // means each call replaces what the previous call wrote, so the cases in paginasAnunciadas
    // never see one another's content.
    std::string escribe(const QByteArray &contenido)
    {
        const QString ruta = dir.filePath("r.txt");
        QFile f(ruta);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(contenido);
        return ruta.toStdString();
    }

private slots:
    void etiquetas();
    void registros();
    void camposNumericos_data();
    void camposNumericos();
    void negrita_data();
    void negrita();
    void lineasInvalidas_data();
    void lineasInvalidas();
    void claveDesconocida();
    void escritoYLeido();
    void paginasAnunciadas();
};

void TstLectorPRN::etiquetas()
{
    // A tag record's value is the text between the opening and the closing tag of the same name.
    auto r = Lee_Registro("<!font!>Courier New<!/font!>");
    QCOMPARE(r.clave, Clave::Font);
    QCOMPARE(r.valor, std::string("Courier New"));
    r = Lee_Registro("<!nHojas!>12<!/nHojas!>");
    QCOMPARE(r.clave, Clave::NHojas);
    QCOMPARE(r.valor, std::string("12"));
    // The blanks around the value are trimmed: " H " reads back as "H".
    r = Lee_Registro("<!Orientacion!> H <!/Orientacion!>");
    QCOMPARE(r.clave, Clave::Orientacion);
    QCOMPARE(r.valor, std::string("H"));
    // The colour loses its closing "&"; a set top bit is a system colour.
    r = Lee_Registro("<!Color!>&H80000005&<!/Color!>");
    QCOMPARE(r.clave, Clave::Color);
    QCOMPARE(r.valor, std::string("&H80000005"));
    // The value 0x80000005 does not fit a positive int32, so the cast yields a negative number
    // whose top bit is set.
    QCOMPARE(r.color, std::int32_t(0x80000005u));
    r = Lee_Registro("<!Color!>&H00FFFFC0&<!/Color!>");
    QCOMPARE(r.color, std::int32_t(0x00FFFFC0));
    // Written without the final "&" the value loses its last digit.
    r = Lee_Registro("<!Color!>&H80000005<!/Color!>");
    // The reader drops the last character of the value, so "&H80000005" is read as "&H8000000",
    // which is hex 0x08000000.
    QCOMPARE(r.color, std::int32_t(0x08000000));
}

void TstLectorPRN::registros()
{
    // A pPos record carries x, y, text, bold, size and page, each ended by '|'; the text keeps its
    // blanks on both sides.
    auto r = Lee_Registro("pPos|10|175|   TEXTO  |False|8|0|");
    QCOMPARE(r.clave, Clave::PPos);
    QCOMPARE(r.x, std::int16_t(10));
    QCOMPARE(r.y, std::int16_t(175));
    QCOMPARE(r.texto, std::string("   TEXTO  "));
    QCOMPARE(r.negrita, false);
    QCOMPARE(r.tamano, std::int16_t(8));
    QCOMPARE(r.pagina, std::int16_t(0));

    // Blanks before the keyword are skipped.
    r = Lee_Registro("  pPosVerti|100|200|ABC|True|10|3|");
    QCOMPARE(r.clave, Clave::PPosVerti);
    QCOMPARE(r.texto, std::string("ABC"));
    QCOMPARE(r.negrita, true);
    QCOMPARE(r.tamano, std::int16_t(10));
    QCOMPARE(r.pagina, std::int16_t(3));

    // A pCuadro record carries two corners and a page, with no text.
    r = Lee_Registro("pCuadro|10|20|3000|4000|2|");
    QCOMPARE(r.clave, Clave::PCuadro);
    QCOMPARE(r.x, std::int16_t(10));
    QCOMPARE(r.y, std::int16_t(20));
    QCOMPARE(r.x2, std::int16_t(3000));
    QCOMPARE(r.y2, std::int16_t(4000));
    QCOMPARE(r.pagina, std::int16_t(2));

    // A page break has no fields at all.
    QCOMPARE(Lee_Registro("pNuevaHoja").clave, Clave::NuevaHoja);
    // Windows-1252 text comes back as UTF-8.
    QCOMPARE(Lee_Registro("pPos|10|175|PE\xD1" "A \xA6|False|8|0|").texto, std::string("PEÑA ¦"));
}

void TstLectorPRN::camposNumericos_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<int>("valor");
    // A half rounds to the even neighbour, so 175.5 and 176.5 both give 176.
    QTest::newRow("175.5 a par") << "175.5" << 176;
    QTest::newRow("176.5 a par") << "176.5" << 176;
    QTest::newRow("letras") << "abc" << 0;
    QTest::newRow("vacío") << "" << 0;
    // Blanks anywhere are ignored, and reading stops at the first non-digit: "12ab" gives 12,
    // while "abc" and "" give 0.
    QTest::newRow("blancos dentro") << " 1 75 " << 175;
    QTest::newRow("negativo") << "-32768" << -32768;
    QTest::newRow("máximo") << "32767" << 32767;
    QTest::newRow("12ab") << "12ab" << 12;
}

void TstLectorPRN::camposNumericos()
{
    QFETCH(QString, campo);
    QFETCH(int, valor);
    // Checks the same text twice, once on its own and once as the x field of a record, so that
    // both paths follow the same rules.
    QCOMPARE(int(reportes::Campo_Numerico(campo.toStdString())), valor);
    const auto r = Lee_Registro("pPos|" + campo.toStdString() + "|0|t|False|8|0|");
    QCOMPARE(int(r.x), valor);
}

void TstLectorPRN::negrita_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<bool>("valor");
    QTest::newRow("True") << "True" << true;
    QTest::newRow("False") << "False" << false;
    // Case and surrounding blanks do not matter, and the numbers -1 and 0 are accepted for true
    // and false.
    QTest::newRow("blancos") << " True " << true;
    QTest::newRow("minúsculas") << "true" << true;
    QTest::newRow("-1") << "-1" << true;
    QTest::newRow("0") << "0" << false;
}

void TstLectorPRN::negrita()
{
    QFETCH(QString, campo);
    QFETCH(bool, valor);
    QCOMPARE(Lee_Registro("pPos|10|175|t|" + campo.toStdString() + "|8|0|").negrita, valor);
}

void TstLectorPRN::lineasInvalidas_data()
{
    QTest::addColumn<QByteArray>("linea");
    QTest::newRow("vacía") << QByteArray("");
    QTest::newRow("sin terminador") << QByteArray("pPos 10 175");
    // Without the final '|', the page field has no terminator and the line is refused.
    QTest::newRow("campo sin |") << QByteArray("pPos|10|175|texto|False|8|0");
    QTest::newRow("negrita no lógica") << QByteArray("pPos|10|175|texto|Quizas|8|0|");
    // An extra '|' shifts every later field, so "b" lands where the bold value belongs.
    QTest::newRow("| dentro del texto") << QByteArray("pPos|10|175|a|b|False|8|0|");
    // 40000 is above the int16 maximum of 32767, so the x field cannot hold it.
    QTest::newRow("fuera de 16 bits") << QByteArray("pPos|40000|175|t|False|8|0|");
    QTest::newRow("cuadro incompleto") << QByteArray("pCuadro|1|2|3|4|");
    QTest::newRow("font sin cierre") << QByteArray("<!font!>Courier New");
    QTest::newRow("nHojas sin cierre") << QByteArray("<!nHojas!>3<!/nHoja");
    QTest::newRow("color no numérico") << QByteArray("<!Color!>rojo&<!/Color!>");
    QTest::newRow("línea de 32,767") << (QByteArray("pPos|10|175|") + QByteArray(32767, 'x') + "|False|8|0|");
}

void TstLectorPRN::lineasInvalidas()
{
    QFETCH(QByteArray, linea);
    // The size is passed explicitly, so the empty row reaches the reader as an empty line.
    QVERIFY_THROWS_EXCEPTION(FormatoInvalido, Lee_Registro(std::string_view(linea.constData(), linea.size())));
}

// A well-formed line with an unknown keyword is ignored, not refused.
void TstLectorPRN::claveDesconocida()
{
    // An unknown keyword is accepted with its fields and reported as Clave::Otra instead of
    // raising FormatoInvalido.
    QCOMPARE(Lee_Registro("pLinea|1|2|").clave, Clave::Otra);
    QCOMPARE(Lee_Registro("<!titulo!>x").clave, Clave::Otra);
    QCOMPARE(Lee_Registro("ppos|10|175|t|False|8|0|").clave, Clave::Otra);   // keywords keep their case
    QCOMPARE(Lee_Registro("OtraHoja").clave, Clave::Otra);
}

// What the writer writes, the reader reads: every line of a written report.
void TstLectorPRN::escritoYLeido()
{
    const std::string ruta = dir.filePath("e.txt").toStdString();
    reportes::EscritorPRN w;
    w.Abre(ruta);
    w.Imprime_Linea_PRN(reportes::Etiqueta_Font);
    w.Imprime_Linea_PRN(reportes::Etiqueta_NHojas(2));
    w.Imprime_Linea_PRN(reportes::Etiqueta_Orientacion);
    w.Imprime_Linea_PRN(reportes::Etiqueta_Color);
    // The loop writes 100 lines; when i is a multiple of 10 (0, 10, ..., 90) the line is empty,
    // and every other line contains a '|'.
    for (int i = 0; i < 100; ++i) w.Imprime_Linea_PRN(i % 10 ? "  línea|" + std::to_string(i) : std::string());
    w.Cierra();

    reportes::LectorLineas l(ruta);
    std::string linea;
    int registros = 0, saltos = 0, etiquetas = 0;
    while (l.Siguiente(linea)) {
        const auto r = Lee_Registro(linea);
        if (r.clave == Clave::PPos) {
            // The test expects records 0 to 80 on page 0, the rest on page 1, and exactly one
            // pNuevaHoja between them.
            QCOMPARE(int(r.pagina), registros < 81 ? 0 : 1);
            const int i = registros;
            // A '|' written inside the text reads back as '¦', so the text never splits into extra
            // fields.
            QCOMPARE(r.texto, i % 10 ? "  línea¦" + std::to_string(i) : std::string());
            ++registros;
        } else if (r.clave == Clave::NuevaHoja) {
            ++saltos;
        } else {
            // Every record that is neither a pPos nor a page break counts here; only the four tags
            // should.
            ++etiquetas;
        }
    }
    QCOMPARE(registros, 100);
    QCOMPARE(saltos, 1);
    QCOMPARE(etiquetas, 4);
}

void TstLectorPRN::paginasAnunciadas()
{
    // The nHojas tag is found on the second line, and the blanks around its value are trimmed.
    QCOMPARE(reportes::Paginas_Anunciadas(escribe("<!font!>Courier New<!/font!>\r\n<!nHojas!> 12 <!/nHojas!>\r\n")),
             std::int16_t(12));
    // 2.5 rounds to the even 2.
    QCOMPARE(reportes::Paginas_Anunciadas(escribe("<!nHojas!>2.5<!/nHojas!>\r\n")), std::int16_t(2));
    // A report without the tag (the consolidated one) announces 0.
    QCOMPARE(reportes::Paginas_Anunciadas(escribe("pPos|10|175|x|False|8|0|\r\n")), std::int16_t(0));
    QCOMPARE(reportes::Paginas_Anunciadas(escribe("")), std::int16_t(0));
    // An estimate out of the int16 range raises overflow_error, not FormatoInvalido.
    QVERIFY_THROWS_EXCEPTION(std::overflow_error,
                             reportes::Paginas_Anunciadas(escribe("<!nHojas!>40000<!/nHojas!>\r\n")));
    // A missing file raises filesystem_error carrying the no_such_file_or_directory code.
    try {
        reportes::Paginas_Anunciadas(dir.filePath("no.txt").toStdString());
        QFAIL("read a missing file");
    } catch (const std::filesystem::filesystem_error &e) {
        QVERIFY(e.code() == std::errc::no_such_file_or_directory);
    }
}

QTEST_GUILESS_MAIN(TstLectorPRN)
#include "tst_lectorprn.moc"
