// The generator's pieces in-process: the request's fields, the identifier check, the look-ups
// and the plain writer's page limit.
#include "Consultas.h"
#include "Constancia.h"
#include "Generador.h"
#include "LineaComando.h"
#include "TestEnv.h"
#include "Ansi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

#include <sys/resource.h>

using namespace submission_report;

// Each private slot is one test; a slot ending in _data fills the rows that the slot of the same
// name without the suffix fetches, one run per row.
class tst_Partes : public QObject {
    Q_OBJECT

private slots:
    void lineaComando_data();
    void lineaComando();
    void idArchivo_data();
    void idArchivo();
    void argumentosUnidos();
    void textoVisible_data();
    void textoVisible();
    void sumaImporte();
    void descripcionYNombre();
    void lineaDocumento_data();
    void lineaDocumento();
    void escritorTextoPagina();
    void marcadoSegundaPagina();
    void copiaFallidaDejaLoAnterior();
};

// The rows show the fixed layout of the request: characters 1 to 2 are the type, 3 to 17 the
// document number with its blanks kept, and 18 to 36 the file identifier. The year is the
// identifier's characters 5 to 8. A line cut short leaves each field with what is there.
void tst_Partes::lineaComando_data()
{
    QTest::addColumn<QString>("linea");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("docId");
    QTest::addColumn<QString>("ejercicio");
    QTest::addColumn<QString>("idArchivo");

    // Traced: "06" gives type 6, "20456789014    " is the 15-character number, and
    // "9572202500001234567" is the identifier whose characters 5 to 8 are "2025".
    QTest::newRow("host") << "0620456789014    9572202500001234567" << 6 << "20456789014    " << "2025"
                          << "9572202500001234567";
    QTest::newRow("blank-led type") << " 120456789       9572202500000000001" << 1 << "20456789       " << "2025"
                                    << "9572202500000000001";
    // A type that is not a number reads as 0, as does the blank type below; " 1" with a leading
    // blank still reads as 1.
    QTest::newRow("letters in the type") << "AB20456789014    9572202500000000001" << 0 << "20456789014    "
                                         << "2025" << "9572202500000000001";
    QTest::newRow("blank type") << "  20456789014    9572202500000000001" << 0 << "20456789014    " << "2025"
                                << "9572202500000000001";
    QTest::newRow("after position 36 ignored") << "0620456789014    9572202500000000001XYZ" << 6
                                               << "20456789014    " << "2025" << "9572202500000000001";
    QTest::newRow("another form") << "0620456789014    0621202500000000001" << 6 << "20456789014    " << "2025"
                                  << "0621202500000000001";
    // Of the identifier only "95722" is present, so the year is just its fifth character, "2".
    QTest::newRow("short") << "0620456789014    95722" << 6 << "20456789014    " << "2" << "95722";
    QTest::newRow("number only") << "06204567" << 6 << "204567" << "" << "";
    QTest::newRow("empty") << "" << 0 << "" << "" << "";
}

void tst_Partes::lineaComando()
{
    QFETCH(QString, linea);
    const Solicitud s = Lee_Linea_Comando(linea.toStdString());
    QTEST(s.tipDoc, "tipo");
    // The text type is the number written back in decimal, so "06" becomes "6" and a non-numeric
    // type becomes "0".
    QCOMPARE(s.PS_TipDoc, std::to_string(s.tipDoc));
    QTEST(QString::fromStdString(s.PS_DocId), "docId");
    QTEST(QString::fromStdString(s.PS_Ejercicio), "ejercicio");
    QTEST(QString::fromStdString(s.PS_IdArchivo), "idArchivo");
}

// The accepted rows hold only ASCII letters and digits; empty text and every other character
// shown, including the letter Ñ, are rejected.
void tst_Partes::idArchivo_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("valido");
    QTest::newRow("digits") << "9572202500001234567" << true;
    QTest::newRow("letters and digits") << "9572AB25x0" << true;
    QTest::newRow("empty") << "" << false;
    // The identifier ends up in file names such as RPT/<id>.PRN (see copiaFallidaDejaLoAnterior),
    // so separators and dots must not pass.
    QTest::newRow("parent folder") << "9572/../../etc/x" << false;
    QTest::newRow("separator") << "9572/2025" << false;
    QTest::newRow("backslash") << "9572\\2025" << false;
    QTest::newRow("dot") << "9572.2025" << false;
    QTest::newRow("blank") << "9572 2025" << false;
    QTest::newRow("accented letter") << "9572Ñ2025" << false;
}

void tst_Partes::idArchivo()
{
    QFETCH(QString, id);
    QTEST(IdArchivo_Valido(id.toStdString()), "valido");
}

// Une_Argumentos skips argv[0] and joins the rest with one blank each; with only the program name
// it gives an empty string.
void tst_Partes::argumentosUnidos()
{
    const char *const argv[] = {"9572Rep", "0620456789014    9572202500000000001"};
    QCOMPARE(Une_Argumentos(2, argv), std::string(argv[1]));
    const char *const partido[] = {"9572Rep", "0620456789014", "9572202500000000001"};
    // When a shell splits the line, the run of four blanks after the number shrinks to the one
    // blank used for joining.
    QCOMPARE(Une_Argumentos(3, partido), std::string("0620456789014 9572202500000000001"));
    QCOMPARE(Une_Argumentos(1, argv), std::string());
}

// Printable ASCII and well-formed UTF-8 pass through unchanged. Each other byte becomes \x
// followed by two uppercase hex digits, so the output is plain text.
void tst_Partes::textoVisible_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("visible");
    QTest::newRow("letters, digits, punctuation") << QByteArray("9572/../x y.z") << QByteArray("9572/../x y.z");
    // The multi-byte letters and the euro sign are valid UTF-8 and are kept as they are.
    QTest::newRow("accented letters kept") << QByteArray("9572\xC3\x91" "and\xC3\xBA \xE2\x82\xAC")
                                           << QByteArray("9572\xC3\x91" "and\xC3\xBA \xE2\x82\xAC");
    QTest::newRow("escape sequence") << QByteArray("9572\x1B[31mROJO\x1B[0m") << QByteArray("9572\\x1B[31mROJO\\x1B[0m");
    QTest::newRow("line feed, tab, carriage return")
        << QByteArray("a\nb\tc\rd") << QByteArray("a\\x0Ab\\x09c\\x0Dd");
    QTest::newRow("last C0 control") << QByteArray("a\x1F" "b") << QByteArray("a\\x1Fb");
    QTest::newRow("DEL") << QByteArray("a\x7F") << QByteArray("a\\x7F");
    QTest::newRow("tilde before DEL") << QByteArray("a~") << QByteArray("a~");
    // C2 9B encodes U+009B, which a terminal can take as the start of a control sequence, so both
    // bytes are escaped.
    QTest::newRow("C1 control in UTF-8") << QByteArray("a\xC2\x9B" "1m") << QByteArray("a\\xC2\\x9B1m");
    QTest::newRow("last C1 control") << QByteArray("a\xC2\x9F") << QByteArray("a\\xC2\\x9F");
    // C2 A0 is U+00A0, the first code point past the C1 range, and is kept.
    QTest::newRow("no-break space after the C1 controls") << QByteArray("a\xC2\xA0" "b") << QByteArray("a\xC2\xA0" "b");
    QTest::newRow("invalid byte") << QByteArray("a\xFF" "b") << QByteArray("a\\xFFb");
    QTest::newRow("lone continuation byte") << QByteArray("\x80") << QByteArray("\\x80");
    QTest::newRow("cut sequence at the end") << QByteArray("a\xC3") << QByteArray("a\\xC3");
    // C0 AF is an overlong two-byte form of '/', so it is treated as invalid and escaped byte by
    // byte.
    QTest::newRow("overlong slash") << QByteArray("\xC0\xAF") << QByteArray("\\xC0\\xAF");
    // ED A0 80 would decode to U+D800, a surrogate, which UTF-8 does not allow.
    QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << QByteArray("\\xED\\xA0\\x80");
    // F4 8F BF BF is U+10FFFF, the last valid code point; F4 90 80 80 just after it is past the
    // range.
    QTest::newRow("highest code point") << QByteArray("\xF4\x8F\xBF\xBF") << QByteArray("\xF4\x8F\xBF\xBF");
    QTest::newRow("past the highest code point") << QByteArray("\xF4\x90\x80\x80")
                                                 << QByteArray("\\xF4\\x90\\x80\\x80");
    // The backslash itself becomes \x5C, so an escape already present in the input cannot be
    // mistaken for one made by the function.
    QTest::newRow("backslash itself") << QByteArray("a\\x41") << QByteArray("a\\x5Cx41");
    // The explicit length 3 keeps the NUL inside the QByteArray.
    QTest::newRow("NUL") << QByteArray("a\0b", 3) << QByteArray("a\\x00b");
}

// What the error text echoes of the command line: nothing a terminal would act on, every byte told.
void tst_Partes::textoVisible()
{
    QFETCH(QByteArray, bytes);
    // The view is built with an explicit size so that embedded NUL bytes reach Texto_Visible.
    QTEST(QByteArray::fromStdString(Texto_Visible(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())))),
          "visible");
}

// Totals of the declarant's rows of the year only, with the number matched without its blanks.
void tst_Partes::sumaImporte()
{
    TestEnv env;
    QVERIFY(env.isValid());
    const std::string venta = "INSERT INTO Ventas (tip_doc_d, Doc_id_d, Periodo, Formulario, tipo_doc_ident, "
                              "num_doc_ident, IMPORTE_TOTAL) VALUES (?, ?, ?, '9572', '6', ?, ?)";
    // Only these two rows match type 6, number 20456789014 and year 2025: 1500 + 250 = 1750. The
    // 2024 row, the other number and the type 1 row are left out.
    env.exec(venta, {6, "20456789014", "2025", "20100000001", 1500.0});
    env.exec(venta, {6, "20456789014", "2025", "20100000002", 250.0});
    env.exec(venta, {6, "20456789014", "2024", "20100000001", 7000.0});
    env.exec(venta, {6, "20601112222", "2025", "20100000001", 9000.0});
    env.exec(venta, {1, "20456789014", "2025", "20100000001", 11000.0});
    env.exec("INSERT INTO t782arta (tip_doc_d, Doc_id_d, Periodo, Formulario, tipo_doc_ident, num_doc_ident, "
             "IMPORTE_TOTAL) VALUES (6, '20456789014', '2025', '9572', '6', '20100000001', -300)");

    auto base = env.open();
    const Solicitud s = Lee_Linea_Comando("0620456789014    9572202500000000001");
    QCOMPARE(Suma_Importe(*base, s, {"Ventas", "importe_total"}), 1750.0);
    // A negative amount is summed like any other: the single row gives -300.
    QCOMPARE(Suma_Importe(*base, s, {"t782arta", "importe_total"}), -300.0);
    QCOMPARE(Suma_Importe(*base, s, {"Compras", "importe_total"}), 0.0);   // no row: 0, not Null
    const Solicitud otroAnio = Lee_Linea_Comando("0620456789014    9572202400000000001");
    // The year comes from the identifier, "2024" here, so the same table yields only the 7000 row.
    QCOMPARE(Suma_Importe(*base, otroAnio, {"Ventas", "importe_total"}), 7000.0);
    const Solicitud otroTipo = Lee_Linea_Comando("0120456789014    9572202500000000001");
    // Type 1 picks the row that type 6 excluded, 11000.
    QCOMPARE(Suma_Importe(*base, otroTipo, {"Ventas", "importe_total"}), 11000.0);
}

void tst_Partes::descripcionYNombre()
{
    TestEnv env;
    QVERIFY(env.isValid());
    auto base = env.open();
    // The twelve characters after the first 31 of the 044 description hold the short name, as in
    // the RUC row of lineaDocumento_data.
    QCOMPARE(vb::Medio(Obtiene_Descripcion(*base, "044", "6"), 31, 12), std::string("RUC         "));
    // Code 9 has no 044 row, so the description is empty.
    QCOMPARE(Obtiene_Descripcion(*base, "044", "9"), std::string());
    // The quote of a request reaches the statement as a value, never as SQL.
    QCOMPARE(Obtiene_Descripcion(*base, "044", "6' OR '1'='1"), std::string());

    const Solicitud s = Lee_Linea_Comando("0620456789014    9572202500000000001");
    QCOMPARE(Obtiene_Nombre(*base, s), std::string("COMERCIAL ANDINA DEMO S.A.C."));
    // A Null name gives an empty string, as does an unknown declarant below.
    env.exec("UPDATE Cont SET Nombre = NULL WHERE Doc_id_d = '20456789014'");
    QCOMPARE(Obtiene_Nombre(*base, s), std::string());
    QCOMPARE(Obtiene_Nombre(*base, Lee_Linea_Comando("0699999999999    9572202500000000001")), std::string());
}

// Linea_Documento puts the characters 32 to 43 of the description (the short name) before the
// document number. It counts characters, not bytes.
void tst_Partes::lineaDocumento_data()
{
    QTest::addColumn<QString>("descripcion");
    QTest::addColumn<QString>("linea");
    const QString numero = "20456789014    ";
    // This gives a 31-character long name, then the 12-character short name, then "  11". Only
    // "RUC         " reaches the line.
    QString ruc = QString("REG. UNICO DE CONTRIBUYENTES").leftJustified(31) + "RUC         " + "  11";
    QTest::newRow("RUC") << ruc << "DOCUMENTO        : RUC         20456789014    ";
    QTest::newRow("no 044 row") << "" << "DOCUMENTO        : 20456789014    ";
    // A description of 35 characters leaves a short name of just "L.E.", with no padding, so the
    // number follows it directly.
    QTest::newRow("shorter than 43") << QString(31, ' ') + "L.E." << "DOCUMENTO        : L.E.20456789014    ";
    // A description of under 32 characters has no short name, so the line holds only the number.
    QTest::newRow("shorter than 32") << "PASAPORTE" << "DOCUMENTO        : 20456789014    ";
    // É and Í take two bytes each in UTF-8. Counting by characters still finds "CARNET EXT. " at
    // 32 to 43 and drops the X in position 44.
    QTest::newRow("accented description") << QString("CARNÉ DE EXTRANJERÍA").leftJustified(31) + "CARNET EXT. X"
                                          << "DOCUMENTO        : CARNET EXT. 20456789014    ";
}

void tst_Partes::lineaDocumento()
{
    QFETCH(QString, descripcion);
    QFETCH(QString, linea);
    QCOMPARE(QString::fromStdString(Linea_Documento(descripcion.toStdString(), "20456789014    ")), linea);
}

// Blank lines become one blank; the 80th line of a page is followed by a shift-in line and the
// page header again, which counts as the first lines of the next page.
void tst_Partes::escritorTextoPagina()
{
    std::vector<std::string> salida;
    // The first callback receives each output line; the second writes the page header through the
    // writer itself, so the header lines are counted on the new page.
    Escritor_Texto e([&](const std::string &l) { salida.push_back(l); },
                     [](Escritor_Texto &w) { w.Imprime_Linea("CABECERA"); w.Imprime_Linea(""); });
    // An empty line and a line of blanks both come out as one blank.
    e.Imprime_Linea("");
    e.Imprime_Linea("   ");
    QCOMPARE(salida, (std::vector<std::string>{" ", " "}));
    for (int i = 3; i <= 80; ++i) e.Imprime_Linea("linea " + std::to_string(i));
    // 83 = 80 lines + the shift-in line + the header's two lines.
    QCOMPARE(salida.size(), size_t(83));
    QCOMPARE(salida[79], std::string("linea 80"));
    QCOMPARE(salida[80], std::string("\x0F"));
    QCOMPARE(salida[81], std::string("CABECERA"));
    QCOMPARE(salida[82], std::string(" "));
    QCOMPARE(e.iPagina, 2);
    QCOMPARE(e.iLineas, 2);
}

// Past the 80th line the markup writer breaks the page and writes the header again: no tag lines,
// Y from 175 again, the page field 1 and "Pag:2" on the date line.
void tst_Partes::marcadoSegundaPagina()
{
    QTemporaryDir dir;
    const std::string ruta = dir.filePath("00000001.PRN").toStdString();
    Datos_Constancia d;
    d.docId = "20456789014    ";
    d.formulario = "9572";
    d.ejercicio = "2025";
    d.fecha = "14/12/2026";
    d.hora = "10:15:00";
    // Fija_Cabecera stores the header for page breaks, while the direct Cabecera_PRN call writes
    // the first page's header.
    reportes::EscritorPRN w(Limites_Constancia);
    w.iAnchoLinea = Ancho_Constancia;
    w.Fija_Cabecera([&] { Cabecera_PRN(w, d); });
    w.Abre(ruta);
    Cabecera_PRN(w, d);
    for (int i = 1; i <= 61; ++i) w.Imprime_Linea_PRN("linea " + std::to_string(i));
    w.Cierra();

    QFile f(QString::fromStdString(ruta));
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Records are split on CRLF; the file is read as Latin-1.
    const QStringList l = QString::fromLatin1(f.readAll()).split("\r\n");
    // Y is 175 times the record's place on the page: 76 × 175 = 13300.
    QCOMPARE(l[79], QString("pPos|10|13300|linea 60|False|8|0|"));   // 4 tags + 76 records: the limit
    QCOMPARE(l[80], QString("pNuevaHoja"));
    QCOMPARE(l[81], QString("pPos|10|175||False|8|1|"));
    // This is the fifth record of page 2: 175 + 4 × 175 = 875.
    QCOMPARE(l[85], QString("pPos|10|875|14/12/2026" + QString(65, ' ') + "Pag:2|False|8|1|"));
    // It comes after the 16 header records: l[81] + 16 = l[97], and Y = 17 × 175 = 2975.
    QCOMPARE(l[97], QString("pPos|10|2975|linea 61|False|8|1|"));
    QCOMPARE(w.iPagina, 2);
}

// A copy that fails part-way (the disk fills up; here the file size the system allows) leaves
// every file of an earlier run with the same name as it was, with no partial file and no temporary
// file left: the files are written under temporary names and take their names only when all are
// written.
void tst_Partes::copiaFallidaDejaLoAnterior()
{
    TestEnv env;
    QVERIFY(env.isValid());
    const QString raiz = QString::fromStdString(env.path());
    const QString id = "9572202500001234567";
    // These are the files an earlier run left under the names the copy writes, each holding
    // "anterior" so that any overwrite shows.
    const QStringList anteriores{raiz + "TMP/00000001.TXT", raiz + "TMP/Envio", raiz + "RPT/" + id + ".PRN",
                                 raiz + "TMP/" + id + ".TXT", raiz + "RPT/" + id + ".TXT"};
    for (const QString &f : anteriores) {
        QFile a(f);
        QVERIFY(a.open(QIODevice::WriteOnly));
        a.write("anterior");
    }
    QStringList antes[2];
    // Hidden files are listed too, so a leftover temporary file beginning with a dot would also
    // change the listing.
    for (int i = 0; i < 2; ++i) antes[i] = QDir(raiz + (i ? "RPT" : "TMP")).entryList(QDir::Files | QDir::Hidden);

    bool fallo = false;
    {
        // The run's steps are called in order: request, ini, database, data, then the markup file
        // that Copia_Archivos copies.
        Corrida c;
        c.solicitud = Lee_Linea_Comando(("0620456789014    " + id).toStdString());
        Lee_Ini(c);
        Abre_BaseDatos(c);
        const Datos_Constancia d = Lee_Datos_Constancia(c);
        db::Transaction registro(*c.base);
        Genera_Constancia(c, d);
        const qint64 marcado = QFileInfo(QString::fromStdString(c.PS_Archivo_PRN)).size();
        // The file must be large enough that half its size is still a real limit.
        QVERIFY(marcado > 2000);

        struct rlimit previo {};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &previo), 0);
        struct rlimit limite = previo;
        // Only the soft limit changes, so the saved limit can be put back; a 2400-byte file, for
        // example, would give a 1200-byte limit.
        limite.rlim_cur = static_cast<rlim_t>(marcado / 2);
        // Writing past RLIMIT_FSIZE raises SIGXFSZ, which ends the process by default. With the
        // signal ignored, the write fails instead and the copy must report it.
        auto *senal = std::signal(SIGXFSZ, SIG_IGN);
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &limite), 0);
        try {
            Copia_Archivos(c);
        } catch (const Falla &e) {
            // fallo is set only if a Falla names 00000001.TXT; no exception at all leaves it
            // false.
            fallo = QString::fromUtf8(e.what()).contains("00000001.TXT");
        }
        // The limit and the handler are restored before the checks, so later writes and later
        // tests run without them.
        setrlimit(RLIMIT_FSIZE, &previo);
        std::signal(SIGXFSZ, senal);
        QFile::remove(QString::fromStdString(c.PS_Archivo_PRN));   // the run's own markup file
    }
    QVERIFY(fallo);
    for (const QString &f : anteriores) {
        QFile a(f);
        QVERIFY(a.open(QIODevice::ReadOnly));
        QCOMPARE(a.readAll(), QByteArray("anterior"));
    }
    // The same listings as before mean no partial or temporary file was left in TMP or RPT.
    for (int i = 0; i < 2; ++i)
        QCOMPARE(QDir(raiz + (i ? "RPT" : "TMP")).entryList(QDir::Files | QDir::Hidden), antes[i]);
}

// The macro provides main with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(tst_Partes)
#include "tst_partes.moc"
