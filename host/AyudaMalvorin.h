// The host's own help: its sections, and the file that holds them, compiled into the host.
#pragma once

namespace host {

// The host's help file (HTML, one section per topic, its anchor the topic's number).
inline constexpr const char *ArchivoAyudaMalvorin = ":/ayuda/MalvorinAyuda.htm";
// The sections of the window "Brennix" and of the choice of a proof of submission.
inline constexpr int TemaVentanaMalvorin = 1;
inline constexpr int TemaConstancia = 2;

} // namespace host
