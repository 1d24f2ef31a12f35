// Another program sharing the database: opens it, runs one statement, prints the first column of
// its first row (nothing for a statement that returns none) and closes as a program that ends.
#include "Database.h"

#include <iostream>

int main(int argc, char *argv[])
{
    if (argc != 3) return 2;
    try {
        auto base = db::Database::open(argv[1]);
        const db::Value v = base->scalar(argv[2]);
        if (!v.isNull()) std::cout << v.toString() << "\n";
        base->closeCleanly();
    } catch (const db::DbError &e) {
        std::cerr << e.number() << " " << e.what() << "\n";
        return 1;
    }
    return 0;
}
