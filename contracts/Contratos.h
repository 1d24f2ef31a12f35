// The windows of the leases and collaboration contracts that the main window opens.
#pragma once

// Registers the openers of the lease list frmBrowArr, the contract list frmBwIng and the rentas
// editor frmRenta with the main window's table of windows.
// Call it once at start-up, before the main window is shown.
void Registra_Contratos();
