// The closing of the editor windows.
#include "VentanaEditor.h"

#include "Database.h"
#include "Globals.h"
#include "MsgBox.h"

#include <QCloseEvent>
#include <QTimer>

VentanaEditor::VentanaEditor(QWidget *parent)
    : QDialog(parent)
{
}

VentanaEditor::~VentanaEditor()
{
    if (PF_Padre_Participante == this) PF_Padre_Participante = nullptr;
    // Once the window and its grid are gone (its children go after this), the memory that the
    // year's rows took goes back to the system.
    QTimer::singleShot(0, [] {
        if (PDb_Base) PDb_Base->releaseMemory();
    });
}

bool VentanaEditor::Pregunta_Guardar(const std::function<bool()> &grabar)
{
    switch (msgbox::show("¿Desea guardar la información?", msgbox::Question | msgbox::YesNoCancel, "Confirmar")) {
    case msgbox::Yes:
        return grabar();
    case msgbox::No:
        return true;
    default:
        return false;
    }
}

void VentanaEditor::closeEvent(QCloseEvent *event)
{
    if (!cerrando_ && !Form_Unload()) {
        event->ignore();
        return;
    }
    cerrando_ = true;
    QDialog::done(QDialog::Rejected);
    event->accept();
}

void VentanaEditor::reject()
{
    // No key of its own closes the editor: only its buttons, or a failed save, do.
}
