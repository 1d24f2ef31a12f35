// Adds 1 to column n of the one row of table cuenta, N times, each time with Edit/Update outside a
// transaction, as a program sharing the database would; a row changed meanwhile by another
// program (3197) or a lock held too long is read again and tried again.
#include "Database.h"
#include "Recordset.h"

#include <cstdlib>
#include <iostream>

int main(int argc, char *argv[])
{
    if (argc != 3) return 2;
    auto base = db::Database::open(argv[1]);
    const int veces = std::atoi(argv[2]);
    int hechas = 0, reintentos = 0;
    db::Recordset rs = base->openRecordset("SELECT * FROM cuenta", db::RecordsetType::Dynaset);
    while (hechas < veces) {
        try {
            rs.requery();
            rs.edit();
            rs.setField("n", rs["n"].toInt() + 1);
            rs.update();
            ++hechas;
        } catch (const db::DbError &e) {
            if (e.number() != db::err::ChangedByOther && e.number() != db::err::UpdateLocked) {
                std::cerr << e.number() << " " << e.what() << "\n";
                return 1;
            }
            ++reintentos;
        }
    }
    std::cout << reintentos << "\n";
    return 0;
}
