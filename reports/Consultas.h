// The query screens that the main window opens.
#pragma once

// Registers the openers of the queries by document, by name and by operation type with the
// main window's table of windows. Call it once at start-up, before the main window is shown.
void Registra_Consultas();
