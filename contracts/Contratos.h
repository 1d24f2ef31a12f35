// The windows of the leases and collaboration contracts that the main window opens.
#pragma once

// Registers the opener of the lease list frmBrowArr with the main window's table of windows.
// Call it once at start-up, before the main window is shown.
void Registra_Contratos();
