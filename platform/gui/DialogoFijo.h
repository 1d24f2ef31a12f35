// Dialogs with a fixed frame: the window manager is told that they have no minimise or maximise
// button and no size of their own choosing.
#pragma once

#include <Qt>

#include <initializer_list>

class QString;
class QWidget;

namespace plataforma {

// The window flags of a fixed dialog: a title bar without minimise or maximise button, and the
// close button only when `conCierre`. Qt's xcb platform tells the window manager so through the
// window type (dialog), the Motif hints (the functions move and resize, and close only when
// `conCierre`) and a least size equal to the greatest. Openbox reads them (it allows neither
// resizing nor maximising such a window) but by design never takes a dialog's minimise button
// away for any hint, and its title bar keeps every button between a present one and the title:
// there its dialogs show all three buttons, maximise doing nothing. No flag changes that short of
// calling the dialog a toolbar or a menu, which other window managers would take at its word.
Qt::WindowFlags Banderas_Dialogo_Fijo(bool conCierre);

// Makes every dialog of the application a fixed dialog as it is shown: the flags above, with the
// close button only for a message box that Esc answers (the program's own dialogs have none), and
// its size as its least and greatest, so the window manager offers neither resizing nor maximising.
// Installed once for the application, like the access keys.
void Instala_Dialogos_Fijos();

// The width a window needs for the window manager to show its whole title `titulo`: the title
// in the application's font in bold, and room for the title bar's icon and buttons.
int Ancho_Para_Titulo(const QString &titulo);

// How many pixels the window `ventana` lacks to show its whole title (0 or less: none).
int Falta_Para_Titulo(const QWidget *ventana);

// The frame the window manager puts at the left and right of a window, both sides together,
// assumed while no shown window tells it.
inline constexpr int Marco_Lateral_Usual = 8;

// The widest the window `ventana` may be, its frame included, not to pass its screen's free
// area: the area's width less the window manager's frame at its sides (the window's own once it
// has been shown, before that the frame of a window already shown, or a usual one).
int Ancho_Maximo(const QWidget *ventana);

// Widens the fixed-size window `ventana` by `falta` pixels, nothing when that is 0 or less: the
// controls of `estirar` grow by as much, and those of `mover` move right by as much. It never
// grows past Ancho_Maximo: what then does not fit is for the controls to scroll.
void Ensancha(QWidget *ventana, int falta, std::initializer_list<QWidget *> estirar,
              std::initializer_list<QWidget *> mover);

// Widens (`cambio` above 0) or narrows (below 0) the fixed-size window `ventana` by `cambio`
// pixels: the controls of `estirar` grow or shrink by as much, and those of `mover` move with
// the right edge. It never grows past Ancho_Maximo; a shown window that would pass the screen's
// right edge moves left until it is whole.
void Cambia_Ancho(QWidget *ventana, int cambio, std::initializer_list<QWidget *> estirar,
                  std::initializer_list<QWidget *> mover);

} // namespace plataforma
