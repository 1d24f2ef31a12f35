// The closing of the editor windows.
#include "VentanaEditor.h"

#include "Globals.h"
#include "MsgBox.h"

#include <QCloseEvent>

VentanaEditor::VentanaEditor(QWidget *parent)
    : QDialog(parent)
{
}

VentanaEditor::~VentanaEditor()
{
    if (PF_Padre_Participante == this) PF_Padre_Participante = nullptr;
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
