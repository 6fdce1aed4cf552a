// The program's one pseudo-random generator: uniform values in [0, 1),
// starting from the same state at every start of the program and never
// seeded, so a sequence of values repeats from one run to the next.
#pragma once

namespace platform {

// The next value of the generator, in [0, 1).
float Rnd();

// Puts the generator back to its start state (tests; the program never does).
void resetRnd();

}  // namespace platform
