/*
 * Looks a message number up by binary search over the sorted entries, giving nullopt outside
 * 1024..1797 and an empty view for a number with no entry.
 */
#include "resources/message_table.h"

#include <algorithm>

namespace mvn {

std::optional<std::string_view> FindMessageText(int number) {
  if (number < kFirstMessageNumber || number > kLastMessageNumber) return std::nullopt;
  const auto* entry = std::lower_bound(
      kMessageEntries.begin(), kMessageEntries.end(), number,
      [](const MessageEntry& e, int n) { return e.number < n; });
  if (entry == kMessageEntries.end() || entry->number != number) return std::string_view{};
  return entry->text;
}

}  // namespace mvn
