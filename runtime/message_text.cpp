// Loading message texts and substituting their arguments.
//
// The substitution follows printf's rules for the conversions messages use
// (%s, %d, %i, %u, %x, %X, %c and %%, with flags, width, precision and the
// length prefixes h, l and F), but it is driven by the arguments actually
// given: a placeholder without an argument becomes empty, a number for %s is
// shown in decimal, a text for a numeric conversion is shown as text, and the
// result never exceeds 255 characters. A text with unexpected placeholders can
// therefore never read memory it was not given.
#include "runtime/message_text.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "resources/message_table.h"

namespace mvn {
namespace {

constexpr std::size_t kMaxFormatted = kFormattedMessageSize - 1;

bool OneOf(char c, std::string_view set) { return set.find(c) != std::string_view::npos; }

struct Conversion {
  std::string flags;
  int width = 0;
  int precision = -1;  // -1: none given
  bool long_size = false;
  char type = 0;
};

// Parses the conversion that starts after a '%' at `pos`; returns the index
// just past it, or `pos` when the text there is not a conversion.
std::size_t ParseConversion(std::string_view format, std::size_t pos, Conversion& conv) {
  std::size_t i = pos;
  while (i < format.size() && OneOf(format[i], "-+ #0")) {
    conv.flags += format[i++];
  }
  auto read_number = [&](int& value) {
    while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
      value = std::min(value * 10 + (format[i++] - '0'), 999);
    }
  };
  read_number(conv.width);
  if (i < format.size() && format[i] == '.') {
    ++i;
    conv.precision = 0;
    read_number(conv.precision);
  }
  while (i < format.size() && OneOf(format[i], "hlFN")) {
    if (format[i] == 'l') conv.long_size = true;
    ++i;
  }
  if (i >= format.size() || !OneOf(format[i], "sdiuxXc")) return pos;
  conv.type = format[i];
  return i + 1;
}

// Pads `text` to the conversion's width (left-justified with the '-' flag).
std::string Pad(std::string text, const Conversion& conv) {
  if (conv.width > static_cast<int>(text.size())) {
    std::string fill(static_cast<std::size_t>(conv.width) - text.size(), ' ');
    bool left = conv.flags.find('-') != std::string::npos;
    text = left ? text + fill : fill + text;
  }
  return text;
}

std::string FormatNumber(int value, const Conversion& conv) {
  std::string spec = "%" + conv.flags;
  if (conv.width > 0) spec += std::to_string(conv.width);
  if (conv.precision >= 0) spec += "." + std::to_string(conv.precision);
  char out[1100];
  switch (conv.type) {
    case 'u':
    case 'x':
    case 'X': {
      // Unsigned conversions show the bit pattern of a 16-bit integer, or of
      // a 32-bit one with the 'l' prefix.
      unsigned long pattern = static_cast<unsigned long>(static_cast<unsigned>(value));
      if (!conv.long_size) pattern &= 0xFFFFu;
      spec += 'l';
      spec += conv.type;
      std::snprintf(out, sizeof out, spec.c_str(), pattern);
      break;
    }
    case 'c':
      return Pad(std::string(1, static_cast<char>(value)), conv);
    default:
      spec += 'd';
      std::snprintf(out, sizeof out, spec.c_str(), value);
      break;
  }
  return out;
}

std::string FormatArgument(const MessageArg& arg, const Conversion& conv) {
  switch (arg.kind) {
    case MessageArg::Kind::kNone:
      return {};
    case MessageArg::Kind::kNumber:
      if (conv.type == 's') return Pad(std::to_string(arg.number), conv);
      return FormatNumber(arg.number, conv);
    case MessageArg::Kind::kText: {
      std::string_view text = arg.text;
      if (conv.type == 'c') text = text.substr(0, 1);
      if (conv.type == 's' && conv.precision >= 0) {
        text = text.substr(0, static_cast<std::size_t>(conv.precision));
      }
      return Pad(std::string(text), conv);
    }
  }
  return {};
}

}  // namespace

std::size_t MessageText(int number, std::span<char, kMessageTextSize> buffer) {
  std::string text;
  if (auto found = FindMessageText(number)) {
    text.assign(found->substr(0, kMessageTextSize - 1));
  } else {
    text = FormatText("Message #%d.", number);
  }
  std::memcpy(buffer.data(), text.data(), text.size());
  buffer[text.size()] = '\0';
  return text.size();
}

std::string FormatText(std::string_view format, MessageArg first, MessageArg second) {
  const MessageArg* args[] = {&first, &second};
  std::size_t next_arg = 0;
  std::string out;
  for (std::size_t i = 0; i < format.size() && out.size() < kMaxFormatted;) {
    if (format[i] != '%') {
      out += format[i++];
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == '%') {
      out += '%';
      i += 2;
      continue;
    }
    Conversion conv;
    std::size_t end = ParseConversion(format, i + 1, conv);
    if (end == i + 1) {  // not a conversion: keep the '%' as written
      out += format[i++];
      continue;
    }
    static const MessageArg kMissing;
    const MessageArg& arg = next_arg < 2 ? *args[next_arg] : kMissing;
    ++next_arg;
    out += FormatArgument(arg, conv);
    i = end;
  }
  if (out.size() > kMaxFormatted) out.resize(kMaxFormatted);
  return out;
}

std::string FormatMessage(int number, MessageArg first, MessageArg second) {
  if (number == 0) {
    // The first argument is the finished text; it is not a format.
    std::string text = first.kind == MessageArg::Kind::kNumber ? std::to_string(first.number)
                                                                : std::string(first.text);
    if (text.size() > kMaxFormatted) text.resize(kMaxFormatted);
    return text;
  }
  char buffer[kMessageTextSize];
  std::size_t length = MessageText(number, buffer);
  return FormatText(std::string_view(buffer, length), first, second);
}

}  // namespace mvn
