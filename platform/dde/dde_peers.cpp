/*
 * Keeps every peer window in a process-wide table that owns each record and also holds the outbox
 * function. PeerWindowFor makes a hidden window and record for a pair of bus name and remote
 * handle once, and returns the same window on later calls. PeerProc hands each DDE message sent to
 * such a window to the outbox. The destroy functions take the record out of the table, free the
 * blocks it holds and destroy the window.
 */
#include "platform/dde/dde_peers.h"

#include <algorithm>
#include <map>
#include <memory>

#include "platform/dde/dde_messages.h"
#include "platform/kernel/global_memory.h"
#include "platform/user/window.h"

namespace {

constexpr const char* kPeerClass = "MvDdePeer";

// Owns each peer's record under its local window; the outbox stays empty until SetPeerOutbox is
// called.
struct PeerTable {
  std::map<HWND, std::unique_ptr<DdePeerWindow>> by_window;
  PeerOutbox outbox;
};

PeerTable& Table() {
  static PeerTable table;
  return table;
}

LRESULT PeerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg >= WM_DDE_INITIATE && msg <= WM_DDE_EXECUTE) {
    PeerTable& table = Table();
    auto found = table.by_window.find(hwnd);
    // TRUE only when the window has a record, an outbox is set and the outbox took the message.
    const bool forwarded = found != table.by_window.end() && table.outbox &&
                           table.outbox(*found->second, msg, static_cast<HWND>(wParam), lParam);
    return forwarded ? TRUE : FALSE;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

void RegisterPeerClass() {
  WNDCLASS known;
  // Registers once per process; later calls find the class and return.
  if (GetClassInfo(0, kPeerClass, &known)) return;
  WNDCLASS wc;
  wc.lpfnWndProc = &PeerProc;
  wc.lpszClassName = kPeerClass;
  RegisterClass(&wc);
}

// Frees the blocks kept for the peer and the local copies of its command blocks.
void FreeHeld(DdePeerWindow& peer) {
  for (const HeldBlock& held : peer.held) GlobalFree(held.block);
  for (const ReceivedCommands& commands : peer.commands) GlobalFree(commands.local);
  peer.held.clear();
  peer.commands.clear();
}

}  // namespace

void SetPeerOutbox(PeerOutbox outbox) { Table().outbox = std::move(outbox); }

HWND PeerWindowFor(const std::string& bus_name, std::uint32_t remote) {
  if (DdePeerWindow* known = FindPeer(bus_name, remote)) return known->local;
  RegisterPeerClass();
  const HWND hwnd = CreateWindow(kPeerClass, bus_name.c_str(), 0, 0, 0, 0, 0, 0, 0, 0, nullptr);
  if (hwnd == 0) return 0;
  auto peer = std::make_unique<DdePeerWindow>();
  peer->bus_name = bus_name;
  peer->remote = remote;
  peer->local = hwnd;
  Table().by_window[hwnd] = std::move(peer);
  return hwnd;
}

DdePeerWindow* FindPeer(HWND local) {
  auto& windows = Table().by_window;
  auto found = windows.find(local);
  return found == windows.end() ? nullptr : found->second.get();
}

DdePeerWindow* FindPeer(const std::string& bus_name, std::uint32_t remote) {
  // Linear scan that compares both the remote handle and the bus name, since one handle value can
  // come from different processes.
  for (auto& [hwnd, peer] : Table().by_window) {
    if (peer->remote == remote && peer->bus_name == bus_name) return peer.get();
  }
  return nullptr;
}

bool IsPeerWindow(HWND hwnd) { return hwnd != 0 && FindPeer(hwnd) != nullptr; }

void LinkConversation(HWND local, HWND peer) {
  DdePeerWindow* record = FindPeer(peer);
  // An unknown peer is ignored, and a local window is listed once at most.
  if (record == nullptr || Linked(local, peer)) return;
  record->links.push_back(local);
}

bool Linked(HWND local, HWND peer) {
  const DdePeerWindow* record = FindPeer(peer);
  return record != nullptr && std::find(record->links.begin(), record->links.end(), local) != record->links.end();
}

void DestroyPeerWindow(HWND peer) {
  auto& windows = Table().by_window;
  auto found = windows.find(peer);
  if (found == windows.end()) return;
  // Out of the table first: destroying the window must not reach the outbox.
  std::unique_ptr<DdePeerWindow> record = std::move(found->second);
  windows.erase(found);
  FreeHeld(*record);
  DestroyWindow(peer);
}

void DestroyPeersOf(const std::string& bus_name) {
  std::vector<HWND> gone;
  // Handles are collected first because DestroyPeerWindow erases from the map being walked.
  for (const auto& [hwnd, peer] : Table().by_window) {
    if (peer->bus_name == bus_name) gone.push_back(hwnd);
  }
  for (HWND hwnd : gone) DestroyPeerWindow(hwnd);
}

void DestroyAllPeers() {
  std::vector<HWND> all;
  // Collected first for the same reason: each destruction erases its entry.
  for (const auto& entry : Table().by_window) all.push_back(entry.first);
  for (HWND hwnd : all) DestroyPeerWindow(hwnd);
}

std::size_t PeerWindowCount() { return Table().by_window.size(); }
