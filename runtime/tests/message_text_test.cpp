/*
 * Tests message lookup and formatting: MessageText copies a numbered message into a fixed buffer,
 * FormatMessage fills its placeholders from up to two MessageArg values, and FormatText does the
 * same for any format, with the result cut to 255 characters.
 */
#include "runtime/message_text.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace mvn {
namespace {

TEST(MessageText, LoadsTextEmptyOrFallback) {
  struct Case {
    int number;
    const char* text;
  };
  // 1085 and 1024 lie inside the table but have no text, so they give an empty string; numbers
  // outside it, 0 and negatives included, give the fallback text.
  const Case cases[] = {
      {1381, "Abort %s?"},
      {1085, ""},  // inside the table, without a message: no fallback
      {1024, ""},
      {1798, "Message #1798."},
      {1000, "Message #1000."},
      {0, "Message #0."},
      {-7, "Message #-7."},
  };
  for (const Case& c : cases) {
    std::array<char, kMessageTextSize> buffer;
    // Filling with 'x' first makes the NUL check prove that MessageText wrote the terminator
    // itself.
    buffer.fill('x');
    std::size_t length = MessageText(c.number, buffer);
    EXPECT_EQ(std::string(buffer.data(), length), c.text) << c.number;
    EXPECT_EQ(buffer[length], '\0') << c.number;
  }
}

TEST(MessageText, FormatsMessagesWithArguments) {
  struct Case {
    int number;
    MessageArg first, second;
    const char* expected;
  };
  const Case cases[] = {
      {1381, "Morvane Runtime", {}, "Abort Morvane Runtime?"},
      {1426, "rsLen", "0..32767", "rsLen is out of range 0..32767."},
      {1224, 3, {}, "Expecting 3 parameters."},
      {1224, -32768, {}, "Expecting -32768 parameters."},
      {1089, "c:\\data\\x.txt", {}, "Unable to reopen file \"c:\\data\\x.txt\"."},
      {1085, "ignored", {}, ""},
      {1798, {}, {}, "Message #1798."},
      // Number 0: the first argument is the finished text, not a format.
      {0, "100% of %s done", {}, "100% of %s done"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatMessage(c.number, c.first, c.second), c.expected) << c.number;
  }
}

// Placeholders never read more than the arguments given, whatever the text.
TEST(MessageText, FormatTextIsDrivenByTheGivenArguments) {
  struct Case {
    const char* format;
    MessageArg first, second;
    const char* expected;
  };
  // A missing or third argument prints as nothing; %d and %s print either kind of argument; %x and
  // %u work on 16 bits, so -2 gives 65534, and %lX on 32; F is accepted before s; %% gives %, and
  // an unknown or trailing % stays as written.
  const Case cases[] = {
      {"%s is out of range %s.", {}, {}, " is out of range ."},
      {"%s and %s and %s", "a", "b", "a and b and "},
      {"%d items", "many", {}, "many items"},
      {"[%s]", 42, {}, "[42]"},
      {"%5d|%-5s|", 7, "ab", "    7|ab   |"},
      {"%04x|%u", 10, -2, "000a|65534"},
      {"%04X %lX", -1, -1, "FFFF FFFFFFFF"},
      {"%.2s|%c", "abcdef", 65, "ab|A"},
      {"%Fs and %ld", "far", 70000, "far and 70000"},
      {"100%% %q %", "x", {}, "100% %q %"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatText(c.format, c.first, c.second), c.expected) << c.format;
  }
}

TEST(MessageText, FormattedTextStopsAt255Characters) {
  std::string long_name(300, 'n');
  std::string result = FormatMessage(1426, long_name, "1..2");
  EXPECT_EQ(result.size(), kFormattedMessageSize - 1);
  EXPECT_EQ(result, std::string(255, 'n'));
  EXPECT_EQ(FormatMessage(0, long_name).size(), 255u);
  EXPECT_EQ(FormatText("%999d", 1).size(), 255u);
}

}  // namespace
}  // namespace mvn
