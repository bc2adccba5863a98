// Peer windows: each window of another process that takes part in a
// conversation is stood for here by a hidden local window, so that the
// conversation code sees two windows as it would inside one process. What is
// sent or posted to a peer window is handed to the transport's outbox.
//
// A peer window also keeps what the transport owes the conversation: the
// local windows it is linked with (only they may exchange messages with it),
// the blocks sent to the peer that the local sender has given away, and the
// local copies of command blocks the peer sent, until they are acknowledged.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/win_types.h"

struct HeldBlock {
  std::string item;  // the item the acknowledgement will name
  HGLOBAL block = 0;
};

struct ReceivedCommands {
  HGLOBAL local = 0;           // the copy made here
  std::uint32_t remote = 0;    // the block's handle in the peer's process
};

struct DdePeerWindow {
  std::string bus_name;       // the peer process's unique bus name
  std::uint32_t remote = 0;   // the window's handle in the peer's process
  HWND local = 0;             // the window that stands for it here
  std::vector<HWND> links;    // local windows in conversation with it
  bool terminate_sent = false;
  bool terminate_received = false;
  std::vector<HeldBlock> held;              // freed on a positive acknowledgement
  std::vector<ReceivedCommands> commands;   // freed when acknowledged
  std::vector<HGLOBAL> sent_commands;       // command blocks sent, not yet acknowledged
};

// Receives every DDE message sent to a peer window; true when it went on.
using PeerOutbox = std::function<bool(DdePeerWindow& peer, UINT msg, HWND from, LPARAM lParam)>;
void SetPeerOutbox(PeerOutbox outbox);

// The peer window of the peer's window, made when it does not exist yet
// (0 when no window can be made).
HWND PeerWindowFor(const std::string& bus_name, std::uint32_t remote);
DdePeerWindow* FindPeer(HWND local);
DdePeerWindow* FindPeer(const std::string& bus_name, std::uint32_t remote);
bool IsPeerWindow(HWND hwnd);

void LinkConversation(HWND local, HWND peer);
bool Linked(HWND local, HWND peer);

// Destroys the peer window and frees what it still holds.
void DestroyPeerWindow(HWND peer);
// Every peer window of a process that has left the bus.
void DestroyPeersOf(const std::string& bus_name);
void DestroyAllPeers();
// The number of peer windows (for tests and leak checks).
std::size_t PeerWindowCount();
