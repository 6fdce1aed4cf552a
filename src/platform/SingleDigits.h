// Seven significant digits of a single without a general conversion.
#pragma once
#include <cmath>
#include <cstdint>
#include <cstring>

namespace platform {

// A positive single rounded to seven significant digits, as its exact
// decimal expansion rounds (half to even): value ~ digits x 10^power with
// digits in 1000000..10000000.  Exact where the single times a power of ten
// up to 10^12 is exact in a double (24 + 28 bits), so only for singles from
// 1e-6 up to 1e7; false elsewhere.
inline bool SingleToSevenDigits(float value, uint32_t& digits, int& power) {
    static constexpr double kPow10[] = {1e0, 1e1, 1e2, 1e3, 1e4,  1e5,  1e6,
                                        1e7, 1e8, 1e9, 1e10, 1e11, 1e12};
    const double a = value;
    if (!(a >= 1e-6 && a < 1e7)) return false;
    // floor(log10(a)) from the binary exponent (of a normal double here),
    // give or take one.
    uint64_t bits;
    std::memcpy(&bits, &a, sizeof bits);
    const int e2 = int((bits >> 52) & 0x7FF) - 1023;
    int k = 6 - ((e2 * 1233) >> 12);
    if (k < 0) k = 0;
    if (k > 12) k = 12;
    double y = a * kPow10[k];
    if (y >= 1e7) {
        if (k == 0) return false;
        y = a * kPow10[--k];
    } else if (y < 1e6) {
        if (k == 12) return false;
        y = a * kPow10[++k];
    }
    if (y < 1e6 || y >= 1e7) return false;
    uint32_t n = uint32_t(y);  // floor: y is positive
    const double part = y - double(n);
    // Up past the half, or at the half to an even last digit; without a
    // branch, as the part is as often above the half as below it.
    n += uint32_t(part > 0.5) | (uint32_t(part == 0.5) & n & 1u);
    digits = n;
    power = -k;
    return true;
}

}  // namespace platform
