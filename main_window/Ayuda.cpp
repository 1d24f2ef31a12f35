// Opens the help file with the desktop's viewer, or says why it cannot.
#include "Ayuda.h"

#include "Inicio.h"
#include "MsgBox.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

void Muestra_Ayuda(int)
{
    const std::string &archivo = Archivo_Ayuda();
    const QFileInfo info(QString::fromStdString(archivo));
    if (archivo.empty() || !info.isFile()) {
        msgbox::show("No se encontró el archivo de ayuda:\n" + archivo, msgbox::Exclamation | msgbox::OkOnly, "Ayuda");
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath())))
        msgbox::show("No hay un programa para mostrar el archivo de ayuda:\n" + archivo,
                     msgbox::Exclamation | msgbox::OkOnly, "Ayuda");
}
