// Turning a stored program source into the form the executor reads.
#include "core/program_forms.h"

namespace mvn {

namespace {

constexpr std::uint8_t kHighBit = 0x80;

std::uint8_t ByteAt(std::span<const char> block, std::size_t i) { return static_cast<std::uint8_t>(block[i]); }

bool BeginsHigh(std::span<const char> block) { return !block.empty() && (ByteAt(block, 0) & kHighBit) != 0; }

}  // namespace

bool IsTokenizedBlock(std::span<const char> block) {
  if (block.size() < 4 || ByteAt(block, 0) != 0 || ByteAt(block, 1) != 0) return false;
  const std::size_t first_record = ByteAt(block, 2) | static_cast<std::size_t>(ByteAt(block, 3)) << 8;
  // The pool's entries are padded to even lengths, so the records begin at
  // an even offset after the header.
  return first_record >= 4 && first_record <= block.size() && first_record % 2 == 0;
}

bool LoadSourceBytes(std::vector<char>& block, std::uint8_t& flags) {
  flags = 0;
  // Blocks of fewer than 4 bytes are never scrambled: the scrambler leaves
  // them as they are, so they can only be plain text.
  if (block.size() >= 4 && BeginsHigh(block)) {
    ScrambleBlock(block);
    if (IsTokenizedBlock(block)) {
      flags = kSourceProtected | kSourceTokenized;
      return true;
    }
    // Unscrambled, every block begins below 128; a text never begins with
    // NUL bytes, so a zero word here is a damaged tokenized block.
    if (ByteAt(block, 0) == 0 && ByteAt(block, 1) == 0) return false;
    MaskBlock(block);
    flags = kSourceProtected;
    return true;
  }
  if (block.size() >= 2 && ByteAt(block, 0) == 0 && ByteAt(block, 1) == 0) {
    if (!IsTokenizedBlock(block)) return false;
    flags = kSourceProtected | kSourceTokenized;
  }
  return true;
}

bool ProtectText(std::vector<char>& text) {
  if (text.empty() || BeginsHigh(text)) return false;
  ScrambleBlock(text);
  return true;
}

}  // namespace mvn
