// Today's date from the system clock, unless a test has fixed it.
#include "Reloj.h"

#include <chrono>
#include <ctime>
#include <optional>

namespace vb {

namespace {
// Set by Reloj::fija. A whole fixed moment, set by Reloj::fijaMomento, takes precedence over it in
// both Hoy and Ahora, and libera clears both.
std::optional<Fecha> fijada;
std::optional<Momento> momentoFijado;

Momento delSistema()
{
    const std::time_t ahora = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    // localtime_r fills `local` in the local time zone, with tm_year counted from 1900 and tm_mon
    // from 0, hence the corrections below.
    localtime_r(&ahora, &local);
    return {{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday}, local.tm_hour, local.tm_min, local.tm_sec};
}
} // namespace

Fecha Hoy()
{
    if (momentoFijado) return momentoFijado->fecha;
    if (fijada) return *fijada;
    return delSistema().fecha;
}

Momento Ahora()
{
    if (momentoFijado) return *momentoFijado;
    Momento m = delSistema();
    // Only the date is replaced, so the time of day still comes from the clock.
    if (fijada) m.fecha = *fijada;
    return m;
}

int Anio_Actual() { return Hoy().anio; }

void Reloj::fija(const Fecha &fecha) { fijada = fecha; }

void Reloj::fijaMomento(const Momento &momento) { momentoFijado = momento; }

void Reloj::libera()
{
    fijada.reset();
    momentoFijado.reset();
}

} // namespace vb
