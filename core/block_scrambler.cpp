// The block scrambler and the source mask over whole blocks.
//
// The scrambler is an exclusive or with a stream from a 32-bit linear
// congruential generator seeded by the block's length, so the same steps
// undo it. The first byte's high bit is flipped after the exclusive or,
// which keeps the property that a scrambled block always begins with a byte
// of 128 or more while a text or a tokenized block never does.
#include "core/program_forms.h"
#include "core/source_mask.h"

namespace mvn {

namespace {

// The scrambler's two constants: the multiplier and the increment of its
// generator. Stored programs depend on them; they must never change.
constexpr std::uint32_t kScramblerMultiplier = 1664525u;
constexpr std::uint32_t kScramblerIncrement = 1013904223u;

constexpr std::uint8_t kHighBit = 0x80;

std::uint32_t NextState(std::uint32_t state) { return state * kScramblerMultiplier + kScramblerIncrement; }

}  // namespace

void ScrambleBlock(std::span<char> block) {
  ScrambleBlock(std::span<std::uint8_t>(reinterpret_cast<std::uint8_t*>(block.data()), block.size()));
}

void ScrambleBlock(std::span<std::uint8_t> block) {
  const std::size_t n = block.size();
  if (n < 4) return;
  std::uint8_t* bytes = block.data();
  const bool high_bit_was_set = (bytes[0] & kHighBit) != 0;

  const auto length = static_cast<std::uint32_t>(n);
  std::uint32_t state = length * length * kScramblerMultiplier + kScramblerIncrement;
  const std::size_t groups_end = n - n % 4;
  for (std::size_t i = 0; i < groups_end; i += 4) {
    const std::uint32_t group = static_cast<std::uint32_t>(bytes[i]) |
                                static_cast<std::uint32_t>(bytes[i + 1]) << 8 |
                                static_cast<std::uint32_t>(bytes[i + 2]) << 16 |
                                static_cast<std::uint32_t>(bytes[i + 3]) << 24;
    const std::uint32_t mixed = group ^ state;
    for (std::size_t k = 0; k < 4; ++k) bytes[i + k] = static_cast<std::uint8_t>(mixed >> (8 * k));
    state = NextState(state);
  }

  if (high_bit_was_set) {
    bytes[0] &= static_cast<std::uint8_t>(~kHighBit);
  } else {
    bytes[0] |= kHighBit;
  }

  for (std::size_t i = groups_end; i < n; ++i) {
    bytes[i] ^= static_cast<std::uint8_t>(state >> (8 * (i - groups_end)));
  }
}

void MaskBlock(std::span<char> block) {
  if (block.size() <= 3) return;
  for (char& c : block) c = MaskByte(c);
}

}  // namespace mvn
