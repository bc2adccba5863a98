// The DDE queue: received messages wait in a ring of 100 entries (99 in
// use) until the program is idle, first in, first out.
#pragma once

#include <functional>
#include <optional>

#include "platform/win_types.h"

namespace mvn {

struct QueuedMessage {
  HWND window = 0;  // the session window it is for
  UINT message = 0;
  HWND sender = 0;
  LPARAM lParam = 0;
};

inline constexpr std::size_t kDdeQueueEntries = 100;

// Appends a received message; a full queue drops it with "Queue full", an
// INITIATE (which is sent, never posted) with "Illegal msg for queue".
void QueueDDEMessage(HWND window, UINT message, HWND sender, LPARAM lParam);
std::optional<QueuedMessage> TakeQueuedMessage();
// Gives back what a message hands to its receiver (blocks, item atoms) when
// nobody takes it.
void ReleaseMessage(const QueuedMessage& entry);
// Takes the acknowledgements for `session` from the oldest entry on,
// stopping at its first entry that is no acknowledgement, and hands each to
// `match`.
void TakeQueuedAcks(HWND session, const std::function<void(const QueuedMessage&)>& match);

}  // namespace mvn
