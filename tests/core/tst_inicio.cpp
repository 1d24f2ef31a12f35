// Start-up of Vekt on a database built by the stand-in host.
#include "Globals.h"
#include "Inicio.h"
#include "MsgBox.h"
#include "Recordset.h"
#include "TestEnv.h"
#include "WindowList.h"
#include "cNumero.h"

#include <QtTest>

namespace {
class FixedWindows : public WindowList {
public:
    explicit FixedWindows(std::vector<TopLevelWindow> w) : windows_(std::move(w)) {}
    std::vector<TopLevelWindow> topLevelWindows() const override { return windows_; }
private:
    std::vector<TopLevelWindow> windows_;
};

const FixedWindows hostRunning({{false, "Otra"}, {true, "Brennix"}});
} // namespace

Q_DECLARE_METATYPE(std::vector<TopLevelWindow>)

class TstInicio : public QObject {
    Q_OBJECT
    QString original;

    void addCont(TestEnv &env, int tipo, const std::string &doc, const std::string &usuario, const std::string &nombre = "X")
    {
        env.exec("INSERT INTO Cont (tip_doc_d, Doc_id_d, Nombre, apellido_p, apellido_m, nombre_1, nombre_2, Usuario) "
                 "VALUES (?, ?, ?, 'P', 'M', 'N1', 'N2', ?)",
                 {tipo, doc, nombre, usuario});
    }

private slots:
    void initTestCase() { original = QDir::currentPath(); }
    void cleanup()
    {
        Reinicia_Estado();
        Libera_Instancia();
        QDir::setCurrent(original);
    }

    void hostCheck_data()
    {
        QTest::addColumn<std::vector<TopLevelWindow>>("windows");
        QTest::addColumn<bool>("passes");
        QTest::newRow("no window") << std::vector<TopLevelWindow>{} << false;
        QTest::newRow("hidden") << std::vector<TopLevelWindow>{{false, "Brennix"}} << false;
        QTest::newRow("other case") << std::vector<TopLevelWindow>{{true, "brennix"}} << false;
        QTest::newRow("trailing blank") << std::vector<TopLevelWindow>{{true, "Brennix "}} << false;
        QTest::newRow("visible") << std::vector<TopLevelWindow>{{true, "Otra"}, {true, "Brennix"}} << true;
    }
    void hostCheck()
    {
        QFETCH(std::vector<TopLevelWindow>, windows);
        QFETCH(bool, passes);
        TestEnv env;
        msgbox::Script script;
        Resultado_Inicio r = Main(FixedWindows(windows));
        QCOMPARE(r.continuar, passes);
        if (!passes) {
            QCOMPARE(script.shown().size(), size_t(1));
            QCOMPARE(script.shown()[0].text, std::string("Debe ejecutar este módulo desde el Malvorin del Korvan"));
            QCOMPARE(script.shown()[0].title, std::string("Error al ejecutar el módulo"));
            QCOMPARE(script.shown()[0].icon(), int(msgbox::Critical));
            QVERIFY(!PDb_Base);   // nothing opened
        }
    }

    void secondInstanceIsRefused()
    {
        TestEnv env;
        QVERIFY(Main(hostRunning).continuar);
        Reinicia_Estado();
        msgbox::Script script;
        Resultado_Inicio second = Main(hostRunning);
        QVERIFY(!second.continuar);
        QCOMPARE(script.shown().size(), size_t(1));
        QCOMPARE(script.shown()[0].text, std::string("La aplicación ya se encuentra en Ejecución"));
        QCOMPARE(script.shown()[0].title, std::string("Error"));
        QVERIFY(!PDb_Base);
    }

    void declarantCount_data()
    {
        QTest::addColumn<QList<int>>("types");
        QTest::addColumn<QString>("caption");
        QTest::newRow("none") << QList<int>{} << "";
        QTest::newRow("only other types") << QList<int>{5, 8, 0} << "";
        QTest::newRow("one") << QList<int>{6, 5} << "Seleccione ejercicio a informar";
        QTest::newRow("one of type 9") << QList<int>{9} << "Seleccione ejercicio a informar";
        QTest::newRow("two") << QList<int>{6, 1} << "Seleccione informante y ejercicio";
        QTest::newRow("seven") << QList<int>{1, 2, 3, 4, 6, 7, 9} << "Seleccione informante y ejercicio";
    }
    void declarantCount()
    {
        QFETCH(QList<int>, types);
        QFETCH(QString, caption);
        TestEnv env("O'Neill");
        int n = 0;
        for (int t : types) addCont(env, t, "1000000" + std::to_string(n++), "O'Neill");
        addCont(env, 6, "20100066603", "OTRO");   // another user's taxpayer never counts
        msgbox::Script script;
        Resultado_Inicio r = Main(hostRunning);
        if (caption.isEmpty()) {
            QVERIFY(!r.continuar);
            QCOMPARE(script.shown().size(), size_t(1));
            QCOMPARE(script.shown()[0].title, std::string(" Error "));
            QCOMPARE(script.shown()[0].icon(), int(msgbox::Critical));
        } else {
            QVERIFY(r.continuar);
            QVERIFY(script.shown().empty());
            QCOMPARE(QString::fromStdString(r.titulo_seleccion), caption);
            QVERIFY(PRs_Error && PRs_Error->isOpen());
        }
    }

    void everyRegistrationIsRefreshed()
    {
        TestEnv env;
        addCont(env, 6, "20999999991", "DEMO", "NOMBRE NUEVO");
        for (const char *user : {"DEMO", "OTRO"})
            env.exec("INSERT INTO RegDeclarante (tip_doc_d, Doc_id_d, Periodo, Formulario, Usuario, razon_social, cNumero) "
                     "VALUES (6, '20999999991', '2004', '9572', ?, 'VIEJO', '000000')",
                     {user});
        env.exec("INSERT INTO RegDeclarante (tip_doc_d, Doc_id_d, Periodo, Formulario, Usuario, razon_social, cNumero) "
                 "VALUES (6, '20888888881', '2004', '9572', 'OTRO', 'SIN CONT', '000000')");
        QVERIFY(Main(hostRunning).continuar);

        auto d = env.open();
        db::Recordset rs = d->openRecordset("SELECT * FROM RegDeclarante ORDER BY Doc_id_d, Usuario", db::RecordsetType::Snapshot);
        QCOMPARE(rs.recordCount(), 3);
        QCOMPARE(rs["razon_social"].toString(), std::string("SIN CONT"));   // no taxpayer row: names kept
        QCOMPARE(rs["cNumero"].toString(), Calcula_cNumero(rs, 4));
        rs.moveNext();
        for (int i = 0; i < 2; ++i, rs.moveNext()) {
            QCOMPARE(rs["razon_social"].toString(), std::string("NOMBRE NUEVO"));
            QCOMPARE(rs["ap_paterno"].toString(), std::string("P"));
            QCOMPARE(rs["nombre2"].toString(), std::string("N2"));
            QCOMPARE(rs["cNumero"].toString(), Calcula_cNumero(rs, 4));
            QVERIFY(rs["cNumero"].toString() != "000000");
        }
    }

    void userTypes()
    {
        TestEnv env("SIN CLAVE");
        addCont(env, 6, "20100066603", "SIN CLAVE");
        env.exec("INSERT INTO CLAVES (Usuario, Tipo) VALUES ('JEFE''S', '0')");
        QVERIFY(Main(hostRunning).continuar);
        QCOMPARE(Tipo_Usuario(), std::string("1"));
        PS_Usuario = "JEFE'S";
        QCOMPARE(Tipo_Usuario(), std::string("0"));
    }

    void declarantList()
    {
        TestEnv env("ANA", TestEnv::Rows::Reference);   // no demo taxpayers
        addCont(env, 6, "20100066603", "ANA");
        addCont(env, 6, "2010006660", "ANA");     // ten characters
        addCont(env, 1, "12345678", "ANA");       // not a RUC declarant
        addCont(env, 6, "10000000001", "BETO");
        QVERIFY(Main(hostRunning).continuar);
        auto docs = [] {
            Consulta c = Sql_Contribuyentes("9572");
            db::Recordset rs = PDb_Base->openRecordset(c.sql, db::RecordsetType::Snapshot, c.parametros);
            QStringList out;
            for (; !rs.eof(); rs.moveNext()) out << QString::fromStdString(rs["Doc_id_d"].toString());
            return out;
        };
        // The host's RUC record asks for exactly 11 characters.
        QCOMPARE(docs(), QStringList{"20100066603"});
        // Without the record the built-in one has no length condition.
        PDb_Base->execute("DELETE FROM param WHERE numero = '044' AND argumento = '6'");
        QCOMPARE(docs(), (QStringList{"2010006660", "20100066603"}));
        // A user of type "0" sees every RUC declarant.
        PDb_Base->execute("INSERT INTO CLAVES (Usuario, Tipo) VALUES ('ANA', '0')");
        QCOMPARE(docs(), (QStringList{"10000000001", "2010006660", "20100066603"}));
    }

    void builtInRucRecordIsLaidOutLikeTheTable()
    {
        std::string r = Registro_Ruc_Interno;
        QCOMPARE(r.size(), size_t(130));
        QCOMPARE(r.substr(45, 2), std::string("11"));
        QCOMPARE(r.substr(125, 1) + r.substr(127, 1) + r.substr(129, 1), std::string("050"));
    }
};

QTEST_MAIN(TstInicio)
#include "tst_inicio.moc"
