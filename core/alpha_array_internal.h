// Shared by the alpha array files: building whole blocks from element texts
// and the common checks.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "core/heap.h"

namespace mvn {

// Where offset[i] of an alpha array block is kept (the count word is at 0).
inline std::size_t AlphaOffsetSlot(int i) { return 2 + 2 * static_cast<std::size_t>(i); }

// The image of a block holding `elements`, sized to its room (header room
// plus text room). Empty after reporting 1033 when the texts do not fit.
std::vector<std::byte> AlphaBlockImage(std::span<const std::string_view> elements);

// A new block holding `elements` (count already checked); 0 after reporting
// 1032 or 1033.
BlockHandle AlphaBlockFrom(std::span<const std::string_view> elements);

// Every element of a block as views into it (valid while it is unchanged).
std::vector<std::string_view> AlphaElementViews(BlockHandle block);

// Shrinks a block that has 256 bytes or more unused at its end to its used
// size.
void AlphaShrink(BlockHandle block);

}  // namespace mvn
