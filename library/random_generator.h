// The random number generator behind Rnd: one 32-bit linear congruential
// state for the whole runtime, seeded by RANDOMIZE and never reset by RUN
// or RESET.
#pragma once

#include <cstdint>

namespace mvn {

// The next draw, 0..32767.
int DrawRandom();

// RANDOMIZE: the state becomes the seed's 16-bit pattern (0..65535).
void SeedRandom(std::int16_t seed);

// The state the runtime starts with; for tests.
void RestartRandom();

}  // namespace mvn
