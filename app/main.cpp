// Vekt: start-up, then the main window for as long as the user works.
#include "Contratos.h"
#include "Globals.h"
#include "Inicio.h"
#include "MsgBox.h"
#include "QtMsgBox.h"
#include "Registros.h"
#include "WindowList.h"
#include "FrmConsolidado.h"
#include "frmmenu.h"

#include <QApplication>

#include <exception>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    msgbox::installQtPresenter();
    try {
        X11WindowList escritorio;
        Resultado_Inicio inicio = Main(escritorio);
        if (!inicio.continuar) return inicio.codigo_salida;

        Registra_Registros();
        Registra_Contratos();
        Registra_Consolidado();
        Muestra_Menu(inicio);
        int codigo = app.exec();
        Reinicia_Estado();
        return codigo;
    } catch (const std::exception &e) {
        // An error nothing else caught ends the program with its report, as the run time does.
        msgbox::show(std::string("Error en tiempo de ejecución:\n") + e.what(), msgbox::Critical, "Vekt");
        return 1;
    }
}
