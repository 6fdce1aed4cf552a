// Shared by the benchmarks: wall-clock timing of one call.
#pragma once

#include <chrono>

template <class F>
double millis(F&& f) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}
