// Finding text in a Log: escapes, case, words and the bounds of a search.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tools/log/log_search.h"

namespace mvn {
namespace {

TEST(LogSearchTest, EscapesInFindAndReplaceTexts) {
  EXPECT_EQ(DecodeFindText(R"(a\nb)"), "a\r\nb");
  EXPECT_EQ(DecodeFindText(R"(a\tb)"), "a\tb");
  EXPECT_EQ(DecodeFindText(R"(a\\b\qc)"), "a\\bqc");
  EXPECT_EQ(DecodeFindText(R"(end\)"), "end");
}

TEST(LogSearchTest, Matches) {
  struct Case {
    const char* text;
    const char* pattern;
    std::size_t start;
    std::size_t end;  // npos: the end of the text
    bool case_sensitive;
    bool by_word;
    std::optional<std::size_t> found;
  };
  constexpr std::size_t kAll = std::string::npos;
  const Case cases[] = {
      {"xab ab", "ab", 0, kAll, false, true, 4},       // by word: the second one
      {"xab ab", "ab", 0, kAll, false, false, 1},
      {"abx ab", "ab", 0, kAll, false, true, 4},       // nor with a word character after
      {"A", "a", 0, kAll, false, false, 0},            // either case
      {"A", "a", 0, kAll, true, false, std::nullopt},  // case sensitive
      {"x{", "x[", 0, kAll, false, false, 0},          // bit 0x20 ignored after the first
      {"[", "{", 0, kAll, false, false, std::nullopt}, // but the first character is exact
      {"abcabc", "abc", 1, kAll, false, false, 3},     // at or after the start
      {"abcabc", "abc", 1, 5, false, false, std::nullopt},  // and ending by the end
      {"abc", "", 0, kAll, false, false, std::nullopt},     // an empty text never matches
      {"a_b a", "a", 0, kAll, false, true, 4},         // _ is a word character
      {"a.b", "a", 0, kAll, false, true, 0},           // . is not
      {"one\r\ntwo", "\r\nt", 0, kAll, false, false, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " / " + c.pattern);
    EXPECT_EQ(FindInText(c.text, c.pattern, c.start, c.end, c.case_sensitive, c.by_word), c.found);
  }
}

}  // namespace
}  // namespace mvn
