// The checks a DDE message from another process must pass before it
// becomes a message here.
#include <gtest/gtest.h>

#include <string>

#include "platform/dde/dde_messages.h"
#include "platform/dde/dde_wire.h"

namespace {

// Builds a post from window 4 to window 3, both nonzero and within 16 bits, with a block of
// block_bytes 'a' characters; each row changes one thing so that a single fault shows.
DdeWireMessage Message(UINT message, std::string item, std::size_t block_bytes, std::uint32_t block_id = 0) {
  DdeWireMessage wire;
  wire.target = 3;
  wire.sender = 4;
  wire.message = message;
  wire.item = std::move(item);
  wire.block.assign(block_bytes, 'a');
  wire.block_id = block_id;
  return wire;
}

TEST(DdeWire, MessagesAreCheckedForKindWindowsItemAndBlock) {
  struct Case {
    const char* what;
    DdeWireMessage message;
    DdeWireFault fault;
  };
  // The windows are edited after building, since the helper always sets both.
  DdeWireMessage no_target = Message(WM_DDE_REQUEST, "x", 0);
  no_target.target = 0;
  DdeWireMessage wide_sender = Message(WM_DDE_REQUEST, "x", 0);
  wide_sender.sender = 0x10000;
  // The passing rows mark the limits: a block of exactly kDdeMaxBlockBytes passes and one byte
  // more is too long, DATA with 3 bytes lacks its header while POKE with 7 passes, and a
  // 256-character item is refused. EXECUTE needs both a nonempty block and a nonzero block id, and
  // INITIATE or any number past EXECUTE is no post at all.
  const Case cases[] = {
      {"terminate", Message(WM_DDE_TERMINATE, "", 0), DdeWireFault::kNone},
      {"request", Message(WM_DDE_REQUEST, "item", 0), DdeWireFault::kNone},
      {"poke with header and text", Message(WM_DDE_POKE, "item", 7), DdeWireFault::kNone},
      {"execute", Message(WM_DDE_EXECUTE, "", 3, 12), DdeWireFault::kNone},
      {"a block of one segment", Message(WM_DDE_DATA, "item", kDdeMaxBlockBytes), DdeWireFault::kNone},
      {"initiate is no post", Message(WM_DDE_INITIATE, "", 0), DdeWireFault::kUnknownMessage},
      {"beyond execute", Message(WM_DDE_EXECUTE + 1, "", 0), DdeWireFault::kUnknownMessage},
      {"no target window", no_target, DdeWireFault::kBadWindow},
      {"sender beyond 16 bits", wide_sender, DdeWireFault::kBadWindow},
      {"item longer than an atom", Message(WM_DDE_REQUEST, std::string(256, 'i'), 0), DdeWireFault::kBadItem},
      {"item with a NUL", Message(WM_DDE_REQUEST, std::string("a\0b", 3), 0), DdeWireFault::kBadItem},
      {"data without its header", Message(WM_DDE_DATA, "item", 3), DdeWireFault::kMissingBlock},
      {"advise without options", Message(WM_DDE_ADVISE, "item", 0), DdeWireFault::kMissingBlock},
      {"execute without commands", Message(WM_DDE_EXECUTE, "", 0, 12), DdeWireFault::kMissingBlock},
      {"execute without its block's handle", Message(WM_DDE_EXECUTE, "", 3, 0), DdeWireFault::kMissingBlock},
      {"request with a block", Message(WM_DDE_REQUEST, "item", 4), DdeWireFault::kUnexpectedBlock},
      {"a block over one segment", Message(WM_DDE_DATA, "item", kDdeMaxBlockBytes + 1), DdeWireFault::kBlockTooLong},
  };
  for (const Case& c : cases) EXPECT_EQ(CheckWireMessage(c.message), c.fault) << c.what;
}

}  // namespace
