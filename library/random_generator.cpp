// The linear congruential generator: state = state * 214013 + 2531011
// (mod 2^32), each draw the bits 16..30 of the new state.
#include "library/random_generator.h"

namespace mvn {
namespace {

constexpr std::uint32_t kStartState = 1;

std::uint32_t& State() {
  static std::uint32_t state = kStartState;
  return state;
}

}  // namespace

int DrawRandom() {
  std::uint32_t& state = State();
  state = state * 214013u + 2531011u;
  return static_cast<int>((state >> 16) & 0x7FFF);
}

void SeedRandom(std::int16_t seed) { State() = static_cast<std::uint16_t>(seed); }

void RestartRandom() { State() = kStartState; }

}  // namespace mvn
