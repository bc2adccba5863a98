// The stop check of walks over whole arrays that run outside the
// element-wise engine (Sum, Product, StatRank, StatSort, StatPack,
// StatUnpack and the array generators).
#pragma once

namespace mvn {

// Called after `done` of `total` elements: at the end of each chunk of
// `chunk` elements that leaves work, the stop check runs. True when the user
// stopped the program; the stop has then been reported and the walk ends.
bool WalkStopped(int done, int total, int chunk);

}  // namespace mvn
