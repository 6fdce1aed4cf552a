#include "platform/Random.h"

#include <cstdint>

namespace platform {

namespace {

// A 24-bit linear congruential generator: every value is a whole number of
// 2^-24, exact in single precision and below 1.
constexpr uint32_t StartState = 0x50000;
uint32_t state = StartState;

}  // namespace

float Rnd() {
    state = (state * 1140671485u + 12820163u) & 0xFFFFFFu;
    return float(state) / 16777216.0f;
}

void resetRnd() { state = StartState; }

}  // namespace platform
