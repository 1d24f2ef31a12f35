// Shows the suite's message boxes as Qt dialogs.
#pragma once

namespace msgbox {
// Makes msgbox::show put up a modal QMessageBox (needs a QApplication).
void installQtPresenter();
} // namespace msgbox
