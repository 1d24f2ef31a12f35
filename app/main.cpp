// Vekt: start-up, then the main window for as long as the user works.
#include "Consultas.h"
#include "Contratos.h"
#include "Globals.h"
#include "Inicio.h"
#include "Mensajes.h"
#include "MsgBox.h"
#include "QtMsgBox.h"
#include "Registros.h"
#include "WindowList.h"
#include "FrmConsolidado.h"
#include "frmTransferencia.h"
#include "frmmenu.h"

#include <QApplication>

#include <cstdlib>

namespace {

// An error that nothing handled ends the program with a box naming its number and text.
[[noreturn]] void Termina_Por_Error()
{
    const Error_Pendiente error = Error_Actual();
    msgbox::showUnhandledError("Vekt", error.numero, error.descripcion);
    // At once, as the run time ends a program after its report: an open transaction is undone
    // by the engine when the database is next opened.
    std::_Exit(1);
}

// Errors may not cross the event loop: one that leaves a window's handler ends here.
class Aplicacion : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject *receptor, QEvent *evento) override
    {
        try {
            return QApplication::notify(receptor, evento);
        } catch (...) {
            Termina_Por_Error();
        }
    }
};

} // namespace

int main(int argc, char *argv[])
{
    Aplicacion app(argc, argv);
    msgbox::installQtPresenter();
    try {
        X11WindowList escritorio;
        Resultado_Inicio inicio = Main(escritorio);
        if (!inicio.continuar) return inicio.codigo_salida;

        Registra_Registros();
        Registra_Consultas();
        Registra_Contratos();
        Registra_Consolidado();
        Registra_Transferencia();
        Muestra_Menu(inicio);
        int codigo = app.exec();
        Reinicia_Estado();
        return codigo;
    } catch (...) {
        Termina_Por_Error();
    }
}
