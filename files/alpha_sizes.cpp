/*
 * Turns the optional rgAlphaSize argument into AlphaSizes. No argument gives an empty result, and
 * a real scalar is range-checked into `all`. An array must have exactly `count` elements, read
 * under a lock and rounded into `each`. Each failure that is checked here reports the caller's
 * message number and returns nothing, while GetRangedInt and the array lock handle their own
 * failures.
 */
#include "files/alpha_sizes.h"

#include <cmath>

#include "core/arguments.h"
#include "core/arrays.h"
#include "core/strings.h"
#include "runtime/reporting.h"

namespace mvn {

std::optional<AlphaSizes> GetAlphaSizes(const Value* given, long count, int syntax, int count_message) {
  AlphaSizes sizes;
  if (given == nullptr) return sizes;
  if (!given->IsData() || !given->IsRealType()) return ReportError(syntax), std::nullopt;
  if (!given->IsArray()) {
    const auto size = GetRangedInt(given, 1, kMaxStringLength, "rsAlphaSize");
    if (!size) return std::nullopt;
    sizes.all = *size;
    return sizes;
  }
  if (given->ElementCount() != count) return ReportError(count_message), std::nullopt;
  LockedElements<double> values(given->array);
  if (!values) return std::nullopt;
  for (int i = 0; i < count; ++i) {
    const double rounded = std::round(values[i]);
    // Values are rounded to the nearest integer. Sizes such as 40000 or -1 are kept as
    // kInvalidSize, and 0 is accepted here although a scalar must be at least 1.
    sizes.each.push_back(rounded >= 0 && rounded <= kMaxStringLength ? static_cast<long>(rounded) : kInvalidSize);
  }
  return sizes;
}

}  // namespace mvn
