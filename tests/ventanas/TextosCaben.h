// Finds the texts of a window that its controls cut: labels, buttons, frame titles, list
// entries, column headers and the cells of the rows a grid shows.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// One line per text that does not show whole in the shown window `ventana` and its visible
// controls: "<control>: \"<text>\" needs <n> px, has <m>".
QStringList Textos_Cortados(QWidget *ventana);

// One line per access key (Alt + the underlined letter) that two controls of the shown window
// `ventana` share: "Alt+E: cmdSeleccionar \"S&eleccionar\", cmdEliminar \"&Eliminar\"". Only
// controls the user can reach count: shown and enabled buttons, frames, and labels that lead to
// a control.
QStringList Teclas_Repetidas(QWidget *ventana);
