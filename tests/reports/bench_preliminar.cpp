// "Preliminar" of the query by operation type on a year of 500,000 income rows against one of 100,
// in the same run: the time until the page-range dialog is up, until the preview of its first
// ten pages shows its first page, and until the report file is written whole behind the dialog;
// the resident memory after each and after the preview has closed; and the same report written
// whole by the report writer alone, as "Imprimir" writes it. Run by hand; ctest never times it.
#include "BancoPruebas.h"
#include "EscrituraAparte.h"
#include "Memoria.h"
#include "ModReporte.h"
#include "frmConsultaTipoOperacion.h"
#include "frmImpxPag.h"
#include "frmPreview.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace {

// `n` income rows of the active declarant and year, companies with a RUC.
void Ingresos(int n)
{
    db::Transaction t(*PDb_Base);
    PDb_Base->execute("DELETE FROM Ventas");
    PDb_Base->execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?)"
                      " INSERT INTO Ventas (tip_doc_d, Doc_id_d, Periodo, Formulario, tipo_persona, tipo_doc_ident,"
                      " num_doc_ident, IMPORTE_TOTAL, razon_social, ruc_estado, cNumero)"
                      " SELECT ?, ?, ?, '9572', '02', '6', printf('20%09d', i), 10000 + i,"
                      " printf('EMPRESA %06d SAC', (i * 7919) % 1000003), 0, '000000' FROM n",
                      {n, PI_TipDoc_Declarante, PS_DocId_Declarante, Periodo()});
    t.commit();
}

// Runs `accion` on the modal window of type T once it is up.
template <typename T>
void Cuando(std::function<void(T *)> accion)
{
    QTimer::singleShot(5, [accion] {
        if (auto *w = qobject_cast<T *>(QApplication::activeModalWidget()))
            accion(w);
        else
            Cuando<T>(accion);
    });
}

struct Medida {
    double dialogo = 0, pagina = 0, entero = 0, solo = 0, memDialogo = 0, memPagina = 0, memCerrado = 0;
    QString paginas;
};

Medida Mide(int filas)
{
    Ingresos(filas);
    Medida m;
    const double base = Memoria_Residente_MB();
    frmConsultaTipoOperacion p;
    p.show();
    p.cboTipoOperacion->setCurrentIndex(1);
    emit p.cboTipoOperacion->activated(1);
    QElapsedTimer t;
    Cuando<frmImpxPag>([&](frmImpxPag *d) {
        m.dialogo = t.nsecsElapsed() / 1e6;
        m.memDialogo = Memoria_Residente_MB() - base;
        m.paginas = d->findChild<QLineEdit *>("txtTotPaginas")->text();
        d->findChild<QLineEdit *>("txtPagDesde")->setText("1");
        d->findChild<QLineEdit *>("txtPagHasta")->setText("10");
        Cuando<frmPreview>([&](frmPreview *vista) {
            vista->findChild<QWidget *>("picPrevia")->grab();
            m.pagina = t.nsecsElapsed() / 1e6;
            m.memPagina = Memoria_Residente_MB() - base;
            vista->reject();
        });
        d->findChild<QPushButton *>("cmdAccion0")->click();
        auto *escritura = reportes::EscrituraAparte::De(PS_Ruta_Rpt + "/Prueba.txt");
        while (escritura && escritura->estado() == reportes::EscrituraAparte::Estado::Escribiendo)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        m.entero = t.nsecsElapsed() / 1e6;
        d->findChild<QPushButton *>("cmdAccion1")->click();
    });
    t.start();
    p.cmdPreliminar->click();
    QApplication::processEvents();
    PDb_Base->releaseMemory();
    m.memCerrado = Memoria_Residente_MB() - base;
    // The same request written whole on the window's thread.
    PS_Archivo_Reporte = PS_Ruta_Rpt + "/Entero.txt";
    t.restart();
    Genera_Reporte("");
    m.solo = t.nsecsElapsed() / 1e6;
    return m;
}

} // namespace

int main(int argc, char *argv[])
{
    Pantalla_De_Banco();
    QApplication app(argc, argv);
    BancoPruebas banco;
    if (!banco.valido()) return 1;
    const Medida chica = Mide(100);
    const Medida grande = Mide(500000);
    for (const auto &[que, m] : {std::pair{"100 rows", chica}, std::pair{"500,000 rows", grande}})
        std::printf("Preliminar, %s (%s pages): range dialog %.0f ms (+%.1f MB), first page %.0f ms (+%.1f MB),"
                    " +%.1f MB after closing; written whole behind the dialog %.0f ms, by the writer alone %.0f ms\n",
                    que, qPrintable(m.paginas), m.dialogo, m.memDialogo, m.pagina, m.memPagina, m.memCerrado, m.entero,
                    m.solo);
    std::printf("large/small: range dialog %.1fx, first page %.1fx (aim: within 2x, or under 200 ms)\n",
                grande.dialogo / chica.dialogo, grande.pagina / chica.pagina);
    return 0;
}
