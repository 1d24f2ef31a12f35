// The text routines of the report layouts, the amount reader and the Windows-1252 conversion.
#include "Ansi.h"
#include "EscritorPRN.h"
#include "TextoReporte.h"

#include <QtTest>

// Each slot ending in _data builds a table, and QtTest runs the slot of the same name once per row
// of it, fetching the columns with QFETCH.
class TstTextoReporte : public QObject {
    Q_OBJECT
private slots:
    void formateaMonto_data();
    void formateaMonto();
    void formateaMontoAgregaALaLinea();
    void leeMonto_data();
    void leeMonto();
    void rellenaTexto_data();
    void rellenaTexto();
    void lineaCentrada();
    void colocaTexto();
    void ansi();
    void fechaHora();
};

void TstTextoReporte::formateaMonto_data()
{
    QTest::addColumn<double>("valor");
    QTest::addColumn<QString>("formato");
    QTest::addColumn<int>("ancho");
    QTest::addColumn<QString>("esperado");
    // A seven-digit amount is nine characters with its two separators.
    QTest::newRow("ancho 19") << 1234567.0 << "###,###,###,###,##0" << 19 << (" " + QString(10, ' ') + "1,234,567");
    // Width 5 is less than the 9 characters of the amount, so no padding is added; only the
    // leading blank comes before it.
    QTest::newRow("más largo que el ancho no se corta") << 1234567.0 << "###,###,###,###,##0" << 5 << " 1,234,567";
    QTest::newRow("cero") << 0.0 << "###,###,###,###,###,##0" << 23 << (" " + QString(22, ' ') + "0");
    // "-1,500" is 6 characters, so 4 blanks fill the width of 10, plus the leading blank: 5 blanks
    // in all.
    QTest::newRow("negativo") << -1500.0 << "###,###,###,###,##0" << 10 << "     -1,500";
    // 999.6 rounds to 1000 and gains a separator, making "1,000". That is 5 characters in width 6,
    // so 1 blank of padding plus the leading one.
    QTest::newRow("redondeado sin decimales") << 999.6 << "###,###,###,###,##0" << 6 << "  1,000";
}

void TstTextoReporte::formateaMonto()
{
    QFETCH(double, valor);
    QFETCH(QString, formato);
    QFETCH(int, ancho);
    QFETCH(QString, esperado);
    QCOMPARE(QString::fromStdString(reportes::Monto_Formateado(valor, formato.toStdString(), ancho)), esperado);
}

void TstTextoReporte::formateaMontoAgregaALaLinea()
{
    reportes::EscritorPRN w;
    w.sLinea = "Operaciones que generan ingresos            S/.";
    // The label is 47 characters, and the amount adds a blank and a 23-character field: 47 + 1 +
    // 23 = 71.
    w.Formatea_Monto(1234567, "###,###,###,###,###,##0", 23);
    QCOMPARE(w.sLinea.size(), size_t(71));
    QVERIFY(w.sLinea.ends_with("1,234,567"));
}

void TstTextoReporte::leeMonto_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<double>("valor");
    QTest::newRow("agrupado") << "1,234,567" << 1234567.0;
    QTest::newRow("con blancos") << "          1,234,567 " << 1234567.0;
    QTest::newRow("negativo") << "-12,345" << -12345.0;
    QTest::newRow("sin grupos") << "999" << 999.0;
    QTest::newRow("vacío") << "" << 0.0;
    QTest::newRow("no es monto") << "abc" << 0.0;
}

void TstTextoReporte::leeMonto()
{
    QFETCH(QString, texto);
    QFETCH(double, valor);
    QCOMPARE(reportes::Lee_Monto(texto.toStdString()), valor);
    // What the formatter wrote reads back as the same number.
    QCOMPARE(reportes::Lee_Monto(reportes::Monto_Formateado(valor, "###,###,###,###,##0", 19)), valor);
}

void TstTextoReporte::rellenaTexto_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("largo");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("cinco letras") << "PEREZ" << 20 << ("PEREZ" + QString(15, ' '));
    // The removed blanks still count.
    QTest::newRow("con blancos alrededor") << " PEREZ " << 20 << ("PEREZ" + QString(13, ' '));
    // Ñ counts as one character even though it takes two bytes in UTF-8, so 10 − 4 = 6 blanks.
    QTest::newRow("Ñ es un carácter") << "PEÑA" << 10 << ("PEÑA" + QString(6, ' '));
    QTest::newRow("justo") << "ABC" << 3 << "ABC";
}

void TstTextoReporte::rellenaTexto()
{
    QFETCH(QString, texto);
    QFETCH(int, largo);
    QFETCH(QString, esperado);
    // Rellena_Texto takes its length as a 16-bit integer, hence the cast.
    QCOMPARE(QString::fromStdString(Rellena_Texto(texto.toStdString(), static_cast<std::int16_t>(largo))), esperado);
}

void TstTextoReporte::lineaCentrada()
{
    // A 34-character title at width 86: 26 + 5 blanks, the title and 26 blanks, 91 characters.
    const std::string titulo(34, 'T');
    const std::string l = reportes::Linea_Centrada(titulo, 86);
    QCOMPARE(l, std::string(31, ' ') + titulo + std::string(26, ' '));
    // Odd difference: the half is rounded down and the line is still longer than the width.
    QCOMPARE(reportes::Linea_Centrada("ABC", 70), std::string(33 + 5, ' ') + "ABC" + std::string(33, ' '));
    // (11 − 3) / 2 = 4, so 4 + 5 blanks, the title, then 4 blanks. vb::Largo counts Ñ once, giving
    // 16.
    QCOMPARE(vb::Largo(reportes::Linea_Centrada("AÑO", 11)), size_t(4 + 5 + 3 + 4));
}

void TstTextoReporte::colocaTexto()
{
    std::string l(10, '.');
    // Positions are 1-based: position 3 puts "AB" at the third and fourth characters.
    reportes::Coloca_Texto(l, 3, "AB");
    QCOMPARE(l, std::string("..AB......"));
    reportes::Coloca_Texto(l, 9, "XYZ");   // never beyond the end
    QCOMPARE(l, std::string("..AB....XY"));
    // Ñ replaces the single character at position 1, so the byte size grows while vb::Largo stays
    // 10.
    reportes::Coloca_Texto(l, 1, "Ñ");
    QCOMPARE(l, std::string("Ñ.AB....XY"));
    QCOMPARE(vb::Largo(l), size_t(10));
    // The trailing "XY" gives way to "Pag:1", and the line grows past its ten characters.
    reportes::Reemplaza_Final(l, "Pag:1");
    QCOMPARE(l, std::string("Ñ.AB....Pag:1"));
}

void TstTextoReporte::ansi()
{
    // Each accented letter and symbol becomes one byte, while ASCII is kept as it is.
    QCOMPARE(vb::A_Ansi("AÑO ñ áéíóú € ¦ º"), std::string("A\xD1O \xF1 \xE1\xE9\xED\xF3\xFA \x80 \xA6 \xBA"));
    QCOMPARE(vb::De_Ansi("A\xD1O \xF1 \x80 \xA6"), std::string("AÑO ñ € ¦"));
    QCOMPARE(vb::A_Ansi("漢"), std::string("?"));            // not in the code page
    QCOMPARE(vb::A_Ansi("\xFF" "a"), std::string("\xFF" "a"));   // not UTF-8: kept as a byte
    QCOMPARE(vb::A_Ansi("\xED\xA0\x80"), std::string("\xED\xA0\x80"));   // an encoded surrogate is no UTF-8 either
    // All 256 single bytes survive a trip through De_Ansi and then A_Ansi unchanged.
    for (int b = 0; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        QCOMPARE(vb::A_Ansi(vb::De_Ansi(byte)), byte);
    }
    QCOMPARE(vb::Largo("PEÑA€"), size_t(5));
    // Medio starts at character 2, 1-based, and takes 3 characters, counting Ñ and € as one each.
    QCOMPARE(vb::Medio("PEÑA€X", 2, 3), std::string("ÑA€"));
}

void TstTextoReporte::fechaHora()
{
    const vb::Momento m{{2026, 3, 7}, 9, 5, 3};
    // The date is day/month/year and the time is hours:minutes:seconds, each part zero-padded to
    // two digits.
    QCOMPARE(reportes::Fecha_Reporte(m), std::string("07/03/2026"));
    QCOMPARE(reportes::Hora_Reporte(m), std::string("09:05:03"));
}

QTEST_GUILESS_MAIN(TstTextoReporte)
#include "tst_textoreporte.moc"
