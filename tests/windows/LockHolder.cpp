// Takes the single-instance lock in a process of its own: prints "held" or "refused",
// then keeps the lock until its standard input ends.
//   vekt_test_lockholder DIRECTORY PROGRAM
#include "SingleInstance.h"

#include <iostream>
#include <string>

int main(int argc, char **argv)
{
    if (argc < 3) return 2;
    SingleInstance instance(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[1]));
    std::cout << (instance.otherInstanceRunning() ? "refused" : "held") << std::endl;
    std::string line;
    while (std::getline(std::cin, line)) {}
    return 0;
}
