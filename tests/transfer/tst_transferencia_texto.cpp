// The import of delimited text files: accepted rows with their columns and directories, every
// rejection code, refused files, duplicates, roll-back, cancel, the log and the listing.
#include "Importacion.h"

#include "Bitacora_Transferencia.h"
#include "FailingDisk.h"
#include "Mantenimiento.h"
#include "Padron_Transferencia.h"
#include "Mensajes.h"
#include "Recordset.h"
#include "Reloj.h"
#include "cNumero.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringDecoder>
#include <QtTest>

#include <sys/resource.h>

#include <csignal>

namespace {

// Exact text the refusal box must show for a file of a purchases-style kind; the test compares it
// whole, so it has to be kept character for character as it stands.
const std::string Separador_CVS =
    "Cada línea del archivo debe terminar con el separarador | y no deben existir lineas en blanco";
// The card kind's version of the refusal text, picked by the kind's tarjetas flag when a whole
// file is refused.
const std::string Separador_Tarjetas =
    "Cada línea del archivo debe terminar con el separador | y no deben existir lineas en blanco";

// The stored cNumero equals the check number of the row as the table holds it.
bool cNumero_Coincide(const std::string &tabla, const std::string &numero, int grupo)
{
    // Finds the row by document number alone, so each test gives each counterpart its own number;
    // with no such row the function returns false instead of comparing against nothing.
    db::Recordset rs = PDb_Base->openRecordset("SELECT * FROM " + tabla + " WHERE num_doc_ident = ?",
                                               db::RecordsetType::Dynaset, {numero});
    if (rs.eof()) return false;
    rs.edit();
    // Recomputes the check number from the open row with the caller's group and compares it as
    // text with the stored one; these tests pass group 6 for the three purchases-style tables and
    // 7 for Tarjetas.
    return rs["cNumero"].toString() == Calcula_cNumero(rs, grupo);
}

// The column is pasted into the SQL, so callers pass whole expressions such as "ap_paterno || '/'
// || nombre1"; the value of the first matching row comes back as text.
std::string Texto(const std::string &tabla, const std::string &columna, const std::string &numero)
{
    return PDb_Base->scalar("SELECT " + columna + " FROM " + tabla + " WHERE num_doc_ident = ?", {numero}).toString();
}

// Writes `ruta` as a spreadsheet saves a "|"-separated file, in `codificacion` ("cp1252", "utf-8",
// "utf-8-sig", "utf-16", "utf-16-be+marca"); true when the writer wrote it.
bool Escribe_Hoja(const std::string &ruta, const QString &codificacion, const QString &fin,
                  const std::vector<QStringList> &filas)
{
    // Path, encoding, line ending and rows travel as one compact JSON argument, so the rows reach
    // the Python writer as Unicode and the writer alone applies the encoding and the byte-order
    // mark.
    QJsonObject definicion;
    definicion["ruta"] = QString::fromStdString(ruta);
    definicion["codificacion"] = codificacion;
    definicion["fin"] = fin;
    QJsonArray f;
    for (const QStringList &fila : filas) f.append(QJsonArray::fromStringList(fila));
    definicion["filas"] = f;
    QProcess python;
    // VEKT_ESCRIBE_TEXTO is the path of the writer script, passed as python3's first argument with
    // the JSON after it.
    python.start("/usr/bin/python3", {QStringLiteral(VEKT_ESCRIBE_TEXTO),
                                      QString::fromUtf8(QJsonDocument(definicion).toJson(QJsonDocument::Compact))});
    // Waits at most 60 seconds; a timeout or a non-zero exit prints the script's stderr as a
    // warning and returns false, which the callers turn into a failed QVERIFY.
    if (!python.waitForFinished(60000) || python.exitCode() != 0) {
        qWarning("%s", python.readAllStandardError().constData());
        return false;
    }
    return true;
}

// The fields of a purchases line, the declarant's three included.
QStringList Campos_CVS(const std::string &orden, const std::string &tipoPer, const std::string &tipoDoc,
                       const std::string &numDoc, const std::string &importe, const std::string &apPat,
                       const std::string &apMat, const std::string &nom1, const std::string &nom2,
                       const std::string &razon)
{
    // Linea_CVS ends its line with "|", so splitting leaves one empty element after the last
    // field; removing it leaves only the fields, and the writer puts the separators back.
    QStringList campos = QString::fromStdString(Linea_CVS(orden, tipoPer, tipoDoc, numDoc, importe, apPat, apMat,
                                                          nom1, nom2, razon))
                             .split('|');
    campos.removeLast();   // after the last separator
    return campos;
}

// True when `bytes` are valid UTF-8, as Qt's decoder judges them.
bool Utf8_Valido(const QByteArray &bytes)
{
    // The decoded text is never used: only the decoder's error flag counts, so one invalid
    // sequence anywhere in the bytes makes the result false.
    QStringDecoder decodificador(QStringDecoder::Utf8);
    const QString texto = decodificador.decode(bytes);
    return !decodificador.hasError();
}

} // namespace

// Each `_data` slot fills the rows that its same-named test reads with QFETCH. Each test builds
// its own Importacion, writes the source file, runs Importa for one kind, then checks the tables,
// the counters in estado and vista, the .log and .Err report files and the boxes shown.
class TstTransferenciaTexto : public QObject {
    Q_OBJECT

private slots:
    // Under every database the tests open: a disk that fails when a test says so.
    void initTestCase() { db::testing::FailingDisk::install(); }
    // Runs after every test function, so a disk failure that a test arms but never meets cannot
    // reach the next test.
    void cleanup() { db::testing::FailingDisk::heal(); }

    // Each row gives the kind passed to Importa, the source file it reads and the one-based
    // position the kind marks in the directory's ten-character indicator.
    void filasAceptadasDeGastosIngresosYSeguros_data()
    {
        QTest::addColumn<QString>("clase");
        QTest::addColumn<QString>("archivo");
        QTest::addColumn<int>("indicador");
        QTest::newRow("Compras") << "Compras" << "Costos.txt" << 2;
        QTest::newRow("Ventas") << "Ventas" << "Ingresos.txt" << 3;
        QTest::newRow("Seguros") << "Seguros" << "Seguros.txt" << 5;
    }
    void filasAceptadasDeGastosIngresosYSeguros()
    {
        QFETCH(QString, clase);
        QFETCH(QString, archivo);
        QFETCH(int, indicador);
        Importacion im;
        QVERIFY(im.valido);
        // Ruc_Numero builds a RUC from a seed; this row expects it to pass the check, as its
        // stored ruc_estado of 0 shows, and other tests use other seeds so their numbers never
        // collide.
        const std::string ruc = Ruc_Numero(11);
        // Three counterpart shapes, written in mixed case with accents: a legal person with a RUC,
        // a natural person with a DNI, and a legal person with no document ("-" and an empty
        // number).
        im.Escribe(archivo.toStdString(),
                   {Linea_CVS("1", "02", "6", ruc, "15000", "", "", "", "", "Peña Ángel s.a."),
                    Linea_CVS("2", "01", "1", "12345678", "2500", "muñoz", "núñez", "josé", "", ""),
                    Linea_CVS("3", "02", "-", "", "990", "", "", "", "", "Clínica del Niño")});
        im.Importa(clase.toStdString());

        const std::string tabla = clase.toStdString();
        // Every line is stored, in the table named like the kind.
        QCOMPARE(Cuenta("SELECT count(*) FROM " + tabla), 3LL);
        // Columns in their places, upper case, the form set by the import.
        QCOMPARE(Texto(tabla, "razon_social", ruc), std::string("PEÑA ÁNGEL S.A."));
        QCOMPARE(Texto(tabla, "Formulario", ruc), std::string("9572"));
        QCOMPARE(Texto(tabla, "Periodo", ruc), std::string("2003"));
        QCOMPARE(Texto(tabla, "tipo_persona", ruc), std::string("02"));
        QCOMPARE(Cuenta("SELECT tip_doc_d FROM " + tabla + " WHERE num_doc_ident = ?", {ruc}), 6LL);
        QCOMPARE(Cuenta("SELECT IMPORTE_TOTAL FROM " + tabla + " WHERE num_doc_ident = ?", {ruc}), 15000LL);
        // 0 is the state of a RUC whose check digit holds; the card test expects 1 for one whose
        // check fails.
        QCOMPARE(Cuenta("SELECT ruc_estado FROM " + tabla + " WHERE num_doc_ident = ?", {ruc}), 0LL);
        QCOMPARE(Texto(tabla, "ap_paterno || '/' || ap_materno || '/' || nombre1 || '/' || nombre2", "12345678"),
                 std::string("MUÑOZ/NÚÑEZ/JOSÉ/"));
        // A natural person's empty business name stays empty in the row.
        QCOMPARE(Texto(tabla, "razon_social", "12345678"), std::string());
        // The counterpart without document is numbered by its directory.
        QCOMPARE(Texto(tabla, "razon_social", "00000001"), std::string("CLÍNICA DEL NIÑO"));
        // The counterpart without document is entered in EnSinRuc under the correlative that
        // became its number in the row.
        QCOMPARE(Cuenta("SELECT count(*) FROM EnSinRuc WHERE correlativo = '00000001' AND razon_social = ?",
                        {"CLÍNICA DEL NIÑO"}),
                 1LL);
        for (const std::string &n : {ruc, std::string("12345678"), std::string("00000001")})
            QVERIFY2(cNumero_Coincide(tabla, n, 6), n.c_str());

        // New counterparts with a document enter the directory marked at the kind's position.
        std::string marca = "0000000000";
        // Ten '0' with a '1' at the kind's position: Compras (2) gives "0100000000", Ventas (3)
        // "0010000000", Seguros (5) "0000100000".
        marca[static_cast<size_t>(indicador - 1)] = '1';
        QCOMPARE(PDb_Base->scalar("SELECT indicador FROM Declarados WHERE doc_id_c = ?", {ruc}).toString(), marca);
        QCOMPARE(PDb_Base->scalar("SELECT Razon FROM Declarados WHERE doc_id_c = ?", {ruc}).toString(),
                 std::string("PEÑA ÁNGEL S.A."));
        QCOMPARE(PDb_Base->scalar("SELECT Apellido_p || nombre_2 FROM Declarados WHERE doc_id_c = '12345678'")
                     .toString(),
                 std::string("MUÑOZ "));
        // Two entries, not three: the counterpart without document is kept in EnSinRuc instead.
        QCOMPARE(Cuenta("SELECT count(*) FROM Declarados"), 2LL);

        // 15000 + 2500 + 990 = 18490, the sum of the three stored amounts.
        QCOMPARE(im.estado.Total(tabla), 18490LL);
        QCOMPARE(im.estado.cyTransferidos, 3LL);
        QCOMPARE(im.vista.transferidos, std::string("3 Transferidos"));
        QCOMPARE(im.vista.rechazados, std::string("0 Rechazados"));
        QVERIFY(im.vista.aceptar);
        // With nothing rejected, the only box is the "Mensaje" one, and its text names the file as
        // transferred.
        QCOMPARE(im.cajas.shown().size(), size_t(1));
        QCOMPARE(im.cajas.shown()[0].title, std::string("Mensaje"));
        QVERIFY(im.cajas.shown()[0].text.find(archivo.toStdString() + " transferido") != std::string::npos);
    }

    void filasAceptadasDeTarjetas()
    {
        Importacion im;
        const std::string a = Ruc_Numero(21), b = Ruc_Numero(22);
        std::string malo = Ruc_Numero(23);
        // The last digit moves up by one, with 9 wrapping to 0, so the number keeps its length
        // while its check digit no longer matches.
        malo.back() = malo.back() == '9' ? '0' : static_cast<char>(malo.back() + 1);
        // The first two lines share one RUC with card types 1 and 2; the third carries the broken
        // RUC; the fourth is a natural person, whose names come after the empty business name.
        im.Escribe("Tarjetas.txt", {Linea_Tarjeta("1", "02", a, "12", "1", "800000", "Comercial Ñandú"),
                                     Linea_Tarjeta("2", "02", a, "3", "2", "1000", "Comercial Ñandú"),
                                     Linea_Tarjeta("3", "02", malo, "7", "1", "500", "Otra"),
                                     Linea_Tarjeta("4", "01", b, "1", "2", "100", "", "ruiz", "ana")});
        im.Importa("Tarjetas");
        // All four lines are stored: the two lines of one RUC are told apart by tipo_tarjeta, and
        // a failed check digit does not reject a line.
        QCOMPARE(Cuenta("SELECT count(*) FROM Tarjetas"), 4LL);
        QCOMPARE(Cuenta("SELECT num_transacc FROM Tarjetas WHERE num_doc_ident = ? AND tipo_tarjeta = '1'", {a}),
                 12LL);
        QCOMPARE(Cuenta("SELECT IMPORTE_TOTAL FROM Tarjetas WHERE num_doc_ident = ? AND tipo_tarjeta = '2'", {a}),
                 1000LL);
        // A RUC whose check digit fails is kept with its state.
        QCOMPARE(Cuenta("SELECT ruc_estado FROM Tarjetas WHERE num_doc_ident = ?", {malo}), 1LL);
        // The directory entry of that RUC carries the same state 1 as its row.
        QCOMPARE(Cuenta("SELECT estado FROM Declarados WHERE doc_id_c = ?", {malo}), 1LL);
        QCOMPARE(Texto("Tarjetas", "ap_paterno || nombre1", b), std::string("RUIZANA"));
        // Cards compute their check number with group 7.
        QVERIFY(cNumero_Coincide("Tarjetas", b, 7));
        // Cards mark the fourth position of the indicator.
        QCOMPARE(PDb_Base->scalar("SELECT indicador FROM Declarados WHERE doc_id_c = ?", {a}).toString(),
                 std::string("0001000000"));
        // 800000 + 1000 + 500 + 100 = 801600: the card total includes the row whose RUC fails its
        // check.
        QCOMPARE(im.estado.cyTotalTarjetas, 801600LL);
    }

    // Each row is one line expected to be rejected with one code; `preparacion` names a change to
    // the database, the clock or the declarant that the test makes before the import, and an empty
    // value means none.
    void codigosDeRechazo_data()
    {
        QTest::addColumn<QString>("clase");
        QTest::addColumn<QString>("linea");
        QTest::addColumn<QString>("preparacion");
        QTest::addColumn<QString>("codigo");
        const std::string r = Ruc_Numero(31);
        // The second name is always empty here, and the period defaults to "2003", the year the
        // stored rows carry in the acceptance tests.
        auto cvs = [&](const std::string &o, const std::string &tp, const std::string &td, const std::string &nd,
                       const std::string &imp, const std::string &ap, const std::string &am, const std::string &n1,
                       const std::string &razon, const std::string &per = "2003") {
            return QString::fromStdString(Linea_CVS(o, tp, td, nd, imp, ap, am, n1, "", razon, per));
        };
        // A line the import accepts. Each `cambia` row changes one field of it, so the code comes
        // from that field alone. Field indices: 0 order, 1 declarant's document type, 2
        // declarant's number, 3 year, 4 person type, 5 document type, 6 document number, 7 amount,
        // 8 to 11 surnames and names, 12 business name.
        const QString base = cvs("5", "02", "6", r, "100", "", "", "", "EMPRESA");
        // Splitting keeps the empty element after the final "|", so join gives the line back with
        // its last separator.
        auto cambia = [&](int campo, const QString &valor) {
            QStringList partes = base.split('|');
            partes[campo] = valor;
            return partes.join('|');
        };
        // section('|', 1) drops the order, and the "|" put in front leaves the line starting with
        // an empty order.
        QTest::newRow("0200 line begins with |") << "Compras" << "|" + base.section('|', 1) << "" << "0200";
        QTest::newRow("0200 order with letters") << "Compras" << cambia(0, "1A") << "" << "0200";
        QTest::newRow("0201 only the order") << "Compras" << "7|" << "" << "0201";
        // section(0, 11) keeps fields 0 to 11, up to NOMBRE2, and the added "|" ends the line
        // there, with no business name field.
        QTest::newRow("0201 ends after NOMBRE2") << "Compras" << base.section('|', 0, 11) + "|" << "" << "0201";
        QTest::newRow("0201 empty amount") << "Compras" << cambia(7, "") << "" << "0201";
        QTest::newRow("0201 empty declarant type") << "Compras" << cambia(1, "") << "" << "0201";
        QTest::newRow("0223 declarant type") << "Compras" << cambia(1, "1") << "" << "0223";
        QTest::newRow("0225 declarant number") << "Compras" << cambia(2, "20100000002") << "" << "0225";
        // 'declaranteMalo' also sets PS_DocId_Declarante to the same malformed number, so the line
        // agrees with the declarant and only the form of the number is at fault.
        QTest::newRow("0224 declarant number form") << "Compras" << cambia(2, "2010000000A") << "declaranteMalo"
                                                    << "0224";
        QTest::newRow("0227 other year") << "Compras" << cambia(3, "2002") << "" << "0227";
        // The line itself is valid; 'reloj2002' fixes the clock in 2002, a year before the line's
        // 2003.
        QTest::newRow("0226 year after today") << "Compras" << base << "reloj2002" << "0226";
        QTest::newRow("0202 unknown person type") << "Compras" << cambia(4, "09") << "" << "0202";
        QTest::newRow("0202 ticket buyer cost") << "Compras" << cambia(4, "04") << "" << "0202";
        QTest::newRow("0009 unknown document type") << "Compras" << cambia(5, "5") << "" << "0009";
        QTest::newRow("0009 pair not allowed") << "Compras" << cvs("5", "01", "-", "", "100", "A", "", "B", "") << ""
                                               << "0009";
        // The same valid line fails once every param row numbered 899 has been deleted for
        // 'sin899'.
        QTest::newRow("0009 year without 899 row") << "Compras" << base << "sin899" << "0009";
        // The counterpart's number is the declarant's own.
        QTest::newRow("0221 own number") << "Compras" << cambia(6, Declarante) << "" << "0221";
        QTest::newRow("0010 RUC of ten digits") << "Compras" << cambia(6, "2010000000") << "" << "0010";
        QTest::newRow("0010 DNI of seven digits") << "Compras" << cvs("5", "01", "1", "1234567", "100", "A", "", "B", "")
                                                  << "" << "0010";
        // 'registrado' enters r in the directory with document type 6 under person type 2, while
        // the line calls the same document a natural person ("01").
        QTest::newRow("001 registered as another person type")
            << "Compras" << cvs("5", "01", "6", r, "100", "A", "", "B", "") << "registrado" << "001";
        // A ten-digit RUC alone gives 0010, as another row shows, yet when that ten-digit number
        // is registered under another person type the code is 001.
        QTest::newRow("001 wins over a bad form")
            << "Compras" << cvs("5", "01", "6", r.substr(0, 10), "100", "A", "", "B", "") << "registrado10" << "001";
        QTest::newRow("0212 zero amount") << "Compras" << cambia(7, "000") << "" << "0212";
        QTest::newRow("0212 amount with letters") << "Compras" << cambia(7, "12A") << "" << "0212";
        // Sixteen digits, one more than the fifteen-digit amounts that are accepted elsewhere.
        QTest::newRow("0212 sixteen digits") << "Compras" << cambia(7, "1234567890123456") << "" << "0212";
        // 'minimo' sets a minimum of 3 at 3100 each, 9300, and an amount equal to it is not above
        // it.
        QTest::newRow("0220 not above the minimum") << "Compras" << cambia(7, "9300") << "minimo" << "0220";
        QTest::newRow("0008 first surname missing") << "Compras" << cvs("5", "01", "1", "12345678", "100", "", "", "B", "")
                                                    << "" << "0008";
        // A name made only of blanks counts as missing.
        QTest::newRow("0008 first name of blanks") << "Compras" << cvs("5", "01", "1", "12345678", "100", "A", "", "   ", "")
                                                   << "" << "0008";
        QTest::newRow("0239 character in a name") << "Compras" << cvs("5", "01", "1", "12345678", "100", "P@Z", "", "B", "")
                                                  << "" << "0239";
        // The value is 24 characters long and holds a '*'.
        QTest::newRow("0239 long second surname")
            << "Compras" << cvs("5", "01", "1", "12345678", "100", "A", "ABCDEFGHIJKLMNOPQR*TUVWX", "B", "") << ""
            << "0239";
        QTest::newRow("0003 business name missing") << "Compras" << cambia(12, "") << "" << "0003";
        QTest::newRow("000 long name without document")
            << "Compras" << cvs("5", "02", "-", "", "100", "", "", "", std::string(45, 'Z')) << "sinruc" << "000";
        // A card line with transaction count `tr` and card type `tt`; an empty `nd` stands for the
        // base RUC r.
        const auto tarjeta = [&](const std::string &tr, const std::string &tt, const std::string &nd = "") {
            return QString::fromStdString(Linea_Tarjeta("5", "02", nd.empty() ? r : nd, tr, tt, "100", "EMPRESA"));
        };
        QTest::newRow("0216 no transactions") << "Tarjetas" << tarjeta("0", "1") << "" << "0216";
        QTest::newRow("0216 ten digits") << "Tarjetas" << tarjeta("1234567890", "1") << "" << "0216";
        QTest::newRow("0216 letters") << "Tarjetas" << tarjeta("12A", "1") << "" << "0216";
        QTest::newRow("0217 card type") << "Tarjetas" << tarjeta("1", "3") << "" << "0217";
        QTest::newRow("0201 card without number")
            << "Tarjetas" << QString::fromStdString(Linea_Tarjeta("5", "02", "", "1", "1", "100", "EMPRESA")) << ""
            << "0201";
        QTest::newRow("0003 card business name missing")
            << "Tarjetas" << QString::fromStdString(Linea_Tarjeta("5", "02", r, "1", "1", "100", "")) << "" << "0003";
        // The person type "02" becomes "04", the ticket buyer, which the card kind rejects with
        // 0009.
        QTest::newRow("0009 card ticket buyer") << "Tarjetas" << tarjeta("1", "1").replace("|02|", "|04|") << ""
                                                << "0009";
    }
    void codigosDeRechazo()
    {
        QFETCH(QString, clase);
        QFETCH(QString, linea);
        QFETCH(QString, preparacion);
        QFETCH(QString, codigo);
        Importacion im;
        // The fixed clock is built only for 'reloj2002' and lives until the function ends, across
        // Importa.
        std::unique_ptr<vb::Reloj::Fijo> reloj;
        const std::string r = Ruc_Numero(31);
        if (preparacion == "declaranteMalo") PS_DocId_Declarante = "2010000000A";
        if (preparacion == "reloj2002") reloj = std::make_unique<vb::Reloj::Fijo>(vb::Fecha{2002, 6, 1});
        if (preparacion == "registrado" || preparacion == "registrado10")
            Inserta_Declarado(6, preparacion == "registrado" ? r : r.substr(0, 10), 2, "OTRA");
        if (preparacion == "minimo") Fija_Minimo("01", "1", 3);
        if (preparacion == "sinruc") Inserta_SinRuc("00000001", "02", "OTRA EMPRESA");
        if (preparacion == "sin899") PDb_Base->execute("DELETE FROM param WHERE numero = '899'");
        // Busca_Clase gives the kind's file base, so every file name follows the kind: Compras
        // reads Costos.txt and reports to Costos.Err and Costos.log.
        const Clase_Transferencia *c = Busca_Clase(clase.toStdString());
        const std::string archivo = std::string(c->base) + ".txt";
        im.Escribe(archivo, {linea.toStdString()});

        im.Importa(clase.toStdString());
        QCOMPARE(Cuenta("SELECT count(*) FROM " + clase.toStdString()), 0LL);
        // Exactly one listing line, whose code Codigo_De extracts.
        const auto listado = im.Lineas_Rpt(std::string(c->base) + ".Err");
        QCOMPARE(listado.size(), size_t(1));
        QCOMPARE(QString::fromStdString(Importacion::Codigo_De(listado[0])), codigo);
        const auto log = im.Lineas_Rpt(std::string(c->base) + ".log");
        // The log holds the rejected line exactly as written, one entry per rejection.
        QCOMPARE(log, std::vector<std::string>{linea.toStdString()});
        QCOMPARE(im.vista.rechazados, std::string("1 Rechazados"));
    }

    // Each file breaks the rule that every line ends with "|" and no line is blank; whatever good
    // lines it also holds, the whole file must be refused before any line is read as a row.
    void archivoRechazadoEnteroNoLeeNada_data()
    {
        QTest::addColumn<QString>("clase");
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray buena = QByteArray::fromStdString(Linea_CVS("1", "02", "6", Ruc_Numero(41), "100", "", "", "", "", "X"));
        const QByteArray tarjeta = QByteArray::fromStdString(Linea_Tarjeta("1", "02", Ruc_Numero(41), "1", "1", "100", "X"));
        QTest::newRow("blank line between") << "Compras" << buena + "\r\n\r\n" + buena + "\r\n";
        // A lone CR ends a line just as CR LF does, so "\r\r" makes a blank line.
        QTest::newRow("blank line between lone CRs") << "Compras" << buena + "\r\r" + buena + "\r";
        // A lone CR before CR LF also leaves an empty line between them.
        QTest::newRow("lone CR before CR LF") << "Compras" << buena + "\r\r\n" + buena + "\r\n";
        // chopped(1) drops the line's final "|".
        QTest::newRow("no final separator, lone CRs") << "Compras" << buena + "\r" + buena.chopped(1) + "\r";
        QTest::newRow("blank last line") << "Compras" << buena + "\r\n   \r\n";
        // The second LF ends an empty line.
        QTest::newRow("two terminators at the end") << "Compras" << buena + "\n\n";
        QTest::newRow("no final separator") << "Compras" << buena + "\r\n" + buena.chopped(1) + "\r\n";
        // Text after the last "|" means the line no longer ends with the separator.
        QTest::newRow("text after the last separator") << "Compras" << buena + "X\r\n";
        QTest::newRow("cards") << "Tarjetas" << tarjeta + "\r\n\r\n";
        // Ctrl+Z ends a file only as its last bytes.
        QTest::newRow("Ctrl+Z before the last line end") << "Compras" << buena + "\r\n\x1A\r\n";
        QTest::newRow("Ctrl+Z ending a middle line") << "Compras" << buena + "\x1A\r\n" + buena + "\r\n";
    }
    void archivoRechazadoEnteroNoLeeNada()
    {
        QFETCH(QString, clase);
        QFETCH(QByteArray, bytes);
        Importacion im;
        // The header state starts at 0 so the test can show that a refused file leaves it
        // untouched; an empty file, by contrast, recomputes it to 9.
        Inserta_Cab(0);
        const Clase_Transferencia *c = Busca_Clase(clase.toStdString());
        im.Escribe_Bytes(std::string(c->base) + ".txt", bytes.toStdString());
        im.Importa(clase.toStdString());
        QCOMPARE(Cuenta("SELECT count(*) FROM " + clase.toStdString()), 0LL);
        QCOMPARE(im.cajas.shown().size(), size_t(1));
        QCOMPARE(im.cajas.shown()[0].title, std::string("Error en archivo al cargar"));
        // The refusal text depends only on whether the kind is the card kind.
        QCOMPARE(im.cajas.shown()[0].text, c->tarjetas ? Separador_Tarjetas : Separador_CVS);
        QCOMPARE(im.cajas.shown()[0].icon(), int(msgbox::Critical));
        QVERIFY(im.vista.aceptar);
        // No line was counted as a row: the file is judged before its rows are read.
        QCOMPARE(im.vista.filas, 0);
        QCOMPARE(Estado_Cab(), 0);   // no header update
        // The refusal leaves no transaction open on the connection.
        QCOMPARE(PDb_Base->transactionDepth(), 0);
    }

    // Every line ending, each with the last line ended or left open.
    void terminadoresDeLineaYUltimaLinea_data()
    {
        QTest::addColumn<QString>("fin");
        QTest::addColumn<bool>("finalSinTerminar");
        QTest::newRow("CR LF") << "\r\n" << false;
        QTest::newRow("LF") << "\n" << false;
        QTest::newRow("CR LF, last line open") << "\r\n" << true;
        QTest::newRow("LF, last line open") << "\n" << true;
        QTest::newRow("lone CR") << "\r" << false;
        QTest::newRow("lone CR, last line open") << "\r" << true;
    }
    void terminadoresDeLineaYUltimaLinea()
    {
        QFETCH(QString, fin);
        QFETCH(bool, finalSinTerminar);
        Importacion im;
        // The second line is too short to pass; the third has an extra field and blanks after its
        // last "|" and is still stored with the name "DOS".
        im.Escribe("Costos.txt",
                   {Linea_CVS("1", "02", "6", Ruc_Numero(51), "100", "", "", "", "", "UNO"), "3|x|",
                    Linea_CVS("2", "02", "6", Ruc_Numero(52), "200", "", "", "", "", "DOS") + "  sobra|  "},
                   fin.toLatin1().constData(), finalSinTerminar);
        // No to the rejection question, so no report follows it.
        im.cajas.answer(msgbox::No);
        im.Importa("Compras");
        // Every line is judged: two stored, the one between them rejected.
        QCOMPARE(Cuenta("SELECT count(*) FROM Compras"), 2LL);
        QCOMPARE(Texto("Compras", "razon_social", Ruc_Numero(52)), std::string("DOS"));
        QCOMPARE(im.vista.filas, 3);
        QCOMPARE(im.Lineas_Rpt("Costos.log"), std::vector<std::string>{"3|x|"});
        // The listing starts with the order right-aligned in ten columns: nine blanks, then "3".
        QCOMPARE(im.Lineas_Rpt("Costos.Err").at(0).substr(0, 10), std::string("         3"));
        QCOMPARE(im.vista.rechazados, std::string("1 Rechazados"));
    }

    // A counterpart without document has its number replaced by a correlative, yet a character no
    // one can see in that field still rejects the line.
    void invisibleEnNumeroSinDocumento()
    {
        Importacion im;
        // The first line carries a BEL as its number under the document type "-".
        im.Escribe("Costos.txt", {Linea_CVS("1", "02", "-", "\a", "100", "", "", "", "", "UNO"),
                                   Linea_CVS("2", "02", "-", "", "200", "", "", "", "", "DOS")});
        im.cajas.answer(msgbox::No);
        im.Importa("Compras");
        QCOMPARE(Cuenta("SELECT count(*) FROM Compras"), 1LL);
        // The stored line took correlative 00000001, so the rejected line got none.
        QCOMPARE(Texto("Compras", "razon_social", "00000001"), std::string("DOS"));
        // The invisible character gives the invalid-number code 0010, the same as a number of the
        // wrong length.
        QCOMPARE(Importacion::Codigo_De(im.Lineas_Rpt("Costos.Err").at(0)), std::string("0010"));
    }

    // Files saved as UTF-8 by today's editors and spreadsheets, behind the byte-order mark or not,
    // and as a spreadsheet's "Unicode text" (UTF-16 behind its mark, either byte order), store
    // the same rows as a Windows-1252 file of the same names; a line of another program's
    // Windows-1252 appended to a UTF-8 file behind the mark is read as such. The log is
    // Windows-1252 whatever the file's encoding.
    void mismasFilasEnCadaCodificacion_data()
    {
        // Each row gives the writer's encoding name, the line ending and whether the sixth line is
        // appended afterwards in Windows-1252.
        QTest::addColumn<QString>("codificacion");
        QTest::addColumn<QString>("fin");
        QTest::addColumn<bool>("ultimaEnAnsi");   // the last line appended in Windows-1252
        QTest::newRow("UTF-8") << "utf-8" << "\n" << false;
        QTest::newRow("UTF-8 behind the mark, CR LF, as a spreadsheet saves") << "utf-8-sig" << "\r\n" << false;
        QTest::newRow("UTF-8 behind the mark, a Windows-1252 line appended") << "utf-8-sig" << "\r\n" << true;
        QTest::newRow("Windows-1252, a Windows-1252 line appended") << "cp1252" << "\r\n" << true;
        QTest::newRow("UTF-16 little-endian behind the mark, as a spreadsheet saves") << "utf-16" << "\r\n" << false;
        QTest::newRow("UTF-16 big-endian behind the mark") << "utf-16-be+marca" << "\n" << false;
    }
    void mismasFilasEnCadaCodificacion()
    {
        QFETCH(QString, codificacion);
        QFETCH(QString, fin);
        QFETCH(bool, ultimaEnAnsi);
        // The first line is rejected: its log line shows where the file's first line starts.
        const std::vector<QStringList> filas = {
            Campos_CVS("1", "02", "6", Ruc_Numero(63), "12A", "", "", "", "", "Señal rechazada"),
            Campos_CVS("2", "02", "6", Ruc_Numero(61), "1500", "", "", "", "", "Empresa Número Uno s.a."),
            Campos_CVS("3", "01", "1", "12345678", "2500", "muñoz", "núñez", "josé", "ángel", ""),
            Campos_CVS("4", "02", "-", "", "990", "", "", "", "", "Clínica del Niño"),
            Campos_CVS("5", "02", "6", Ruc_Numero(62), "700", "", "", "", "", "Sucesión Ñandú Über"),
        };
        // The sixth line is either written by the writer in the row's encoding or appended as
        // Windows-1252 bytes; its "&" and its accents must come out the same either way.
        const std::string ultima = Linea_CVS("6", "02", "6", Ruc_Numero(64), "100", "", "", "", "", "Peña & Cía.");
        // The dumps are ordered by their keys, so the two imports compare row by row whatever
        // order the rows were inserted in.
        const std::string registros = "SELECT * FROM Compras ORDER BY num_doc_ident";
        const std::string declarados = "SELECT * FROM Declarados ORDER BY doc_id_c";
        const std::string sinRuc = "SELECT * FROM EnSinRuc ORDER BY correlativo";

        // The same rows as Windows-1252, written line by line.
        std::vector<std::string> registrosAnsi, declaradosAnsi, sinRucAnsi;
        {
            // The reference import writes the six lines with Escribe. The second Importacion must
            // start from tables as empty as this one did, since the test then expects 5 stored
            // again and not 5 duplicates.
            Importacion im;
            std::vector<std::string> lineas;
            // The join puts the separators back, and the added "|" ends the line as Linea_CVS
            // does.
            for (const QStringList &f : filas) lineas.push_back((f.join('|') + '|').toStdString());
            lineas.push_back(ultima);
            im.Escribe("Costos.txt", lineas);
            im.cajas.answer(msgbox::No);
            im.Importa("Compras");
            registrosAnsi = Volcado(registros);
            declaradosAnsi = Volcado(declarados);
            sinRucAnsi = Volcado(sinRuc);
        }
        // Five of six lines are stored: the first is rejected for its amount "12A".
        QCOMPARE(registrosAnsi.size(), size_t(5));

        Importacion im;
        // Origen gives the source path without extension; the writer writes the file there
        // directly.
        const std::string ruta = im.Origen("Costos") + ".txt";
        std::vector<QStringList> escritas = filas;
        // mid(0, 13) keeps the thirteen fields and drops the empty element left after the final
        // "|".
        if (!ultimaEnAnsi) escritas.push_back(QString::fromStdString(ultima).split('|').mid(0, 13));
        QVERIFY(Escribe_Hoja(ruta, codificacion, fin, escritas));
        if (ultimaEnAnsi) {
            QFile f(QString::fromStdString(ruta));
            QVERIFY(f.open(QIODevice::Append));
            // Appended after whatever the writer wrote, including a byte-order mark at the start
            // of the file, with CR LF as the file's own lines use.
            f.write(QByteArray::fromStdString(vb::A_Ansi(ultima) + "\r\n"));
        }
        im.cajas.answer(msgbox::No);
        im.Importa("Compras");
        QCOMPARE(Volcado(registros), registrosAnsi);
        QCOMPARE(Volcado(declarados), declaradosAnsi);
        QCOMPARE(Volcado(sinRuc), sinRucAnsi);
        QCOMPARE(Texto("Compras", "razon_social", Ruc_Numero(61)), std::string("EMPRESA NÚMERO UNO S.A."));
        QCOMPARE(Texto("Compras", "razon_social", Ruc_Numero(64)), std::string("PEÑA & CÍA."));
        QCOMPARE(im.vista.transferidos, std::string("5 Transferidos"));
        QCOMPARE(im.vista.rechazados, std::string("1 Rechazados"));

        // The rejected line is logged as read, in the log's own Windows-1252.
        const std::string rechazada = (filas[0].join('|') + '|').toStdString();
        // The log holds the rejected line as Windows-1252 with CR LF, with no byte-order mark,
        // whatever encoding and line ending the source used.
        QCOMPARE(im.Bytes_Rpt("Costos.log"), QByteArray::fromStdString(vb::A_Ansi(rechazada) + "\r\n"));
        // Code 0212 is the rejection for an amount with letters.
        QCOMPARE(Importacion::Codigo_De(im.Lineas_Rpt("Costos.Err").at(0)), std::string("0212"));
    }

    // A Windows-1252 file in which one pair of bytes happens to be valid UTF-8 (an accented
    // capital before "º", "ª" or "¿"), beside accented letters standing alone, is read as
    // Windows-1252 throughout: the pair is not taken for one character.
    void ansiConUnParQueEsUtf8_data()
    {
        // Each row gives a business name holding one such pair, and the pair alone.
        QTest::addColumn<QString>("razon");
        QTest::addColumn<QString>("par");
        QTest::newRow("Ñº") << QStringLiteral("COMERCIAL ÑºUNO S.A.") << QStringLiteral("Ñº");
        QTest::newRow("Óª") << QStringLiteral("PANADERÍA LA 1Óª S.A.") << QStringLiteral("Óª");
        QTest::newRow("É¿") << QStringLiteral("¿QUIÉN SABE? É¿ S.R.L.") << QStringLiteral("É¿");
    }
    void ansiConUnParQueEsUtf8()
    {
        QFETCH(QString, razon);
        QFETCH(QString, par);
        // The pair alone is valid UTF-8 ...
        QVERIFY(Utf8_Valido(QByteArray::fromStdString(vb::A_Ansi(par.toStdString()))));
        Importacion im;
        const std::string nombre = razon.toStdString();
        im.Escribe("Costos.txt",
                   {Linea_CVS("1", "02", "6", Ruc_Numero(71), "100", "", "", "", "", nombre),
                    Linea_CVS("2", "01", "1", "12345678", "200", "MUÑOZ", "PÉREZ", "JOSÉ", "", ""),
                    Linea_CVS("3", "02", "6", Ruc_Numero(72), "12A", "", "", "", "", "SEÑAL " + nombre)});
        // ... the file is not.
        QFile fuente(QString::fromStdString(im.Origen("Costos") + ".txt"));
        QVERIFY(fuente.open(QIODevice::ReadOnly));
        // The whole file is not valid UTF-8, because the other accented letters stand alone as
        // single bytes.
        QVERIFY(!Utf8_Valido(fuente.readAll()));
        im.cajas.answer(msgbox::No);
        im.Importa("Compras");
        // The name comes back with the pair as two characters, not merged into one.
        QCOMPARE(Texto("Compras", "razon_social", Ruc_Numero(71)), nombre);
        QCOMPARE(Texto("Compras", "ap_paterno", "12345678"), std::string("MUÑOZ"));
        // The log's bytes equal the line's Windows-1252 form, so the pair went through untouched.
        QCOMPARE(im.Bytes_Rpt("Costos.log"),
                 QByteArray::fromStdString(vb::A_Ansi(Linea_CVS("3", "02", "6", Ruc_Numero(72), "12A", "", "", "", "",
                                                                "SEÑAL " + nombre)) + "\r\n"));
    }

    // A line of a UTF-8 or UTF-16 file goes to the Windows-1252 log in that code page: what the
    // code page lacks becomes "?".
    void bitacoraEnWindows1252_data()
    {
        // Only the Windows-1252 row can write the line without loss.
        QTest::addColumn<QString>("codificacion");
        QTest::newRow("UTF-8") << "utf-8";
        QTest::newRow("UTF-16") << "utf-16";
        QTest::newRow("Windows-1252") << "cp1252";
    }
    void bitacoraEnWindows1252()
    {
        QFETCH(QString, codificacion);
        Importacion im;
        const std::string ruta = im.Origen("Costos") + ".txt";
        // Windows-1252 has no Ω, so the name written in that code page leaves it out.
        const bool sinOmega = codificacion == "cp1252";
        const std::string razon = sinOmega ? "ÑANDÚ € S.A." : "ΩMEGA ÑANDÚ € S.A.";
        QVERIFY(Escribe_Hoja(ruta, codificacion, "\r\n",
                             {Campos_CVS("1", "02", "6", Ruc_Numero(73), "12A", "", "", "", "", razon),
                              Campos_CVS("2", "02", "6", Ruc_Numero(74), "300", "", "", "", "", "ÁREA ÚNICA")}));
        // No to the question, so nothing follows the import.
        im.cajas.answer(msgbox::No);
        im.Importa("Compras");
        // The second line is stored, so the file was read past the rejected first line.
        QCOMPARE(Texto("Compras", "razon_social", Ruc_Numero(74)), std::string("ÁREA ÚNICA"));
        // The expected log line is spelled as Windows-1252 bytes: the name's letters as the code
        // page's bytes and "?" for the letter it lacks. The amount "12A" is what rejects the line,
        // and the four empty fields after it are the legal person's names.
        const std::string esperada = std::string("1|6|") + Declarante + "|2003|02|6|" + Ruc_Numero(73) + "|12A|||||" +
                                     (sinOmega ? "\xD1" "AND\xDA \x80 S.A." : "?MEGA \xD1" "AND\xDA \x80 S.A.") + "|\r\n";
        QCOMPARE(im.Bytes_Rpt("Costos.log"), QByteArray::fromStdString(esperada));
    }

    // A field holding a character no one can see is rejected with the code of an invalid value of
    // that field, never stored cut at a NUL or with the character in it; the same line without it
    // is stored.
    void invisiblesSeRechazan_data()
    {
        QTest::addColumn<QString>("clase");
        QTest::addColumn<int>("campo");
        QTest::addColumn<QString>("valor");      // "^" marks where the character goes; "" keeps the line's value
        QTest::addColumn<QString>("caracter");
        QTest::addColumn<bool>("utf8");          // the file saved as UTF-8 behind its mark
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("columna");    // of the clean line's stored row ...
        QTest::addColumn<QString>("guardado");   // ... and what it holds
        // A QString holding one NUL character, built from QChar(0) because a string literal would
        // end at the NUL.
        const QString nul(QChar(0));
        QTest::newRow("NUL in a business name")
            << "Compras" << 12 << "EMP^RESA" << nul << false << "0239" << "razon_social" << "EMPRESA";
        QTest::newRow("BEL in a second surname")
            << "Compras" << 9 << "NU^ÑEZ" << "\a" << false << "0239" << "ap_materno" << "NUÑEZ";
        QTest::newRow("ESC in a first name") << "Compras" << 10 << "JO^SE" << "\x1B" << false << "0239" << "nombre1"
                                             << "JOSE";
        QTest::newRow("ESC at the end of a second name")
            << "Compras" << 11 << "LUIS^" << "\x1B" << false << "0239" << "nombre2" << "LUIS";
        QTest::newRow("Ctrl+Z inside a business name")
            << "Compras" << 12 << "EMP^RESA" << "\x1A" << false << "0239" << "razon_social" << "EMPRESA";
        QTest::newRow("tab in a business name")
            << "Compras" << 12 << "EMP^RESA" << "\t" << false << "0239" << "razon_social" << "EMPRESA";
        QTest::newRow("undefined Windows-1252 byte")
            << "Compras" << 12 << "EMP^RESA" << QString(QChar(0x81)) << false << "0239" << "razon_social" << "EMPRESA";
        QTest::newRow("zero-width space in UTF-8")
            << "Compras" << 12 << "EMP^RESA" << QString(QChar(0x200B)) << true << "0239" << "razon_social" << "EMPRESA";
        // An empty `valor` appends the character to the field's own value; a legal person's first
        // surname is empty, so the field holds the BEL alone, and the clean row's empty ap_paterno
        // is read back as "".
        QTest::newRow("BEL in a legal person's surname")
            << "Compras" << 8 << "" << "\a" << false << "0239" << "ap_paterno" << "";
        // The RUC with a NUL after it is rejected as an invalid number (0010); the clean row is
        // checked through its document type.
        QTest::newRow("NUL in a RUC") << "Compras" << 6 << "" << nul << false << "0010" << "tipo_doc_ident" << "6";
        // The CAST makes the stored amount read back as "100".
        QTest::newRow("ESC in the amount") << "Compras" << 7 << "100^" << "\x1B" << false << "0212"
                                           << "CAST(IMPORTE_TOTAL AS INTEGER)" << "100";
        // The BEL follows the declarant's number, so the code is the one for a declarant's number
        // that does not match (0225).
        QTest::newRow("BEL in the declarant's number")
            << "Compras" << 2 << "" << "\a" << false << "0225" << "Doc_id_d" << QString::fromStdString(Declarante);
        // The order becomes "1" followed by a BEL and fails as an order with other characters
        // (0200).
        QTest::newRow("BEL after the order number") << "Compras" << 0 << "" << "\a" << false << "0200" << "Periodo"
                                                    << "2003";
        QTest::newRow("NUL in a card business name")
            << "Tarjetas" << 14 << "EMP^RESA" << nul << false << "0239" << "razon_social" << "EMPRESA";
        QTest::newRow("ESC in a card surname")
            << "Tarjetas" << 10 << "RUIZ^" << "\x1B" << false << "0239" << "ap_paterno" << "RUIZ";
        // The count becomes "1" followed by a NUL; the check is not fooled by a cut at the NUL.
        QTest::newRow("NUL in the transactions")
            << "Tarjetas" << 7 << "1^" << nul << false << "0216" << "CAST(num_transacc AS INTEGER)" << "1";
    }
    void invisiblesSeRechazan()
    {
        QFETCH(QString, clase);
        QFETCH(int, campo);
        QFETCH(QString, valor);
        QFETCH(QString, caracter);
        QFETCH(bool, utf8);
        QFETCH(QString, codigo);
        QFETCH(QString, columna);
        QFETCH(QString, guardado);
        Importacion im;
        const bool tarjetas = clase == "Tarjetas";
        // Fields 8 and 12, and card field 14, are tested on a legal person; any other field is
        // tested on a natural person, which uses names.
        const bool juridica = campo == 8 || campo == 12 || (tarjetas && campo == 14);
        // Each line is a counterpart of its own: a legal person where its business name or a name
        // it has no use for is tested, else a natural person.
        auto linea = [&](const std::string &orden, long numero, bool conCaracter) {
            const std::string ruc = Ruc_Numero(numero);
            const std::string tipo = juridica ? "02" : "01";
            const std::string l = tarjetas ? Linea_Tarjeta(orden, tipo, ruc, "1", "1", "100", juridica ? "EMPRESA" : "",
                                                           juridica ? "" : "RUIZ", juridica ? "" : "ANA")
                                           : Linea_CVS(orden, tipo, "6", ruc, "100", "PEREZ", "NUÑEZ", "JOSE", "LUIS",
                                                       juridica ? "EMPRESA" : "");
            QStringList partes = QString::fromStdString(l).split('|');
            const QString agregado = conCaracter ? caracter : QString();
            // A non-empty `valor` replaces the field, with "^" standing for the character (or for
            // nothing in the clean line); an empty `valor` appends the character to the line's own
            // value.
            partes[campo] = valor.isEmpty() ? partes[campo] + agregado : QString(valor).replace('^', agregado);
            return partes.join('|').toStdString();
        };
        // Seeds 71 and 72 give the two lines different counterparts, so the clean line is never a
        // duplicate of the bad one.
        const std::string mala = linea("1", 71, true);
        const std::string buena = linea("2", 72, false);
        const std::string archivo = tarjetas ? "Tarjetas.txt" : "Costos.txt";
        // The UTF-8 rows are written as raw bytes behind EF BB BF, the UTF-8 byte-order mark, so
        // the zero-width space reaches the import in UTF-8.
        if (utf8)
            im.Escribe_Bytes(archivo, "\xEF\xBB\xBF" + mala + "\r\n" + buena + "\r\n");
        else
            im.Escribe(archivo, {mala, buena});
        im.cajas.answer(msgbox::No);
        im.Importa(clase.toStdString());

        // The clean line alone is stored, with the value the file holds.
        QCOMPARE(Cuenta("SELECT count(*) FROM " + clase.toStdString()), 1LL);
        // The clean line's row holds exactly the value written, without the character.
        QCOMPARE(QString::fromStdString(Texto(clase.toStdString(), columna.toStdString(), Ruc_Numero(72))), guardado);
        const auto listado = im.Lineas_Rpt(std::string(Busca_Clase(clase.toStdString())->base) + ".Err");
        QCOMPARE(listado.size(), size_t(1));
        QCOMPARE(QString::fromStdString(Importacion::Codigo_De(listado[0])), codigo);
        // One rejection, the line with the character.
        QCOMPARE(im.vista.rechazados, std::string("1 Rechazados"));
    }

    // Older programs end a text file with Ctrl+Z: the mark ends the file and is no line of it.
    void finDeArchivoDos_data()
    {
        // Each row gives the file's bytes and how many rows must be stored from them.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("guardadas");
        const QByteArray uno = QByteArray::fromStdString(Linea_CVS("1", "02", "6", Ruc_Numero(55), "100", "", "", "", "", "UNO"));
        const QByteArray dos = QByteArray::fromStdString(Linea_CVS("2", "02", "6", Ruc_Numero(56), "200", "", "", "", "", "DOS"));
        QTest::newRow("after the last CR LF") << uno + "\r\n" + dos + "\r\n\x1A" << 2;
        // The mark directly after the last "|", with no line end between them.
        QTest::newRow("right after the last separator") << uno + "\r\n" + dos + "\x1A" << 2;
        QTest::newRow("after the last LF") << uno + "\n" + dos + "\n\x1A" << 2;
        QTest::newRow("padding of several") << uno + "\r\n" + dos + "\r\n" + QByteArray(5, '\x1A') << 2;
        // A file of the mark alone is read as empty: nothing stored and no error.
        QTest::newRow("nothing but the mark") << QByteArray("\x1A") << 0;
    }
    void finDeArchivoDos()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, guardadas);
        Importacion im;
        im.Escribe_Bytes("Costos.txt", bytes.toStdString());
        im.Importa("Compras");
        QCOMPARE(Cuenta("SELECT count(*) FROM Compras"), static_cast<long long>(guardadas));
        QCOMPARE(im.vista.filas, guardadas);
        QCOMPARE(im.cajas.shown().size(), size_t(1));
        // The box is the plain success message with the full source path.
        QCOMPARE(im.cajas.shown()[0].text, "Archivo : " + im.Origen("Costos") + ".txt transferido");
        if (guardadas) QCOMPARE(Texto("Compras", "razon_social", Ruc_Numero(56)), std::string("DOS"));
        // No log file exists, so no line was rejected, the Ctrl+Z included.
        QVERIFY(!QFile::exists(QString::fromStdString(PS_Ruta_Rpt + "/Costos.log")));
    }

    void vacioYBlancosTrasElUltimoSeparador()
    {
        Importacion im;
        Inserta_Cab(0);
        // An empty file is accepted as a file with no rows.
        im.Escribe_Bytes("Costos.txt", "");
        im.Importa("Compras");
        QCOMPARE(im.cajas.shown().size(), size_t(1));
        QVERIFY(im.cajas.shown()[0].text.find("Costos.txt transferido") != std::string::npos);
        QCOMPARE(im.estado.cyTransferidos, 0LL);
        // The header state, 0 before the run, is recomputed to 9.
        QCOMPARE(Estado_Cab(), 9);   // recomputed: no rows

        // A line that ends before its last field stays incomplete with blanks after its "|".
        im.cajas.clear();
        const std::string completa = Linea_CVS("1", "02", "6", Ruc_Numero(53), "100", "", "", "", "", "X");
        // The last two characters, the name "X" and its "|", are cut and three blanks added, so
        // the line ends after the NOMBRE2 separator with blanks; it is rejected as incomplete
        // (0201) and the file is not refused.
        im.Escribe("Costos.txt", {completa.substr(0, completa.size() - 2) + "   "});
        im.Importa("Compras");
        QCOMPARE(Importacion::Codigo_De(im.Lineas_Rpt("Costos.Err").at(0)), std::string("0201"));
    }

    void duplicadosSeRechazanCon0228()
    {
        Importacion im;
        const std::string a = Ruc_Numero(61), b = Ruc_Numero(62);
        // A row stored by an earlier run, with no directory entry, for the third line to collide
        // with.
        Inserta_Registro("Compras", "02", "6", b);   // an earlier run's row
        im.Escribe("Costos.txt", {Linea_CVS("1", "02", "6", a, "100", "", "", "", "", "PRIMERA"),
                                   Linea_CVS("2", "02", "6", a, "700", "", "", "", "", "SEGUNDA"),
                                   Linea_CVS("3", "02", "6", b, "900", "", "", "", "", "ANTIGUA")});
        im.cajas.answer(msgbox::No);
        im.Importa("Compras");
        // The earlier row and PRIMERA: the second line repeats a, and the third repeats b.
        QCOMPARE(Cuenta("SELECT count(*) FROM Compras"), 2LL);
        QCOMPARE(Texto("Compras", "razon_social", a), std::string("PRIMERA"));
        QCOMPARE(im.estado.nTransferidos, 1L);
        QCOMPARE(im.estado.nRechazados, 2L);
        // Only the stored amount, 100, counts toward the total; 700 and 900 are rejected.
        QCOMPARE(im.estado.cyTotalCompras, 100LL);
        QCOMPARE(im.estado.cyTransferidos, 1LL);
        // The rejected duplicate creates no directory entry for b.
        QCOMPARE(Cuenta("SELECT count(*) FROM Declarados WHERE doc_id_c = ?", {b}), 0LL);
        const auto listado = im.Lineas_Rpt("Costos.Err");
        QCOMPARE(listado.size(), size_t(2));
        // The first listing line is the first rejection, order 2, right-aligned in ten columns.
        QCOMPARE(listado[0].substr(0, 10), std::string("         2"));
        QCOMPARE(Importacion::Codigo_De(listado[0]), std::string("0228"));
        QCOMPARE(Importacion::Codigo_De(listado[1]), std::string("0228"));

        // The question of a kind with rejections; No shows nothing more.
        QCOMPARE(im.cajas.shown().size(), size_t(1));
        const msgbox::Shown &q = im.cajas.shown()[0];
        QCOMPARE(q.title, std::string("Confirmar"));
        // A Yes/No question whose default button is the second, No.
        QCOMPARE(q.style, int(msgbox::Question | msgbox::YesNo | msgbox::DefaultButton2));
        QCOMPARE(q.text, "¡Algunos registros han sido rechazados!\nVerifique Archivo Log: " + PS_Ruta_Rpt +
                             "/Costos.log\n¿Desea Visualizar Reporte de errores?");
    }

    void sinDocumentoMismoCorrelativo()
    {
        Importacion im;
        // An existing entry, 00000004, for the counterpart without document "SUCESION X" with
        // person type "03".
        Inserta_SinRuc("00000004", "03", "SUCESION X");
        // The first line is new and gets 00000005, the next after 4. The second matches the
        // existing entry once upper-cased and reuses 00000004. The third is the first line's name
        // upper-cased, so it takes 00000005 again and is a duplicate (0228).
        im.Escribe("Ingresos.txt", {Linea_CVS("1", "02", "-", "", "100", "", "", "", "", "Bodega Sin Ruc"),
                                     Linea_CVS("2", "03", "-", "", "200", "", "", "", "", "Sucesion X"),
                                     Linea_CVS("3", "02", "-", "", "300", "", "", "", "", "BODEGA SIN RUC")});
        im.Importa("Ventas");
        QCOMPARE(Texto("Ventas", "razon_social", "00000005"), std::string("BODEGA SIN RUC"));
        QCOMPARE(Texto("Ventas", "razon_social", "00000004"), std::string("SUCESION X"));
        // The two entries are the existing one and 00000005.
        QCOMPARE(Cuenta("SELECT count(*) FROM EnSinRuc"), 2LL);
        QCOMPARE(Importacion::Codigo_De(im.Lineas_Rpt("Ingresos.Err").at(0)), std::string("0228"));
        // Counterparts without document never enter Declarados.
        QCOMPARE(Cuenta("SELECT count(*) FROM Declarados"), 0LL);
    }

    // A natural person without document is known in its directory by both surnames in their
    // order: the entry with the same names is reused, the one with the surnames the other way
    // round is another person, and a new person's entry keeps each surname in its place.
    void sinDocumentoPersonaNaturalPorSusApellidos()
    {
        Importacion im;
        // The year's pairs allow a natural person without document.
        PDb_Base->execute("UPDATE param SET funcion = replace(funcion, '017026', '01701-026') WHERE numero = '899'"
                          " AND argumento = ?",
                          {Periodo() + "0002"});
        // Two existing entries for the same person's names with the surnames in both orders.
        Inserta_SinRuc("00000002", "01", "", "MAMANI", "QUISPE", "ROSA");
        Inserta_SinRuc("00000003", "01", "", "QUISPE", "MAMANI", "ROSA");
        // The first line matches entry 00000003 in surname order; the second is a new person and
        // gets 00000004.
        im.Escribe("Ingresos.txt", {Linea_CVS("1", "01", "-", "", "100", "QUISPE", "MAMANI", "ROSA", "", ""),
                                     Linea_CVS("2", "01", "-", "", "200", "HUAMAN", "TORRES", "JUAN", "", "")});
        im.Importa("Ventas");
        QCOMPARE(im.vista.transferidos, std::string("2 Transferidos"));
        // The amount 100 is stored under the reused correlative 00000003, not under 00000002.
        QCOMPARE(Cuenta("SELECT IMPORTE_TOTAL FROM Ventas WHERE num_doc_ident = '00000003'"), 100LL);
        QCOMPARE(Texto("Ventas", "ap_paterno || '/' || ap_materno || '/' || nombre1", "00000004"),
                 std::string("HUAMAN/TORRES/JUAN"));
        QCOMPARE(PDb_Base->scalar("SELECT ap_paterno || '/' || ap_materno || '/' || nombre1 FROM EnSinRuc"
                                  " WHERE correlativo = '00000004'")
                     .toString(),
                 std::string("HUAMAN/TORRES/JUAN"));
        // The two existing entries and the new one.
        QCOMPARE(Cuenta("SELECT count(*) FROM EnSinRuc"), 3LL);
        QCOMPARE(Cuenta("SELECT count(*) FROM Ventas"), 2LL);
    }

    void contrapartidaRegistradaConservaSusNombres()
    {
        Importacion im;
        const std::string ruc = Ruc_Numero(71);
        // The RUC is already registered as a natural person with its own surname and name.
        Inserta_Declarado(6, ruc, 1, "", "PEREZ", "JUAN");
        im.Escribe("Costos.txt", {Linea_CVS("1", "01", "6", ruc, "100", "Otro", "Apellido", "Nombre", "", "")});
        im.Importa("Compras");
        // The stored row takes the directory's names, not the line's; its empty second surname and
        // second name are stored as one blank each.
        QCOMPARE(Texto("Compras", "ap_paterno || '/' || ap_materno || '/' || nombre1 || '/' || nombre2", ruc),
                 std::string("PEREZ/ /JUAN/ "));
        QVERIFY(cNumero_Coincide("Compras", ruc, 6));
        // The registered entry keeps its surname after the import.
        QCOMPARE(PDb_Base->scalar("SELECT indicador || Apellido_p FROM Declarados WHERE doc_id_c = ?", {ruc}).toString(),
                 std::string("0010000000PEREZ"));
    }

    void comillasEnUnNombreSeImportan()
    {
        Importacion im;
        const std::string ruc = Ruc_Numero(72);
        // Single and double quotes inside the business name.
        im.Escribe("Costos.txt", {Linea_CVS("1", "02", "6", ruc, "100", "", "", "", "", "O'Brien \"El\" s.a.")});
        im.Importa("Compras");
        // The quotes reach both the row and the directory unchanged; only the letters are
        // upper-cased.
        QCOMPARE(Texto("Compras", "razon_social", ruc), std::string("O'BRIEN \"EL\" S.A."));
        QCOMPARE(PDb_Base->scalar("SELECT Razon FROM Declarados WHERE doc_id_c = ?", {ruc}).toString(),
                 std::string("O'BRIEN \"EL\" S.A."));
    }

    void errorDeLaTablaDeshaceTodaLaClase()
    {
        Importacion im;
        Inserta_Cab(0);
        // The trigger aborts only the insert of amount 666, the third line, after the first two
        // lines have been stored.
        PDb_Base->executeScript("CREATE TRIGGER falla BEFORE INSERT ON Ventas WHEN NEW.IMPORTE_TOTAL = 666"
                                " BEGIN SELECT RAISE(ABORT, 'inyectado'); END;");
        im.Escribe("Ingresos.txt", {Linea_CVS("1", "02", "6", Ruc_Numero(81), "100", "", "", "", "", "A"),
                                     Linea_CVS("2", "02", "-", "", "200", "", "", "", "", "SIN DOC"),
                                     Linea_CVS("3", "02", "6", Ruc_Numero(82), "666", "", "", "", "", "B"),
                                     Linea_CVS("4", "02", "6", Ruc_Numero(83), "100", "", "", "", "", "C")});
        im.Importa("Ventas");
        // Nothing of the kind stays: the first line's row and directory entry and the second
        // line's correlative are all undone.
        QCOMPARE(Cuenta("SELECT count(*) FROM Ventas"), 0LL);
        QCOMPARE(Cuenta("SELECT count(*) FROM Declarados"), 0LL);
        QCOMPARE(Cuenta("SELECT count(*) FROM EnSinRuc"), 0LL);
        QCOMPARE(im.cajas.shown().size(), size_t(1));
        // rfind(..., 0) == 0 tests that the box text starts with "Error Tecnico: 3317 ".
        QVERIFY(im.cajas.shown()[0].text.rfind("Error Tecnico: 3317 ", 0) == 0);
        QCOMPARE(im.cajas.shown()[0].title, std::string("Error"));
        QVERIFY(im.vista.aceptar);
        QCOMPARE(im.estado.cyTransferidos, 0LL);
        // The header state stays at 0, as before the run.
        QCOMPARE(Estado_Cab(), 0);
        QCOMPARE(PDb_Base->transactionDepth(), 0);
    }

    void salirDuranteLaClaseNoDejaNada()
    {
        Importacion im;
        im.Escribe("Costos.txt", {Linea_CVS("1", "02", "6", Ruc_Numero(91), "100", "", "", "", "", "A"),
                                   Linea_CVS("2", "02", "-", "", "200", "", "", "", "", "SIN DOC"),
                                   Linea_CVS("3", "02", "6", Ruc_Numero(92), "300", "", "", "", "", "B")});
        // Cancels just before the third line, after the first two were stored.
        im.vista.antesDeFila = [&](int fila) {
            if (fila == 3) im.estado.bCancelado = true;
        };
        im.Importa("Compras");
        // The third line was counted before the cancel was seen.
        QCOMPARE(im.vista.filas, 3);
        QCOMPARE(Cuenta("SELECT count(*) FROM Compras"), 0LL);
        QCOMPARE(Cuenta("SELECT count(*) FROM Declarados"), 0LL);
        QCOMPARE(Cuenta("SELECT count(*) FROM EnSinRuc"), 0LL);
        // A cancelled run shows no box at all.
        QVERIFY(im.cajas.shown().empty());
        QCOMPARE(im.estado.cyTransferidos, 0LL);
        // The import leaves no transaction open behind it.
        QVERIFY(!im.estado.bEnTransaccion);
        QCOMPARE(PDb_Base->transactionDepth(), 0);
    }

    void bitacoraYListadoDeUnaClase()
    {
        Importacion im;
        // "123" is far too short for a RUC, so the line is rejected with 0010.
        const std::string cruda = Linea_CVS("7", "02", "6", "123", "100", "", "", "", "", "Señor");
        // A twelve-digit order with "x" as the declarant's document type, and an order made of
        // blanks.
        im.Escribe("Costos.txt", {cruda, "123456789012|x|", "   |1|"});
        im.Importa("Compras");
        // The log holds each line as read, in the file's code page.
        QCOMPARE(im.Bytes_Rpt("Costos.log"),
                 QByteArray::fromStdString(vb::A_Ansi(cruda) + "\r\n123456789012|x|\r\n   |1|\r\n"));
        const auto listado = im.Lineas_Rpt("Costos.Err");
        QCOMPARE(listado.size(), size_t(3));
        // Each listing line is the order right-aligned in ten columns, fourteen blanks, then the
        // code's message text.
        QCOMPARE(listado[0], "         7" + std::string(14, ' ') + Texto_Mensaje("0010"));
        // A twelve-digit order is cut to its first ten digits.
        QCOMPARE(listado[1].substr(0, 24), "1234567890" + std::string(14, ' '));
        QCOMPARE(Importacion::Codigo_De(listado[1]), std::string("0223"));
        // A blank order leaves the first 24 columns blank.
        QCOMPARE(listado[2].substr(0, 24), std::string(24, ' '));
        QCOMPARE(Importacion::Codigo_De(listado[2]), std::string("0200"));

        // A later run starts both files afresh at its first rejection ...
        im.Escribe("Costos.txt", {"1|x|"});
        im.Importa("Compras");
        QCOMPARE(im.Lineas_Rpt("Costos.log"), std::vector<std::string>{"1|x|"});
        QCOMPARE(im.Lineas_Rpt("Costos.Err").size(), size_t(1));
        // ... a run without rejections leaves them, and another kind keeps its own.
        im.Escribe("Costos.txt", {Linea_CVS("1", "02", "6", Ruc_Numero(93), "100", "", "", "", "", "A")});
        // With no rejection the previous run's files are left untouched.
        im.Importa("Compras");
        QCOMPARE(im.Lineas_Rpt("Costos.log"), std::vector<std::string>{"1|x|"});
        // Seguros writes its own Seguros.log and leaves Costos.log alone.
        im.Escribe("Seguros.txt", {"9|y|"});
        im.Importa("Seguros");
        QCOMPARE(im.Lineas_Rpt("Seguros.log"), std::vector<std::string>{"9|y|"});
        QCOMPARE(im.Lineas_Rpt("Costos.log"), std::vector<std::string>{"1|x|"});
    }

    void listadoQueNoSePuedeEscribirDetieneLaClase()
    {
        Importacion im;
        // A directory named like the listing, so the listing file cannot be opened for writing.
        QVERIFY(QDir().mkpath(QString::fromStdString(PS_Ruta_Rpt + "/Costos.Err")));
        im.Escribe("Costos.txt", {Linea_CVS("1", "02", "6", Ruc_Numero(94), "100", "", "", "", "", "A"), "2|x|",
                                   Linea_CVS("3", "02", "6", Ruc_Numero(95), "100", "", "", "", "", "B")});
        im.Importa("Compras");
        QCOMPARE(Cuenta("SELECT count(*) FROM Compras"), 0LL);
        QCOMPARE(Cuenta("SELECT count(*) FROM Declarados"), 0LL);
        QCOMPARE(im.vista.filas, 2);
        QCOMPARE(im.vista.transferidos, std::string("0 Transferidos"));
        // The text compared includes its two trailing blanks.
        QCOMPARE(im.vista.rechazados, std::string("0 Rechazados  "));
        // The accept button is available again after the failure.
        QVERIFY(im.vista.aceptar);
        QVERIFY(im.estado.bDetener);
        QCOMPARE(im.cajas.shown().size(), size_t(1));
        QVERIFY(im.cajas.shown()[0].text.rfind("Error tecnico:  ", 0) == 0);
        QVERIFY(im.cajas.shown()[0].text.find("Intente nuevamente por favor.") != std::string::npos);
        // The log line is written before the listing line, so it survives the failure.
        QCOMPARE(im.Lineas_Rpt("Costos.log"), std::vector<std::string>{"2|x|"});   // written before the failure
    }

    void nombreDeArchivoSinDistinguirMayusculas()
    {
        Importacion im;
        // The case differs from Costos.txt in both the base name and the extension.
        im.Escribe("costos.TXT", {Linea_CVS("1", "02", "6", Ruc_Numero(96), "100", "", "", "", "", "A")});
        im.Importa("Compras");
        QCOMPARE(Cuenta("SELECT count(*) FROM Compras"), 1LL);

        // Two files that answer to the same name: refused, nothing read.
        im.cajas.clear();
        // On a case-sensitive file system the second name sits beside the first, so two files
        // answer to Costos.txt.
        im.Escribe("COSTOS.txt", {Linea_CVS("1", "02", "6", Ruc_Numero(97), "100", "", "", "", "", "B")});
        im.Importa("Compras");
        QCOMPARE(Cuenta("SELECT count(*) FROM Compras"), 1LL);
        QCOMPARE(im.cajas.shown().size(), size_t(1));
        // The box names both files.
        QVERIFY(im.cajas.shown()[0].text.find("COSTOS.txt") != std::string::npos);
        QVERIFY(im.cajas.shown()[0].text.find("costos.TXT") != std::string::npos);
        QVERIFY(im.vista.aceptar);
    }

    void fuenteODirectorioAusentes_data()
    {
        QTest::addColumn<QString>("directorio");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("titulo");
        // An empty directory asks the user to choose one, titled "Mensaje", not "Error".
        QTest::newRow("no directory") << "" << "Seleccionar directorio donde se encuentran\nlos archivos a transferir"
                                      << "Mensaje";
        // "." keeps the directory that Importacion sets up, where Seguros.txt is never written.
        QTest::newRow("no file") << "." << "En la ruta indicada, no se encuentra el archivo a transferir, verifique la ruta"
                                 << "Error";
        // The message names the missing path and the kind's description, and says that nothing of
        // the kind was stored.
        QTest::newRow("no directory on disk")
            << "/no/such/dir"
            << "Error Tecnico: 76 No se encontró la ruta de acceso\nNo se transfirió el archivo "
               "'/no/such/dir/Seguros.txt' (Indemnizaciones): no quedó guardado ninguno de sus registros."
            << "Error";
    }
    void fuenteODirectorioAusentes()
    {
        QFETCH(QString, directorio);
        QFETCH(QString, texto);
        QFETCH(QString, titulo);
        Importacion im;
        Inserta_Cab(0);
        // Only a directory other than "." is put into estado.sDirectorio.
        if (directorio != ".") im.estado.sDirectorio = directorio.toStdString();
        im.Importa("Seguros");
        QCOMPARE(im.cajas.shown().size(), size_t(1));
        QCOMPARE(QString::fromStdString(im.cajas.shown()[0].text), texto);
        QCOMPARE(QString::fromStdString(im.cajas.shown()[0].title), titulo);
        QVERIFY(im.vista.aceptar);
        QCOMPARE(Estado_Cab(), 0);
        QCOMPARE(PDb_Base->transactionDepth(), 0);
    }

    // A source that is found but cannot be read (here one whose reading fails with an I/O error)
    // is named in the box, so the user knows which file to look at; nothing is written.
    void fuenteIlegibleSeNombra()
    {
        Importacion im;
        Inserta_Cab(0);
        // The source is a symbolic link to the process's own memory file, placed in the source
        // directory under the kind's name.
        const QString fuente = im.origen.filePath("Seguros.txt");
        QVERIFY(QFile::link("/proc/self/mem", fuente));
        im.Importa("Seguros");
        QCOMPARE(im.cajas.shown().size(), size_t(1));
        const std::string &texto = im.cajas.shown()[0].text;
        QVERIFY2(texto.rfind("Error Tecnico: ", 0) == 0, texto.c_str());
        // The text starts with the technical error and then names the unreadable file by its full
        // path.
        QVERIFY2(texto.find("\nNo se pudo leer el archivo '" + fuente.toStdString() + "'.") != std::string::npos,
                 texto.c_str());
        QCOMPARE(Cuenta("SELECT count(*) FROM Seguros"), 0LL);
        QCOMPARE(PDb_Base->transactionDepth(), 0);
    }

    void sumaQueDesbordaSeRechazaSinEnvolver()
    {
        Importacion im;
        std::vector<std::string> lineas;
        const int filas = 9300;   // 9300 times the largest amount passes 2^63
        // Each amount has fifteen digits and fits; the sum of 9300 of them, about 9.30e18, passes
        // 2^63 - 1, about 9.22e18.
        for (int i = 1; i <= filas; ++i)
            lineas.push_back(Linea_CVS(std::to_string(i), "02", "6", Ruc_Numero(1000 + i), "999999999999999", "", "",
                                       "", "", "E"));
        im.Escribe("Costos.txt", lineas);
        im.Importa("Compras");
        // The overflow undoes the whole kind rather than storing a wrapped total.
        QCOMPARE(Cuenta("SELECT count(*) FROM Compras"), 0LL);
        QCOMPARE(im.cajas.shown().size(), size_t(1));
        // The box gives the overflow error, the source path and the kind's description, and says
        // that none of its rows were stored.
        QCOMPARE(im.cajas.shown()[0].text, "Error Tecnico: 6 Desbordamiento\nNo se transfirió el archivo '" +
                                               im.Origen("Costos") +
                                               ".txt' (Costo y/o Gasto): no quedó guardado ninguno de sus registros.");
        QCOMPARE(im.estado.cyTransferidos, 0LL);
    }

    void minimoDeUitConElImporteJusto()
    {
        Importacion im;
        Fija_Minimo("02", "1", 3);   // 3 UIT of 3100
        // 9300 equals the minimum and is rejected with 0220; 9301 is above it and stored.
        im.Escribe("Ingresos.txt", {Linea_CVS("1", "02", "6", Ruc_Numero(98), "9300", "", "", "", "", "A"),
                                     Linea_CVS("2", "02", "6", Ruc_Numero(99), "9301", "", "", "", "", "B")});
        im.Importa("Ventas");
        QCOMPARE(Cuenta("SELECT count(*) FROM Ventas"), 1LL);
        QCOMPARE(Importacion::Codigo_De(im.Lineas_Rpt("Ingresos.Err").at(0)), std::string("0220"));
    }

    // Only a year after the clock's is refused with "0226": the clock's own year is accepted.
    void anioDelRelojYPeriodo_data()
    {
        // The clock is fixed on 31 December of each year, and the line's period is 2003.
        QTest::addColumn<int>("anio");
        QTest::addColumn<QString>("codigo");   // empty: stored
        QTest::newRow("clock a year before the period") << 2002 << "0226";
        QTest::newRow("clock in the period") << 2003 << "";
        QTest::newRow("clock a year after the period") << 2004 << "";
    }
    void anioDelRelojYPeriodo()
    {
        QFETCH(int, anio);
        QFETCH(QString, codigo);
        Importacion im;
        // The fixed clock lives through Importa and ends with the function.
        vb::Reloj::Fijo reloj(vb::Fecha{anio, 12, 31});
        im.Escribe("Costos.txt", {Linea_CVS("1", "02", "6", Ruc_Numero(31), "100", "", "", "", "", "EMPRESA")});
        im.cajas.answer(msgbox::No);
        im.Importa("Compras");
        // One stored row when no code is expected, none otherwise.
        QCOMPARE(Cuenta("SELECT count(*) FROM Compras"), codigo.isEmpty() ? 1LL : 0LL);
        if (!codigo.isEmpty())
            QCOMPARE(QString::fromStdString(Importacion::Codigo_De(im.Lineas_Rpt("Costos.Err").at(0))), codigo);
    }

    // The directory is looked up by document type and number: the same number registered under
    // another document type is another counterpart, neither "001" nor a source of names.
    void padronPorTipoYNumeroDeDocumento_data()
    {
        // Each row gives the document type under which the same number is registered beforehand.
        QTest::addColumn<int>("tipoRegistrado");
        QTest::addColumn<QString>("codigo");   // empty: stored with the row's own names
        QTest::newRow("same type, other person type") << 6 << "001";
        QTest::newRow("other type, other person type") << 4 << "";
    }
    void padronPorTipoYNumeroDeDocumento()
    {
        QFETCH(int, tipoRegistrado);
        QFETCH(QString, codigo);
        Importacion im;
        const std::string ruc = Ruc_Numero(31);
        // The number is registered as a legal person named "OTRA EMPRESA".
        Inserta_Declarado(tipoRegistrado, ruc, 2, "OTRA EMPRESA");
        // The line calls the number a natural person with document type 6.
        im.Escribe("Costos.txt", {Linea_CVS("1", "01", "6", ruc, "100", "Rojas", "", "Ana", "", "")});
        im.cajas.answer(msgbox::No);
        im.Importa("Compras");
        if (!codigo.isEmpty()) {
            QCOMPARE(Cuenta("SELECT count(*) FROM Compras"), 0LL);
            QCOMPARE(QString::fromStdString(Importacion::Codigo_De(im.Lineas_Rpt("Costos.Err").at(0))), codigo);
            return;
        }
        QCOMPARE(Texto("Compras", "ap_paterno || '/' || nombre1 || '/' || razon_social", ruc),
                 std::string("ROJAS/ANA/"));
        // With the other document type, a new entry for type 6 and person type "01" is added
        // beside the old one.
        QCOMPARE(Cuenta("SELECT count(*) FROM Declarados WHERE doc_id_c = ? AND tip_doc_c = '6' AND tip_per = '01'",
                        {ruc}),
                 1LL);
        // The entry under the other document type keeps its name.
        QCOMPARE(PDb_Base->scalar("SELECT Razon FROM Declarados WHERE doc_id_c = ? AND tip_doc_c = ?",
                                  {ruc, std::to_string(tipoRegistrado)})
                     .toString(),
                 std::string("OTRA EMPRESA"));
    }

    // A kind that ends without its normal end leaves nothing behind, and the next kind run
    // through the same engine is stored and committed on its own.
    void claseDeshechaYLuegoOtraEnElMismoMotor_data()
    {
        // Each row names one way for the Compras run to end without being stored.
        QTest::addColumn<QString>("falla");
        QTest::newRow("technical error") << "tabla";
        QTest::newRow("listing cannot be written") << "listado";
        QTest::newRow("file refused in the first pass") << "separador";
        QTest::newRow("missing file") << "ausente";
        QTest::newRow("Salir") << "salir";
    }
    void claseDeshechaYLuegoOtraEnElMismoMotor()
    {
        QFETCH(QString, falla);
        Importacion im;
        // The header state starts at 9, so the test can show that only the stored Ventas kind sets
        // it to 0.
        Inserta_Cab(9);
        std::vector<std::string> costos = {Linea_CVS("1", "02", "6", Ruc_Numero(81), "100", "", "", "", "", "A"),
                                           Linea_CVS("2", "02", "-", "", "200", "", "", "", "", "SIN DOC"),
                                           "3|x|",
                                           Linea_CVS("4", "02", "6", Ruc_Numero(82), "666", "", "", "", "", "B")};
        if (falla == "tabla")
            PDb_Base->executeScript("CREATE TRIGGER falla BEFORE INSERT ON Compras WHEN NEW.IMPORTE_TOTAL = 666"
                                    " BEGIN SELECT RAISE(ABORT, 'inyectado'); END;");
        if (falla == "listado") QVERIFY(QDir().mkpath(QString::fromStdString(PS_Ruta_Rpt + "/Costos.Err")));
        // A last line with no final "|" makes the first pass refuse the whole file.
        if (falla == "separador") costos.push_back("5|sin separador final");
        if (falla == "salir")
            im.vista.antesDeFila = [&](int fila) {
                if (fila == 4) im.estado.bCancelado = true;
            };
        // For 'ausente' no Costos.txt is written, so the Compras source is missing.
        if (falla != "ausente") im.Escribe("Costos.txt", costos);
        im.Escribe("Ingresos.txt", {Linea_CVS("1", "02", "6", Ruc_Numero(83), "300", "", "", "", "", "C"),
                                    Linea_CVS("2", "02", "-", "", "400", "", "", "", "", "OTRA SIN DOC")});
        im.Importa("Compras");
        QCOMPARE(PDb_Base->transactionDepth(), 0);
        QVERIFY(!im.estado.bEnTransaccion);
        QCOMPARE(im.estado.cyTransferidos, 0LL);
        // Rolled back after rows were stored and one rejected: the counters say nothing stayed.
        if (falla == "tabla" || falla == "listado" || falla == "salir") {
            QCOMPARE(im.vista.transferidos, std::string("0 Transferidos"));
            // trimmed() because the listing failure leaves blanks after the text.
            QCOMPARE(QString::fromStdString(im.vista.rechazados).trimmed(), QString("0 Rechazados"));
        }

        // Resets what the Compras run left, so the Ventas run is not cancelled too.
        im.estado.bCancelado = false;
        im.vista.antesDeFila = nullptr;
        im.cajas.clear();
        im.Importa("Ventas");
        QCOMPARE(PDb_Base->transactionDepth(), 0);
        QCOMPARE(Cuenta("SELECT count(*) FROM Ventas"), 2LL);
        QCOMPARE(Cuenta("SELECT count(*) FROM Compras"), 0LL);
        // Only Ventas's entry remains; the entry for Compras's first line was undone.
        QCOMPARE(Cuenta("SELECT count(*) FROM Declarados"), 1LL);
        QCOMPARE(Cuenta("SELECT count(*) FROM EnSinRuc"), 1LL);
        // The one correlative left belongs to Ventas's line without document, not to Compras's
        // "SIN DOC".
        QCOMPARE(PDb_Base->scalar("SELECT razon_social FROM EnSinRuc").toString(), std::string("OTRA SIN DOC"));
        QCOMPARE(im.estado.cyTransferidos, 2LL);
        // 300 + 400 = 700, the two stored Ventas amounts.
        QCOMPARE(im.estado.cyTotalVentas, 700LL);
        // Storing Ventas moves the header state from 9 to 0.
        QCOMPARE(Estado_Cab(), 0);
        QCOMPARE(im.cajas.shown().size(), size_t(1));
        QVERIFY(im.cajas.shown()[0].text.find("Ingresos.txt transferido") != std::string::npos);
    }

    // On a full disk the log's or the listing's line is not written and the kind stops, rolled
    // back; the box names the file that could not be written.
    void bitacoraEnDiscoLlenoDetieneLaClase_data()
    {
        QTest::addColumn<QString>("archivo");
        QTest::newRow("log") << "Costos.log";
        QTest::newRow("listing") << "Costos.Err";
    }
    void bitacoraEnDiscoLlenoDetieneLaClase()
    {
        QFETCH(QString, archivo);
        Importacion im;
        QVERIFY(QDir().mkpath(QString::fromStdString(PS_Ruta_Rpt)));
        const std::string ruta = PS_Ruta_Rpt + "/" + archivo.toStdString();
        // Every write to /dev/full fails with ENOSPC, as on a full disk; the link makes the report
        // file that target.
        QVERIFY(QFile::link("/dev/full", QString::fromStdString(ruta)));
        im.Escribe("Costos.txt", {Linea_CVS("1", "02", "6", Ruc_Numero(94), "100", "", "", "", "", "A"), "2|x|",
                                   Linea_CVS("3", "02", "6", Ruc_Numero(95), "100", "", "", "", "", "B")});
        im.Importa("Compras");
        QCOMPARE(Cuenta("SELECT count(*) FROM Compras"), 0LL);
        QCOMPARE(Cuenta("SELECT count(*) FROM Declarados"), 0LL);
        QCOMPARE(im.vista.filas, 2);
        QCOMPARE(im.cajas.shown().size(), size_t(1));
        // The box gives the error number and text, the path of the file that could not be written,
        // and asks to try again.
        QCOMPARE(im.cajas.shown()[0].text, "Error tecnico:  61\nDisco lleno\nNo se pudo escribir el archivo '" + ruta +
                                               "'.\nIntente nuevamente por favor.");
        QCOMPARE(im.vista.transferidos, std::string("0 Transferidos"));
        QCOMPARE(im.vista.rechazados, std::string("0 Rechazados  "));
        QCOMPARE(im.estado.cyTransferidos, 0LL);
        QCOMPARE(PDb_Base->transactionDepth(), 0);
    }

    // A listing that another program holds (here a running program's file, which cannot be
    // opened for writing) is the file the box asks to close, also when the log was written.
    void listadoRetenidoEsElQueSeNombra()
    {
        Importacion im;
        QVERIFY(QDir().mkpath(QString::fromStdString(PS_Ruta_Rpt)));
        // Full path of the listing, the file the box is expected to name.
        const std::string listado = PS_Ruta_Rpt + "/Costos.Err";
        // Two rejected lines around one good line.
        im.Escribe("Costos.txt", {"1|x|", Linea_CVS("2", "02", "6", Ruc_Numero(94), "100", "", "", "", "", "A"),
                                   "3|x|"});
        // Held from the second rejection on: the first one starts the files afresh.
        im.vista.antesDeFila = [&](int fila) {
            if (fila == 3) {
                QFile::remove(QString::fromStdString(listado));
                QVERIFY(QFile::link(QCoreApplication::applicationFilePath(), QString::fromStdString(listado)));
            }
        };
        im.Importa("Compras");
        QCOMPARE(Cuenta("SELECT count(*) FROM Compras"), 0LL);
        QCOMPARE(im.cajas.shown().size(), size_t(1));
        const std::string texto = im.cajas.shown()[0].text;
        // The box asks to close the listing by its full path, although the log was written.
        QVERIFY2(texto.find("\nCierre el Archivo " + listado + "\n") != std::string::npos, texto.c_str());
        QCOMPARE(im.vista.transferidos, std::string("0 Transferidos"));
    }

    // A disk that fills or fails once in the middle of a kind: the engine ends the kind's
    // transaction, and nothing of the kind stays (no row, no directory entry, no correlative),
    // whichever statement met the failure. The kind run before it stays, the next one is stored,
    // and the box and the counters say what is stored.
    void discoQueFallaALaMitadDeUnaClase_data()
    {
        QTest::addColumn<int>("falla");
        QTest::addColumn<int>("fila");        // the line before which the disk is set to fail ...
        QTest::addColumn<int>("escritura");   // ... at this write from then on
        // Consecutive writes meet each statement of a line: the directory's look-up, the row,
        // the directory's new entry.
        for (int e = 1; e <= 12; ++e) {
            QTest::newRow(qPrintable(QString("full disk, line 25, write %1").arg(e)))
                << int(db::testing::DiskFault::Full) << 25 << e;
            QTest::newRow(qPrintable(QString("write error, line 170, write %1").arg(e)))
                << int(db::testing::DiskFault::IoError) << 170 << e;
        }
    }
    void discoQueFallaALaMitadDeUnaClase()
    {
        QFETCH(int, falla);
        QFETCH(int, fila);
        QFETCH(int, escritura);
        Importacion im;
        // The header state starts at 9.
        Inserta_Cab(9);
        // Another declarant's row and directory entry, which the failure must not touch.
        PDb_Base->execute("INSERT INTO Compras (tip_doc_d, Doc_id_d, Periodo, Formulario, tipo_persona, tipo_doc_ident,"
                          " num_doc_ident, IMPORTE_TOTAL, razon_social, ruc_estado, cNumero)"
                          " VALUES (6, '20999999990', '2003', '9572', '02', '6', ?, 500, 'DE OTRO', 0, '000000')",
                          {Ruc_Numero(5000)});
        // The other declarant's directory entry, which the snapshots taken later include.
        PDb_Base->execute("INSERT INTO Declarados (Doc_id_d, tip_doc_d, doc_id_c, tip_doc_c, Razon, tip_per, indicador,"
                          " estado) VALUES ('20999999990', 6, ?, 6, 'DE OTRO', 2, '0100000000', 0)",
                          {Ruc_Numero(5000)});
        im.Escribe("Ingresos.txt", {Linea_CVS("1", "02", "6", Ruc_Numero(4000), "300", "", "", "", "", "ANTES"),
                                    Linea_CVS("2", "02", "-", "", "400", "", "", "", "", "ANTES SIN DOC")});
        // The Ventas kind is stored before the failing one, and the box must name it.
        im.Importa("Ventas");
        QCOMPARE(Cuenta("SELECT count(*) FROM Ventas"), 2LL);

        // Every tenth line rejected, so its log and listing are written along the way; some
        // counterparts without document, whose correlatives are added in the kind.
        std::vector<std::string> costos;
        // 300 lines: every tenth is rejected (30 lines); i = 1, 26, 51 and so on up to 276 (12
        // lines) have no document; the rest each have their own RUC.
        for (int i = 1; i <= 300; ++i) {
            const std::string n = std::to_string(i);
            if (i % 10 == 0) costos.push_back(n + "|x|");
            else if (i % 25 == 1)
                costos.push_back(Linea_CVS(n, "02", "-", "", "100", "", "", "", "", "SIN DOC " + n));
            else
                costos.push_back(Linea_CVS(n, "02", "6", Ruc_Numero(1000 + i), "100", "", "", "", "",
                                           "EMPRESA " + n + " DE SERVICIOS GENERALES"));
        }
        im.Escribe("Costos.txt", costos);
        im.Escribe("Seguros.txt", {Linea_CVS("1", "02", "6", Ruc_Numero(4001), "700", "", "", "", "", "DESPUES")});
        // Snapshots of both directories after Ventas and before Compras; after the failure they
        // must match exactly.
        const auto antes = Volcado("SELECT * FROM Declarados ORDER BY doc_id_c");
        const auto sinRucAntes = Volcado("SELECT * FROM EnSinRuc ORDER BY correlativo");
        im.cajas.clear();

        // A small page cache makes the engine write to the disk all along the kind, as a large
        // import does.
        PDb_Base->execute("PRAGMA cache_size = 8");
        // Counts Compras's lines from zero, so the bound checked later applies to this run alone.
        im.vista.filas = 0;
        im.vista.antesDeFila = [&](int f) {
            // Arms the fault just before line `fila`, for the `escritura`-th write to the database
            // file from then on.
            if (f == fila) db::testing::FailingDisk::failWrite(im.env->dbPath(), escritura, static_cast<db::testing::DiskFault>(falla));
        };
        im.Importa("Compras");
        im.vista.antesDeFila = nullptr;
        // The fault was met exactly once, so the armed write did happen within the kind.
        QCOMPARE(db::testing::FailingDisk::failures(), 1);
        db::testing::FailingDisk::heal();

        // The run reached at least the armed line and stopped before the end of the file.
        QVERIFY2(im.vista.filas >= fila && im.vista.filas < 300, std::to_string(im.vista.filas).c_str());
        // No Compras row of this declarant remains.
        QCOMPARE(Cuenta("SELECT count(*) FROM Compras WHERE doc_id_d = ?", {Declarante}), 0LL);
        // The only Compras row left is the other declarant's.
        QCOMPARE(Cuenta("SELECT count(*) FROM Compras"), 1LL);
        QVERIFY(Volcado("SELECT * FROM Declarados ORDER BY doc_id_c") == antes);
        QVERIFY(Volcado("SELECT * FROM EnSinRuc ORDER BY correlativo") == sinRucAntes);
        QCOMPARE(Cuenta("SELECT count(*) FROM Ventas"), 2LL);
        QCOMPARE(PDb_Base->transactionDepth(), 0);
        // The rolled-back database file is still consistent.
        QCOMPARE(PDb_Base->scalar("PRAGMA integrity_check").toString(), std::string("ok"));

        // One box, with the failure that ended the kind, the file and kind that failed, the kind
        // stored before it (not to be imported again) and what to do; counters at zero, no summary
        // line.
        const std::string base = im.env->dbPath();
        // The box names the failed file and kind, then the kind already stored so that it is not
        // imported again.
        const std::string clases = "\nNo se transfirió el archivo '" + im.Origen("Costos") +
                                   ".txt' (Costo y/o Gasto): no quedó guardado ninguno de sus registros.\nYa se "
                                   "transfirió el archivo '" + im.Origen("Ingresos") +
                                   ".txt' (Ingresos). No lo transfiera de nuevo.\n";
        // A full disk gives 3035 and asks to free space; an I/O error gives 3146 and asks to check
        // the disk; both name the database file.
        const std::string esperado =
            falla == int(db::testing::DiskFault::Full)
                ? "Error Tecnico: 3035 El disco está lleno: no se pudo escribir en la base de datos '" + base + "'." +
                      clases + "Libere espacio en el disco e intente nuevamente por favor."
                : "Error Tecnico: 3146 Error de lectura o escritura en el disco de la base de datos '" + base + "'." +
                      clases + "Revise el disco e intente nuevamente por favor.";
        QCOMPARE(im.cajas.shown().size(), size_t(1));
        QCOMPARE(im.cajas.shown()[0].text, esperado);
        QCOMPARE(im.vista.transferidos, std::string("0 Transferidos"));
        QCOMPARE(im.vista.rechazados, std::string("0 Rechazados  "));
        QCOMPARE(im.estado.cyTransferidos, 0LL);
        QVERIFY(im.vista.aceptar);

        // The same connection stores the next kind whole.
        im.cajas.clear();
        // The same Importacion and connection store Seguros after the fault is healed.
        im.Importa("Seguros");
        QCOMPARE(Cuenta("SELECT count(*) FROM Seguros"), 1LL);
        QCOMPARE(im.estado.cyTransferidos, 1LL);
        QCOMPARE(im.cajas.shown().size(), size_t(1));
        QVERIFY(im.cajas.shown()[0].text.find("Seguros.txt transferido") != std::string::npos);
    }

    // The disk fills just after a kind's commit: room for the kind's log, none for whatever
    // follows. The kind stays stored whole, together with the header's state that says the year
    // holds data; the question about the rejections is asked, and the report that can no longer
    // be written says that the rows are stored, what did not follow, and never to import the file
    // again (which would reject every stored row as a duplicate).
    void discoLlenoTrasGuardarLaClase_data()
    {
        QTest::addColumn<int>("falla");
        QTest::addColumn<bool>("rechazos");
        QTest::newRow("full disk, rejections, report asked") << int(db::testing::DiskFault::Full) << true;
        QTest::newRow("write error, rejections, report asked") << int(db::testing::DiskFault::IoError) << true;
        QTest::newRow("full disk, nothing rejected") << int(db::testing::DiskFault::Full) << false;
    }
    void discoLlenoTrasGuardarLaClase()
    {
        QFETCH(int, falla);
        QFETCH(bool, rechazos);
        Importacion im;
        Inserta_Cab(9);
        std::vector<std::string> costos;
        // 40 lines; with rejections every tenth is bad, 4 in all.
        for (int i = 1; i <= 40; ++i) {
            const std::string n = std::to_string(i);
            costos.push_back(rechazos && i % 10 == 0 ? n + "|x|"
                                                     : Linea_CVS(n, "02", "6", Ruc_Numero(1000 + i), "100", "", "", "",
                                                                 "", "EMPRESA " + n));
        }
        im.Escribe("Costos.txt", costos);
        const std::string base = im.env->dbPath();
        // Set in the kind's transaction, run the moment it ends: every later write fails.
        im.vista.antesDeFila = [&](int f) {
            if (f == 1)
                PDb_Base->whenTransactionEnds([&] {
                    db::testing::FailingDisk::failWrite(base, 1, static_cast<db::testing::DiskFault>(falla), true);
                });
        };
        // Yes to the rejection question, so the report is attempted after the commit.
        im.cajas.answer(msgbox::Yes);
        im.Importa("Compras");
        const int fallidas = db::testing::FailingDisk::failures();
        db::testing::FailingDisk::heal();

        // 40 lines less 4 rejected give 36.
        const long long guardadas = rechazos ? 36 : 40;
        QCOMPARE(Cuenta("SELECT count(*) FROM Compras WHERE doc_id_d = ?", {Declarante}), guardadas);
        // The header state, 9 before the run, is 0 and committed with the rows.
        QCOMPARE(Estado_Cab(), 0);
        QCOMPARE(im.estado.cyTransferidos, guardadas);
        // SPOOL is left empty.
        QCOMPARE(Cuenta("SELECT count(*) FROM SPOOL"), 0LL);
        QVERIFY(im.vista.aceptar);
        QCOMPARE(PDb_Base->transactionDepth(), 0);
        QCOMPARE(PDb_Base->scalar("PRAGMA integrity_check").toString(), std::string("ok"));

        const std::string fuente = im.Origen("Costos") + ".txt";
        if (!rechazos) {
            QCOMPARE(im.cajas.shown().size(), size_t(1));
            QCOMPARE(im.cajas.shown()[0].text, "Archivo : " + fuente + " transferido");
            // With nothing rejected nothing is written after the commit, so the fault never fires.
            QCOMPARE(fallidas, 0);   // nothing written after the commit
        } else {
            // The question, then the error box about the report.
            QCOMPARE(im.cajas.shown().size(), size_t(2));
            QCOMPARE(im.cajas.shown()[0].title, std::string("Confirmar"));
            const std::string causa =
                falla == int(db::testing::DiskFault::Full)
                    ? "3035 El disco está lleno: no se pudo escribir en la base de datos '" + base +
                          "'.\nLibere espacio en el disco y"
                    : "3146 Error de lectura o escritura en el disco de la base de datos '" + base +
                          "'.\nRevise el disco y";
            // The error text gives the stored counts, tells the user not to transfer the file
            // again, gives the cause, and points to the log for the rejected lines.
            QCOMPARE(im.cajas.shown()[1].text,
                     "La transferencia del archivo '" + fuente +
                         "' quedó guardada: 36 Transferidos, 4 Rechazados. No vuelva a transferir el archivo.\n"
                         "No se pudo hacer el reporte de errores: Error Tecnico: " +
                         causa + " lea los registros rechazados en el archivo log '" + PS_Ruta_Rpt + "/Costos.log'.");
            QCOMPARE(im.cajas.shown()[1].title, std::string("Error"));
            QVERIFY(fallidas >= 1);
        }

        // The disk has room again: the same connection stores the next kind.
        im.cajas.clear();
        im.Escribe("Seguros.txt", {Linea_CVS("1", "02", "6", Ruc_Numero(4001), "700", "", "", "", "", "DESPUES")});
        im.Importa("Seguros");
        QCOMPARE(Cuenta("SELECT count(*) FROM Seguros"), 1LL);
    }

    // The directory step passes over only an entry that is already there; any other failure
    // of its write is raised, so that the kind stops instead of going on without its
    // transaction.
    void inscripcionEnPadronSoloPasaPorAltoLaEntradaExistente()
    {
        Importacion im;
        const std::string registrado = Ruc_Numero(61), nuevo = Ruc_Numero(62);
        Inserta_Declarado(6, registrado, 2, "REGISTRADA");
        PDb_Base->execute("PRAGMA cache_size = 8");
        // Used directly, outside Importa, on the same connection.
        Padron_Transferencia padron(*PDb_Base);
        // A name set with only its fifth member, "NUEVA".
        const Nombres_Fila nombres{{}, {}, {}, {}, db::Value("NUEVA")};
        {
            db::Transaction t(*PDb_Base);
            // false for an entry that is already there: it is passed over and its name is not
            // replaced.
            QVERIFY(!padron.InsertaEnPadron(registrado, "6", "02", nombres, 2, 0));
            // true for a new entry.
            QVERIFY(padron.InsertaEnPadron(nuevo, "6", "02", nombres, 2, 0));
            t.commit();
        }
        QCOMPARE(Cuenta("SELECT count(*) FROM Declarados"), 2LL);
        QCOMPARE(PDb_Base->scalar("SELECT Razon FROM Declarados WHERE doc_id_c = ?", {registrado}).toString(),
                 std::string("REGISTRADA"));

        int numero = 0;
        {
            db::Transaction t(*PDb_Base);
            // Enough changed pages that the entry's write goes to the disk.
            for (int i = 0; i < 300; ++i)
                PDb_Base->execute("INSERT INTO EnSinRuc (correlativo, tip_doc_d, Doc_id_d, tipo_persona, razon_social)"
                                  " VALUES (?, 6, ?, '02', ?)",
                                  {std::to_string(10000000 + i), Declarante, "RELLENO DE PAGINAS NUMERO " + std::to_string(i)});
            db::testing::FailingDisk::failWrite(im.env->dbPath(), 1, db::testing::DiskFault::Full, true);
            try {
                // Fails on the disk write, and the failure must come out as a DbError, not as
                // false.
                padron.InsertaEnPadron(Ruc_Numero(63), "6", "02", nombres, 2, 0);
            } catch (const db::DbError &e) {
                // Keeps the error's number for the check after the transaction.
                numero = e.number();
            }
            // Healed before the transaction ends without commit, so its rollback can write.
            db::testing::FailingDisk::heal();
        }
        QCOMPARE(numero, int(db::err::DiskFull));
        QCOMPARE(Cuenta("SELECT count(*) FROM Declarados"), 2LL);
        // The 300 padding rows went with the rolled-back transaction.
        QCOMPARE(Cuenta("SELECT count(*) FROM EnSinRuc"), 0LL);
    }

    // A listing line is written whole or not at all: a write cut short by the file-size limit
    // (as on a disk that fills up) leaves the listing as it was.
    void lineaDelListadoEnteraONada_data()
    {
        // Each row gives the room left beyond the line and whether the line must be written.
        QTest::addColumn<int>("sobra");   // bytes the limit leaves beyond the line
        QTest::addColumn<bool>("escrita");
        // A limit of exactly the old size plus the line lets the line be written.
        QTest::newRow("room for the line") << 0 << true;
        QTest::newRow("one byte short") << -1 << false;
        QTest::newRow("room for half the line") << -30 << false;
    }
    void lineaDelListadoEnteraONada()
    {
        QFETCH(int, sobra);
        QFETCH(bool, escrita);
        Importacion im;
        QVERIFY(QDir().mkpath(QString::fromStdString(PS_Ruta_Rpt)));
        const std::string log = PS_Ruta_Rpt + "/Costos.log", err = PS_Ruta_Rpt + "/Costos.Err";
        // 200 bytes already in the listing, which must survive byte for byte.
        const QByteArray antes(200, 'x');
        {
            QFile f(QString::fromStdString(err));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(antes);
        }
        Bitacora_Transferencia bitacora;
        const std::string texto = bitacora.Texto_Codigo("0201");   // read before the limit
        // The expected listing line: order 7 in ten columns, fourteen blanks, the message text, CR
        // LF, in Windows-1252.
        const QByteArray linea =
            QByteArray::fromStdString(vb::A_Ansi("         7" + std::string(14, ' ') + texto)) + "\r\n";

        std::string orden = "7";
        // The files count as started, so Graba appends to the existing listing instead of starting
        // it over, as the expected contents show.
        bool iniciado = true;
        bool fallo = false;
        rlimit previo{};
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &previo), 0);
        // Ignoring SIGXFSZ makes a write past the limit fail with EFBIG instead of ending the
        // process.
        const auto senal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limite = previo;
        // Limit = 200 + line length + sobra; with sobra -1 the last byte does not fit, with -30
        // half the line does not fit.
        limite.rlim_cur = static_cast<rlim_t>(antes.size() + linea.size() + sobra);
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limite), 0);
        try {
            // Writes "7|x|" to the log and code 0201 for order 7 to the listing; on failure it
            // throws Error_Ejecucion.
            bitacora.Graba(log, "7|x|", err, orden, "0201", iniciado);
        } catch (const Error_Ejecucion &) {
            fallo = true;
        }
        ::setrlimit(RLIMIT_FSIZE, &previo);
        // Restores the signal's previous handler after the limit is restored.
        std::signal(SIGXFSZ, senal);

        QCOMPARE(fallo, !escrita);
        QFile f(QString::fromStdString(err));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The listing holds the old bytes plus the whole line, or the old bytes alone.
        QCOMPARE(f.readAll(), escrita ? antes + linea : antes);
        // The log line is short enough for the limit, so it is written in every row.
        QCOMPARE(im.Bytes_Rpt("Costos.log"), QByteArray("7|x|\r\n"));
    }

    void adquirenteTicketEnIngresos()
    {
        Importacion im;
        const std::string ruc = Ruc_Numero(100);
        // A ticket buyer ("04") with names and a business name in the Ventas file.
        im.Escribe("Ingresos.txt", {Linea_CVS("1", "04", "6", ruc, "50", "Ana", "", "Luz", "", "lo que sea")});
        im.Importa("Ventas");
        // The business name becomes "ADQUIRENTE-TICKET" and the names come out empty; ifnull lets
        // a NULL surname count as empty, while a NULL nombre1 would make SQLite's whole
        // concatenation NULL.
        QCOMPARE(Texto("Ventas", "razon_social || '/' || ifnull(ap_paterno, '') || nombre1", ruc),
                 std::string("ADQUIRENTE-TICKET/"));
    }
};

// Makes the Qt application and runs every private slot in order of declaration, each `_data` slot
// before its test.
QTEST_MAIN(TstTransferenciaTexto)
#include "tst_transferencia_texto.moc"
