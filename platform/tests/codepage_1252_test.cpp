/*
 * Tests the Windows-1252 conversions: single characters both ways, round trips of all 256 bytes
 * through UTF-16 and UTF-8, and "?" for characters the code page lacks or for malformed UTF-8.
 */
#include "platform/host/codepage_1252.h"

#include <gtest/gtest.h>

TEST(Codepage1252, MapsTheBytesThatDifferFromLatin1) {
  struct Case {
    unsigned char byte;
    char16_t unicode;
  };
  // 0x81, 0x8D, 0x8F, 0x90 and 0x9D have no character in Windows-1252 and map to the same code
  // point, as in Latin-1, so every byte round-trips.
  const Case cases[] = {{0x41, u'A'},    {0x80, 0x20AC}, {0x82, 0x201A}, {0x8A, 0x0160},
                        {0x96, 0x2013},  {0x99, 0x2122}, {0x9F, 0x0178}, {0xA0, 0x00A0},
                        {0xE9, 0x00E9},  {0xFF, 0x00FF}, {0x81, 0x0081}, {0x8D, 0x008D},
                        {0x8F, 0x008F},  {0x90, 0x0090}, {0x9D, 0x009D}};
  for (const Case& c : cases) {
    EXPECT_EQ(CharFrom1252(c.byte), c.unicode) << int(c.byte);
    EXPECT_EQ(CharTo1252(c.unicode), c.byte) << int(c.byte);
  }
}

TEST(Codepage1252, EveryByteSurvivesBothRoundTrips) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(Utf16To1252(Utf16From1252(all)), all);
  EXPECT_EQ(Utf8To1252(Utf8From1252(all)), all);
}

TEST(Codepage1252, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  // Each character outside the page gives a single "?", even the four-byte emoji.
  EXPECT_EQ(Utf8To1252("\xE2\x82\xAC \xCF\x80 \xF0\x9F\x98\x80"), "\x80 ? ?");
  // A surrogate pair such as U+1F600 still gives only one "?".
  EXPECT_EQ(Utf16To1252(u"\u03C0\U0001F600x"), "??x");
  // Malformed UTF-8: a lone continuation byte and a truncated sequence.
  EXPECT_EQ(Utf8To1252("a\x80" "b\xE2\x82"), "a?b??");
  EXPECT_EQ(Utf8From1252("caf\xE9 \x80"), "caf\xC3\xA9 \xE2\x82\xAC");
}
