// The message table: the numbered texts the runtime reports.
//
// The table covers the numbers 1024 to 1797. A number inside that range
// without a message has the empty text; numbers outside it are not in the
// table at all (callers fall back to "Message #%d."). Texts are plain
// single-byte text of at most 127 characters with printf-style placeholders
// (%s, %d) for the arguments.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace mvn {

inline constexpr int kFirstMessageNumber = 1024;
inline constexpr int kLastMessageNumber = 1797;
inline constexpr std::size_t kMaxMessageLength = 127;

struct MessageEntry {
  std::uint16_t number;
  std::string_view text;
};

// The numbers that have a message, sorted by number.
inline constexpr std::size_t kMessageEntryCount = 558;
extern const std::array<MessageEntry, kMessageEntryCount> kMessageEntries;

// The text of message `number`: empty for a number of the table without a
// message, nullopt for a number outside the table.
std::optional<std::string_view> FindMessageText(int number);

}  // namespace mvn
