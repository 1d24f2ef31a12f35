// Buttons pressed by their access key (Alt + the underlined letter) take the focus first.
#pragma once

class QKeyEvent;
class QWidget;

namespace plataforma {

// Makes every button of the application, pressed by its access key, take the focus before it
// is clicked, as on the desktop the programs were made for: the control the user leaves runs
// its leaving checks first, and the click comes only when the focus did arrive on the button
// (a check that keeps the focus, or puts up a box, cancels it, as a mouse press would). Where
// two controls of one window share an access key, each press moves the focus to the next of them
// in turn and clicks none.
// Installed once for the application; calling it again changes nothing. Every program and test
// that links the window layer has it from the moment its QApplication exists.
void Instala_Teclas_Acceso();

// Enter in a window without a default button: it presses the button that has the focus, and
// nothing else. True when `evento` was Enter (or Return) and has been dealt with.
bool Enter_Pulsa_Boton(QWidget *ventana, const QKeyEvent *evento);

} // namespace plataforma
