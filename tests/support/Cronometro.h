// Timing for the benchmarks: the best of a few runs of a piece of work.
#pragma once

#include <QElapsedTimer>

#include <algorithm>
#include <functional>
#include <vector>

// The best of `vueltas` runs of `trabajo`, in milliseconds.
inline double Mejor(int vueltas, const std::function<void()> &trabajo)
{
    std::vector<double> tiempos;
    for (int i = 0; i < vueltas; ++i) {
        QElapsedTimer t;
        t.start();
        trabajo();
        tiempos.push_back(t.nsecsElapsed() / 1e6);
    }
    return *std::min_element(tiempos.begin(), tiempos.end());
}
