// The input-validation component: key filters, document and name checks, RUC, texts,
// file test and message box.
#include "Utilitario.h"

#include "MsgBox.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {
// Returns the first code point as UTF-32, so characters outside the basic plane count as one; an
// empty string gives 0 through QList::value.
char32_t code(const QString &s) { return s.toUcs4().value(0); }
}

class TestUtilitario : public QObject {
    Q_OBJECT
private slots:
    void convierteTecla_data();
    void convierteTecla();
    void filtros_data();
    void filtros();
    void validaDocumento_data();
    void validaDocumento();
    void validaCaracteres_data();
    void validaCaracteres();
    void ruc_data();
    void ruc();
    void completaTexto_data();
    void completaTexto();
    void ajustaTexto_data();
    void ajustaTexto();
    void convierteTexto_data();
    void convierteTexto();
    void existeArchivo();
    void muestraAviso();
    void filtrosDeCaja_data();
    void filtrosDeCaja();

private:
    // A single instance serves every test; the filters and checks are called on it directly.
    Utilitario u;
};

void TestUtilitario::convierteTecla_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    QTest::newRow("small letter") << "a" << "A";
    QTest::newRow("ñ") << "ñ" << "Ñ";
    QTest::newRow("accented") << "á" << "Á";
    QTest::newRow("diaeresis") << "ü" << "Ü";
    QTest::newRow("capital stays") << "Ñ" << "Ñ";
    QTest::newRow("digit stays") << "5" << "5";
    QTest::newRow("punctuation stays") << "&" << "&";
    // Control characters such as backspace come back unchanged, so only letters are converted.
    QTest::newRow("backspace stays") << QString(QChar(8)) << QString(QChar(8));
}

void TestUtilitario::convierteTecla()
{
    QFETCH(QString, key);
    QFETCH(QString, expected);
    QCOMPARE(u.Convierte_Tecla(code(key)), code(expected));
}

// One row per typed character: what each filter answers.
void TestUtilitario::filtros_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("numero");
    QTest::addColumn<bool>("alfanumerico");        // option 0: the dialogs
    QTest::addColumn<bool>("alfanumericoImport");  // option True: the import
    QTest::addColumn<bool>("caracter");
    // Control characters are built from their codes: backspace 8, tab 9, enter 13, escape 27,
    // delete 127.
    const QString bs(QChar(8)), enter(QChar(13)), tab(QChar(9)), esc(QChar(27)), del(QChar(127));
    QTest::newRow("digit") << "7" << true << true << true << true;
    QTest::newRow("capital") << "K" << false << true << true << true;
    QTest::newRow("small letter") << "k" << false << true << true << true;
    QTest::newRow("Ñ") << "Ñ" << false << false << false << true;
    QTest::newRow("ñ") << "ñ" << false << false << false << true;
    QTest::newRow("É") << "É" << false << false << false << true;
    QTest::newRow("ú") << "ú" << false << false << false << true;
    QTest::newRow("Ü") << "Ü" << false << false << false << true;
    QTest::newRow("blank") << " " << false << false << false << true;
    QTest::newRow("point") << "." << false << false << false << true;
    QTest::newRow("comma") << "," << false << false << false << true;
    QTest::newRow("hyphen") << "-" << false << false << false << true;
    QTest::newRow("ampersand") << "&" << false << false << false << true;
    QTest::newRow("apostrophe") << "'" << false << false << false << true;
    QTest::newRow("slash") << "/" << false << false << false << true;
    QTest::newRow("parenthesis") << "(" << false << false << false << true;
    QTest::newRow("number sign") << "#" << false << false << false << true;
    QTest::newRow("degree") << "°" << false << false << false << true;
    QTest::newRow("plus") << "+" << false << false << false << true;
    // Backspace is the only row where the two alphanumeric options differ: the dialogs accept it
    // so the user can erase, the import refuses it.
    QTest::newRow("backspace") << bs << true << true << false << true;
    QTest::newRow("enter") << enter << false << false << false << false;
    QTest::newRow("tab") << tab << false << false << false << false;
    QTest::newRow("escape") << esc << false << false << false << false;
    QTest::newRow("delete char") << del << false << false << false << false;
    QTest::newRow("field separator") << "|" << false << false << false << false;
    QTest::newRow("percent") << "%" << false << false << false << false;
    QTest::newRow("underscore") << "_" << false << false << false << false;
    QTest::newRow("asterisk") << "*" << false << false << false << false;
    QTest::newRow("question mark") << "?" << false << false << false << false;
    QTest::newRow("euro") << "€" << false << false << false << false;
    // Accented letters outside the Latin range, symbols such as the euro and letters of other
    // alphabets are refused by every filter.
    QTest::newRow("greek letter") << "λ" << false << false << false << false;
}

void TestUtilitario::filtros()
{
    QFETCH(QString, key);
    QFETCH(bool, numero);
    QFETCH(bool, alfanumerico);
    QFETCH(bool, alfanumericoImport);
    QFETCH(bool, caracter);
    const char32_t k = code(key);
    // The trailing numeric arguments are passed as zero in every call here.
    QCOMPARE(u.Filtra_Numero(k, 0, 0, 0), numero);
    QCOMPARE(u.Filtra_Alfanumerico(k, false, 0), alfanumerico);
    QCOMPARE(u.Filtra_Alfanumerico(k, true, 0), alfanumericoImport);
    QCOMPARE(u.Filtra_Caracter(k, 0), caracter);
}

void TestUtilitario::validaDocumento_data()
{
    QTest::addColumn<QString>("numero");
    QTest::addColumn<bool>("numerico");
    QTest::addColumn<bool>("alfanumerico");
    QTest::newRow("digits") << "12345678" << true << true;
    // Only blanks around the number are ignored; a trailing tab fails both checks, as does a blank
    // inside.
    QTest::newRow("digits with blanks around") << " 12345678  " << true << true;
    QTest::newRow("letters and digits") << "AB123456" << false << true;
    QTest::newRow("small letters") << "ab12" << false << true;
    QTest::newRow("blank inside") << "1234 5678" << false << false;
    QTest::newRow("tab at the end") << "12345678\t" << false << false;
    QTest::newRow("hyphen") << "A-123" << false << false;
    QTest::newRow("sign") << "-123" << false << false;
    QTest::newRow("Ñ") << "Ñ123" << false << false;
    // Empty and blank-only numbers fail both checks, unlike Valida_Caracteres, where empty text
    // passes.
    QTest::newRow("empty") << "" << false << false;
    QTest::newRow("blanks") << "   " << false << false;
}

void TestUtilitario::validaDocumento()
{
    QFETCH(QString, numero);
    QFETCH(bool, numerico);
    QFETCH(bool, alfanumerico);
    // Valida_Numerico accepts digits only, Valida_Alfanumerico also accepts ASCII letters of
    // either case, but not Ñ or a hyphen.
    QCOMPARE(u.Valida_Numerico(numero, 0, 0, 0), numerico);
    QCOMPARE(u.Valida_Alfanumerico(numero, 0, 0), alfanumerico);
}

void TestUtilitario::validaCaracteres_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("expected");
    QTest::newRow("accented name") << "JOSÉ MARÍA PEÑA MÜLLER" << true;
    QTest::newRow("business name") << "O'BRIEN & ASOC. S.A.C." << true;
    QTest::newRow("address") << "AV. LOS ÁLAMOS N° 123 (INT. 4-B)" << true;
    QTest::newRow("empty") << "" << true;
    QTest::newRow("field separator") << "ABC|DEF" << false;
    QTest::newRow("tab") << "ABC\tDEF" << false;
    QTest::newRow("line break") << "ABC\nDEF" << false;
    QTest::newRow("percent") << "100%" << false;
    QTest::newRow("other alphabet") << "ΑΒΓ" << false;
}

void TestUtilitario::validaCaracteres()
{
    QFETCH(QString, texto);
    QFETCH(bool, expected);
    // Valida_Caracteres accepts accented capitals, Ñ, Ü and the punctuation of names and
    // addresses, and refuses the field separator, tabs, line breaks, '%' and letters of other
    // alphabets.
    QCOMPARE(u.Valida_Caracteres(texto, 0), expected);
}

void TestUtilitario::ruc_data()
{
    QTest::addColumn<QString>("ruc");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("valid");
    // Evalua_Ruc returns a status: 3 for a correct 11-digit number, 2 for 8 digits, 1 for a wrong
    // check digit, 4 for a non-digit, 6 for the 16 prefix and 5 for any other length, empty
    // included; Verifica_Ruc is true only for statuses 2 and 3 in these rows.
    QTest::newRow("11 digits") << "20131312955" << 3 << true;
    QTest::newRow("11 digits, blanks around") << " 20131312955 " << 3 << true;
    QTest::newRow("8 digits") << "12345674" << 2 << true;
    QTest::newRow("wrong check digit") << "20131312956" << 1 << false;
    QTest::newRow("letter") << "2013131295A" << 4 << false;
    QTest::newRow("prefix 16") << "16000000004" << 6 << false;
    QTest::newRow("9 digits") << "123456789" << 5 << false;
    QTest::newRow("empty") << "" << 5 << false;
}

void TestUtilitario::ruc()
{
    QFETCH(QString, ruc);
    QFETCH(int, status);
    QFETCH(bool, valid);
    QCOMPARE(u.Evalua_Ruc(ruc), status);
    QCOMPARE(u.Verifica_Ruc(ruc), valid);
}

void TestUtilitario::completaTexto_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("ancho");
    QTest::addColumn<QString>("relleno");
    QTest::addColumn<QString>("expected");
    QTest::newRow("filled with blanks") << "Ventas" << 10 << " " << "Ventas    ";
    QTest::newRow("filled with another character") << "Ventas" << 10 << "*" << "Ventas****";
    // Only the first character of the fill is used, so "-+" pads "Ab" to width 4 as "Ab--"; an
    // empty fill pads with blanks.
    QTest::newRow("first character of the fill") << "Ab" << 4 << "-+" << "Ab--";
    QTest::newRow("empty fill is a blank") << "" << 3 << "" << "   ";
    // Text longer than the width is cut to its first characters; width 0 gives an empty string.
    QTest::newRow("cut when longer") << "Ventas" << 3 << " " << "Ven";
    // Width counts characters, not bytes: "Ñandú" is five characters and is returned unchanged at
    // width 5.
    QTest::newRow("exact width") << "Ñandú" << 5 << " " << "Ñandú";
    // Completa_Texto does not trim, so leading blanks count toward the width.
    QTest::newRow("leading blanks kept") << "  A" << 4 << " " << "  A ";
    QTest::newRow("zero width") << "Ventas" << 0 << " " << "";
}

void TestUtilitario::completaTexto()
{
    QFETCH(QString, texto);
    QFETCH(int, ancho);
    QFETCH(QString, relleno);
    QFETCH(QString, expected);
    QCOMPARE(u.Completa_Texto(texto, ancho, relleno), expected);
}

void TestUtilitario::ajustaTexto_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("ancho");
    QTest::addColumn<QString>("expected");
    QTest::newRow("padded") << "DNI" << 6 << "DNI   ";
    // Ajusta_Texto trims both ends first: "DOC. NACIONAL" is 13 characters, padded with one blank
    // to 14.
    QTest::newRow("blanks around removed first") << "  DOC. NACIONAL   " << 14 << "DOC. NACIONAL ";
    QTest::newRow("cut") << "REG. UNICO DE CONTRIBUYENTES" << 10 << "REG. UNICO";
    // A negative width gives an empty string rather than failing.
    QTest::newRow("negative width") << "X" << -1 << "";
}

void TestUtilitario::ajustaTexto()
{
    QFETCH(QString, texto);
    QFETCH(int, ancho);
    QFETCH(QString, expected);
    QCOMPARE(u.Ajusta_Texto(texto, ancho), expected);
}

void TestUtilitario::convierteTexto_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("expected");
    QTest::newRow("capitals with accents and ñ") << "josé peña" << "JOSÉ PEÑA";
    // Blanks and tabs around the text are removed and each run inside collapses to a single blank,
    // so "  ana    maría\t" becomes "ANA MARÍA".
    QTest::newRow("blanks around and inside") << "  ana    maría\t" << "ANA MARÍA";
    QTest::newRow("tab inside") << "ANA\tMARÍA" << "ANA MARÍA";
    QTest::newRow("punctuation kept") << "o'brien & asoc. s.a." << "O'BRIEN & ASOC. S.A.";
    QTest::newRow("blanks only") << "    " << "";
    QTest::newRow("empty") << "" << "";
    // A letter without a one-letter capital stays, so the text keeps its length.
    QTest::newRow("sharp s keeps its place") << QString::fromUtf8("straße ñandú") << QString::fromUtf8("STRAßE ÑANDÚ");
    // The ligature has no one-letter capital either, so only the 'n' after it is converted.
    QTest::newRow("ligature keeps its place") << QString::fromUtf8("ﬁn") << QString::fromUtf8("ﬁN");
}

void TestUtilitario::convierteTexto()
{
    QFETCH(QString, texto);
    QFETCH(QString, expected);
    QCOMPARE(u.Convierte_Texto(texto), expected);
}

void TestUtilitario::existeArchivo()
{
    QTemporaryDir dir;
    QFile f(dir.filePath("Prueba.txt"));
    // An empty file is enough; only existence is checked, not content.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    QVERIFY(u.Existe_Archivo(dir.filePath("Prueba.txt")));
    QVERIFY(!u.Existe_Archivo(dir.filePath("Otro.txt")));
    QVERIFY(!u.Existe_Archivo(dir.path()));   // a folder is not a file
    // A null path counts as a missing file.
    QVERIFY(!u.Existe_Archivo(QString()));
}

void TestUtilitario::muestraAviso()
{
    // The script is created before the call so the box that Muestra_Aviso raises appears in
    // script.shown(), where its text, title and buttons can be read back.
    msgbox::Script script;
    // With these three numeric arguments the box must show only an OK button.
    u.Muestra_Aviso("La longitud del documento no es válida", "Error", 1, 1, 1);
    QCOMPARE(script.shown().size(), size_t(1));
    const msgbox::Shown &box = script.shown().front();
    QCOMPARE(QString::fromStdString(box.text), QString("La longitud del documento no es válida"));
    QCOMPARE(QString::fromStdString(box.title), QString("Error"));
    QCOMPARE(box.buttons(), int(msgbox::OkOnly));
}

// The filters of the entry boxes: the character kept for each typed one (empty: dropped).
void TestUtilitario::filtrosDeCaja_data()
{
    QTest::addColumn<QString>("filtro");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("kept");
    // Enter and backspace are checked here because box filters treat them differently from the
    // character filters above.
    const QString enter(QChar(13)), bs(QChar(8));
    QTest::newRow("name: small letter converted") << "nombre" << "ñ" << "Ñ";
    QTest::newRow("name: punctuation") << "nombre" << "&" << "&";
    // Unlike Filtra_Caracter, which refuses enter, the box filters keep it, so Return still
    // reaches the box and emits returnPressed.
    QTest::newRow("name: enter kept") << "nombre" << enter << enter;
    QTest::newRow("name: separator dropped") << "nombre" << "|" << "";
    QTest::newRow("amount: digit") << "numero" << "4" << "4";
    QTest::newRow("amount: letter dropped") << "numero" << "a" << "";
    QTest::newRow("amount: minus dropped") << "numero" << "-" << "";
    QTest::newRow("amount: enter kept") << "numero" << enter << enter;
    QTest::newRow("amount: backspace kept") << "numero" << bs << bs;
    QTest::newRow("numeric document: letter dropped") << "docNumerico" << "a" << "";
    QTest::newRow("numeric document: digit") << "docNumerico" << "9" << "9";
    QTest::newRow("document: letter converted") << "docAlfa" << "x" << "X";
    // The alphanumeric document filter converts small ASCII letters but drops ñ and blanks,
    // matching Valida_Alfanumerico.
    QTest::newRow("document: ñ dropped") << "docAlfa" << "ñ" << "";
    QTest::newRow("document: blank dropped") << "docAlfa" << " " << "";
}

void TestUtilitario::filtrosDeCaja()
{
    QFETCH(QString, filtro);
    QFETCH(QString, key);
    QFETCH(QString, kept);
    // Any filtro other than "nombre" or "numero" selects the document filter, with true only for
    // "docNumerico".
    const FiltroTecla f = filtro == "nombre" ? u.filtroNombre()
                        : filtro == "numero" ? u.filtroNumero()
                        : u.filtroDocumento(filtro == "docNumerico");
    // A FiltroTecla maps a typed code point to the one to insert, or to 0 when the key is dropped,
    // so an empty kept column is compared with 0.
    QCOMPARE(f(code(key)), kept.isEmpty() ? char32_t(0) : code(kept));
}

QTEST_GUILESS_MAIN(TestUtilitario)
#include "tst_utilitario.moc"
