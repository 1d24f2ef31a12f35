// Writes the parameter rows, the UIT rows, the report catalogue entry and the send-state reset.
#pragma once

#include "Database.h"

namespace installer {

// Every statement on its own, in order; a failing one is shown and the next is still attempted.
void Graba_Parametros(db::Database &base);

} // namespace installer
