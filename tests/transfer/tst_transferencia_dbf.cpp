// The import of dBASE tables written by python3-dbf: rows of every kind, code pages, deleted
// records, Null values, fields in another order, missing and extra fields, the structure check,
// and the same registers and directories as the text import of the same rows.
#include "Importacion.h"
#include "TablaPrueba.h"

#include <QtTest>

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

// Every stored column of a table, row by row in key order, for comparing two imports.
std::vector<std::string> Volcado(const std::string &sql)
{
    std::vector<std::string> filas;
    db::Recordset rs = PDb_Base->openRecordset(sql, db::RecordsetType::Snapshot);
    for (; !rs.eof(); rs.moveNext()) {
        std::string f;
        for (int c = 0; c < rs.fieldCount(); ++c) f += rs.field(c).toString() + "|";
        filas.push_back(f);
    }
    return filas;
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
        QTest::addColumn<bool>("valida");
        QStringList completa;
        for (const std::string &c : Campos_Dbf(false)) completa << QString::fromStdString(c);
        QStringList sinNombre2 = completa;
        sinNombre2.removeAt(11);
        QStringList numerico = completa;
        numerico[7] = "IMPORTE N(15,0)";
        QStringList ancha = completa;
        ancha[12] = "RAZON_SOC C(50)";
        QStringList desconocido = completa;
        desconocido << "OBS C(10)";
        QStringList deTarjeta = completa;
        deTarjeta << "NUM_TRAN C(5)" << "TIPO_TAR C(1)";
        QTest::newRow("complete") << completa << true;
        QTest::newRow("missing NOMBRE2") << sinNombre2 << false;
        QTest::newRow("numeric IMPORTE") << numerico << false;
        QTest::newRow("RAZON_SOC of 50") << ancha << false;
        QTest::newRow("unknown field") << desconocido << false;
        QTest::newRow("card fields beyond the layout") << deTarjeta << true;
    }
    void estructuraDeLaTabla()
    {
        QFETCH(QStringList, campos);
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
        im.Importa_Dbf("Compras");
        QCOMPARE(Cuenta("SELECT count(*) FROM Compras"), valida ? 1LL : 0LL);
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
            QVERIFY(im.vista.aceptar);
        }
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
        QCOMPARE(im.cajas.shown()[0].text,
                 std::string("En la ruta indicada, no se encuentra el archivo a transferir, verifique la ruta"));
    }
};

QTEST_MAIN(TstTransferenciaDbf)
#include "tst_transferencia_dbf.moc"
