// The list windows read their first page from an index, without sorting the year's rows, and
// their row counters count the rows: on a new database and on one the installer upgrades.
#include "Entorno.h"
#include "IndicesListas.h"
#include "Mantenimiento.h"
#include "ModeloConsulta.h"
#include "ParametrosArrendamiento.h"
#include "frmArrendamiento.h"
#include "ParametrosContrato.h"
#include "ParametrosLista.h"
#include "Recordset.h"
#include "SqlConsultas.h"

#include <QtTest>

#include <set>

namespace {

const ParametrosLista &Lista(const QString &nombre)
{
    if (nombre == "Compras") return Parametros_Lista_Compras();
    if (nombre == "Ventas") return Parametros_Lista_Ventas();
    if (nombre == "Seguros") return Parametros_Lista_Seguros();
    if (nombre == "Tarjetas") return Parametros_Lista_Tarjetas();
    if (nombre == "Arrendatarios") return Parametros_Lista_Arrendamiento();
    return Parametros_Lista_Contratos();
}

// The steps of the plan of a page of a query, as the grid's model reads it.
QStringList Plan(const std::string &sql, db::Params parametros)
{
    parametros.insert(parametros.end(), {ModeloConsulta::TamanoPagina, ModeloConsulta::TamanoPagina});
    db::Recordset rs = PDb_Base->openRecordset("EXPLAIN QUERY PLAN " + sql + " LIMIT ? OFFSET ?",
                                               db::RecordsetType::Snapshot, parametros);
    QStringList pasos;
    for (; !rs.eof(); rs.moveNext()) pasos << QString::fromStdString(rs.field("detail").toString());
    return pasos;
}

// The list's first page as its model reads it: the whole order, the first rows.
QStringList Plan(const ParametrosLista &lista)
{
    const ConsultaLista &c = lista.consulta;
    std::string sql = "SELECT " + c.campos + " " + c.origen + " ORDER BY ";
    for (size_t i = 0; i < c.orden.size(); ++i) sql += (i ? ", " : "") + c.orden[i];
    return Plan(sql, {PI_TipDoc_Declarante, PS_DocId_Declarante, Periodo()});
}

// The first page comes from an index of the list's table in the list's order: the only sort
// allowed is of rows that index leaves tied (one name's document types).
void Verifica_Plan(const ParametrosLista &lista)
{
    const QStringList pasos = Plan(lista);
    const QString tabla = QString::fromStdString(lista.tabla);
    const QStringList lectura = pasos.filter(QRegularExpression("^(SEARCH|SCAN) (" + tabla + "|a)\\b"));
    QVERIFY2(lectura.size() == 1, qPrintable(pasos.join(" | ")));
    QVERIFY2(lectura.first().startsWith("SEARCH") && lectura.first().contains("INDEX"), qPrintable(pasos.join(" | ")));
    QVERIFY2(pasos.filter("USE TEMP B-TREE FOR ORDER BY").isEmpty(), qPrintable(pasos.join(" | ")));
}

// Every source of a query is read from an index in the query's order and the sources' rows merged:
// nothing sorts the year's rows.
void Verifica_Consulta(const SqlConsulta &consulta)
{
    const QStringList pasos = Plan(consulta.sql, consulta.parametros);
    QVERIFY2(pasos.filter(QRegularExpression("^SCAN ")).isEmpty(), qPrintable(pasos.join(" | ")));
    QVERIFY2(pasos.filter("USE TEMP B-TREE FOR ORDER BY").isEmpty(), qPrintable(pasos.join(" | ")));
}

// The query screens' counts seek each source's index from the first row's name on and read the
// index alone: no scan, and no column of a table row (the plan does not call the index covering,
// for the name's expression names columns the index holds only through it).
void Verifica_Cuenta(const ConsultaOperaciones &consulta)
{
    const db::Params parametros = Parametros_Cuenta(consulta, std::string("GARCIA"));
    db::Recordset rs = PDb_Base->openRecordset("EXPLAIN QUERY PLAN " + consulta.cuenta, db::RecordsetType::Snapshot,
                                               parametros);
    QStringList pasos;
    for (; !rs.eof(); rs.moveNext()) pasos << QString::fromStdString(rs.field("detail").toString());
    const QStringList lecturas = pasos.filter(QRegularExpression("^(SEARCH|SCAN) (?!CONSTANT ROW)"));
    QVERIFY2(lecturas.size() == 8, qPrintable(pasos.join(" | ")));
    for (const QString &l : lecturas)
        QVERIFY2(l.startsWith("SEARCH") && l.contains("INDEX") && l.contains(">?)"), qPrintable(pasos.join(" | ")));
    // The program's own steps: a table's cursor (opened with its column count, an index's with
    // its key), opened where the index does not hold every column of the name, is never read.
    db::Recordset programa = PDb_Base->openRecordset("EXPLAIN " + consulta.cuenta, db::RecordsetType::Snapshot, parametros);
    std::set<long long> tablas;
    QStringList leidas;
    for (; !programa.eof(); programa.moveNext()) {
        const std::string paso = programa.field("opcode").toString();
        const long long cursor = programa.field("p1").toInt();
        if (paso == "OpenRead" && programa.field("p4").toString().rfind("k(", 0) != 0) tablas.insert(cursor);
        if ((paso == "Column" || paso == "Rowid") && tablas.count(cursor))
            leidas << QString::number(programa.field("addr").toInt());
    }
    QVERIFY2(leidas.isEmpty(), qPrintable(leidas.join(", ")));
}

const char *const Listas[] = {"Compras", "Ventas", "Seguros", "Tarjetas", "Arrendatarios", "Contratos"};

// The counted registers, each with the rows that name a counterpart.
void Inserta(const std::string &tabla, const std::string &numero, const std::string &periodo)
{
    const std::string propias = tabla == "Tarjetas" ? ", tipo_tarjeta" : tabla == "Arrendatarios" ? ", cod_inm" : "";
    PDb_Base->execute("INSERT INTO " + tabla +
                          " (tip_doc_d, Doc_id_d, Periodo, Formulario, tipo_persona, tipo_doc_ident, num_doc_ident,"
                          " razon_social" + propias + ") VALUES (?, ?, ?, '9572', '02', '6', ?, 'X'" +
                          (propias.empty() ? "" : ", '1'") + ")",
                      {PI_TipDoc_Declarante, PS_DocId_Declarante, periodo, numero});
}

long long Contadas(const std::string &tabla)
{
    return PDb_Base
        ->scalar("SELECT count(*) FROM " + tabla + " WHERE tip_doc_d = ? AND doc_id_d = ? AND periodo = ?",
                 {PI_TipDoc_Declarante, PS_DocId_Declarante, Periodo()})
        .toInt();
}

} // namespace

class TstOrdenListas : public QObject {
    Q_OBJECT
    std::unique_ptr<Entorno> entorno;

private slots:
    void init()
    {
        entorno = std::make_unique<Entorno>("2004");
        QVERIFY(entorno->valido);
    }
    void cleanup() { entorno.reset(); }

    void primera_pagina_de_un_indice_data()
    {
        QTest::addColumn<QString>("lista");
        for (const char *l : Listas) QTest::newRow(l) << QString(l);
    }
    void primera_pagina_de_un_indice()
    {
        QFETCH(QString, lista);
        Verifica_Plan(Lista(lista));
    }

    void consultas_de_un_indice_data()
    {
        QTest::addColumn<int>("tipo");
        for (int t = 0; t <= static_cast<int>(TipoOperacion::Contratos); ++t)
            QTest::newRow(qPrintable(QString("tipo %1").arg(t))) << t;
        QTest::newRow("documento") << -1;
        QTest::newRow("documento y número") << -2;
        QTest::newRow("nombre") << -3;
        QTest::newRow("razón social") << -4;
    }
    void consultas_de_un_indice()
    {
        QFETCH(int, tipo);
        FiltroNombre razon;
        razon.grupo = FiltroNombre::Grupo::RazonSocial;
        razon.razonSocial = "EMP";
        switch (tipo) {
        case -1: Verifica_Consulta(Sql_Consulta_Documento("6").reporte); break;
        case -2: Verifica_Consulta(Sql_Consulta_Documento("6", "2010", Ruc_Validos).reporte); break;
        case -3: Verifica_Consulta(Sql_Consulta_Nombre("01").reporte); break;
        case -4: Verifica_Consulta(Sql_Consulta_Nombre("02", razon).reporte); break;
        default: Verifica_Consulta(Sql_Consulta_Tipo(static_cast<TipoOperacion>(tipo)));
        }
    }

    // The entry dialogs hold no row of the year; a change finds its row by the key.
    void dialogo_sin_las_filas_del_anio()
    {
        for (int i = 0; i < 3; ++i) {
            Inserta("Ventas", "2010000000" + std::to_string(i), Periodo());
            Inserta_Arrendamiento(std::to_string(i + 1), "6", "2010000000" + std::to_string(i));
        }
        PS_Modo_Edicion = "2";
        frmInformado dialogo(*Parametros_Lista_Ventas().registro);
        QCOMPARE(dialogo.rsRegistro.recordCount(), 0);
        const ParametrosRegistro &arrendamiento = *Parametros_Lista_Arrendamiento().registro;
        auto inquilino = arrendamiento.creaDialogo(arrendamiento, nullptr);
        QCOMPARE(inquilino->rsRegistro.recordCount(), 0);
        QCOMPARE(static_cast<frmArrendamiento *>(inquilino.get())->rsInmuebles.recordCount(), 0);
    }

    // A database made before the lists had their indexes, or with the row counts an earlier
    // version kept by triggers: the installer adds the indexes and removes the counts and their
    // triggers, after which the counters still count every row.
    void cuentas_de_consultas_de_un_indice_data()
    {
        QTest::addColumn<int>("consulta");
        QTest::newRow("documento") << 0;
        QTest::newRow("documento y número") << 1;
        QTest::newRow("RUC inválidos") << 2;
        QTest::newRow("tipo de persona") << 3;
        QTest::newRow("apellidos y nombres") << 4;
        QTest::newRow("razón social") << 5;
    }
    void cuentas_de_consultas_de_un_indice()
    {
        QFETCH(int, consulta);
        FiltroNombre nombres;
        nombres.grupo = FiltroNombre::Grupo::Nombres;
        nombres.apPaterno = "GAR";
        nombres.nombre1 = "J";
        FiltroNombre razon;
        razon.grupo = FiltroNombre::Grupo::RazonSocial;
        razon.razonSocial = "EMP";
        switch (consulta) {
        case 0: Verifica_Cuenta(Sql_Consulta_Documento("6")); break;
        case 1: Verifica_Cuenta(Sql_Consulta_Documento("6", "2010")); break;
        case 2: Verifica_Cuenta(Sql_Consulta_Documento("6", "", Ruc_Invalidos)); break;
        case 3: Verifica_Cuenta(Sql_Consulta_Nombre("01")); break;
        case 4: Verifica_Cuenta(Sql_Consulta_Nombre("01", nombres)); break;
        case 5: Verifica_Cuenta(Sql_Consulta_Nombre("02", razon)); break;
        }
    }

    void instalador_agrega_indices_y_quita_cuentas()
    {
        for (const char *t : {"Compras", "Ventas", "Seguros", "Tarjetas", "Arrendatarios"})
            PDb_Base->executeScript(std::string("DROP INDEX \"LX_") + t + "\"");
        // The query indexes of an earlier version: some missing, a list's index narrower.
        for (const char *t : {"DX_Compras", "DX_Ventas", "DX_t782arta", "NX_t784ding"})
            PDb_Base->executeScript(std::string("DROP INDEX \"") + t + "\"");
        PDb_Base->executeScript("DROP INDEX \"NX_Seguros\";"
                                "CREATE INDEX \"NX_Seguros\" ON Seguros (tip_doc_d, Doc_id_d, Periodo, tipo_persona)");
        PDb_Base->executeScript(
            "CREATE TABLE CuentaFilas (tabla TEXT, tip_doc_d INTEGER, Doc_id_d TEXT, Periodo TEXT, filas INTEGER,"
            " PRIMARY KEY (tabla, tip_doc_d, Doc_id_d, Periodo)) WITHOUT ROWID;"
            "CREATE TRIGGER \"CF_Ventas_alta\" AFTER INSERT ON Ventas BEGIN INSERT INTO CuentaFilas VALUES"
            " ('Ventas', NEW.tip_doc_d, NEW.Doc_id_d, NEW.Periodo, 1) ON CONFLICT DO UPDATE SET filas = filas + 1; END;"
            "CREATE TRIGGER \"CF_Ventas_baja\" AFTER DELETE ON Ventas BEGIN UPDATE CuentaFilas SET filas = filas - 1; END;");
        for (int i = 0; i < 3; ++i) Inserta("Ventas", "2010000000" + std::to_string(i), Periodo());
        Inserta("Ventas", "20100000009", "2005");

        installer::Ejecuta_Instalacion(*PDb_Base);
        for (const char *indice : {"DX_Compras", "DX_Ventas", "DX_t782arta", "NX_t784ding", "NX_Seguros"}) {
            const std::string hecho =
                PDb_Base->scalar("SELECT sql FROM sqlite_master WHERE name = ?", {std::string(indice)}).toString();
            QVERIFY2(hecho.find(std::string(indice).rfind("DX_", 0) == 0 ? "ruc_estado" : "razon_social") != std::string::npos,
                     indice);
        }
        Verifica_Cuenta(Sql_Consulta_Documento("6"));
        Verifica_Cuenta(Sql_Consulta_Nombre("02"));
        for (const char *l : Listas) {
            Verifica_Plan(Lista(l));
            if (QTest::currentTestFailed()) QFAIL(l);
        }
        QVERIFY(!PDb_Base->tableExists("CuentaFilas"));
        QCOMPARE(PDb_Base->scalar("SELECT count(*) FROM sqlite_master WHERE type = 'trigger' AND name LIKE 'CF\\_%' ESCAPE '\\'")
                     .toInt(),
                 0LL);
        QCOMPARE(Cuenta_Registros("Ventas"), 3L);
        Inserta("Ventas", "20100000004", Periodo());
        QCOMPARE(Cuenta_Registros("Ventas"), 4L);
    }

    // The counter follows every way a row comes, goes, is replaced or moves to another declarant or
    // year, whichever connection wrote it, and a second installer run leaves it as it was.
    void cuenta_sigue_las_filas_data()
    {
        QTest::addColumn<QString>("tabla");
        for (const char *t : {"Compras", "Ventas", "Seguros", "Tarjetas", "Arrendatarios"}) QTest::newRow(t) << QString(t);
    }
    void cuenta_sigue_las_filas()
    {
        QFETCH(QString, tabla);
        const std::string t = tabla.toStdString();
        QCOMPARE(Cuenta_Registros(t), 0L);
        for (int i = 0; i < 5; ++i) Inserta(t, "2010000000" + std::to_string(i), Periodo());
        Inserta(t, "20100000008", "2005");
        QCOMPARE(Cuenta_Registros(t), 5L);

        PDb_Base->execute("DELETE FROM " + t + " WHERE num_doc_ident IN ('20100000000', '20100000001')");
        QCOMPARE(Cuenta_Registros(t), 3L);
        // A row moved to another year leaves this one; one moved in joins it.
        PDb_Base->execute("UPDATE " + t + " SET Periodo = '2005' WHERE num_doc_ident = '20100000002'");
        QCOMPARE(Cuenta_Registros(t), 2L);
        PDb_Base->execute("UPDATE " + t + " SET Periodo = ? WHERE num_doc_ident = '20100000008'", {Periodo()});
        QCOMPARE(Cuenta_Registros(t), 3L);
        // The same with another declarant number, of the same document type and year.
        PDb_Base->execute("UPDATE " + t + " SET Doc_id_d = '20999999990' WHERE num_doc_ident = '20100000003'");
        QCOMPARE(Cuenta_Registros(t), 2L);
        PDb_Base->execute("UPDATE " + t + " SET Doc_id_d = ? WHERE num_doc_ident = '20100000003'", {PS_DocId_Declarante});
        QCOMPARE(Cuenta_Registros(t), 3L);
        // An amount or a name changed leaves the count alone; a refused row never counts.
        PDb_Base->execute("UPDATE " + t + " SET razon_social = 'Y'");
        QVERIFY_THROWS_EXCEPTION(db::DbError, Inserta(t, "20100000003", Periodo()));
        PDb_Base->execute("INSERT OR IGNORE INTO " + t + " SELECT * FROM " + t);
        QCOMPARE(Cuenta_Registros(t), 3L);
        // A row replaced in place is still one row, also written through another connection
        // (which runs no trigger of ours for the replaced row).
        PDb_Base->execute("INSERT OR REPLACE INTO " + t + " SELECT * FROM " + t + " WHERE num_doc_ident = '20100000003'");
        QCOMPARE(Cuenta_Registros(t), 3L);
        {
            auto otra = db::Database::open(PDb_Base->path());
            otra->execute("REPLACE INTO " + t + " SELECT * FROM " + t + " WHERE num_doc_ident = '20100000004'");
            otra->execute("DELETE FROM " + t + " WHERE num_doc_ident = '20100000008'");
        }
        QCOMPARE(Cuenta_Registros(t), 2L);
        Inserta(t, "20100000008", Periodo());
        QCOMPARE(Cuenta_Registros(t), 3L);
        QCOMPARE(Cuenta_Registros(t), static_cast<long>(Contadas(t)));

        Prepara_Listas(*PDb_Base);
        QCOMPARE(Cuenta_Registros(t), 3L);
        Fija_Periodo("2005");
        QCOMPARE(Cuenta_Registros(t), static_cast<long>(Contadas(t)));
        QCOMPARE(Cuenta_Registros(t), 1L);
    }
};

QTEST_MAIN(TstOrdenListas)
#include "tst_orden_listas.moc"
