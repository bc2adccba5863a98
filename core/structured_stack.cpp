/*
 * Keeps the open-block entries in a fixed array of 127, shared through structured_stack::g_blocks,
 * and names block kinds for messages. PushBlock copies the current skip state into each new entry,
 * so blocks opened inside skipped text stay skipped. SetSkipping changes only the top entry.
 */
#include "core/structured_stack.h"

#include <array>
#include <string>

#include "core/eval_stack.h"
#include "runtime/reporting.h"

namespace mvn {
namespace {

constexpr int kTooDeepMessage = 1533;

structured_stack::Blocks& g_blocks = structured_stack::g_blocks;

}  // namespace

bool BlockRoom() { return g_blocks.count < kMaxBlocks; }

bool PushBlock(std::uint8_t kind, std::uint16_t position) {
  if (!BlockRoom()) return ReportError(kTooDeepMessage) != 0;
  // Read before the count grows, so the new entry takes the state of the enclosing block.
  const bool skipped = Skipping();
  BlockEntry& entry = g_blocks.entries[g_blocks.count++];
  // Resets the reused slot so that no definition or flags remain from an earlier entry.
  entry = BlockEntry{};
  entry.kind = kind;
  entry.position = position;
  entry.flags = skipped ? kBlockSkipped : 0;
  entry.stack_height = static_cast<std::int16_t>(StackHeight());
  return true;
}

void DropTopBlock() {
  if (g_blocks.count > 0) --g_blocks.count;
}

void ClearBlocks() { g_blocks.count = 0; }

void SetSkipping(bool on) {
  // Does nothing on an empty stack, where TopBlock would be out of range.
  if (g_blocks.count == 0) return;
  std::uint8_t& flags = TopBlock().flags;
  flags = static_cast<std::uint8_t>(on ? flags | kBlockSkipped : flags & ~kBlockSkipped);
}

std::string_view BlockName(int kind) {
  switch (kind) {
    case kBlockIf: return "IF";
    case kBlockWhile: return "WHILE";
    case kBlockSelect: return "SELECT";
    case kBlockLoop: return "LOOP";
    case 72:
    case kBlockFor: return "FOR";
    case kBlockFunc: return "FUNC";
    case kBlockProc: return "PROC";
    case kBlockProgram: return "PROGRAM";
    case kBlockMacro: return "MACRO";
    default: return "??";
  }
}

std::string ExpectedEnd(int kind) {
  // FOR alone closes with NEXT. Every other kind expects "END " and its name, as in "END WHILE".
  if (kind == kBlockFor) return "NEXT";
  return "END " + std::string(BlockName(kind));
}

}  // namespace mvn
