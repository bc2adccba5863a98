// The structured-statement stack: one entry per open IF, WHILE, SELECT,
// LOOP, FOR, definition and call.
//
// Control structures are not compiled; an open block is an entry here, and
// the statements of a branch that is not taken are read in skip mode. The
// skip state is the skipped bit of the top entry.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/value.h"

namespace mvn {

// Entry kinds: the token codes of the statements that open them.
enum BlockKind : std::uint8_t {
  kBlockIf = 65,
  kBlockWhile = 68,
  kBlockSelect = 69,
  kBlockLoop = 71,
  kBlockFor = 73,
  kBlockFunc = 74,
  kBlockProc = 75,
  kBlockProgram = 76,
  kBlockMacro = 116,
};

enum BlockFlag : std::uint8_t {
  kBlockCallEntry = 0x01,  // pushed by a call
  kBlockSkipped = 0x02,    // the block's statements are being skipped
  kBlockTaken = 0x04,      // IF, SELECT: a branch ran; FUNC, PROC: a definition inside skipped text
  kBlockElseMet = 0x08,    // ELSE or CASE ELSE has been met
};

inline constexpr int kMaxBlocks = 127;

struct BlockEntry {
  std::uint8_t kind = 0;
  std::uint8_t flags = 0;
  std::uint16_t position = 0;     // WHILE/LOOP: the line's start; FOR: the line after
  Value* definition = nullptr;    // FUNC and PROC definitions being read
  std::int16_t stack_height = 0;  // evaluation stack when pushed

  bool Has(std::uint8_t flag) const { return (flags & flag) != 0; }
};

// Pushes an entry recording the position and the evaluation stack height;
// a new entry inherits the skipped state of the one below it. False after
// reporting 1533 when 127 entries are in use.
bool PushBlock(std::uint8_t kind, std::uint16_t position);
// The same without reporting (callers with their own message).
bool BlockRoom();

namespace structured_stack {
// The entries and their count. The queries below are inline because the
// executor asks them for every statement.
struct Blocks {
  std::array<BlockEntry, kMaxBlocks> entries{};
  int count = 0;
};
inline Blocks g_blocks;
}  // namespace structured_stack

inline int OpenBlocks() { return structured_stack::g_blocks.count; }
// The top entry; the stack must not be empty.
inline BlockEntry& TopBlock() { return structured_stack::g_blocks.entries[OpenBlocks() - 1]; }
inline BlockEntry& BlockAt(int index) { return structured_stack::g_blocks.entries[index]; }  // 0 is the bottom
// Removes the top entry without releasing anything.
void DropTopBlock();
void ClearBlocks();

// Skip mode: set while statements are read without being run.
inline bool Skipping() { return OpenBlocks() > 0 && TopBlock().Has(kBlockSkipped); }
void SetSkipping(bool on);

// The word for a block kind in messages ("IF", "FOR", ..., "??").
std::string_view BlockName(int kind);
// The text of "Expecting %s.": "END " and the block's name, or "NEXT".
std::string ExpectedEnd(int kind);

}  // namespace mvn
