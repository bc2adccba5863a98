/*
 * Validates a DdeWireMessage received from another process before it is queued, and turns a fault
 * into text. CheckWireMessage tests in a fixed order (message number, both windows, item name,
 * block length, then the block the message kind calls for) and returns the first fault it finds.
 * BlockUseOf maps each message to the kind of block it carries. BlockFlags reads a block's leading
 * little-endian word.
 */
#include "platform/dde/dde_wire.h"

#include "platform/dde/dde_messages.h"
#include "platform/kernel/atom.h"

namespace {

enum class BlockUse { kNone, kHeader, kCommands };

// Only ADVISE, DATA and POKE carry a block that begins with a header, and EXECUTE carries a
// command block; every other message carries none.
BlockUse BlockUseOf(UINT message) {
  switch (message) {
    case WM_DDE_ADVISE:
    case WM_DDE_DATA:
    case WM_DDE_POKE:
      return BlockUse::kHeader;
    case WM_DDE_EXECUTE:
      return BlockUse::kCommands;
    default:
      return BlockUse::kNone;
  }
}

// A window number counts as a handle only when it is 1 through 0xFFFF, so both 0 and 0x10000 fail.
bool IsHandle(std::uint32_t window) { return window > 0 && window <= 0xFFFF; }

}  // namespace

DdeWireFault CheckWireMessage(const DdeWireMessage& message) {
  // Rejects INITIATE itself, any number below it and any number above EXECUTE.
  if (message.message <= WM_DDE_INITIATE || message.message > WM_DDE_EXECUTE) {
    return DdeWireFault::kUnknownMessage;
  }
  if (!IsHandle(message.target) || !IsHandle(message.sender)) return DdeWireFault::kBadWindow;
  if (message.item.size() > static_cast<std::size_t>(kMaxAtomName) ||
      message.item.find('\0') != std::string::npos) {
    return DdeWireFault::kBadItem;
  }
  // Tested before the block's use, so a 70000-byte block is kBlockTooLong even on a message that
  // carries no block.
  if (message.block.size() > kDdeMaxBlockBytes) return DdeWireFault::kBlockTooLong;
  switch (BlockUseOf(message.message)) {
    case BlockUse::kNone:
      if (!message.block.empty()) return DdeWireFault::kUnexpectedBlock;
      break;
    case BlockUse::kHeader:
      if (message.block.size() < kDdeBlockHeaderBytes) return DdeWireFault::kMissingBlock;
      break;
    case BlockUse::kCommands:
      // A command block needs both bytes and the sender's handle for it, because the
      // acknowledgement names that handle.
      if (message.block.empty() || !IsHandle(message.block_id)) return DdeWireFault::kMissingBlock;
      break;
  }
  return DdeWireFault::kNone;
}

const char* WireFaultText(DdeWireFault fault) {
  switch (fault) {
    case DdeWireFault::kNone: return "no fault";
    case DdeWireFault::kUnknownMessage: return "unknown message";
    case DdeWireFault::kBadWindow: return "not a window handle";
    case DdeWireFault::kBadItem: return "item name too long or with a NUL";
    case DdeWireFault::kMissingBlock: return "memory block missing or too short";
    case DdeWireFault::kUnexpectedBlock: return "memory block where the message has none";
    case DdeWireFault::kBlockTooLong: return "memory block longer than 65536 bytes";
  }
  return "unknown fault";
}

WORD BlockFlags(const std::vector<std::uint8_t>& block) {
  if (block.size() < 2) return 0;
  // Low byte first, so the bytes 0x34, 0x12 give 0x1234.
  return static_cast<WORD>(block[0] | (block[1] << 8));
}
