// Shows the suite's message boxes as Qt dialogs.
#pragma once

class QWidget;

namespace msgbox {
// Makes msgbox::show put up a modal QMessageBox (needs a QApplication).
void installQtPresenter();

// The room a box leaves beside its title, in pixels, for the title bar's icon and buttons: a box
// is at least as wide as its whole title in bold and this.
constexpr int Holgura_Titulo = 110;

// The window the user works in, over which a box is centred: the topmost modal window, else
// the active window, else the window of the focused control, else the last visible window the
// user activated. A box that follows another finds its window this way although the first box
// has just closed and the desktop has not yet given the activation back. Never a message box.
QWidget *ventanaDeTrabajo();
} // namespace msgbox
