// How long the income list takes to open with 50,000 rows, against the bare list query on the
// same database in the same run. Run by hand; ctest never times it.
#include "Database.h"
#include "Globals.h"
#include "ModeloConsulta.h"
#include "ParametrosLista.h"
#include "Recordset.h"
#include "Cronometro.h"
#include "TestEnv.h"
#include "Utilitario.h"
#include "frmBrowse.h"
#include "frmInformado.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int Filas = 50000;
constexpr int Vueltas = 5;

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestEnv env;
    if (!env.isValid()) {
        std::fprintf(stderr, "could not build the test database\n");
        return 1;
    }
    PDb_Base = env.open();
    Utilitario utilitario;
    PO_Utilitario = &utilitario;
    PI_TipDoc_Declarante = 6;
    PS_DocId_Declarante = "20100000001";
    Fija_Periodo("2004");
    // A third natural persons with a DNI, the rest companies with a RUC.
    PDb_Base->execute(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?)"
        " INSERT INTO Ventas (tip_doc_d, Doc_id_d, Periodo, Formulario, tipo_persona, tipo_doc_ident, num_doc_ident,"
        " IMPORTE_TOTAL, ap_paterno, ap_materno, nombre1, nombre2, razon_social, ruc_estado, cNumero)"
        " SELECT ?, ?, ?, '9572', CASE WHEN i % 3 = 0 THEN '01' ELSE '02' END,"
        " CASE WHEN i % 3 = 0 THEN '1' ELSE '6' END,"
        " CASE WHEN i % 3 = 0 THEN printf('%08d', i) ELSE printf('20%09d', i) END, 10000 + i,"
        " CASE WHEN i % 3 = 0 THEN printf('APELLIDO%05d', (i * 7919) % 50000) ELSE '' END, '', "
        " CASE WHEN i % 3 = 0 THEN 'NOMBRE' ELSE '' END, '',"
        " CASE WHEN i % 3 = 0 THEN '' ELSE printf('EMPRESA %05d SAC', (i * 7919) % 50000) END, 0, '000000' FROM n",
        {Filas, PI_TipDoc_Declarante, PS_DocId_Declarante, Periodo()});

    const ParametrosLista &lista = Parametros_Lista_Ventas();
    const db::Params declarante{PI_TipDoc_Declarante, PS_DocId_Declarante, Periodo()};
    int leidas = 0;
    const double todo = Mejor(Vueltas, [&] {
        db::Recordset rs = PDb_Base->openRecordset(lista.consulta, db::RecordsetType::Snapshot, declarante);
        leidas = rs.recordCount();
    });
    const double pagina = Mejor(Vueltas, [&] {
        db::Params p = declarante;
        p.push_back(500);
        db::Recordset rs = PDb_Base->openRecordset(lista.consulta + " LIMIT ?", db::RecordsetType::Snapshot, p);
    });
    int mostradas = 0;
    QString contador;
    const double ventana = Mejor(Vueltas, [&] {
        frmBrowse w(lista);
        w.show();
        QApplication::processEvents();
        mostradas = w.datos->rowCount();
        contador = w.lblContador->text();
    });

    // What "&Modificar" adds: the entry dialog, which keeps the register's rows of the year open.
    PS_Modo_Edicion = "2";
    const double dialogo = Mejor(Vueltas, [&] { frmInformado d(*lista.registro); });

    std::printf("income list, %d rows of one declarant and year (best of %d runs)\n", Filas, Vueltas);
    std::printf("  bare list query, every row read:        %8.1f ms (%d rows)\n", todo, leidas);
    std::printf("  bare list query, first 500 rows:        %8.1f ms\n", pagina);
    std::printf("  frmBrowse2 opened and shown:            %8.1f ms (%d rows read, counter \"%s\")\n", ventana,
                mostradas, qPrintable(contador));
    std::printf("  entry dialog loaded for a change:       %8.1f ms\n", dialogo);
    Reinicia_Estado();
    return 0;
}
