// The shared database's journal: write-ahead log, so that readers never wait for a writer.
#pragma once

#include "Database.h"

namespace installer {

// Puts a database made by an earlier version in write-ahead-log mode (a new one is made so by
// the host). When another program holds it in its old mode the user is told and the run counts
// the step as failed; every program's connection tries again when it opens the database. When
// the engine gives another cause (a folder that may only be read, a full disk), the DbError of
// that cause is thrown: the run stops with its message.
void Activa_Registro_Previo(db::Database &base);

} // namespace installer
