// How long the query by identity document takes to list 50,000 operations and to write their
// report, against the bare query of the same rows in the same run. Run by hand; ctest never times it.
#include "Database.h"
#include "Globals.h"
#include "ModReporte.h"
#include "Recordset.h"
#include "BancoPruebas.h"
#include "Cronometro.h"
#include "TestEnv.h"
#include "Utilitario.h"
#include "frmConsultasDocumIdentidad.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Ventas gets 50000/3 + 50000%3 = 16,668 rows and Compras and Seguros 16,666 each, so the three
// registers together hold exactly Filas operations.
constexpr int Filas = 50000;
constexpr int Vueltas = 3;

} // namespace

int main(int argc, char *argv[])
{
    Pantalla_De_Banco();
    QApplication app(argc, argv);
    BancoPruebas banco;
    // Returning here happens before any row is inserted or any timing is taken.
    if (!banco.valido()) return 1;
    // Companies with a RUC, their operations spread over the income, cost and card registers.
    for (const char *tabla : {"Ventas", "Compras", "Seguros"})
        PDb_Base->execute(
            std::string("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) INSERT INTO ") +
                tabla +
                " (tip_doc_d, Doc_id_d, Periodo, Formulario, tipo_persona, tipo_doc_ident, num_doc_ident,"
                " IMPORTE_TOTAL, razon_social, ruc_estado, cNumero)"
                " SELECT ?, ?, ?, '9572', '02', '6', printf('20%09d', i), 10000 + i,"
                " printf('EMPRESA %05d SAC', (i * 7919) % 50000), i % 2, '000000' FROM n",
            {Filas / 3 + (std::string(tabla) == "Ventas" ? Filas % 3 : 0), PI_TipDoc_Declarante, PS_DocId_Declarante,
             Periodo()});

    // Bound in the same order as the placeholders tip_doc_d, doc_id_d and periodo of the bare
    // query.
    const db::Params declarante{PI_TipDoc_Declarante, PS_DocId_Declarante, Periodo()};
    int leidas = 0;
    const double desnuda = Mejor(Vueltas, [&] {
        // Reset on each run so the printed count is one run's rows, not the sum over Vueltas runs.
        leidas = 0;
        for (const char *tabla : {"Ventas", "Compras", "Seguros"}) {
            db::Recordset rs = PDb_Base->openRecordset(std::string("SELECT razon_social, num_doc_ident, importe_total FROM ") +
                                                           tabla + " WHERE tip_doc_d = ? AND doc_id_d = ? AND periodo = ?",
                                                       db::RecordsetType::Snapshot, declarante);
            // The three registers' counts add up to the 50,000 inserted rows.
            leidas += rs.recordCount();
        }
    });

    frmConsultasDocumIdentidad pantalla;
    int ruc = -1;
    // The last item whose text starts with "06" wins; ruc stays -1 if none does.
    for (int i = 0; i < pantalla.cboTipoDocumento->count(); ++i)
        if (pantalla.cboTipoDocumento->itemText(i).startsWith("06")) ruc = i;
    const double lista = Mejor(Vueltas, [&] {
        pantalla.cboTipoDocumento->setCurrentIndex(ruc);
        pantalla.cboTipoDocumento_Click();
        // The timed span ends only once Espera_Consulta returns, not when the handler does.
        pantalla.Espera_Consulta();
    });
    // Read before the number filter runs, so the printed count belongs to the full list.
    const QString contador = pantalla.lblContador->text();
    const double filtro = Mejor(Vueltas, [&] {
        // Numbers are written as printf('20%09d', i), so i = 1 gives 20000000001, which begins
        // with this text.
        pantalla.txtNumDocumento->setText("2000000");
        pantalla.txtNumDocumento_Change();
        pantalla.Espera_Consulta();
    });
    // Clearing the number restores the full list, so the report and lblContador cover every row
    // again.
    pantalla.txtNumDocumento->clear();
    pantalla.txtNumDocumento_Change();
    pantalla.Espera_Consulta();
    const double reporte = Mejor(Vueltas, [&] {
        PS_Tipo_Consulta = "2";
        PS_Contador_Consulta = pantalla.lblContador->text().toStdString();
        PI_Tipo_Reporte = 2;
        PS_Destino = "ARCHIVO";
        PS_Archivo_Reporte = PS_Ruta_Rpt + "/Prueba.txt";
        Genera_Reporte("Prueba.txt");
    });

    std::printf("bare query of the %d operations:             %8.1f ms\n", leidas, desnuda);
    std::printf("query by document, list and count (%s): %8.1f ms\n", qPrintable(contador), lista);
    std::printf("query by document, one edit of the number:    %8.1f ms\n", filtro);
    // Lee_NroHojas reads the Prueba.txt written by the last run.
    std::printf("query report of the %d rows written:         %8.1f ms (%d pages)\n", leidas, reporte,
                Lee_NroHojas("Prueba.txt"));
    // The database is closed here, while app and banco still exist.
    PDb_Base.reset();
    return 0;
}
