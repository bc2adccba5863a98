#include "platform/dde/dde_translate.h"

#include <strings.h>

#include <algorithm>
#include <cstring>

#include "platform/dde/dde_messages.h"
#include "platform/kernel/atom.h"
#include "platform/kernel/global_memory.h"

namespace {

std::string AtomName(ATOM atom) {
  if (atom == 0) return {};
  char name[kMaxAtomName + 1] = {};
  GlobalGetAtomName(atom, name, sizeof name);
  return name;
}

// The receiver's reference of an item atom: the name goes on, the reference
// is given back.
std::string TakeItem(ATOM atom) {
  std::string name = AtomName(atom);
  if (atom != 0) GlobalDeleteAtom(atom);
  return name;
}

std::optional<std::vector<std::uint8_t>> BlockBytes(HGLOBAL block) {
  const DWORD size = GlobalSize(block);
  if (size > kDdeMaxBlockBytes) return std::nullopt;
  const auto* data = static_cast<const std::uint8_t*>(GlobalLock(block));
  if (data == nullptr) return std::nullopt;
  std::vector<std::uint8_t> bytes(data, data + size);
  GlobalUnlock(block);
  return bytes;
}

HGLOBAL MakeBlock(const std::vector<std::uint8_t>& bytes, bool add_nul) {
  const DWORD size = static_cast<DWORD>(bytes.size() + (add_nul ? 1 : 0));
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE | GMEM_ZEROINIT, size);
  auto* data = static_cast<std::uint8_t*>(GlobalLock(block));
  if (data == nullptr) {
    if (block != 0) GlobalFree(block);
    return 0;
  }
  std::memcpy(data, bytes.data(), bytes.size());
  GlobalUnlock(block);
  return block;
}

void SetReleaseBit(HGLOBAL block) {
  auto* data = static_cast<std::uint8_t*>(GlobalLock(block));
  if (data == nullptr) return;
  data[1] |= static_cast<std::uint8_t>(kDdeRelease >> 8);
  GlobalUnlock(block);
}

// Who frees a block the local window sends: the peer window keeps it until
// a positive acknowledgement when the sender waits for one; a data block
// sent without one is freed at once when the sender released it.
void KeepOrFree(DdePeerWindow& peer, UINT msg, HGLOBAL block, const std::string& item, WORD flags) {
  if (msg == WM_DDE_DATA && !(flags & kDdeAckRequested)) {
    if (flags & kDdeRelease) GlobalFree(block);
    return;
  }
  peer.held.push_back({item, block});
}

// An acknowledgement for an item settles the oldest block held for it.
void SettleHeld(DdePeerWindow& peer, const std::string& item, bool positive) {
  auto held = std::find_if(peer.held.begin(), peer.held.end(),
                           [&](const HeldBlock& h) { return strcasecmp(h.item.c_str(), item.c_str()) == 0; });
  if (held == peer.held.end()) return;
  if (positive) GlobalFree(held->block);
  peer.held.erase(held);
}

ATOM ItemAtom(const std::string& item) { return item.empty() ? 0 : GlobalAddAtom(item.c_str()); }

}  // namespace

std::optional<DdeWireMessage> ToWire(DdePeerWindow& peer, UINT msg, HWND from, LPARAM lParam) {
  DdeWireMessage wire;
  wire.target = peer.remote;
  wire.sender = from;
  wire.message = msg;
  const WORD low = LOWORD(static_cast<std::uintptr_t>(lParam));
  const WORD high = HIWORD(static_cast<std::uintptr_t>(lParam));
  switch (msg) {
    case WM_DDE_TERMINATE:
      break;
    case WM_DDE_ADVISE:
    case WM_DDE_DATA:
    case WM_DDE_POKE: {
      auto bytes = BlockBytes(low);
      if (!bytes || bytes->size() < kDdeBlockHeaderBytes) return std::nullopt;
      wire.block = std::move(*bytes);
      wire.item = TakeItem(high);
      KeepOrFree(peer, msg, low, wire.item, BlockFlags(wire.block));
      break;
    }
    case WM_DDE_UNADVISE:
    case WM_DDE_REQUEST:
      wire.value = low;
      wire.item = TakeItem(high);
      break;
    case WM_DDE_ACK: {
      wire.value = low;
      auto commands = std::find_if(peer.commands.begin(), peer.commands.end(),
                                   [&](const ReceivedCommands& c) { return c.local == high; });
      if (commands != peer.commands.end()) {
        // The answer to the peer's EXECUTE: the copy made here is done with.
        wire.block_id = commands->remote;
        GlobalFree(commands->local);
        peer.commands.erase(commands);
      } else {
        wire.item = TakeItem(high);
      }
      break;
    }
    case WM_DDE_EXECUTE: {
      auto bytes = BlockBytes(high);
      if (!bytes || bytes->empty()) return std::nullopt;
      wire.block = std::move(*bytes);
      wire.block_id = high;
      peer.sent_commands.push_back(high);
      break;
    }
    default:
      return std::nullopt;
  }
  return wire;
}

std::optional<LPARAM> FromWire(DdePeerWindow& peer, const DdeWireMessage& message) {
  switch (message.message) {
    case WM_DDE_TERMINATE:
      peer.terminate_received = true;
      return 0;
    case WM_DDE_ADVISE:
    case WM_DDE_DATA:
    case WM_DDE_POKE: {
      HGLOBAL block = MakeBlock(message.block, false);
      if (block == 0) return std::nullopt;
      if (message.message != WM_DDE_ADVISE) SetReleaseBit(block);
      return MAKELPARAM(block, ItemAtom(message.item));
    }
    case WM_DDE_UNADVISE:
    case WM_DDE_REQUEST:
      return MAKELPARAM(message.value, ItemAtom(message.item));
    case WM_DDE_ACK: {
      if (message.block_id != 0) {
        // Only a command block this process sent to this peer may be named.
        auto sent = std::find(peer.sent_commands.begin(), peer.sent_commands.end(), message.block_id);
        if (sent == peer.sent_commands.end()) return std::nullopt;
        peer.sent_commands.erase(sent);
        return MAKELPARAM(message.value, static_cast<WORD>(message.block_id));
      }
      SettleHeld(peer, message.item, message.value & kDdeAckPositive);
      return MAKELPARAM(message.value, ItemAtom(message.item));
    }
    case WM_DDE_EXECUTE: {
      // The receiver reads the commands up to their NUL; one is added when
      // the sender left it out.
      const bool add_nul = message.block.back() != 0;
      HGLOBAL block = MakeBlock(message.block, add_nul);
      if (block == 0) return std::nullopt;
      peer.commands.push_back({block, message.block_id});
      return MAKELPARAM(0, block);
    }
    default:
      return std::nullopt;
  }
}
