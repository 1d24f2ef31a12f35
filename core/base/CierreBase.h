// The close of the shared database by a program that ends, and what it tells when the write-ahead
// log cannot be copied into the database file.
#pragma once

#include "Database.h"

#include <string>

// Closes `base` as a program that ends: its log is copied into the database file first. When that
// copy fails for a cause of the database as a whole (a full disk, a disk error ...), the
// connection is closed all the same and the program's changes stay stored in the log beside the
// file; one box (exclamation, OK, titled `titulo`) opens with `terminado` ("La instalación
// terminó") and says so: the cause, the log file where the changes wait, that it must not be
// deleted and must be copied with the database, and that the next program to open the database
// completes the copy. Returns false then; true when the copy was made (or was another program's
// to make). Any other failure of the close is raised.
bool Cierra_Al_Terminar(db::Database &base, const std::string &terminado, const std::string &titulo);
