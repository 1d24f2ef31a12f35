// Every grid of the application behaves as one: Tab leaves it, the arrow keys move inside it, and
// its column titles keep their width.
#pragma once

namespace plataforma {

// Makes, in every grid and list of the application, Tab and Shift+Tab move the focus to the next
// or previous control of its window, as they do from any other control, instead of walking the
// grid cell by cell (the arrow keys, Home, End and the page keys still move inside it); and keeps
// the title of the current cell's column in the same font as the others, where a bold one would no
// longer fit its column; and keeps the row Ctrl+Home or Ctrl+End lands on selected in a grid of
// one selected row. Installed once for the application, like the access keys.
void Instala_Grillas();

} // namespace plataforma
