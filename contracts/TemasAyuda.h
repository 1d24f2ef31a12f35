// The help topics of the lease and contract windows: the sections F1 opens in the help file.
#pragma once

constexpr int Ayuda_Arrendamiento = 1002;   // the lease list and the lease dialog
constexpr int Ayuda_Contratos = 1007;       // the contract list, its editor and its participant dialog
constexpr int Ayuda_Rentas = 1008;          // the rentas editor and its participant dialog
constexpr int Ayuda_Ubigeo = 2218;          // the location picker
