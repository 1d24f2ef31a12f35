// The windows that list counterparts by name give them in Spanish alphabetical order: the register
// list, the picker of counterparts without document and the contract editor's participants, on a
// new database and on one an earlier version left with its indexes in code-point order, whether
// vekt_par or Vekt opens it first.
#include "Conexion.h"
#include "Instalador.h"
#include "ModeloConsulta.h"
#include "ModeloLista.h"
#include "Operaciones.h"
#include "OrdenAnterior.h"
#include "ParametrosLista.h"
#include "frmBrowse.h"
#include "frmIng.h"
#include "frmSinRUC.h"

#include <QtTest>

#include <algorithm>

namespace {

// The names of a grid's rows, in its order, without the blanks an empty name part leaves.
template <typename Modelo>
QStringList Nombres(const Modelo &modelo, int columna)
{
    QStringList nombres;
    for (int i = 0; i < modelo.rowCount(); ++i) nombres << modelo.Texto(i, columna).simplified();
    return nombres;
}

enum class Apertura { Nueva, VektPar, Vekt };

} // namespace

Q_DECLARE_METATYPE(Apertura)

class TstOrdenNombres : public QObject {
    Q_OBJECT
    std::unique_ptr<Entorno> entorno;

private slots:
    void cleanup()
    {
        PDb_Base.reset();
        entorno.reset();
    }

    void listas_en_orden_alfabetico_data()
    {
        QTest::addColumn<Apertura>("apertura");
        QTest::newRow("base nueva") << Apertura::Nueva;
        QTest::newRow("base anterior actualizada por vekt_par") << Apertura::VektPar;
        QTest::newRow("base anterior abierta por Vekt") << Apertura::Vekt;
    }
    void listas_en_orden_alfabetico()
    {
        QFETCH(Apertura, apertura);
        entorno = std::make_unique<Entorno>();
        QVERIFY(entorno->valido);
        Inserta_Nombres();
        QStringList desordenadas = Empresas_En_Orden;
        std::reverse(desordenadas.begin(), desordenadas.end());
        int n = 0;
        for (const QString &razon : desordenadas) {
            const std::string correlativo = "0000000" + std::to_string(++n);
            Inserta_SinRuc(correlativo, "02", razon.toStdString());
            Participante("001", "2060000000" + std::to_string(n), razon.toStdString(), 100, 0);
        }

        if (apertura != Apertura::Nueva) {
            // An earlier version's program adds a row, as it sorted then.
            const std::string ruta = entorno->env->dbPath();
            PDb_Base.reset();
            const auto filas = Deja_Orden_Anterior(
                ruta, {QString("INSERT INTO EnSinRuc (correlativo, tip_doc_d, Doc_id_d, tipo_persona, razon_social)"
                               " VALUES ('00000009', 6, '%1', '02', 'ABEJA S.A.')")
                           .arg(Declarante)});
            QVERIFY(filas);
            if (apertura == Apertura::VektPar) {
                QCOMPARE(installer::Main(), 0);
                PDb_Base = entorno->env->open();
            } else {
                PS_SysPath = entorno->env->path();
                PS_Ruta_BaseDatos = ruta;
                QVERIFY(Conecta_Base());
            }
            QCOMPARE(PDb_Base->scalar("PRAGMA integrity_check").toString(), std::string("ok"));
        } else {
            Inserta_SinRuc("00000009", "02", "ABEJA S.A.");
        }

        frmBrowse lista(Parametros_Lista_Ventas());
        QCOMPARE(Nombres(*lista.datos, lista.datos->Columna("vNombRaz")), Personas_En_Orden + Empresas_En_Orden);

        ModeloSinRuc picker;
        picker.Refresca("02");
        QStringList elegibles;
        for (int i = 0; i < picker.rowCount(); ++i) elegibles << QString::fromStdString(picker.Texto(i, 6)).simplified();
        QCOMPARE(elegibles, QStringList{"ABEJA S.A."} + Empresas_En_Orden);

        PS_Modo_Edicion = "2";
        frmIng contrato;
        contrato.Carga_Contrato("001");
        QCOMPARE(Nombres(*contrato.datIngEgr, frmIng::colNombRaz), Empresas_En_Orden);
    }
};

QTEST_MAIN(TstOrdenNombres)
#include "tst_orden_nombres.moc"
