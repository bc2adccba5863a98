// One posted DDE message as it travels between processes, and the checks a
// received one must pass before it becomes a message in the local queue.
//
// Atoms and memory blocks are process-local: the item atom travels as its
// name and a block as its bytes, laid out as in the process that made them
// (little-endian flags word, clipboard format word, data). A command block
// also travels with its handle in the sender's process, so that the
// acknowledgement can name the block the sender knows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/win_types.h"

struct DdeWireMessage {
  std::uint32_t target = 0;  // the receiving process's window
  std::uint32_t sender = 0;  // the sending process's window
  UINT message = 0;          // WM_DDE_TERMINATE .. WM_DDE_EXECUTE
  std::string item;          // the item name, empty when the message has none
  WORD value = 0;            // ACK: the status; UNADVISE, REQUEST: the format
  std::uint32_t block_id = 0;  // EXECUTE, and the ACK that answers it: the command block
  std::vector<std::uint8_t> block;  // ADVISE, DATA, POKE, EXECUTE: the block's bytes
};

// A block larger than one 64 KB segment is never sent nor accepted.
constexpr std::size_t kDdeMaxBlockBytes = 65536;

enum class DdeWireFault {
  kNone,
  kUnknownMessage,    // INITIATE (which has its own call) or a number outside the range
  kBadWindow,         // a window number that is no 16-bit handle
  kBadItem,           // too long for an atom, or with a NUL inside
  kMissingBlock,      // a block is needed and missing or shorter than its header
  kUnexpectedBlock,   // a message that carries no block came with one
  kBlockTooLong,
};

DdeWireFault CheckWireMessage(const DdeWireMessage& message);
const char* WireFaultText(DdeWireFault fault);

// The flags word of a data, poke or options block (0 when it is too short).
WORD BlockFlags(const std::vector<std::uint8_t>& block);
