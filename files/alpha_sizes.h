// rgAlphaSize of FileRead and FileWrite: one string size for every element
// (a scalar, 1..32767) or one per element (an array of rsCount elements;
// sizes outside 0..32767 are kept as invalid for the caller to report).
#pragma once

#include <optional>
#include <vector>

#include "core/value.h"

namespace mvn {

inline constexpr long kInvalidSize = -1;

struct AlphaSizes {
  std::optional<long> all;
  std::vector<long> each;

  bool given() const { return all.has_value() || !each.empty(); }
  // The size of element i (0-based); nothing for a line.
  std::optional<long> For(int i) const {
    if (!each.empty()) return each[static_cast<std::size_t>(i)];
    return all;
  }
};

// Reads the argument (none when nullptr). A value that is not real reports
// `syntax`; an array without `count` elements reports `count_message`.
std::optional<AlphaSizes> GetAlphaSizes(const Value* given, long count, int syntax, int count_message);

}  // namespace mvn
