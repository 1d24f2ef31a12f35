// Readers of the parameter table over the host's reference rows and the installer's rows.
#include "Database.h"
#include "Globals.h"
#include "MsgBox.h"
#include "TestEnv.h"
#include "Utilitario.h"

#include "Graba_Parametros.h"
#include "Parametros.h"

#include <QComboBox>
#include <QtTest>

namespace {

// Converts between std::string and QString, since the routines under test take and return
// std::string.
QString q(const std::string &s) { return QString::fromStdString(s); }
std::string s(const QString &t) { return t.toStdString(); }

// Collects every item text in order, so a test can compare the whole list, including any item
// added before the call.
QStringList elementos(const QComboBox &combo)
{
    QStringList l;
    for (int i = 0; i < combo.count(); ++i) l << combo.itemText(i);
    return l;
}

// A "044" description as the lists show it: the 30 characters of positions 1-30.
QString d30(const QString &descripcion) { return descripcion.leftJustified(30); }

// A fixed-position record of blanks with fields at 1-based positions.
std::string registro(int ancho, std::initializer_list<std::pair<int, std::string>> campos)
{
    // The record starts as ancho blanks, and each field overwrites from its 1-based position. For
    // example, {46, "11"} fills positions 46 and 47, which are indices 45 and 46.
    std::string r(static_cast<size_t>(ancho), ' ');
    for (const auto &[pos, texto] : campos) r.replace(static_cast<size_t>(pos - 1), texto.size(), texto);
    return r;
}

// A database of its own for the tests that add "404" rows, active while the object lives.
class BaseAparte {
public:
    // Builds a separate environment with the installer's rows and makes it PDb_Base. The fixture's
    // database is kept aside so it can be restored.
    BaseAparte() : env_("DEMO", TestEnv::Rows::Reference)
    {
        env_.installParams();
        anterior_ = std::move(PDb_Base);
        PDb_Base = env_.open();
    }
    // Restoring the fixture's database when the object goes out of scope keeps rows added through
    // uit away from later tests.
    ~BaseAparte() { PDb_Base = std::move(anterior_); }
    // Adds a "404" row, with the date in argumento and the amount in funcion, in the column order
    // used by the inserts.
    void uit(const std::string &fecha, const std::string &importe)
    {
        PDb_Base->execute("INSERT INTO param VALUES (?, ?, ?, ?)", {"404", fecha, importe, ""});
    }

private:
    TestEnv env_;
    std::unique_ptr<db::Database> anterior_;
};

const QString Ingresos = "01101201301401601702602-03-046";   // the installer's income list
const QString Tarjetas = "016026";                           // its card-sales list

} // namespace

class TstParametros : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    // Lives as long as the fixture, because PO_Utilitario is pointed at it.
    Utilitario utilitario;

private slots:
    void initTestCase()
    {
        // The installer routine is registered before any environment exists, so the installParams
        // call below writes the installer's rows.
        TestEnv::paramInstaller() = [](db::Database &d) { installer::Graba_Parametros(d); };
        env = std::make_unique<TestEnv>("DEMO", TestEnv::Rows::Reference);
        QVERIFY(env->isValid());
        QVERIFY(env->installParams());
        PDb_Base = env->open();
        PO_Utilitario = &utilitario;

        // initTestCase runs once, so these rows are shared by every test. That includes the "899"
        // row "20990001", whose fields from position 62 give the mode "1" and the minimum 05.
        const std::string insert = "INSERT INTO param VALUES (?, ?, ?, ?)";
        // Kind "990" is the test's own: texts with blanks, accents, a long text, a repeated one, Null.
        PDb_Base->execute(insert, {"990", "A", "  abc   ", ""});
        PDb_Base->execute(insert, {"990", "B", "xyz   ", ""});
        PDb_Base->execute(insert, {"990", "C", "AÑO ÚNICO", ""});
        PDb_Base->execute(insert, {"990", "D", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", ""});
        // E2 is inserted before E1 so that "first in key order" shows the search follows argumento
        // order, not insertion order.
        PDb_Base->execute(insert, {"990", "E2", "DUPLICADA", ""});
        PDb_Base->execute(insert, {"990", "E1", "DUPLICADA", ""});
        PDb_Base->execute(insert, {"990", "N", nullptr, ""});
        // A document type with a maximum length of 11 digits, offered on no screen.
        PDb_Base->execute(insert, {"044", "8",
                                   registro(130, {{1, "TIPO MAXIMO ONCE"}, {32, "MAX11"}, {46, "11"}, {49, "000000"},
                                                  {56, "09"}, {59, std::string(24, '0')}, {126, "0"}, {128, "5"}, {130, "0"}}),
                                   ""});
        // A hard minimum of five UITs.
        PDb_Base->execute(insert, {"899", "20990001", registro(76, {{1, "ADQUISICIONES"}, {62, "1 0 05"}, {71, "016026"}}), ""});
    }
    void cleanupTestCase()
    {
        Reinicia_Estado();
        env.reset();
    }
    // The period and the minimum mode are globals set by the UIT tests. Clearing them keeps one
    // test's year out of the next.
    void cleanup()
    {
        PS_Periodo.clear();
        PS_Minimo_Obligatorio.clear();
    }

    void obtieneFuncion_data()
    {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("argumento");
        QTest::addColumn<int>("inicio");
        QTest::addColumn<QString>("funcion");
        QTest::newRow("income groups") << "899" << "20050002" << 71 << Ingresos;
        QTest::newRow("card-sales groups") << "899" << "20050005" << 71 << Tarjetas;
        // The piece taken is as long as the trimmed text. "  abc   " trims to 3 characters, so
        // from position 1 it gives "  a", and "xyz   " from position 2 gives "yz ".
        QTest::newRow("as long as the trimmed text") << "990" << "A" << 1 << "  a";
        QTest::newRow("trailing blanks within that length") << "990" << "B" << 2 << "yz ";
        // Positions count characters, not bytes: position 5 of "AÑO ÚNICO" gives "ÚNICO" even
        // though Ñ takes several bytes.
        QTest::newRow("positions are characters") << "990" << "C" << 5 << "ÚNICO";
        QTest::newRow("null") << "990" << "N" << 1 << "";
        QTest::newRow("no record") << "899" << "19900002" << 71 << "";
        // "2005002" is not padded out to "20050002", so the shorter argument finds no row.
        QTest::newRow("argument compared as passed") << "899" << "2005002" << 71 << "";
    }
    void obtieneFuncion()
    {
        QFETCH(QString, numero);
        QFETCH(QString, argumento);
        QFETCH(int, inicio);
        QTEST(q(Obtiene_Funcion(s(numero), s(argumento), inicio)), "funcion");
    }

    void obtieneDescripcionAndParametro()
    {
        // Obtiene_Descripcion returns the description untrimmed, and "" for a Null or a missing
        // row.
        QCOMPARE(q(Obtiene_Descripcion("896", "01")), QString("01 PERSONA NATURAL"));
        QCOMPARE(q(Obtiene_Descripcion("990", "A")), QString("  abc   "));
        QCOMPARE(q(Obtiene_Descripcion("990", "N")), QString());
        QCOMPARE(q(Obtiene_Descripcion("896", "09")), QString());
        QVERIFY(q(Obtiene_Descripcion("044", "-")).startsWith("SIN DOCUMENTO"));   // "-" is a code like the others

        // Obtiene_Parametro takes a length and then a start position. Thirty characters from
        // position 1 give the description padded to 30.
        QCOMPARE(q(Obtiene_Parametro("044", "6", 30, 1)), d30("REG. UNICO DE CONTRIBUYENTES"));
        QCOMPARE(q(Obtiene_Parametro("044", "6", 2, 46)), QString("11"));
        QCOMPARE(q(Obtiene_Parametro("990", "C", 3, 5)), QString("ÚNI"));
        QCOMPARE(q(Obtiene_Parametro("990", "N", 3, 1)), QString());
        QCOMPARE(q(Obtiene_Parametro("044", "9", 30, 1)), QString());
    }

    void obtieneArgumento_data()
    {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("descripcion");
        QTest::addColumn<QString>("argumento");
        QTest::newRow("street type") << "058" << "AVENIDA" << "01";
        QTest::newRow("without regard to case") << "058" << "jiron" << "02";
        QTest::newRow("zone with its leading blank") << "059" << " SIN ZONA" << "12";
        QTest::newRow("person type") << "896" << "02 PERSONA JURIDICA" << "02";
        QTest::newRow("no match") << "058" << "AUTOPISTA" << "";
        QTest::newRow("27 characters") << "990" << "ABCDEFGHIJKLMNOPQRSTUVWXYZ0" << "D";
        QTest::newRow("31 characters compare 31") << "990" << "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234" << "D";
        // As the row names say, 27- and 31-character texts match row D, but a 30-character text is
        // compared on 27 characters and finds nothing.
        QTest::newRow("30 characters compare 27") << "990" << "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123" << "";
        // Two rows hold "DUPLICADA", and E1 is returned although it was inserted after E2.
        QTest::newRow("first in key order") << "990" << "DUPLICADA" << "E1";
    }
    void obtieneArgumento()
    {
        QFETCH(QString, numero);
        QFETCH(QString, descripcion);
        QTEST(q(Obtiene_Argumento(s(numero), s(descripcion))), "argumento");
    }

    void cargaTipoPersona_data()
    {
        QTest::addColumn<QString>("lista");
        QTest::addColumn<QStringList>("elementos");
        const QStringList tres{"01 PERSONA NATURAL", "02 PERSONA JURIDICA", "03 SUCESION INDIVISA"};
        // These lists are read from the installer's "899" rows, so the expected items follow the
        // installed data.
        QTest::newRow("income row") << q(Obtiene_Funcion("899", "20050002", 71)) << tres + QStringList{"04 ADQUIRENTE - TICKET"};
        QTest::newRow("income list without 04") << "01101201301401601702602-03-" << tres;
        QTest::newRow("card-sales row") << q(Obtiene_Funcion("899", "20050005", 71)) << QStringList(tres.mid(0, 2));
        QTest::newRow("one item per run") << "011026012" << QStringList{tres[0], tres[1], tres[0]};
        // A type without a "896" record still adds an item, an empty one.
        QTest::newRow("type without record") << "056" << QStringList{""};
        QTest::newRow("empty list") << "" << QStringList();
    }
    void cargaTipoPersona()
    {
        QFETCH(QString, lista);
        QComboBox combo;
        combo.addItem("antes");
        Carga_TipoPersona(s(lista), &combo, "896");
        QFETCH(QStringList, elementos);
        QCOMPARE(::elementos(combo), QStringList{"antes"} + elementos);   // not cleared first
    }

    void cargaTipoDocIdentidad_data()
    {
        QTest::addColumn<QString>("lista");
        QTest::addColumn<QString>("tipoPersona");
        QTest::addColumn<QStringList>("elementos");
        // Items read as the code, " - ", and then the description padded to 30.
        const QString ruc = "06 - " + d30("REG. UNICO DE CONTRIBUYENTES");
        QTest::newRow("income, natural person")
            << Ingresos << "01"
            << QStringList{"01 - " + d30("LIBRETA ELECTORAL O DNI"), "02 - " + d30("CARNET FUERZAS POLICIALES"),
                           "03 - " + d30("CARNET FUERZAS ARMADAS"),  "04 - " + d30("CARNET DE EXTRANJERIA"),
                           ruc, "07 - " + d30("PASAPORTE")};
        QTest::newRow("income, 02: RUC and no document") << Ingresos << "02" << QStringList{ruc, "- - " + d30("SIN DOCUMENTO")};
        QTest::newRow("income, 04") << Ingresos << "04" << QStringList{ruc};
        QTest::newRow("card sales, 02") << Tarjetas << "02" << QStringList{ruc};
        // A document type without a record leaves just its code and " - ".
        QTest::newRow("document type without record") << "019" << "01" << QStringList{"09 - "};
        // A person type absent from the list adds nothing at all.
        QTest::newRow("person type not in the list") << Ingresos << "07" << QStringList();
    }
    void cargaTipoDocIdentidad()
    {
        QFETCH(QString, lista);
        QFETCH(QString, tipoPersona);
        QComboBox combo;
        combo.addItem("antes");
        Carga_TipoDocIdentidad(s(lista), s(tipoPersona), &combo, "044");
        QFETCH(QStringList, elementos);
        QCOMPARE(::elementos(combo), QStringList{"antes"} + elementos);
    }

    void cargaComboParametro_data()
    {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QStringList>("elementos");
        // Shows each description's first 27 characters, in key order. Row N, with a Null text, is
        // skipped, and row D is cut after its '0'.
        QTest::newRow("first 27 characters, key order, no null")
            << "990" << QStringList{"  abc   ", "xyz   ", "AÑO ÚNICO", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0", "DUPLICADA", "DUPLICADA"};
        QTest::newRow("person types") << "896"
                                      << QStringList{"01 PERSONA NATURAL", "02 PERSONA JURIDICA", "03 SUCESION INDIVISA",
                                                     "04 ADQUIRENTE - TICKET", "07 PARTICIPE SIN DOCUMENTO"};
        QTest::newRow("kind without records") << "777" << QStringList();
    }
    void cargaComboParametro()
    {
        QFETCH(QString, numero);
        QComboBox combo;
        combo.addItem("antes");
        Carga_Combo_Parametro(s(numero), &combo);
        QFETCH(QStringList, elementos);
        QCOMPARE(::elementos(combo), QStringList{"antes"} + elementos);
    }

    void cargaComboParametroStreetsKeepTheirPositions()
    {
        QComboBox combo;
        Carga_Combo_Parametro("058", &combo);
        // The reference rows hold twelve street types.
        QCOMPARE(combo.count(), 12);
        // The lease window selects a code again at position Val(code) - 1.
        for (int i = 0; i < combo.count(); ++i)
            QCOMPARE(q(Obtiene_Argumento("058", s(combo.itemText(i)))), QString("%1").arg(i + 1, 2, 10, QChar('0')));
    }

    void cargaComboParametroDocumentTypesWhole()
    {
        QComboBox combo;
        Carga_Combo_Parametro("044", &combo);
        QStringList esperados;
        for (const char *codigo : {"1", "2", "3", "4", "6", "7"}) esperados << q(Obtiene_Descripcion("044", codigo));
        QCOMPARE(elementos(combo), esperados);
        // Items hold the whole stored description, so each document-type item is the full
        // 130-character record.
        QCOMPARE(combo.itemText(0).length(), 130);
    }

    void cargaTipoDoc()
    {
        QComboBox combo;
        combo.addItem("antes");
        // 76 is a record position: types with "1" there are listed, ordered by positions 56-57.
        // The combo is cleared first, because "antes" is gone.
        Carga_TipoDoc(&combo, 76);
        QStringList codigos;
        for (const QString &e : elementos(combo)) codigos << e.left(2);
        QCOMPARE(codigos, (QStringList{"06", "01", "04", "07", "02", "03"}));   // by positions 56-57
        // The list shows the code and the description; the program reads the whole item.
        QCOMPARE(combo.itemText(0), QString("06  -  REG. UNICO DE CONTRIBUYENTES"));
        QCOMPARE(combo.itemText(5), QString("03  -  CARNET FUERZAS ARMADAS"));
        // The item data holds the code and "  -  ", the description padded to 60, and the fields
        // that follow it. The shown text ends at the description.
        QCOMPARE(combo.itemData(0).toString(),
                 "06  -  " + QString("REG. UNICO DE CONTRIBUYENTES").leftJustified(60) + "11 5 1");
        QCOMPARE(combo.itemData(5).toString(), "03  -  " + QString("CARNET FUERZAS ARMADAS").leftJustified(60) + "12 0 0");
        QCOMPARE(combo.itemData(1).toString().mid(7, 23), QString("LIBRETA ELECTORAL O DNI"));   // description from position 8
        combo.setCurrentIndex(5);
        // Item_TipoDoc returns the current item's data, and "" when nothing is selected.
        QCOMPARE(QString::fromStdString(Item_TipoDoc(&combo)), combo.itemData(5).toString());
        combo.setCurrentIndex(-1);
        QCOMPARE(Item_TipoDoc(&combo), std::string());
    }

    void cargaTipoDocWithBlankAndWithoutMatches()
    {
        QComboBox combo;
        // With true, an item of 75 blanks, both text and data, comes before the six types.
        Carga_TipoDoc(&combo, 76, true);
        QCOMPARE(combo.count(), 7);
        QCOMPARE(combo.itemText(0), QString(75, ' '));
        QCOMPARE(combo.itemData(0).toString(), QString(75, ' '));
        Carga_TipoDoc(&combo, 127);   // a blank position: no type has "1" there
        QCOMPARE(combo.count(), 0);
    }

    void longitudDocumento_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<int>("largo");
        QTest::newRow("RUC") << "6" << 11;
        // The code is trimmed before lookup. A code without a record, such as the two-digit "06",
        // gives 8.
        QTest::newRow("trimmed") << " 7 " << 12;
        QTest::newRow("DNI") << "1" << 8;
        QTest::newRow("no document") << "-" << 8;
        QTest::newRow("without record") << "9" << 8;
        QTest::newRow("two-digit code has no record") << "06" << 8;
    }
    void longitudDocumento()
    {
        QFETCH(QString, codigo);
        QTEST(int(Longitud_Documento(s(codigo))), "largo");
    }

    void validaNroDocumento_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<bool>("valido");
        QTest::newRow("RUC of 11 digits") << "06" << "20100066603" << true;
        QTest::newRow("stored code") << "6" << "20100066603" << true;
        // Type 06 must have exactly 11 digits, while type 08 allows up to 11. Codes are accepted
        // with or without a leading zero.
        QTest::newRow("RUC of 10 digits: exact length") << "06" << "2010006660" << false;
        QTest::newRow("10 digits under a maximum of 11") << "08" << "2010006660" << true;
        QTest::newRow("12 digits over a maximum of 11") << "08" << "201000666031" << false;
        QTest::newRow("RUC with a letter") << "06" << "2010006660A" << false;
        // Passports take letters and digits up to their length, but no dash.
        QTest::newRow("letters in a passport") << "07" << "AB123" << true;
        QTest::newRow("passport over its length") << "07" << "AB12345678901" << false;
        QTest::newRow("passport with a dash") << "07" << "AB-12" << false;
        // Blanks around the number are trimmed. A blank number, a blank type or a type without a
        // record fails.
        QTest::newRow("blanks around the number") << "01" << " 12345678 " << true;
        QTest::newRow("DNI too short") << "01" << "1234567" << false;
        QTest::newRow("blank number") << "06" << "   " << false;
        QTest::newRow("blank type") << " " << "20100066603" << false;
        QTest::newRow("type without record") << "09" << "123" << false;
    }
    void validaNroDocumento()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, numero);
        QTEST(Valida_NroDocumento(s(tipo), s(numero)), "valido");
    }

    void minimoUIT_data()
    {
        QTest::addColumn<QString>("anio");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<int>("minimo");
        QTest::addColumn<QString>("modo");
        QTest::addColumn<QString>("mensaje");
        // Minimo_UIT reads the "899" row for the period's year and the code, as "20990001" serves
        // 2099 and "01". Its result is the minimum, and it sets PS_Minimo_Obligatorio to the mode.
        QTest::newRow("card sales: no minimum") << "2005" << "05" << 0 << "0" << "";
        QTest::newRow("income 2003") << "2003" << "02" << 3 << "0" << "";
        QTest::newRow("income 2013") << "2013" << "02" << 2 << "0" << "";
        QTest::newRow("hard minimum") << "2099" << "01" << 5 << "1" << "";
        // A missing row shows an error box naming the year and returns 0. The mode stays at the
        // "X" set before the call.
        QTest::newRow("year without its row") << "1990" << "01" << 0 << "X" << "Falta ingresar parámetros año 1990  ";
        QTest::newRow("kind without its row") << "2005" << "06" << 0 << "X" << "Falta ingresar parámetros año 2005  ";
    }
    void minimoUIT()
    {
        QFETCH(QString, anio);
        QFETCH(QString, codigo);
        QFETCH(QString, mensaje);
        Fija_Periodo(s(anio));
        // Starting the mode at "X" shows whether Minimo_UIT wrote it.
        PS_Minimo_Obligatorio = "X";
        msgbox::Script script;
        QTEST(int(Minimo_UIT(s(codigo))), "minimo");
        QTEST(q(PS_Minimo_Obligatorio), "modo");
        if (mensaje.isEmpty()) {
            QVERIFY(script.shown().empty());
        } else {
            QCOMPARE(int(script.shown().size()), 1);
            QCOMPARE(q(script.shown()[0].text), mensaje);
            QCOMPARE(script.shown()[0].style, msgbox::Critical | msgbox::OkOnly);
            QCOMPARE(q(script.shown()[0].title), QString("Error"));
        }
    }

    void valorUIT_data()
    {
        QTest::addColumn<QString>("anio");
        QTest::addColumn<double>("valor");
        // Valor_UIT takes the "404" row in force for the year. A year before the first date gives
        // 0, and the last row holds for every later year, as 2030 shows.
        QTest::newRow("2001: before the first date") << "2001" << 0.0;
        QTest::newRow("2002") << "2002" << 3100.0;
        QTest::newRow("2003") << "2003" << 3100.0;
        QTest::newRow("2004") << "2004" << 3200.0;
        QTest::newRow("2005") << "2005" << 3300.0;
        QTest::newRow("2030") << "2030" << 3300.0;
        QTest::newRow("no year") << "" << 0.0;
    }
    void valorUIT()
    {
        QFETCH(QString, anio);
        Fija_Periodo(s(anio));
        QTEST(Valor_UIT(), "valor");
    }

    void valorUITWithMoreRowsThanThirty()
    {
        // A separate database keeps these forty extra rows out of the fixture's database.
        BaseAparte base;
        for (int anio = 1950; anio < 1990; ++anio)
            base.uit(std::to_string(anio) + "0101", "0000" + std::to_string(1000 + anio - 1950) + ".00");
        // With more than thirty rows, 1950 still finds 1000, and 2001 still finds 1039, the last
        // row before the host's own.
        const std::pair<const char *, double> casos[] = {
            {"1949", 0}, {"1950", 1000}, {"1989", 1039}, {"2001", 1039}, {"2004", 3200}, {"2010", 3300}};
        for (const auto &[anio, valor] : casos) {
            Fija_Periodo(anio);
            QCOMPARE(Valor_UIT(), valor);
        }
    }

    void valorUITCountsOnlyYearAndMonth()
    {
        BaseAparte base;
        base.uit("20060201", "00003400.00");   // from February: in force from the next January
        base.uit("20080115", "00003500.00");   // within January: in force for that January
        const std::pair<const char *, double> casos[] = {{"2006", 3300}, {"2007", 3400}, {"2008", 3500}};
        for (const auto &[anio, valor] : casos) {
            Fija_Periodo(anio);
            QCOMPARE(Valor_UIT(), valor);
        }
    }
};

// Expands to a main() that creates the application object and runs every private slot of
// TstParametros as a test.
QTEST_MAIN(TstParametros)
#include "tst_parametros.moc"
