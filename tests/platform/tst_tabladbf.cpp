// The dBASE reader on tables written by python3-dbf: records of 256 bytes and more, whole and cut
// short, and the NULs some programs pad a field with.
#include "TablaDbf.h"
#include "TablaPrueba.h"

#include <QTemporaryDir>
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
};

QTEST_MAIN(TstTablaDbf)
#include "tst_tabladbf.moc"
