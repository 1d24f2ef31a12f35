// The resident memory of the running program, for the benchmarks' figures.
#pragma once

#include <cstdio>

#include <unistd.h>

// Resident set size in megabytes, from /proc/self/statm; 0 when it cannot be read.
inline double Memoria_Residente_MB()
{
    std::FILE *f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    long total = 0, residente = 0;
    const int leidos = std::fscanf(f, "%ld %ld", &total, &residente);
    std::fclose(f);
    return leidos == 2 ? residente * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}
