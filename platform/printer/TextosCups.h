// The print service's words as the user reads them: the standard IPP status codes and the
// states the service names by itself, in Spanish.
#pragma once

#include <QString>

// Why the service refused a request of status `estado` (an IPP status code, 0x0400 and above),
// in Spanish, lower case to follow a colon: not accepting jobs (0x0506) is "la impresora no
// acepta trabajos".
QString Texto_Estado_Ipp(int estado);

// The printer's state message as the administrator wrote it (cupsreject -r, cupsdisable -r),
// trimmed; empty when it is empty or one of the words the service puts there by itself when no
// reason was given ("Rejecting Jobs", "Paused"), which the user is told in Spanish instead.
QString Mensaje_Propio(const QString &mensaje);
