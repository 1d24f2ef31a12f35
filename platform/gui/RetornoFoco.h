// The focus goes back to the program's own window when a modal window closes.
#pragma once

namespace plataforma {

// When a modal window closes (a dialog, a message box), the window it worked over is activated
// again: the modal window still open under it, else the window that owns it. Left to itself, the
// window manager picks the next window to activate, and when a box and the dialog under it close
// one right after the other it may pick another program's window, so that the next key goes
// there. Installed once for the application, like the access keys.
void Instala_Retorno_Foco();

} // namespace plataforma
