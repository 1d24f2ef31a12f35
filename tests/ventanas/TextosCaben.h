// Finds the texts of a window that its controls or the window manager cut: labels, buttons, frame
// titles, list entries, column headers, the cells of the rows a grid shows and the window's title;
// and what a window asks of the window manager beyond its title bar.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// One line per text that does not show whole in the shown window `ventana` and its visible
// controls: "<control>: \"<text>\" needs <n> px, has <m>".
QStringList Textos_Cortados(QWidget *ventana);

// One line per button or freedom that the shown window `ventana` asks the window manager for and
// should not: a minimise or maximise button on any window; on a dialog, also a close button and a
// size the user may change; and the same on the native window the window manager sees.
QStringList Botones_De_Mas(QWidget *ventana);

// One line per grid or list of the shown window `ventana` that Tab or Shift+Tab does not leave.
// The focus goes through the controls next to each grid and back where it was.
QStringList Tab_No_Sale(QWidget *ventana);

// One line per access key (Alt + the underlined letter) that two controls of the shown window
// `ventana` share: "Alt+E: cmdSeleccionar \"S&eleccionar\", cmdEliminar \"&Eliminar\"". Only
// controls the user can reach count: shown and enabled buttons, frames, and labels that lead to
// a control.
QStringList Teclas_Repetidas(QWidget *ventana);

// One line per part of the shown window `ventana` that its screen's free area does not hold:
// the window with its frame, and each of its shown buttons.
QStringList Fuera_De_Pantalla(QWidget *ventana);
