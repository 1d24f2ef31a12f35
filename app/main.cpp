// Vekt: start-up, then the main window for as long as the user works.
#include "Globals.h"
#include "Inicio.h"
#include "MsgBox.h"
#include "QtMsgBox.h"
#include "WindowList.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

#include <exception>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    msgbox::installQtPresenter();
    try {
        X11WindowList escritorio;
        Resultado_Inicio inicio = Main(escritorio);
        if (!inicio.continuar) return inicio.codigo_salida;

        QMainWindow ventana;
        ventana.setObjectName("frmmenu");
        ventana.setWindowTitle("Vekt");
        QAction *seleccionar = ventana.menuBar()->addMenu("&Archivo")->addAction(QString::fromStdString(inicio.titulo_seleccion));
        seleccionar->setObjectName("mnuSeleccionarDeclarante");
        ventana.resize(800, 600);
        ventana.show();
        int codigo = app.exec();
        Reinicia_Estado();
        return codigo;
    } catch (const std::exception &e) {
        // An error nothing else caught ends the program with its report, as the run time does.
        msgbox::show(std::string("Error en tiempo de ejecución:\n") + e.what(), msgbox::Critical, "Vekt");
        return 1;
    }
}
