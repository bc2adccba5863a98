// Numbered message texts.
//
// Every text the runtime shows because something went wrong, or because it
// asks a question, is a numbered message (1024..1797). Callers name a message
// by its number and hand up to two arguments (a text or a 16-bit integer) for
// its printf-style placeholders.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace mvn {

// One argument of a message: nothing, a text or an integer. Arguments are
// substituted in order, the first for the first placeholder and so on.
struct MessageArg {
  enum class Kind { kNone, kText, kNumber };

  Kind kind = Kind::kNone;
  std::string_view text;  // kText: viewed, not owned; valid for the call
  int number = 0;         // kNumber

  constexpr MessageArg() = default;
  constexpr MessageArg(const char* t) : kind(Kind::kText), text(t ? t : "") {}
  constexpr MessageArg(std::string_view t) : kind(Kind::kText), text(t) {}
  MessageArg(const std::string& t) : kind(Kind::kText), text(t) {}
  constexpr MessageArg(int n) : kind(Kind::kNumber), number(n) {}
};

// A loaded message text has at most 127 characters (plus the NUL); a
// formatted message at most 255.
inline constexpr std::size_t kMessageTextSize = 128;
inline constexpr std::size_t kFormattedMessageSize = 256;

// Loads the text of message `number` into `buffer` (NUL-terminated) and
// returns its length. A number inside the table without a message yields the
// empty text; a number outside the table yields "Message #%d." with the number.
std::size_t MessageText(int number, std::span<char, kMessageTextSize> buffer);

// Substitutes the arguments into `format` (printf rules for %s, %d and their
// relatives). Placeholders beyond the arguments given become empty; the
// result has at most 255 characters. Also serves texts that have no number.
std::string FormatText(std::string_view format, MessageArg first = {}, MessageArg second = {});

// The text of message `number` with the arguments substituted (printf rules
// for %s, %d and their relatives), at most 255 characters. Number 0 means
// that `first` is the finished text.
std::string FormatMessage(int number, MessageArg first = {}, MessageArg second = {});

}  // namespace mvn
