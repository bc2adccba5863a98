/*
 * Holds received DDE messages in a fixed ring until they are served, oldest first. QueueDDEMessage
 * appends and TakeQueuedMessage removes the head. TakeQueuedAcks can pull one session's leading
 * acknowledgements out of the middle of the ring, shifting later entries down so the order of the
 * rest is kept. ReleaseMessage frees the blocks and atoms of a message that is dropped instead of
 * served.
 */
#include "tools/dde/dde_queue.h"

#include <array>

#include "platform/dde/dde_messages.h"
#include "platform/kernel/atom.h"
#include "platform/kernel/global_memory.h"
#include "tools/dde/dde_describe.h"

namespace mvn {
namespace {

// A ring: `head` is the oldest entry, `count` the entries in use.
struct Ring {
  std::array<QueuedMessage, kDdeQueueEntries> entries;
  std::size_t head = 0;
  std::size_t count = 0;

  // Position i counts from the oldest entry and wraps: with head 98 and i 3, the slot is 1.
  QueuedMessage& At(std::size_t i) { return entries[(head + i) % kDdeQueueEntries]; }
};

Ring& Queue() {
  static Ring ring;
  return ring;
}

}  // namespace

void QueueDDEMessage(HWND window, UINT message, HWND sender, LPARAM lParam) {
  Ring& ring = Queue();
  // INITIATE is sent, not posted, and is handled directly, so it is never queued.
  if (message == WM_DDE_INITIATE) {
    WarnMessage("Illegal msg for queue", window, message, sender, lParam);
    return;
  }
  // At most 99 of the 100 slots are used; the 100th message is dropped.
  if (ring.count >= kDdeQueueEntries - 1) {
    WarnMessage("Queue full", window, message, sender, lParam);
    // Dropped, its blocks and atoms would be lost for good.
    ReleaseMessage({window, message, sender, lParam});
    return;
  }
  // At(count) is the free slot just past the newest entry.
  ring.At(ring.count) = {window, message, sender, lParam};
  ++ring.count;
}

std::optional<QueuedMessage> TakeQueuedMessage() {
  Ring& ring = Queue();
  if (ring.count == 0) return std::nullopt;
  QueuedMessage taken = ring.At(0);
  // Advancing the head frees the oldest slot; 99 wraps to 0.
  ring.head = (ring.head + 1) % kDdeQueueEntries;
  --ring.count;
  return taken;
}

void ReleaseMessage(const QueuedMessage& entry) {
  switch (entry.message) {
    case WM_DDE_ADVISE:
    case WM_DDE_DATA:
    case WM_DDE_POKE:
      // These messages hand over a data block in the low word and an item atom in the high word,
      // and both are freed.
      GlobalFree(LOWORD(static_cast<std::uintptr_t>(entry.lParam)));
      GlobalDeleteAtom(HIWORD(static_cast<std::uintptr_t>(entry.lParam)));
      break;
    case WM_DDE_UNADVISE:
    case WM_DDE_REQUEST:
      GlobalDeleteAtom(HIWORD(static_cast<std::uintptr_t>(entry.lParam)));
      break;
    default:
      break;
  }
}

void TakeQueuedAcks(HWND session, const std::function<void(const QueuedMessage&)>& match) {
  Ring& ring = Queue();
  std::size_t i = 0;
  while (i < ring.count) {
    const QueuedMessage entry = ring.At(i);
    if (entry.window != session) {
      ++i;
      continue;
    }
    // The partner's messages keep their order: matching stops at the first
    // one that is not an acknowledgement.
    if (entry.message != WM_DDE_ACK) break;
    // Closes the gap left by the taken entry. i stays the same, so the entry moved into slot i is
    // examined next.
    for (std::size_t j = i; j + 1 < ring.count; ++j) ring.At(j) = ring.At(j + 1);
    --ring.count;
    // The entry was copied before the shift, so match gets the removed acknowledgement.
    match(entry);
  }
}

}  // namespace mvn
