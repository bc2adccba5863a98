// Turning a DDE message between a local window and a peer window into what
// travels on the bus, and back.
//
// The peer window plays the partner's part for the local window: it takes
// one reference of each item atom sent to it (as a receiver does), and
// keeps the blocks whose ownership the local sender gives away, freeing
// them as the partner would (a data, poke or options block on a positive
// acknowledgement). What arrives is made into local atoms and blocks; a data
// or poke block made here always carries the release bit, since the copy
// belongs to the receiver whatever the sender decided for its own.
#pragma once

#include <optional>

#include "platform/dde/dde_peers.h"
#include "platform/dde/dde_wire.h"

// The message for the bus; nothing when a block cannot be read or is too
// large (the local sender keeps what it sent).
std::optional<DdeWireMessage> ToWire(DdePeerWindow& peer, UINT msg, HWND from, LPARAM lParam);

// The long parameter of the local message for a checked wire message;
// nothing when it cannot be made (memory, atoms) or names a command block
// that was never sent to this peer.
std::optional<LPARAM> FromWire(DdePeerWindow& peer, const DdeWireMessage& message);
