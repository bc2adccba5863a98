// For the string operations built on the heap.
#pragma once

namespace mvn {

// True when `address` lies inside the string heap. Such an address moves
// when the heap grows, so a text taken from the heap must be saved before an
// allocation that may grow it.
bool InStringHeap(const void* address);

}  // namespace mvn
