// Buttons pressed by their access key (Alt + the underlined letter) take the focus first.
#pragma once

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

} // namespace plataforma
