// Today's date as the programs see it: the system clock, or a date fixed by a test.
#pragma once

namespace vb {

struct Fecha {
    int anio = 0;
    int mes = 0;   // 1 to 12
    int dia = 0;   // 1 to 31
};

// Today's date in the local time zone, or the date fixed with Reloj::fija.
Fecha Hoy();

// The year of Hoy(), as the run time's Year(Date).
int Anio_Actual();

// The one seam over the system clock.
class Reloj {
public:
    // From now on Hoy() answers `fecha`, until libera() is called.
    static void fija(const Fecha &fecha);
    // Hoy() follows the system clock again.
    static void libera();

    // Fixes the date for one scope (a test) and gives the clock back when it ends.
    class Fijo {
    public:
        explicit Fijo(const Fecha &fecha) { fija(fecha); }
        ~Fijo() { libera(); }
        Fijo(const Fijo &) = delete;
        Fijo &operator=(const Fijo &) = delete;
    };
};

} // namespace vb
