// The import of dBASE tables written by python3-dbf and laid out as LibreOffice Calc saves them:
// rows of every kind, code pages declared and not, deleted records, Null values, fields in
// another order, missing and extra fields, the structure check, and the same registers and
// directories as the text import of the same rows.
#include "Importacion.h"
#include "TablaPrueba.h"
#include "VbRuntime.h"

#include <QtTest>

#include <sys/stat.h>

namespace {

std::optional<std::string> V(const char *t) { return std::string(t); }

// A purchases-layout row as table values, in layout order.
Fila_Dbf Fila_CVS(const std::string &orden, const std::string &tipoPer, const std::string &tipoDoc,
                  const std::string &numDoc, const std::string &importe, std::optional<std::string> apPat,
                  std::optional<std::string> apMat, std::optional<std::string> nom1, std::optional<std::string> nom2,
                  std::optional<std::string> razon)
{
    return {orden, V("6"), std::string(Declarante), V("2003"), tipoPer, tipoDoc, numDoc, importe,
            apPat, apMat, nom1, nom2, razon};
}

// The same row as a text line.
std::string Linea(const Fila_Dbf &f)
{
    std::string l;
    for (const auto &v : f) l += v.value_or("") + "|";
    return l;
}

// A table's rows with every value in the encoding `pagina` (see Codifica).
std::vector<Fila_Dbf> Codificadas(const std::vector<Fila_Dbf> &filas, const std::string &pagina)
{
    std::vector<Fila_Dbf> r = filas;
    for (Fila_Dbf &f : r)
        for (auto &v : f)
            if (v) v = Codifica(*v, pagina);
    return r;
}

// Each row's names as "paterno/materno/nombre1/nombre2/razón", blanks around each removed, sorted:
// of the rows a query selects (those five columns in this order), or of table rows whose first
// surname stands at `paterno`.
std::vector<std::string> Nombres(const std::string &sql)
{
    std::vector<std::string> nombres;
    db::Recordset rs = PDb_Base->openRecordset(sql, db::RecordsetType::Snapshot);
    for (; !rs.eof(); rs.moveNext()) {
        std::string f;
        for (int c = 0; c < 5; ++c) f += vb::Trim(rs.field(c).toString()) + (c < 4 ? "/" : "");
        nombres.push_back(f);
    }
    std::sort(nombres.begin(), nombres.end());
    return nombres;
}
std::vector<std::string> Nombres(const std::vector<Fila_Dbf> &filas, size_t paterno)
{
    std::vector<std::string> nombres;
    for (const Fila_Dbf &f : filas) {
        std::string n;
        for (size_t c = paterno; c < paterno + 5; ++c) n += f[c].value_or("") + (c < paterno + 4 ? "/" : "");
        nombres.push_back(n);
    }
    std::sort(nombres.begin(), nombres.end());
    return nombres;
}

} // namespace

class TstTransferenciaDbf : public QObject {
    Q_OBJECT

    std::vector<Fila_Dbf> Filas_Mixtas()
    {
        return {Fila_CVS("1", "02", "6", Ruc_Numero(11), "15000", {}, {}, {}, {}, V("Peña Ángel s.a.")),
                Fila_CVS("2", "01", "1", "12345678", "2500", V("muñoz"), V("núñez"), V("josé"), {}, {}),
                Fila_CVS("3", "02", "-", "", "990", {}, {}, {}, {}, V("Clínica del Niño")),
                Fila_CVS("4", "01", "4", "ab1234", "77", V("Li"), {}, V("Wei"), {}, {}),
                Fila_CVS("5", "02", "6", "123", "10", {}, {}, {}, {}, V("CORTO"))};
    }

    // Card rows: two counterparts with lower-case names and accents, and a card type that fails.
    std::vector<Fila_Dbf> Filas_Tarjetas()
    {
        auto fila = [](const char *orden, const std::string &numDoc, const char *tipoTarjeta, const char *importe,
                       const char *razon) -> Fila_Dbf {
            return {V(orden), V("6"), std::string(Declarante), V("2003"), V("02"), V("6"), numDoc, V("12"),
                    V(tipoTarjeta), V(importe), {}, {}, {}, {}, V(razon)};
        };
        return {fila("1", Ruc_Numero(21), "1", "800000", "Comercial Ñandú s.a."),
                fila("2", Ruc_Numero(22), "2", "1500", "Óptica del Niño"),
                fila("3", Ruc_Numero(23), "3", "1000", "RECHAZADA")};
    }

private slots:
    void mismosRegistrosQueElTexto_data()
    {
        QTest::addColumn<QString>("clase");
        QTest::addColumn<int>("guardadas");
        QTest::addColumn<QString>("codigo");   // of the last row, the rejected one
        QTest::newRow("Compras") << "Compras" << 4 << "0010";
        QTest::newRow("Ventas") << "Ventas" << 4 << "0010";
        QTest::newRow("Seguros") << "Seguros" << 4 << "0010";
        QTest::newRow("Tarjetas") << "Tarjetas" << 2 << "0217";
    }
    void mismosRegistrosQueElTexto()
    {
        QFETCH(QString, clase);
        QFETCH(int, guardadas);
        QFETCH(QString, codigo);
        const Clase_Transferencia *c = Busca_Clase(clase.toStdString());
        const std::vector<Fila_Dbf> filas = c->tarjetas ? Filas_Tarjetas() : Filas_Mixtas();
        const std::string registro = "SELECT * FROM " + clase.toStdString() + " ORDER BY num_doc_ident";
        std::vector<std::string> registroTexto, declaradosTexto, sinRucTexto;
        {
            Importacion im;
            std::vector<std::string> lineas;
            for (const Fila_Dbf &f : filas) lineas.push_back(Linea(f));
            im.Escribe(std::string(c->base) + ".txt", lineas);
            im.cajas.answer(msgbox::No);
            im.Importa(clase.toStdString());
            registroTexto = Volcado(registro);
            declaradosTexto = Volcado("SELECT * FROM Declarados ORDER BY doc_id_c");
            sinRucTexto = Volcado("SELECT * FROM EnSinRuc ORDER BY correlativo");
        }
        Importacion im;
        QVERIFY(Escribe_Dbf(im.Origen(c->base), Campos_Dbf(c->tarjetas), filas));
        im.cajas.answer(msgbox::No);
        im.Importa_Dbf(clase.toStdString());
        QCOMPARE(registroTexto.size(), size_t(guardadas));
        QCOMPARE(declaradosTexto.size(), size_t(guardadas - (c->tarjetas ? 0 : 1)));   // not the row without document
        QCOMPARE(Volcado(registro), registroTexto);
        QCOMPARE(Volcado("SELECT * FROM Declarados ORDER BY doc_id_c"), declaradosTexto);
        QCOMPARE(Volcado("SELECT * FROM EnSinRuc ORDER BY correlativo"), sinRucTexto);
        if (!c->tarjetas)
            QCOMPARE(Cuenta("SELECT count(*) FROM " + clase.toStdString() + " WHERE num_doc_ident = 'AB1234'"), 1LL);

        // The rejected row: logged field by field, listed with its code.
        const auto log = im.Lineas_Rpt(std::string(c->base) + ".log");
        QCOMPARE(log, std::vector<std::string>{Linea(filas.back())});
        QCOMPARE(Importacion::Codigo_De(im.Lineas_Rpt(std::string(c->base) + ".Err").at(0)), codigo.toStdString());
        QCOMPARE(im.cajas.shown().size(), size_t(1));
        QVERIFY(im.cajas.shown()[0].text.rfind("Algunos registros han sido rechazados!!\n", 0) == 0);
    }

    void tarjetasDesdeTabla()
    {
        Importacion im;
        const std::string a = Ruc_Numero(21);
        QVERIFY(Escribe_Dbf(im.Origen("Tarjetas"), Campos_Dbf(true),
                            {{V("1"), V("6"), std::string(Declarante), V("2003"), V("02"), V("6"), a, V("12"), V("1"),
                              V("800000"), {}, {}, {}, {}, V("Comercial Ñandú")},
                             {V("2"), V("6"), std::string(Declarante), V("2003"), V("02"), V("6"), a, V("3"), V("3"),
                              V("1000"), {}, {}, {}, {}, V("Comercial Ñandú")}}));
        im.cajas.answer(msgbox::No);
        im.Importa_Dbf("Tarjetas");
        QCOMPARE(Cuenta("SELECT count(*) FROM Tarjetas"), 1LL);
        QCOMPARE(PDb_Base->scalar("SELECT razon_social FROM Tarjetas").toString(), std::string("COMERCIAL ÑANDÚ"));
        QCOMPARE(Importacion::Codigo_De(im.Lineas_Rpt("Tarjetas.Err").at(0)), std::string("0217"));
        QCOMPARE(im.estado.cyTotalTarjetas, 800000LL);
    }

    void paginaDeCodigosBorradosYNulos()
    {
        Importacion im;
        QVERIFY(Escribe_Dbf(im.Origen("Costos"), Campos_Dbf(false),
                            {Fila_CVS("1", "02", "6", Ruc_Numero(31), "100", {}, {}, {}, {}, V("CAÑA ÉLITE Ü")),
                             Fila_CVS("2", "02", "6", Ruc_Numero(32), "200", {}, {}, {}, {}, V("BORRADA")),
                             Fila_CVS("3", "01", "6", Ruc_Numero(33), "300", V("PEÑA"), {}, V("ANA"), {}, {})},
                            "cp437", {1}));
        im.Importa_Dbf("Compras");
        QCOMPARE(Cuenta("SELECT count(*) FROM Compras"), 2LL);
        QCOMPARE(PDb_Base->scalar("SELECT razon_social FROM Compras WHERE num_doc_ident = ?", {Ruc_Numero(31)})
                     .toString(),
                 std::string("CAÑA ÉLITE Ü"));
        QCOMPARE(PDb_Base->scalar("SELECT ap_paterno || '/' || ap_materno || '/' || nombre2 FROM Compras"
                                  " WHERE num_doc_ident = ?",
                                  {Ruc_Numero(33)})
                     .toString(),
                 std::string("PEÑA//"));
        QCOMPARE(im.cajas.shown().size(), size_t(1));
        QCOMPARE(im.cajas.shown()[0].text, "Archivo : " + im.Origen("Costos") + ".dbf transferido");
        QCOMPARE(im.vista.transferidos, std::string("2 Transferidos"));
    }

    void camposEnOtroOrdenSeLeenPorNombre()
    {
        Importacion im;
        std::vector<std::string> campos = Campos_Dbf(false);
        std::swap(campos[9], campos[10]);   // AP_MATER and NOMBRE1
        std::swap(campos[0], campos[12]);   // CONTADOR last, RAZON_SOC first
        Fila_Dbf fila = Fila_CVS("1", "01", "1", "87654321", "500", V("ROJAS"), V("VEGA"), V("LUIS"), {}, {});
        std::swap(fila[9], fila[10]);
        std::swap(fila[0], fila[12]);
        QVERIFY(Escribe_Dbf(im.Origen("Ingresos"), campos, {fila}));
        im.Importa_Dbf("Ventas");
        QCOMPARE(PDb_Base->scalar("SELECT ap_paterno || '/' || ap_materno || '/' || nombre1 FROM Ventas").toString(),
                 std::string("ROJAS/VEGA/LUIS"));
    }

    void estructuraDeLaTabla_data()
    {
        QTest::addColumn<QStringList>("campos");
        QTest::addColumn<bool>("minusculas");   // field names stored in lower case
        QTest::addColumn<QString>("renombra");  // "i=NAME": field i is given NAME after the table is written
        QTest::addColumn<bool>("valida");
        QStringList completa;
        for (const std::string &c : Campos_Dbf(false)) completa << QString::fromStdString(c);
        QStringList sinNombre2 = completa;
        sinNombre2.removeAt(11);
        QStringList numerico = completa;
        numerico[7] = "IMPORTE N(15,0)";
        QStringList ancha = completa;
        ancha[12] = "RAZON_SOC C(50)";
        QStringList angosta = completa;
        angosta[12] = "RAZON_SOC C(39)";
        QStringList desconocido = completa;
        desconocido << "OBS C(10)";
        QStringList deTarjeta = completa;
        deTarjeta << "NUM_TRAN C(5)" << "TIPO_TAR C(1)";
        QTest::newRow("complete") << completa << false << "" << true;
        QTest::newRow("names in lower case") << completa << true << "" << true;
        QTest::newRow("missing NOMBRE2") << sinNombre2 << false << "" << false;
        QTest::newRow("numeric IMPORTE") << numerico << false << "" << false;
        QTest::newRow("RAZON_SOC of 50") << ancha << false << "" << false;
        QTest::newRow("RAZON_SOC one narrower") << angosta << false << "" << false;
        QTest::newRow("RAZON_SOC one narrower, lower case") << angosta << true << "" << false;
        QTest::newRow("unknown field") << desconocido << false << "" << false;
        QTest::newRow("card fields beyond the layout") << deTarjeta << false << "" << true;
        // A name given twice: one of the two fields could never be read, and the rest would shift.
        // Every field of the layout and one more whose name repeats one of them.
        QTest::newRow("NOMBRE1 twice") << QStringList(completa) + QStringList{"OTRO C(20)"} << false << "13=NOMBRE1"
                                       << false;
        QTest::newRow("NOMBRE1 twice, in another case")
            << QStringList(completa) + QStringList{"OTRO C(20)"} << false << "13=nombre1" << false;
        QTest::newRow("CONTADOR twice") << QStringList(completa) + QStringList{"OTRO C(15)"} << false << "13=CONTADOR"
                                        << false;
        QTest::newRow("card field twice beyond the layout")
            << QStringList(deTarjeta) + QStringList{"OTRO C(5)"} << false << "15=NUM_TRAN" << false;
    }
    void estructuraDeLaTabla()
    {
        QFETCH(QStringList, campos);
        QFETCH(bool, minusculas);
        QFETCH(QString, renombra);
        QFETCH(bool, valida);
        Importacion im;
        Inserta_Cab(9);
        std::vector<std::string> especificacion;
        Fila_Dbf fila;
        const Fila_Dbf valores = Fila_CVS("1", "02", "6", Ruc_Numero(41), "100", {}, {}, {}, {}, V("EMPRESA"));
        for (const QString &c : campos) {
            especificacion.push_back(c.toStdString());
            const auto &nombres = Campos_Dbf(false);
            auto it = std::find_if(nombres.begin(), nombres.end(),
                                   [&](const std::string &n) { return n.substr(0, n.find(' ')) == c.section(' ', 0, 0).toStdString(); });
            fila.push_back(it == nombres.end() ? V("1") : valores[static_cast<size_t>(it - nombres.begin())]);
        }
        QVERIFY(Escribe_Dbf(im.Origen("Costos"), especificacion, {fila}));
        if (minusculas) QVERIFY(Nombres_En_Minusculas(im.Origen("Costos") + ".dbf"));
        if (!renombra.isEmpty())
            QVERIFY(Renombra_Campo(im.Origen("Costos") + ".dbf", renombra.section('=', 0, 0).toInt(),
                                   renombra.section('=', 1).toStdString()));
        im.Importa_Dbf("Compras");
        QCOMPARE(Cuenta("SELECT count(*) FROM Compras"), valida ? 1LL : 0LL);
        if (valida)
            QCOMPARE(PDb_Base->scalar("SELECT razon_social || '/' || CAST(IMPORTE_TOTAL AS INTEGER) FROM Compras").toString(),
                     std::string("EMPRESA/100"));
        QCOMPARE(im.cajas.shown().size(), size_t(1));
        if (valida) {
            QVERIFY(im.cajas.shown()[0].text.find("transferido") != std::string::npos);
            QCOMPARE(Estado_Cab(), 0);
        } else {
            QCOMPARE(im.cajas.shown()[0].text, std::string("Estructura de la tabla: inválida"));
            QCOMPARE(im.cajas.shown()[0].title, std::string("Error"));
            QCOMPARE(im.vista.filas, 0);
            QCOMPARE(Estado_Cab(), 9);
            QCOMPARE(im.estado.cyTransferidos, 0LL);
            QCOMPARE(im.estado.sCodError, std::string("0229"));
            QVERIFY(im.vista.aceptar);
        }
    }

    // A table whose header counts more records than the file holds (a copy that broke off) is
    // refused before its first row, like a damaged structure; the reader says nothing on
    // standard error. A table that holds all its records, end mark or not, is read.
    void tablaIncompletaSeRechazaEntera_data()
    {
        QTest::addColumn<qint64>("faltan");    // bytes missing from the last record; -1: the end mark stays
        QTest::addColumn<quint32>("cuenta");   // the header's record count; 0: as written
        QTest::addColumn<bool>("valida");
        QTest::newRow("every record and the end mark") << qint64(-1) << quint32(0) << true;
        QTest::newRow("every record, no end mark") << qint64(0) << quint32(0) << true;
        QTest::newRow("last record one byte short") << qint64(1) << quint32(0) << false;
        QTest::newRow("cut in the third of four records") << qint64(150) << quint32(0) << false;
        QTest::newRow("header counts 2^31-1") << qint64(-1) << quint32(0x7FFFFFFF) << false;
        QTest::newRow("header counts 2^32-1") << qint64(-1) << quint32(0xFFFFFFFF) << false;
    }
    void tablaIncompletaSeRechazaEntera()
    {
        QFETCH(qint64, faltan);
        QFETCH(quint32, cuenta);
        QFETCH(bool, valida);
        Importacion im;
        Inserta_Cab(9);
        std::vector<Fila_Dbf> filas;
        for (int i = 1; i <= 4; ++i)
            filas.push_back(Fila_CVS(std::to_string(i), "02", "6", Ruc_Numero(60 + i), "100", {}, {}, {}, {}, V("E")));
        QVERIFY(Escribe_Dbf(im.Origen("Costos"), Campos_Dbf(false), filas));
        const std::string archivo = im.Origen("Costos") + ".dbf";
        const Medidas_Dbf medidas = Medidas(archivo);
        QVERIFY(medidas.registro > 100);
        if (faltan >= 0) QVERIFY(QFile::resize(QString::fromStdString(archivo), medidas.cabecera + 4 * medidas.registro - faltan));
        if (cuenta != 0) {
            QByteArray bytes(4, '\0');
            for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>(cuenta >> (8 * i) & 0xFF);
            QVERIFY(Sobrescribe(archivo, 4, bytes));
        }

        Error_Estandar error;
        im.Importa_Dbf("Compras");
        QCOMPARE(error.Texto(), std::string());
        QCOMPARE(im.cajas.shown().size(), size_t(1));
        if (valida) {
            QCOMPARE(Cuenta("SELECT count(*) FROM Compras"), 4LL);
            QCOMPARE(im.cajas.shown()[0].text, "Archivo : " + archivo + " transferido");
            return;
        }
        QCOMPARE(im.cajas.shown()[0].text, std::string("Estructura de la tabla: inválida"));
        QCOMPARE(im.cajas.shown()[0].title, std::string("Error"));
        QCOMPARE(im.vista.filas, 0);
        QCOMPARE(Cuenta("SELECT count(*) FROM Compras"), 0LL);
        QVERIFY(!QFile::exists(QString::fromStdString(PS_Ruta_Rpt + "/Costos.log")));
        QVERIFY(!QFile::exists(QString::fromStdString(PS_Ruta_Rpt + "/Costos.Err")));
        QCOMPARE(im.estado.sCodError, std::string("0229"));
        QCOMPARE(im.estado.cyTransferidos, 0LL);
        QCOMPARE(Estado_Cab(), 9);
        QVERIFY(im.vista.aceptar);
        QCOMPARE(PDb_Base->transactionDepth(), 0);
    }

    // A table cut short while it is read: the record that cannot be read ends the kind with its
    // error box and rolls it back; the next kind runs through the same engine and is kept.
    void registroIlegibleDeshaceLaClase()
    {
        Importacion im;
        Inserta_Cab(9);
        std::vector<Fila_Dbf> filas;
        // More records than the reader's buffer holds, so that the cut is read from the disk.
        for (int i = 1; i <= 80; ++i)
            filas.push_back(Fila_CVS(std::to_string(i), "02", "6", Ruc_Numero(100 + i), "100", {}, {}, {}, {}, V("E")));
        QVERIFY(Escribe_Dbf(im.Origen("Costos"), Campos_Dbf(false), filas));
        QVERIFY(Escribe_Dbf(im.Origen("Ingresos"), Campos_Dbf(false),
                            {Fila_CVS("1", "02", "6", Ruc_Numero(99), "700", {}, {}, {}, {}, V("BUENA"))}));
        const std::string archivo = im.Origen("Costos") + ".dbf";
        const Medidas_Dbf medidas = Medidas(archivo);
        im.vista.antesDeFila = [&](int fila) {
            if (fila == 2) QFile::resize(QString::fromStdString(archivo), medidas.cabecera + 50 * medidas.registro);
        };

        Error_Estandar error;
        im.Importa_Dbf("Compras");
        QCOMPARE(error.Texto(), std::string());
        QCOMPARE(im.vista.filas, 50);   // the 51st record fails as it is read
        QCOMPARE(Cuenta("SELECT count(*) FROM Compras"), 0LL);
        QCOMPARE(Cuenta("SELECT count(*) FROM Declarados"), 0LL);
        QCOMPARE(im.cajas.shown().size(), size_t(1));
        QVERIFY(im.cajas.shown()[0].text.rfind("Error Tecnico: 57 ", 0) == 0);
        QCOMPARE(im.cajas.shown()[0].title, std::string("Error"));
        QCOMPARE(im.vista.transferidos, std::string("0 Transferidos"));
        QCOMPARE(im.estado.cyTransferidos, 0LL);
        QCOMPARE(Estado_Cab(), 9);
        QVERIFY(im.vista.aceptar);
        QCOMPARE(PDb_Base->transactionDepth(), 0);

        im.vista.antesDeFila = nullptr;
        im.cajas.clear();
        im.Importa_Dbf("Ventas");
        QCOMPARE(Cuenta("SELECT count(*) FROM Ventas"), 1LL);
        QCOMPARE(Cuenta("SELECT count(*) FROM Compras"), 0LL);
        QCOMPARE(Cuenta("SELECT count(*) FROM Declarados"), 1LL);
        QCOMPARE(im.estado.cyTransferidos, 1LL);
        QCOMPARE(PDb_Base->transactionDepth(), 0);
    }

    // Only a regular file, reached through a link or not, is a source: a FIFO or a device is
    // refused at once as missing, in both formats.
    void soloArchivosRegulares_data()
    {
        QTest::addColumn<bool>("dbase");
        QTest::addColumn<QString>("fuente");
        QTest::addColumn<bool>("valida");
        for (bool dbase : {false, true}) {
            const char *formato = dbase ? "dBASE, " : "text, ";
            QTest::addRow("%sFIFO", formato) << dbase << "fifo" << false;
            QTest::addRow("%slink to /dev/zero", formato) << dbase << "/dev/zero" << false;
            QTest::addRow("%slink to /dev/null", formato) << dbase << "/dev/null" << false;
            QTest::addRow("%slink to a FIFO", formato) << dbase << "link to fifo" << false;
            QTest::addRow("%slink to a regular file", formato) << dbase << "link" << true;
        }
    }
    void soloArchivosRegulares()
    {
        QFETCH(bool, dbase);
        QFETCH(QString, fuente);
        QFETCH(bool, valida);
        Importacion im;
        Inserta_Cab(9);
        const std::string nombre = dbase ? "Costos.dbf" : "Costos.txt";
        QTemporaryDir otra;
        const std::string aparte = otra.filePath(QString::fromStdString(nombre)).toStdString();
        if (fuente == "fifo") {
            QCOMPARE(::mkfifo(im.origen.filePath(QString::fromStdString(nombre)).toLocal8Bit().constData(), 0600), 0);
        } else if (fuente == "link to fifo") {
            QCOMPARE(::mkfifo(aparte.c_str(), 0600), 0);
            QVERIFY(im.Enlaza(nombre, aparte));
        } else if (fuente == "link") {
            const Fila_Dbf fila = Fila_CVS("1", "02", "6", Ruc_Numero(71), "100", {}, {}, {}, {}, V("E"));
            if (dbase) {
                QVERIFY(Escribe_Dbf(otra.filePath("Costos").toStdString(), Campos_Dbf(false), {fila}));
            } else {
                QFile f(QString::fromStdString(aparte));
                QVERIFY(f.open(QIODevice::WriteOnly));
                f.write(QByteArray::fromStdString(Linea(fila) + "\r\n"));
            }
            QVERIFY(im.Enlaza(nombre, aparte));
        } else {
            QVERIFY(im.Enlaza(nombre, fuente.toStdString()));
        }

        if (dbase)
            im.Importa_Dbf("Compras");
        else
            im.Importa("Compras");
        QCOMPARE(im.cajas.shown().size(), size_t(1));
        QCOMPARE(Cuenta("SELECT count(*) FROM Compras"), valida ? 1LL : 0LL);
        QCOMPARE(PDb_Base->transactionDepth(), 0);
        if (valida) return;
        QCOMPARE(im.cajas.shown()[0].text,
                 std::string("En la ruta indicada, no se encuentra el archivo a transferir, verifique la ruta"));
        QCOMPARE(im.vista.filas, 0);
        QCOMPARE(Estado_Cab(), 9);
        QVERIFY(im.vista.aceptar);
    }

    // A NUL, BEL or ESC in a field rejects its row with the code of an invalid value of that field
    // instead of storing the value cut at the NUL or with the character in it; the NULs that some
    // programs pad a field with instead of blanks are no part of the value.
    void invisiblesEnLosCampos_data()
    {
        QTest::addColumn<int>("campo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("codigo");     // "" when the row is stored ...
        QTest::addColumn<QString>("guardado");   // ... with this value in the field's column
        const QString nul(QChar(0));
        QTest::newRow("NUL inside the business name") << 12 << "EMP" + nul + "RESA" << "0239" << "";
        QTest::newRow("BEL in the business name") << 12 << "EMPRESA\a" << "0239" << "";
        QTest::newRow("ESC in the second surname") << 9 << "VE\x1BGA" << "0239" << "";
        QTest::newRow("NUL before the amount") << 7 << nul + "100" << "0212" << "";
        QTest::newRow("business name padded with NULs") << 12 << "EMPRESA" + QString(33, QChar(0)) << "" << "EMPRESA";
        QTest::newRow("second surname padded with NULs") << 9 << "VEGA" + QString(16, QChar(0)) << "" << "VEGA";
        QTest::newRow("second surname of NULs only") << 9 << QString(20, QChar(0)) << "" << "";
    }
    void invisiblesEnLosCampos()
    {
        QFETCH(int, campo);
        QFETCH(QString, valor);
        QFETCH(QString, codigo);
        QFETCH(QString, guardado);
        Importacion im;
        // A natural person where a name is tested, else a legal person.
        Fila_Dbf fila = campo >= 8 && campo <= 11
                            ? Fila_CVS("1", "01", "1", "87654321", "100", V("ROJAS"), V("VEGA"), V("ANA"), {}, {})
                            : Fila_CVS("1", "02", "6", Ruc_Numero(81), "100", {}, {}, {}, {}, V("EMPRESA"));
        fila[static_cast<size_t>(campo)] = valor.toStdString();
        const Fila_Dbf vecina = Fila_CVS("2", "02", "6", Ruc_Numero(82), "200", {}, {}, {}, {}, V("VECINA"));
        QVERIFY(Escribe_Dbf(im.Origen("Costos"), Campos_Dbf(false), {fila, vecina}));
        im.cajas.answer(msgbox::No);
        im.Importa_Dbf("Compras");
        QCOMPARE(PDb_Base->scalar("SELECT razon_social FROM Compras WHERE num_doc_ident = ?", {Ruc_Numero(82)}).toString(),
                 std::string("VECINA"));
        if (!codigo.isEmpty()) {
            QCOMPARE(Cuenta("SELECT count(*) FROM Compras"), 1LL);
            QCOMPARE(QString::fromStdString(Importacion::Codigo_De(im.Lineas_Rpt("Costos.Err").at(0))), codigo);
            return;
        }
        QCOMPARE(Cuenta("SELECT count(*) FROM Compras"), 2LL);
        const std::string columna = Estructura_Transferencia(false)[static_cast<size_t>(campo)].columna;
        QCOMPARE(QString::fromStdString(
                     PDb_Base->scalar("SELECT " + columna + " FROM Compras WHERE razon_social <> 'VECINA'").toString()),
                 guardado);
    }

    // Tables laid out as LibreOffice Calc saves them, whose names of every kind hold Ñ, accented
    // capitals and Ü: in whatever character set the table was written, named in its header or
    // not, every name is stored as written, in the register and in both directories, and no row
    // is rejected.
    void nombresComoSeEscribieron_data()
    {
        QTest::addColumn<QString>("codificacion");
        QTest::addColumn<int>("byte");   // the header's code-page byte
        QTest::newRow("Calc's default: 850, byte 0") << "cp850" << 0;
        QTest::newRow("Calc in UTF-8: byte 0") << "utf8" << 0;
        QTest::newRow("1252, byte 0") << "cp1252" << 0;
        QTest::newRow("850 declared") << "cp850" << 0x02;
        QTest::newRow("1252 declared") << "cp1252" << 0x03;
    }
    void nombresComoSeEscribieron()
    {
        QFETCH(QString, codificacion);
        QFETCH(int, byte);
        const std::string pagina = codificacion.toStdString();
        Importacion im;
        Inserta_Cab(9);
        const std::vector<Fila_Dbf> conDocumento = {
            Fila_CVS("1", "02", "6", Ruc_Numero(1), "1000", {}, {}, {}, {}, V("BODEGA DOÑA TOMASA")),
            Fila_CVS("2", "02", "6", Ruc_Numero(2), "2000", {}, {}, {}, {}, V("COMPAÑÍA PERUANA DE AÑIL S.A.")),
            Fila_CVS("3", "02", "6", Ruc_Numero(3), "3000", {}, {}, {}, {}, V("PANIFICADORA LA CIGÜEÑA S.A.C.")),
            Fila_CVS("4", "02", "6", Ruc_Numero(4), "4000", {}, {}, {}, {}, V("ASEGURADORA SEÑOR DE LUREN S.A.")),
            Fila_CVS("5", "01", "1", "10203040", "5000", V("MUÑOZ"), V("NÚÑEZ"), V("JOSÉ"), V("ÁNGEL"), {}),
            Fila_CVS("6", "01", "1", "10203041", "6000", V("ÑAUPARI"), V("GÜEMES"), V("ÚRSULA"), V("INÉS"), {}),
            Fila_CVS("7", "01", "6", Ruc_Numero(5), "7000", V("PEÑA"), V("ÍÑIGUEZ"), V("ÓSCAR"), {}, {})};
        const std::vector<Fila_Dbf> sinDocumento = {
            Fila_CVS("8", "02", "-", "", "8000", {}, {}, {}, {}, V("BODEGA DOÑA TOMASA")),
            Fila_CVS("9", "03", "-", "", "9000", {}, {}, {}, {}, V("SUCESIÓN ÑÁÑEZ CÁRDENAS"))};
        auto tarjeta = [](const char *orden, const char *tipoPer, const std::string &ruc, std::optional<std::string> paterno,
                          std::optional<std::string> materno, std::optional<std::string> nombre1,
                          std::optional<std::string> nombre2, std::optional<std::string> razon) -> Fila_Dbf {
            return {V(orden), V("6"), std::string(Declarante), V("2003"), V(tipoPer), V("6"), ruc, V("12"), V("1"),
                    V("1500"), paterno, materno, nombre1, nombre2, razon};
        };
        const std::vector<Fila_Dbf> tarjetas = {
            tarjeta("1", "02", Ruc_Numero(21), {}, {}, {}, {}, V("PANIFICADORA LA CIGÜEÑA S.A.C.")),
            tarjeta("2", "01", Ruc_Numero(22), V("ZÚÑIGA"), V("PEÑA"), V("MARÍA"), V("ÁNGELES"), {})};
        std::vector<Fila_Dbf> ingresos = conDocumento;
        ingresos.insert(ingresos.end(), sinDocumento.begin(), sinDocumento.end());
        const auto b = static_cast<unsigned char>(byte);
        QVERIFY(Escribe_Dbf_Calc(im.Origen("Ingresos"), Campos_Dbf(false), Codificadas(ingresos, pagina), b));
        QVERIFY(Escribe_Dbf_Calc(im.Origen("Tarjetas"), Campos_Dbf(true), Codificadas(tarjetas, pagina), b));

        im.Importa_Dbf("Ventas");
        im.Importa_Dbf("Tarjetas");
        QCOMPARE(Textos(im.cajas), QStringList({QString::fromStdString("Archivo : " + im.Origen("Ingresos") + ".dbf transferido"),
                                                QString::fromStdString("Archivo : " + im.Origen("Tarjetas") + ".dbf transferido")}));
        QVERIFY(!QFile::exists(QString::fromStdString(PS_Ruta_Rpt + "/Ingresos.Err")));
        const char *const columnas = "ap_paterno, ap_materno, nombre1, nombre2, razon_social";
        QCOMPARE(Nombres(std::string("SELECT ") + columnas + " FROM Ventas"), Nombres(ingresos, 8));
        QCOMPARE(Nombres(std::string("SELECT ") + columnas + " FROM Tarjetas"), Nombres(tarjetas, 10));
        std::vector<std::string> registrados = Nombres(conDocumento, 8), deTarjetas = Nombres(tarjetas, 10);
        registrados.insert(registrados.end(), deTarjetas.begin(), deTarjetas.end());
        std::sort(registrados.begin(), registrados.end());
        QCOMPARE(Nombres("SELECT Apellido_p, Apellido_m, Nombre_1, nombre_2, Razon FROM Declarados"), registrados);
        QCOMPARE(Nombres(std::string("SELECT ") + columnas + " FROM EnSinRuc"), Nombres(sinDocumento, 8));
        QCOMPARE(Cuenta("SELECT count(*) FROM Ventas WHERE num_doc_ident LIKE '0000000_'"), 2LL);
    }

    // A table that names no code page and mixes two gets one reading for all of its rows, decided
    // over the whole table before the first row is written: its first row, written in the other
    // code page, is read like the rest.
    void unaLecturaParaTodaLaTabla_data()
    {
        QTest::addColumn<QString>("resto");    // the encoding of the rows after the first
        QTest::addColumn<QString>("primera");  // the encoding of the first
        QTest::addColumn<QString>("leida");    // what the first row's business name is read as
        QTest::newRow("850 table, 1252 first row") << "cp850" << "cp1252" << "PEÐA S.A.";
        QTest::newRow("1252 table, 850 first row") << "cp1252" << "cp850" << "PE¥A S.A.";
    }
    void unaLecturaParaTodaLaTabla()
    {
        QFETCH(QString, resto);
        QFETCH(QString, primera);
        QFETCH(QString, leida);
        Importacion im;
        const std::vector<Fila_Dbf> filas = {
            Fila_CVS("2", "02", "6", Ruc_Numero(2), "200", {}, {}, {}, {}, V("COMPAÑÍA PERUANA DE AÑIL S.A.")),
            Fila_CVS("3", "02", "6", Ruc_Numero(3), "300", {}, {}, {}, {}, V("PANIFICADORA LA CIGÜEÑA S.A.C."))};
        std::vector<Fila_Dbf> tabla =
            Codificadas({Fila_CVS("1", "02", "6", Ruc_Numero(1), "100", {}, {}, {}, {}, V("PEÑA S.A."))}, primera.toStdString());
        const std::vector<Fila_Dbf> demas = Codificadas(filas, resto.toStdString());
        tabla.insert(tabla.end(), demas.begin(), demas.end());
        QVERIFY(Escribe_Dbf_Calc(im.Origen("Costos"), Campos_Dbf(false), tabla));
        im.Importa_Dbf("Compras");
        QCOMPARE(Cuenta("SELECT count(*) FROM Compras"), 3LL);
        auto razon = [](long n) {
            return QString::fromStdString(
                PDb_Base->scalar("SELECT razon_social FROM Compras WHERE num_doc_ident = ?", {Ruc_Numero(n)}).toString());
        };
        QCOMPARE(razon(1), leida);
        QCOMPARE(razon(2), QString("COMPAÑÍA PERUANA DE AÑIL S.A."));
        QCOMPARE(razon(3), QString("PANIFICADORA LA CIGÜEÑA S.A.C."));
    }

    // The code page a table's .cpg file names, in the spellings programs write (any case, blanks
    // and line ends aside), over the header's byte; an empty or unknown .cpg leaves the header's
    // say; a table that declares none and whose only sign beyond ASCII is a typographic quote or
    // dash is a Windows table. Every name is stored as written and no row is refused.
    void paginaDelArchivoCpg_data()
    {
        QTest::addColumn<QString>("codificacion");   // python3-dbf's codepage
        QTest::addColumn<int>("byte");               // the header's language-driver byte; -1 as written
        QTest::addColumn<QByteArray>("cpg");         // no .cpg file when null
        QTest::addColumn<QStringList>("razones");    // the business names of the table
        const QStringList espanolas = {"BODEGA DOÑA TOMASA", "COMPAÑÍA PERUANA DE AÑIL S.A.",
                                       "PANIFICADORA LA CIGÜEÑA S.A.C.", "SUCESIÓN ÑÁÑEZ CÁRDENAS",
                                       "CLÍNICA SEÑOR DE LUREN", "ÓPTICA ÚNICA E.I.R.L."};
        QTest::newRow("UTF-8, \"UTF-8\"") << "utf8" << 0 << QByteArray("UTF-8") << espanolas;
        QTest::newRow("UTF-8, \"utf-8\\r\\n\", byte 0x03") << "utf8" << 0x03 << QByteArray("utf-8\r\n") << espanolas;
        QTest::newRow("UTF-8, \" 65001 \\n\"") << "utf8" << -1 << QByteArray(" 65001 \n") << espanolas;
        QTest::newRow("UTF-8, \"Utf8\", byte 0x02") << "utf8" << 0x02 << QByteArray("Utf8") << espanolas;
        QTest::newRow("850, \"OEM\"") << "cp850" << 0 << QByteArray("OEM") << espanolas;
        QTest::newRow("850, \"cp850\\n\", byte 0x03") << "cp850" << 0x03 << QByteArray("cp850\n") << espanolas;
        QTest::newRow("850, \"IBM 850\", byte 0x57") << "cp850" << 0x57 << QByteArray("IBM 850") << espanolas;
        QTest::newRow("1252, \"ANSI 1252\", byte 0x02") << "cp1252" << 0x02 << QByteArray("ANSI 1252") << espanolas;
        QTest::newRow("1252, \"windows-1252\\r\\n\"") << "cp1252" << 0 << QByteArray("windows-1252\r\n") << espanolas;
        QTest::newRow("850 declared, empty .cpg") << "cp850" << -1 << QByteArray("") << espanolas;
        QTest::newRow("850 declared, .cpg of blanks") << "cp850" << -1 << QByteArray("  \r\n") << espanolas;
        QTest::newRow("850 declared, unknown .cpg") << "cp850" << -1 << QByteArray("1251") << espanolas;
        QTest::newRow("1252 declared, unknown .cpg") << "cp1252" << -1 << QByteArray("UTF-16") << espanolas;
        QTest::newRow("1252 undeclared, ’ only") << "cp1252" << 0 << QByteArray() << QStringList{"D’ONOFRIO S.A.", "ROSSI S.A."};
        QTest::newRow("1252 undeclared, “” and – only")
            << "cp1252" << 0 << QByteArray() << QStringList{"“EL SOL” S.A.", "LIMA – CALLAO S.A."};
        QTest::newRow("1252 undeclared, title case Ñique only") << "cp1252" << 0 << QByteArray() << QStringList{"Ñique S.A."};
    }
    void paginaDelArchivoCpg()
    {
        QFETCH(QString, codificacion);
        QFETCH(int, byte);
        QFETCH(QByteArray, cpg);
        QFETCH(QStringList, razones);
        Importacion im;
        std::vector<Fila_Dbf> filas;
        QStringList guardadas;
        for (int i = 0; i < razones.size(); ++i) {
            filas.push_back(Fila_CVS(std::to_string(i + 1), "02", "6", Ruc_Numero(60 + i), "100", {}, {}, {}, {},
                                     razones[i].toStdString()));
            guardadas << razones[i].toUpper();
        }
        QVERIFY(Escribe_Dbf(im.Origen("Costos"), Campos_Dbf(false), filas, codificacion.toStdString()));
        if (byte >= 0) QVERIFY(Sobrescribe(im.Origen("Costos") + ".dbf", 29, QByteArray(1, static_cast<char>(byte))));
        if (!cpg.isNull()) {
            QFile f(QString::fromStdString(im.Origen("Costos") + ".cpg"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(cpg), cpg.size());
        }
        im.Importa_Dbf("Compras");
        QVERIFY(!QFile::exists(QString::fromStdString(PS_Ruta_Rpt + "/Costos.Err")));
        QStringList leidas;
        db::Recordset rs = PDb_Base->openRecordset("SELECT razon_social FROM Compras ORDER BY num_doc_ident",
                                                   db::RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext()) leidas << QString::fromStdString(vb::Trim(rs.field(0).toString()));
        QCOMPARE(leidas, guardadas);
    }

    // A UTF-8 table as python3-dbf writes it (its header's byte 0xF0, which names no code page
    // the reader knows) and the same table undeclared, with a "UTF-8" .cpg and with a .cpg saved
    // as UTF-16 over a header that says 1252: every name is stored letter for letter and no row is
    // refused. A business name that its writer cut at the field's 40 bytes, inside a letter, is
    // stored without that half letter, as the same table with a "UTF-8" .cpg stores it.
    void tablaUtf8ComoLaMarcaSuEscritor_data()
    {
        QTest::addColumn<int>("byte");           // the header's language-driver byte; -1 as written
        QTest::addColumn<QByteArray>("cpg");     // no .cpg file when null
        QTest::addColumn<bool>("cortada");       // the last row's business name cut inside a letter
        const QByteArray ninguno;
        const QByteArray utf16Menor("\xFF\xFEU\0T\0F\0-\0" "8\0", 12), utf16Mayor("\xFE\xFF\0U\0T\0F\0-\0" "8", 12);
        QTest::newRow("byte 0xF0 as written") << -1 << ninguno << false;
        QTest::newRow("byte 0xF0, a name cut inside a letter") << -1 << ninguno << true;
        QTest::newRow("byte 0, a name cut inside a letter") << 0 << ninguno << true;
        QTest::newRow(".cpg \"UTF-8\", a name cut inside a letter") << -1 << QByteArray("UTF-8\r\n") << true;
        QTest::newRow("byte 0x03, .cpg UTF-16 LE \"UTF-8\"") << 0x03 << utf16Menor << false;
        QTest::newRow("byte 0x03, .cpg UTF-16 BE \"UTF-8\"") << 0x03 << utf16Mayor << true;
    }
    void tablaUtf8ComoLaMarcaSuEscritor()
    {
        QFETCH(int, byte);
        QFETCH(QByteArray, cpg);
        QFETCH(bool, cortada);
        Importacion im;
        std::vector<Fila_Dbf> filas = {
            Fila_CVS("1", "02", "6", Ruc_Numero(1), "1000", {}, {}, {}, {}, V("TEXTIL SEÑORIAL S.A.")),
            Fila_CVS("2", "02", "6", Ruc_Numero(2), "2000", {}, {}, {}, {}, V("Compañía Peruana de Añil s.a.")),
            Fila_CVS("3", "01", "1", "10203040", "3000", V("MUÑOZ"), V("NÚÑEZ"), V("JOSÉ"), V("ÁNGEL"), {}),
            Fila_CVS("4", "01", "1", "10203041", "4000", V("Ñaupari"), V("Güemes"), V("Úrsula"), V("Inés"), {}),
            Fila_CVS("5", "02", "6", Ruc_Numero(5), "5000", {}, {}, {}, {}, V("DISTRIBUIDORA LA CIGÜEÑA S.A.C."))};
        const std::string larga = "DISTRIBUIDORA DE PRODUCTOS DE LA CIGÜEÑA S.A.C.";
        const std::string archivo = im.Origen("Costos") + ".dbf";
        QVERIFY(Escribe_Dbf(im.Origen("Costos"), Campos_Dbf(false), filas, "utf8"));
        if (cortada) {
            // The first 40 bytes: "...CIGÜE" and the first byte of Ñ.
            const QByteArray cuarenta = QByteArray::fromStdString(larga).left(40);
            QVERIFY(cuarenta.endsWith("CIG\xC3\x9C" "E\xC3"));
            QVERIFY(Pon_En_Campo(archivo, 4, 12, cuarenta));
            filas[4][12] = "DISTRIBUIDORA DE PRODUCTOS DE LA CIGÜE";
        }
        if (byte >= 0) QVERIFY(Sobrescribe(archivo, 29, QByteArray(1, static_cast<char>(byte))));
        if (!cpg.isNull()) {
            QFile f(QString::fromStdString(im.Origen("Costos") + ".cpg"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(cpg), cpg.size());
        }
        im.Importa_Dbf("Compras");
        QCOMPARE(Textos(im.cajas), QStringList{QString::fromStdString("Archivo : " + archivo + " transferido")});
        QVERIFY(!QFile::exists(QString::fromStdString(PS_Ruta_Rpt + "/Costos.Err")));
        std::vector<Fila_Dbf> mayusculas = filas;
        for (Fila_Dbf &f : mayusculas)
            for (auto &v : f)
                if (v) v = QString::fromStdString(*v).toUpper().toStdString();
        QCOMPARE(Nombres("SELECT ap_paterno, ap_materno, nombre1, nombre2, razon_social FROM Compras"), Nombres(mayusculas, 8));
    }

    void ordenNoNumericoYTablaAusente()
    {
        Importacion im;
        QVERIFY(Escribe_Dbf(im.Origen("Seguros"), Campos_Dbf(false),
                            {Fila_CVS("x", "02", "6", Ruc_Numero(51), "100", {}, {}, {}, {}, V("A")),
                             Fila_Dbf(13, std::nullopt)}));
        im.cajas.answer(msgbox::No);
        im.Importa_Dbf("Seguros");
        const auto listado = im.Lineas_Rpt("Seguros.Err");
        QCOMPARE(listado.size(), size_t(2));
        QCOMPARE(listado[0].substr(0, 10), std::string("         x"));
        QCOMPARE(Importacion::Codigo_De(listado[0]), std::string("0200"));
        QCOMPARE(listado[1].substr(0, 10), std::string(10, ' '));
        QCOMPARE(im.Lineas_Rpt("Seguros.log").at(1), std::string(13, '|'));

        im.cajas.clear();
        im.Importa_Dbf("Tarjetas");   // no Tarjetas.dbf
        QCOMPARE(im.cajas.shown().size(), size_t(1));
        // The kind stored before it is named, not to be imported again.
        QCOMPARE(im.cajas.shown()[0].text,
                 "En la ruta indicada, no se encuentra el archivo a transferir, verifique la ruta\nYa se transfirió el "
                 "archivo '" + im.Origen("Seguros") + ".dbf' (Indemnizaciones). No lo transfiera de nuevo.");
    }
};

QTEST_MAIN(TstTransferenciaDbf)
#include "tst_transferencia_dbf.moc"
