// Today's date as the programs see it: the system clock, or a date fixed by a test.
#pragma once

namespace vb {

struct Fecha {
    int anio = 0;
    int mes = 0;   // 1 to 12
    int dia = 0;   // 1 to 31
};

// A date with the time of day.
struct Momento {
    Fecha fecha;
    int hora = 0;     // 0 to 23
    int minuto = 0;
    int segundo = 0;
};

// Today's date in the local time zone, or the date fixed with Reloj::fija.
Fecha Hoy();

// Now, in the local time zone: the fixed date (if any) with the clock's time of day, or the
// whole moment fixed with Reloj::fijaMomento.
Momento Ahora();

// The year of Hoy(), as the run time's Year(Date).
int Anio_Actual();

// The one seam over the system clock.
class Reloj {
public:
    // From now on Hoy() answers `fecha`, until libera() is called.
    static void fija(const Fecha &fecha);
    // From now on Ahora() answers `momento` and Hoy() its date, until libera() is called.
    static void fijaMomento(const Momento &momento);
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

// Fixes the date and time of day for one scope.
class MomentoFijo {
public:
    explicit MomentoFijo(const Momento &momento) { Reloj::fijaMomento(momento); }
    ~MomentoFijo() { Reloj::libera(); }
    MomentoFijo(const MomentoFijo &) = delete;
    MomentoFijo &operator=(const MomentoFijo &) = delete;
};

} // namespace vb
