// A user who changes the first income row of the list many times through the list window and its
// dialog, each time adding 1 to the amount the dialog shows; run twice at once by tst_registros on one
// database. Prints how many saves it was told succeeded.
#include "Globals.h"
#include "MsgBox.h"
#include "ParametrosLista.h"
#include "Utilitario.h"
#include "frmBrowse.h"
#include "frmInformado.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QThread>
#include <QTimer>

#include <iostream>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc != 5) return 2;   // database, declarant, year, how many changes
    PDb_Base = db::Database::open(argv[1]);
    Utilitario utilitario;
    PO_Utilitario = &utilitario;
    PI_TipDoc_Declarante = 6;
    PS_DocId_Declarante = argv[2];
    Fija_Periodo(argv[3]);
    const int veces = std::atoi(argv[4]);

    const std::string exito = "La información fue grabada satisfactoriamente";
    msgbox::Script script;
    frmBrowse lista(Parametros_Lista_Ventas());
    lista.show();
    int exitos = 0;
    for (int i = 0; i < veces; ++i) {
        lista.Refresca_Datos();   // as the window's activation reads it
        lista.gridConsultar->setCurrentIndex(lista.datos->index(0, 0));
        QThread::msleep(2);   // the user looks at the list before pressing the button
        script.clear();
        QTimer::singleShot(0, [&] {
            auto *d = qobject_cast<frmInformado *>(QApplication::activeModalWidget());
            if (!d) return;
            const long long visto = d->txtImporteTotal->text().toLongLong();
            QThread::msleep(2);   // and types the new amount
            d->txtImporteTotal->setText(QString::number(visto + 1));
            d->cmdGrabar->click();
            if (d->isVisible()) {
                // Refused: what was typed is left unsaved.
                script.answer(msgbox::No);
                d->cmdCancelar->click();
            }
        });
        lista.cmdModificar->click();
        for (const auto &caja : script.shown())
            if (caja.text == exito) ++exitos;
    }
    std::cout << exitos << std::endl;
    return 0;
}
