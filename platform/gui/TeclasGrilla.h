// The keys of the grids: Tab leaves a grid, the arrow keys move inside it.
#pragma once

namespace plataforma {

// Makes Tab and Shift+Tab in every grid and list of the application move the focus to the next
// or previous control of its window, as they do from any other control, instead of walking the
// grid cell by cell; the arrow keys, Home, End and the page keys still move inside it.
// Installed once for the application, like the access keys.
void Instala_Tab_En_Grillas();

} // namespace plataforma
