// The dBASE reader on tables written by python3-dbf and as LibreOffice Calc writes them: records
// of 256 bytes and more, whole and cut short, the NULs some programs pad a field with, the code
// page a table declares and the reading of a table that declares none.
#include "PaginaProbable.h"
#include "TablaDbf.h"
#include "TablaPrueba.h"

#include <QTemporaryDir>
#include <map>
#include <QtTest>

class TstTablaDbf : public QObject {
    Q_OBJECT
private slots:
    // The header gives a record's length in two bytes: a table whose records are 256 bytes long or
    // more is read whole, and refused as cut short when it holds fewer records than it counts.
    void registrosDe256BytesOMas_data()
    {
        QTest::addColumn<QStringList>("campos");
        QTest::addColumn<bool>("cortada");   // the last record one byte short
        QTest::addColumn<int>("largo");      // of one record, deletion flag included
        const QMap<int, QStringList> tablas = {{255, {"A C(200)", "B C(54)"}},
                                               {256, {"A C(200)", "B C(55)"}},
                                               {301, {"A C(200)", "B C(100)"}},
                                               {512, {"A C(250)", "B C(250)", "C C(11)"}}};
        for (auto it = tablas.begin(); it != tablas.end(); ++it) {
            QTest::addRow("%d bytes, whole", it.key()) << it.value() << false << it.key();
            QTest::addRow("%d bytes, cut short", it.key()) << it.value() << true << it.key();
        }
    }
    void registrosDe256BytesOMas()
    {
        QFETCH(QStringList, campos);
        QFETCH(bool, cortada);
        QFETCH(int, largo);
        QTemporaryDir carpeta;
        const std::string ruta = carpeta.filePath("tabla").toStdString();
        std::vector<std::string> especificacion;
        for (const QString &c : campos) especificacion.push_back(c.toStdString());
        std::vector<Fila_Dbf> filas;
        for (int i = 1; i <= 3; ++i) filas.push_back(Fila_Dbf(campos.size(), "R" + std::to_string(i)));
        QVERIFY(Escribe_Dbf(ruta, especificacion, filas));
        const std::string archivo = ruta + ".dbf";
        const Medidas_Dbf medidas = Medidas(archivo);
        QCOMPARE(medidas.registro, qint64(largo));
        // Without the end mark, so that only the missing byte makes the table short.
        QVERIFY(QFile::resize(QString::fromStdString(archivo), medidas.cabecera + 3 * medidas.registro - (cortada ? 1 : 0)));

        if (cortada) {
            QVERIFY_THROWS_EXCEPTION(dbf::Tabla_Incompleta, dbf::Tabla::Abre(archivo));
            return;
        }
        const auto tabla = dbf::Tabla::Abre(archivo);
        QCOMPARE(tabla->Registros(), 3);
        QCOMPARE(tabla->Campos().size(), size_t(campos.size()));
        for (int c = 0; c < static_cast<int>(campos.size()); ++c) QCOMPARE(tabla->Texto(2, c), std::string("R3"));
    }

    // A NUL inside a value stays in it; the NULs after it pad the field like blanks.
    void nulesDentroYAlFinal()
    {
        QTemporaryDir carpeta;
        const std::string ruta = carpeta.filePath("tabla").toStdString();
        const std::string nul(1, '\0');
        QVERIFY(Escribe_Dbf(ruta, {"A C(10)", "B C(10)", "C C(10)"},
                            {{"EMP" + nul + "RESA", "UNO" + std::string(7, '\0'), std::string(10, '\0')},
                             {"  DOS", nul + "TRES", "CUATRO" + nul + nul + "  "}}));
        const auto tabla = dbf::Tabla::Abre(ruta + ".dbf");
        QCOMPARE(tabla->Texto(0, 0), "EMP" + nul + "RESA");
        QCOMPARE(tabla->Texto(0, 1), std::string("UNO"));
        QCOMPARE(tabla->Texto(0, 2), std::string());
        QCOMPARE(tabla->Texto(1, 0), std::string("DOS"));
        QCOMPARE(tabla->Texto(1, 1), nul + "TRES");
        QCOMPARE(tabla->Texto(1, 2), std::string("CUATRO"));
    }

    // A table that names no code page, laid out as Calc saves it, is read the one way its whole
    // text makes sense: DOS 850 (Calc's default, and the reading of a tie), UTF-8 when it is valid
    // UTF-8 with letters, Windows-1252 when only that code page makes Spanish letters of it.
    // Each value is "encoding|text"; the rows in the chosen encoding read back as written.
    void lecturaDeUnaTablaSinPagina_data()
    {
        QTest::addColumn<QStringList>("valores");
        QTest::addColumn<QString>("lectura");
        auto en = [](const char *pagina, const QStringList &textos) {
            QStringList v;
            for (const QString &t : textos) v << QString(pagina) + "|" + t;
            return v;
        };
        const QStringList mayusculas = {"BODEGA DOÑA TOMASA", "COMPAÑÍA PERUANA DE AÑIL S.A.",
                                        "PANIFICADORA LA CIGÜEÑA S.A.C.", "MUÑOZ", "NÚÑEZ", "JOSÉ", "ÁNGEL",
                                        "ÓSCAR", "ÚRSULA", "ÍÑIGO"};
        const QStringList minusculas = {"bodega doña tomasa", "Compañía Peruana de Añil s.a.", "la cigüeña",
                                        "José Núñez", "Ángel Muñoz", "ají", "pingüino", "Óscar", "Úrsula"};
        QTest::newRow("850, capitals (Calc's default)") << en("cp850", mayusculas) << "850";
        QTest::newRow("850, small letters and title case") << en("cp850", minusculas) << "850";
        QTest::newRow("1252, capitals") << en("cp1252", mayusculas) << "1252";
        QTest::newRow("1252, small letters and title case") << en("cp1252", minusculas) << "1252";
        QTest::newRow("UTF-8, capitals") << en("utf8", mayusculas) << "utf8";
        QTest::newRow("UTF-8, small letters") << en("utf8", minusculas) << "utf8";
        QTest::newRow("plain ASCII") << en("cp850", {"BODEGA TOMASA", "PEREZ"}) << "850";
        // A byte that is a Spanish letter in both code pages: 850's Ú is 1252's é. The case of
        // the word decides; a letter standing alone is a tie.
        QTest::newRow("850, Ú and Ó only (1252: é and à)") << en("cp850", {"PERÚ", "CONSTRUCCIÓN"}) << "850";
        QTest::newRow("1252, é only in small letters (850: Ú)") << en("cp1252", {"josé", "café"}) << "1252";
        QTest::newRow("the byte E9 alone") << en("cp850", {"Ú"}) << "850";
        // A byte that 850 reads as a letter that is not Spanish.
        QTest::newRow("850, Í only (1252: Ö)") << en("cp850", {"GARCÍA"}) << "850";
        QTest::newRow("1252, Ñ only (850: Ð)") << en("cp1252", {"PEÑA"}) << "1252";
        QTest::newRow("1252, Ó only (850: Ë)") << en("cp1252", {"ÓSCAR"}) << "1252";
        QTest::newRow("850, Ü only (1252: š)") << en("cp850", {"GÜEMES"}) << "850";
        // A capital fits at the start of a word of small letters: title case.
        QTest::newRow("1252, title case Ñique only (850: Ð)") << en("cp1252", {"Ñique"}) << "1252";
        // The typographic signs that a spreadsheet's autocorrect types, which 850 reads as letters
        // no Spanish name holds (æ Æ ô ö û ù), some fitting their words.
        QTest::newRow("1252, ’ only (850: Æ)") << en("cp1252", {"D’ONOFRIO S.A."}) << "1252";
        QTest::newRow("1252, ‘’ and “” only (850: æÆ, ôö)")
            << en("cp1252", {"‘LA ESTRELLA’ S.A.", "“EL SOL” E.I.R.L."}) << "1252";
        QTest::newRow("1252, – and — only (850: û, ù)") << en("cp1252", {"LIMA – CALLAO", "SUR—NORTE"}) << "1252";
        QTest::newRow("1252, ’ among 850 rows") << en("cp1252", {"D’ONOFRIO S.A."}) + en("cp850", mayusculas) << "850";
        // 850's ÍÑ (D6 A5) is valid UTF-8 too, but no letter of it.
        QTest::newRow("850 that is valid UTF-8: ÍÑIGO") << en("cp850", {"ÍÑIGO", "PEREZ"}) << "850";
        QTest::newRow("UTF-8 whose only sign is º") << en("utf8", {"AV. LIMA Nº 5"}) << "utf8";
        // One reading for the whole table: the rows that a stray program wrote in the other code
        // page, first in the table or not, go with the rest.
        QTest::newRow("one 1252 row before the 850 rows")
            << en("cp1252", {"PEÑA"}) + en("cp850", mayusculas) << "850";
        QTest::newRow("one 850 row after the 1252 rows")
            << en("cp1252", mayusculas) + en("cp850", {"MUÑOZ"}) << "1252";
        QTest::newRow("UTF-8 but for one 850 value")
            << en("utf8", {"BODEGA DOÑA TOMASA"}) + en("cp850", {"MUÑOZ", "NÚÑEZ"}) << "850";
    }
    void lecturaDeUnaTablaSinPagina()
    {
        QFETCH(QStringList, valores);
        QFETCH(QString, lectura);
        QTemporaryDir carpeta;
        const std::string ruta = carpeta.filePath("tabla").toStdString();
        std::vector<Fila_Dbf> filas;
        for (const QString &v : valores) {
            filas.push_back({Codifica(v.section('|', 1).toStdString(), v.section('|', 0, 0).toStdString())});
            QVERIFY(filas.back()[0]->find('?') == std::string::npos);
        }
        // A second field of another width, blank in every row.
        for (Fila_Dbf &f : filas) f.push_back(std::nullopt);
        QVERIFY(Escribe_Dbf_Calc(ruta, {"NOMBRE C(40)", "OTRO C(3)"}, filas));
        const auto tabla = dbf::Tabla::Abre(ruta + ".dbf");
        QVERIFY(!tabla->Pagina_Declarada());
        QCOMPARE(tabla->Pagina_Codigos(), 850);
        const std::map<QString, int> paginas = {{"850", 850}, {"1252", 1252}, {"utf8", dbf::Utf8}};
        const int pagina = dbf::Pagina_Sin_Declarar(*tabla);
        QCOMPARE(pagina, paginas.at(lectura));
        tabla->Lee_En(pagina);
        const QString codificacion = lectura == "utf8" ? "utf8" : "cp" + lectura;
        for (int r = 0; r < valores.size(); ++r)
            if (valores[r].section('|', 0, 0) == codificacion)
                QCOMPARE(QString::fromStdString(tabla->Texto(r, 0)), valores[r].section('|', 1));
    }

    // A table that names its code page, in the header's language-driver byte or in a .cpg file
    // beside it (which takes precedence), is read in it whatever its bytes look like.
    void paginaDeclarada_data()
    {
        QTest::addColumn<int>("byte");
        QTest::addColumn<QString>("cpg");   // the .cpg file's text; none when empty
        QTest::addColumn<QString>("bytes");   // the encoding the text is written in
        QTest::addColumn<int>("pagina");
        QTest::newRow("byte 0x02, 1252 bytes") << 0x02 << "" << "cp1252" << 850;
        QTest::newRow("byte 0x03, 850 bytes") << 0x03 << "" << "cp850" << 1252;
        QTest::newRow("byte 0x57 (ANSI), 850 bytes") << 0x57 << "" << "cp850" << 1252;
        QTest::newRow("byte 0x01, 1252 bytes") << 0x01 << "" << "cp1252" << 437;
        QTest::newRow("byte 0, .cpg 850, 1252 bytes") << 0 << "850" << "cp1252" << 850;
        QTest::newRow("byte 0, .cpg 1252, 850 bytes") << 0 << "1252\r\n" << "cp850" << 1252;
        QTest::newRow("byte 0x02, .cpg 1252, 850 bytes") << 0x02 << "1252" << "cp850" << 1252;
    }
    void paginaDeclarada()
    {
        QFETCH(int, byte);
        QFETCH(QString, cpg);
        QFETCH(QString, bytes);
        QFETCH(int, pagina);
        QTemporaryDir carpeta;
        const std::string ruta = carpeta.filePath("tabla").toStdString();
        QVERIFY(Escribe_Dbf_Calc(ruta, {"NOMBRE C(20)"}, {{Codifica("MUÑOZ", bytes.toStdString())}},
                                 static_cast<unsigned char>(byte)));
        if (!cpg.isEmpty()) {
            QFile f(QString::fromStdString(ruta + ".cpg"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(cpg.toLatin1());
        }
        const auto tabla = dbf::Tabla::Abre(ruta + ".dbf");
        QVERIFY(tabla->Pagina_Declarada());
        QCOMPARE(tabla->Pagina_Codigos(), pagina);
        if (bytes == "cp" + QString::number(pagina)) QCOMPARE(tabla->Texto(0, 0), std::string("MUÑOZ"));
    }

    // The .cpg file beside a table names its reading in the spellings programs write it, any
    // case, blanks and line end aside, over what the header's language-driver byte says; one that
    // is empty or names a code page the reader does not know leaves the header's say, and with
    // the byte 0 the table declares nothing. Tables written by python3-dbf in each encoding,
    // their header's byte then set as each case asks.
    void paginaDelCpg_data()
    {
        QTest::addColumn<QString>("codificacion");   // python3-dbf's codepage
        QTest::addColumn<int>("byte");               // the header's language-driver byte
        QTest::addColumn<QString>("archivo");        // the .cpg file's name; none when empty
        QTest::addColumn<QByteArray>("cpg");
        QTest::addColumn<int>("pagina");             // 0: the table declares none
        const QList<std::pair<QString, QStringList>> nombres = {
            {"utf8", {"UTF-8", "UTF8", "65001", "CP65001"}},
            {"cp1252", {"1252", "ANSI 1252", "Windows-1252", "CP1252", "WIN1252", "ANSI", "ISO-8859-1", "88591"}},
            {"cp850", {"850", "CP850", "IBM850", "OEM", "OEM 850", "DOS-850"}},
            {"cp437", {"437", "CP437", "IBM437"}}};
        const std::map<QString, int> paginas = {{"utf8", dbf::Utf8}, {"cp1252", 1252}, {"cp850", 850}, {"cp437", 437}};
        // Each spelling as written with the byte 0 (a spreadsheet's or a GIS program's table), in
        // small letters with a line end and among blanks with a Windows line end, and with a UTF-8
        // mark before it, each of these with the byte of another code page.
        for (const auto &[codificacion, escritos] : nombres)
            for (const QString &n : escritos) {
                const int pagina = paginas.at(codificacion);
                const int otro = codificacion == "cp1252" ? 0x02 : 0x03;
                QTest::addRow("%s: \"%s\"", qPrintable(codificacion), qPrintable(n))
                    << codificacion << 0 << "tabla.cpg" << n.toLatin1() << pagina;
                QTest::addRow("%s: \"%s\\n\", other byte", qPrintable(codificacion), qPrintable(n.toLower()))
                    << codificacion << otro << "tabla.cpg" << (n.toLower() + "\n").toLatin1() << pagina;
                QTest::addRow("%s: \"  %s \\r\\n\", other byte", qPrintable(codificacion), qPrintable(n))
                    << codificacion << otro << "tabla.cpg" << ("  " + n + " \r\n").toLatin1() << pagina;
                QTest::addRow("%s: UTF-8 mark, \"%s\", other byte", qPrintable(codificacion), qPrintable(n))
                    << codificacion << otro << "tabla.cpg" << "\xEF\xBB\xBF" + n.toLatin1() << pagina;
            }
        QTest::newRow("file name in capitals") << "utf8" << 0 << "TABLA.CPG" << QByteArray("UTF-8") << int(dbf::Utf8);
        // An empty or unknown .cpg: the header decides.
        for (const QByteArray &cpg : {QByteArray(""), QByteArray("\r\n"), QByteArray("   "), QByteArray("1251"),
                                      QByteArray("UTF-16"), QByteArray("GB2312\n")}) {
            const QByteArray escrito = QByteArray(cpg).replace("\r", "\\r").replace("\n", "\\n");
            QTest::addRow("byte 0x02, .cpg \"%s\"", escrito.constData()) << "cp850" << 0x02 << "tabla.cpg" << cpg << 850;
            QTest::addRow("byte 0x03, .cpg \"%s\"", escrito.constData()) << "cp1252" << 0x03 << "tabla.cpg" << cpg << 1252;
            QTest::addRow("byte 0, .cpg \"%s\"", escrito.constData()) << "cp850" << 0 << "tabla.cpg" << cpg << 0;
        }
        // The language drivers of other countries on the same code pages.
        QTest::newRow("byte 0x14, Spanish 850") << "cp850" << 0x14 << "" << QByteArray() << 850;
        QTest::newRow("byte 0x18, Spanish 437") << "cp437" << 0x18 << "" << QByteArray() << 437;
        QTest::newRow("byte 0x59, Spanish ANSI") << "cp1252" << 0x59 << "" << QByteArray() << 1252;
        QTest::newRow("byte 0x37, US 850") << "cp850" << 0x37 << "" << QByteArray() << 850;
    }
    void paginaDelCpg()
    {
        QFETCH(QString, codificacion);
        QFETCH(int, byte);
        QFETCH(QString, archivo);
        QFETCH(QByteArray, cpg);
        QFETCH(int, pagina);
        const std::string texto = "PEÑA GÜEMES JOSÉ Nº 5";
        // One table per encoding, written once and copied for each case.
        static std::map<QString, QByteArray> escritas;
        if (!escritas.count(codificacion)) {
            QTemporaryDir python;
            const std::string ruta = python.filePath("tabla").toStdString();
            QVERIFY(Escribe_Dbf(ruta, {"NOMBRE C(40)"}, {{texto}}, codificacion.toStdString()));
            QFile f(QString::fromStdString(ruta + ".dbf"));
            QVERIFY(f.open(QIODevice::ReadOnly));
            escritas[codificacion] = f.readAll();
        }
        QTemporaryDir carpeta;
        const std::string ruta = carpeta.filePath("tabla").toStdString();
        {
            QFile f(QString::fromStdString(ruta + ".dbf"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            QByteArray bytes = escritas[codificacion];
            bytes[29] = static_cast<char>(byte);
            QCOMPARE(f.write(bytes), bytes.size());
        }
        if (!archivo.isEmpty()) {
            QFile f(carpeta.filePath(archivo));
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(cpg), cpg.size());
        }
        const auto tabla = dbf::Tabla::Abre(ruta + ".dbf");
        QCOMPARE(tabla->Pagina_Declarada(), pagina != 0);
        if (pagina == 0) {
            QCOMPARE(tabla->Pagina_Codigos(), 850);
            return;
        }
        QCOMPARE(tabla->Pagina_Codigos(), pagina);
        QCOMPARE(tabla->Texto(0, 0), texto);
    }

    // Tables written by python3-dbf as their writers mark them. A header's byte that names no code
    // page the reader knows (python3-dbf's 0xF0 of UTF-8, the drivers of other code pages) declares
    // nothing: the table is read by its bytes. A .cpg saved as UTF-16 with its mark names its
    // reading. A letter that a writer cut at the end of a full field (its width in bytes) is no
    // evidence against UTF-8, and a table read in UTF-8 drops that half letter; half a letter
    // followed by blanks is no such cut. The third row's field holds `bytes` as they stand, the
    // other two rows are "BODEGA DOÑA TOMASA" and "MUÑOZ NÚÑEZ JOSÉ" in the table's encoding.
    void comoMarcanSusTablasLosProgramas_data()
    {
        QTest::addColumn<QString>("codificacion");   // python3-dbf's codepage
        QTest::addColumn<int>("byte");               // the header's language-driver byte; -1 as written
        QTest::addColumn<QByteArray>("cpg");         // the .cpg file's bytes; none when null
        QTest::addColumn<QByteArray>("bytes");       // the third row's field; python3-dbf's value when empty
        QTest::addColumn<bool>("declarada");
        QTest::addColumn<int>("pagina");
        QTest::addColumn<QString>("tercera");        // the third row as read
        auto utf16 = [](const QString &t, bool mayorPrimero) {
            QByteArray b = mayorPrimero ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
            for (QChar c : t) {
                const char alto = static_cast<char>(c.unicode() >> 8), bajo = static_cast<char>(c.unicode() & 0xFF);
                b += mayorPrimero ? QByteArray(1, alto) + bajo : QByteArray(1, bajo) + alto;
            }
            return b;
        };
        // The first `n` bytes of a text's UTF-8 form: what a writer that cuts at `n` bytes keeps.
        auto corta = [](const QString &t, int n) { return t.toUtf8().left(n); };
        const int utf8 = dbf::Utf8;
        const QByteArray ninguno, python;

        // python3-dbf's byte of UTF-8, and with it the bytes of other encodings.
        QTest::newRow("UTF-8, byte 0xF0 as written") << "utf8" << -1 << ninguno << python << false << utf8 << "PLAZA VEA S.A.";
        QTest::newRow("1252, byte 0xF0") << "cp1252" << 0xF0 << ninguno << python << false << 1252 << "PLAZA VEA S.A.";
        QTest::newRow("850, byte 0xF0") << "cp850" << 0xF0 << ninguno << python << false << 850 << "PLAZA VEA S.A.";
        // The drivers of code pages the reader does not know: Cyrillic Windows, Central European DOS
        // and Windows, Chinese; and a byte of no driver.
        for (int byte : {0xC9, 0x64, 0xC8, 0x4D, 0xFF}) {
            QTest::addRow("UTF-8, byte 0x%02X", byte) << "utf8" << byte << ninguno << python << false << utf8 << "PLAZA VEA S.A.";
            QTest::addRow("850, byte 0x%02X", byte) << "cp850" << byte << ninguno << python << false << 850 << "PLAZA VEA S.A.";
        }
        // The Windows ANSI drivers the reader knows still declare 1252.
        for (int byte : {0x03, 0x57, 0x58, 0x59})
            QTest::addRow("850 bytes, byte 0x%02X", byte) << "cp850" << byte << ninguno << python << true << 1252 << "PLAZA VEA S.A.";

        // A letter cut at the end of a full field of 20: Ñ after its first byte, ’ after its first two.
        const QByteArray cigena = corta("COMERCIAL LA CIGÜEÑA", 20);
        const QByteArray onofrio = corta("CASA IMPORTADORA D’ONOFRIO", 20);
        QTest::newRow("UTF-8, byte 0xF0, Ñ cut") << "utf8" << -1 << ninguno << cigena << false << utf8 << "COMERCIAL LA CIGÜE";
        QTest::newRow("UTF-8, byte 0, Ñ cut") << "utf8" << 0 << ninguno << cigena << false << utf8 << "COMERCIAL LA CIGÜE";
        QTest::newRow("UTF-8, byte 0, ’ cut") << "utf8" << 0 << ninguno << onofrio << false << utf8 << "CASA IMPORTADORA D";
        QTest::newRow("UTF-8, .cpg \"UTF-8\", Ñ cut") << "utf8" << 0x03 << QByteArray("UTF-8") << cigena << true << utf8
                                                   << "COMERCIAL LA CIGÜE";
        QTest::newRow("UTF-8, .cpg \"UTF-8\", ’ cut") << "utf8" << 0 << QByteArray("UTF-8") << onofrio << true << utf8
                                                   << "CASA IMPORTADORA D";
        // Half a letter before blanks is no writer's cut: the table is not UTF-8, and Windows-1252
        // makes letters of its UTF-8 pairs.
        QTest::newRow("UTF-8, byte 0, Ñ cut before blanks")
            << "utf8" << 0 << ninguno << corta("LA CIGÜEÑA", 10) << false << 1252 << "LA CIGÃœEÃ";
        // A Windows-1252 letter whose byte starts a UTF-8 pair, at the end of a full field, stays.
        QTest::newRow("1252, byte 0, Ú ends a full field")
            << "cp1252" << 0 << ninguno << QByteArray("MINERAS SUR DEL PER\xDA") << false << 1252 << "MINERAS SUR DEL PERÚ";

        // A .cpg saved as UTF-16 with its mark, in both byte orders, over the header's byte.
        QTest::newRow("UTF-8, byte 0x03, .cpg UTF-16 LE \"UTF-8\"")
            << "utf8" << 0x03 << utf16("UTF-8", false) << python << true << utf8 << "PLAZA VEA S.A.";
        QTest::newRow("UTF-8, byte 0x03, .cpg UTF-16 BE \"UTF-8\\r\\n\"")
            << "utf8" << 0x03 << utf16("UTF-8\r\n", true) << python << true << utf8 << "PLAZA VEA S.A.";
        QTest::newRow("850, byte 0x03, .cpg UTF-16 LE \"OEM\\r\\n\"")
            << "cp850" << 0x03 << utf16("OEM\r\n", false) << python << true << 850 << "PLAZA VEA S.A.";
        QTest::newRow("1252, byte 0x02, .cpg UTF-16 BE \"1252\"")
            << "cp1252" << 0x02 << utf16("1252", true) << python << true << 1252 << "PLAZA VEA S.A.";
        QTest::newRow("UTF-8, byte 0x03, .cpg UTF-16 LE \"UTF-8\", Ñ cut")
            << "utf8" << 0x03 << utf16("UTF-8", false) << cigena << true << utf8 << "COMERCIAL LA CIGÜE";
    }
    void comoMarcanSusTablasLosProgramas()
    {
        QFETCH(QString, codificacion);
        QFETCH(int, byte);
        QFETCH(QByteArray, cpg);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, declarada);
        QFETCH(int, pagina);
        QFETCH(QString, tercera);
        QTemporaryDir carpeta;
        const std::string ruta = carpeta.filePath("tabla").toStdString();
        const QStringList escritas = {"BODEGA DOÑA TOMASA", "MUÑOZ NÚÑEZ JOSÉ", "PLAZA VEA S.A."};
        std::vector<Fila_Dbf> filas;
        for (const QString &t : escritas) filas.push_back({t.toStdString()});
        QVERIFY(Escribe_Dbf(ruta, {"NOMBRE C(20)"}, filas, codificacion.toStdString()));
        const std::string archivo = ruta + ".dbf";
        if (byte >= 0) QVERIFY(Sobrescribe(archivo, 29, QByteArray(1, static_cast<char>(byte))));
        if (!bytes.isEmpty()) QVERIFY(Pon_En_Campo(archivo, 2, 0, bytes));
        if (!cpg.isNull()) {
            QFile f(carpeta.filePath("tabla.cpg"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(cpg), cpg.size());
        }
        const auto tabla = dbf::Tabla::Abre(archivo);
        QCOMPARE(tabla->Pagina_Declarada(), declarada);
        if (!declarada) tabla->Lee_En(dbf::Pagina_Sin_Declarar(*tabla));
        QCOMPARE(tabla->Pagina_Codigos(), pagina);
        QCOMPARE(QString::fromStdString(tabla->Texto(2, 0)), tercera);
        // The other rows, when read in their own encoding, read as written.
        const std::map<QString, int> paginas = {{"utf8", dbf::Utf8}, {"cp1252", 1252}, {"cp850", 850}};
        if (paginas.at(codificacion) == pagina)
            for (int r = 0; r < 2; ++r) QCOMPARE(QString::fromStdString(tabla->Texto(r, 0)), escritas[r]);
    }
};

QTEST_MAIN(TstTablaDbf)
#include "tst_tabladbf.moc"
