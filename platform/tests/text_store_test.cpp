// The Log text store: its line index after appends, insertions and removals
// that make or break CR LF pairs, and moving by characters over line ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/user/text_store.h"

namespace {

std::vector<std::size_t> Starts(const TextStore& store) {
  std::vector<std::size_t> starts;
  for (std::size_t line = 0; line < store.LineCount(); ++line) starts.push_back(store.LineIndex(line));
  return starts;
}

// The index a fresh scan of the bytes gives.
std::vector<std::size_t> Scanned(const std::string& bytes) {
  std::vector<std::size_t> starts{0};
  for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
    if (bytes[i] == '\r' && bytes[i + 1] == '\n') starts.push_back(i + 2);
  }
  return starts;
}

TEST(TextStoreTest, EditsKeepTheLineIndexExact) {
  struct EditCase {
    const char* before;
    std::size_t from, to;
    const char* text;
    const char* after;
  };
  for (const EditCase& c : {
           EditCase{"", 0, 0, "ab\r\ncd", "ab\r\ncd"},
           EditCase{"x\r", 2, 2, "\ny", "x\r\ny"},           // an LF joins the CR before it
           EditCase{"a\nb", 1, 1, "\r", "a\r\nb"},            // a CR joins the LF after it
           EditCase{"a\r\nb\r\nc", 1, 2, "", "a\nb\r\nc"},   // breaking a pair
           EditCase{"a\r\nb\r\nc\r\nd", 2, 8, "-", "a\r-\nd"},  // across lines, pairs gone
           EditCase{"a\r\n\r\nb", 3, 3, "\r\n", "a\r\n\r\n\r\nb"},
           EditCase{"abc", 1, 99, "\r\n\r\n", "a\r\n\r\n"},  // the end is clamped
       }) {
    TextStore store;
    store.Replace(0, 0, c.before);
    store.Replace(c.from, c.to, c.text);
    EXPECT_EQ(store.bytes(), c.after) << c.before << " / " << c.text;
    EXPECT_EQ(Starts(store), Scanned(c.after)) << c.before << " / " << c.text;
  }
}

TEST(TextStoreTest, ManyAppendedLinesAreIndexedOneByOne) {
  TextStore store;
  std::string expected;
  for (int i = 0; i < 1000; ++i) {
    const std::string piece = std::to_string(i) + (i % 7 == 0 ? "\r" : "\r\n");
    store.Replace(store.size(), store.size(), piece);
    expected += piece;
  }
  EXPECT_EQ(store.bytes(), expected);
  EXPECT_EQ(Starts(store), Scanned(expected));
  EXPECT_EQ(store.LineText(1), "2");  // line 0 is "0" CR "1"
  EXPECT_EQ(store.LineFromOffset(store.size()), store.LineCount() - 1);
}

TEST(TextStoreTest, LineQueriesAndMovesTreatALineEndAsOneCharacter) {
  TextStore store;
  store.Replace(0, 0, "ab\r\n\r\nc");
  EXPECT_EQ(store.LineCount(), 3u);
  EXPECT_EQ(store.LineLength(1), 0u);
  EXPECT_EQ(store.LineIndex(3), std::string::npos);
  EXPECT_EQ(store.LineFromOffset(3), 0u);  // inside the first line end
  EXPECT_EQ(store.Snap(3), 2u);
  EXPECT_EQ(store.Next(2), 4u);
  EXPECT_EQ(store.Previous(4), 2u);
  EXPECT_EQ(store.Previous(6), 4u);
  EXPECT_EQ(store.Next(7), 7u);
  EXPECT_EQ(store.Previous(0), 0u);
}

}  // namespace
