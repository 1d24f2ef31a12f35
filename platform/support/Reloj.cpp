// Today's date from the system clock, unless a test has fixed it.
#include "Reloj.h"

#include <chrono>
#include <ctime>
#include <optional>

namespace vb {

namespace {
std::optional<Fecha> fijada;
}

Fecha Hoy()
{
    if (fijada) return *fijada;
    const std::time_t ahora = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&ahora, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

int Anio_Actual() { return Hoy().anio; }

void Reloj::fija(const Fecha &fecha) { fijada = fecha; }

void Reloj::libera() { fijada.reset(); }

} // namespace vb
