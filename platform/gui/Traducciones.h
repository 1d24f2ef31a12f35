// Qt's own texts in Spanish: the context menu of a text box, the standard dialogs' buttons.
#pragma once

namespace plataforma {

// Loads Qt's Spanish catalogue (qtbase_es, from Qt's translations folder) into the application,
// whatever the desktop's language: the user reads only Spanish. False when the catalogue is
// missing (the texts Qt draws then stay in English). Installed once for the application, like
// the access keys; a second call loads nothing more.
bool Instala_Traducciones();

} // namespace plataforma
