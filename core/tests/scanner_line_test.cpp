#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/scanner.h"
#include "core/scanner_line.h"
#include "runtime/message_text.h"

namespace mvn {
namespace {

struct Line {
  LineStatus status;
  std::string text;

  bool operator==(const Line&) const = default;
};

void PrintTo(const Line& l, std::ostream* os) { *os << static_cast<int>(l.status) << " '" << l.text << "'"; }

// Every line of a source until its end, the end included.
std::vector<Line> ReadAll(std::string_view source, std::uint8_t mask = 0) {
  ScannerState state;
  SourceCursor cursor{source};
  std::vector<Line> lines;
  for (;;) {
    const LineStatus status = ReadLine(state, cursor, mask);
    lines.push_back({status, status == LineStatus::kEndOfSource ? "" : std::string(state.Line())});
    if (status == LineStatus::kEndOfSource || lines.size() > 20) return lines;
  }
}

Line Ok(std::string text) { return {LineStatus::kRead, std::move(text)}; }
Line TooLong(std::string text) { return {LineStatus::kTooLong, std::move(text)}; }
const Line kEnd{LineStatus::kEndOfSource, ""};

TEST(ReadLine, LineEnds) {
  struct Case {
    std::string source;
    std::vector<Line> lines;
  };
  const std::string x511(511, 'x');
  const std::string x512(512, 'x');
  const std::vector<Case> cases = {
      // CR LF, a lone LF (texts written on Linux) and a lone CR all end a line;
      // the last line needs no end.
      {"one\r\ntwo\nthree\rfour", {Ok("one"), Ok("two"), Ok("three"), Ok("four"), kEnd}},
      {"a\r\n", {Ok("a"), kEnd}},
      {"a\n", {Ok("a"), kEnd}},
      {"\r\n\n\r", {Ok(""), Ok(""), Ok(""), kEnd}},
      {"a\n\rb", {Ok("a"), Ok(""), Ok("b"), kEnd}},  // only CR LF is one line end
      {"a\r\r\nb", {Ok("a"), Ok(""), Ok("b"), kEnd}},
      {"", {kEnd}},
      // 511 characters fit; 512 are too long, and the rest becomes a line.
      {x511 + "\r\nnext", {Ok(x511), Ok("next"), kEnd}},
      {x511, {Ok(x511), kEnd}},
      {x512 + "\r\nnext", {TooLong(x512), Ok(""), Ok("next"), kEnd}},
      {x512, {TooLong(x512), kEnd}},
      {x512 + "tail\n", {TooLong(x512), Ok("tail"), kEnd}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadAll(c.source), c.lines) << "source: " << c.source.substr(0, 40);
  }
}

TEST(ReadLine, MaskIsAppliedBeforeLookingForLineEnds) {
  constexpr std::uint8_t kMask = 0xA5;
  // "\xA8" masks to a carriage return: in the stored text it is one, but in
  // the plain text it is an ordinary byte and does not end the line.
  const std::string plain = "ab\xA8" "c\r\nsecond\nthird";
  std::string stored;
  for (char c : plain) stored += static_cast<char>(static_cast<std::uint8_t>(c) ^ kMask);
  EXPECT_EQ(ReadAll(stored, kMask), (std::vector<Line>{Ok("ab\xA8" "c"), Ok("second"), Ok("third"), kEnd}));
}

TEST(ReadLine, MovesTheCursorAndReadiesTheScan) {
  ScannerState state;
  SourceCursor cursor{"x = 1\r\nPRINT x\n"};
  ASSERT_EQ(ReadLine(state, cursor, 0), LineStatus::kRead);
  EXPECT_EQ(cursor.line_start, 0u);
  EXPECT_EQ(cursor.read_position, 7u);
  EXPECT_EQ(NextToken(state), Token::kName);
  EXPECT_EQ(NextToken(state), Token::kEqual);

  ASSERT_EQ(ReadLine(state, cursor, 0), LineStatus::kRead);
  EXPECT_EQ(cursor.line_start, 7u);
  EXPECT_EQ(cursor.read_position, 15u);
  EXPECT_EQ(NextToken(state), Token::kPrint);  // scanning starts again at the line's start
  EXPECT_EQ(state.start, 0);
  EXPECT_EQ(NextToken(state), Token::kName);
  EXPECT_EQ(NextToken(state), Token::kEndOfLine);

  // Going back to a remembered line (as loops do) reads it again.
  cursor.read_position = 0;
  ASSERT_EQ(ReadLine(state, cursor, 0), LineStatus::kRead);
  EXPECT_EQ(state.Line(), "x = 1");
}

TEST(ReadLine, AnyTextIsReadWhole) {
  // Texts of line ends, NULs and other bytes: the lines together with their
  // ends cover the text exactly, in order, and no line holds a line end.
  std::mt19937 random(1509);
  for (int round = 0; round < 500; ++round) {
    std::string text(random() % 1500, 'x');
    for (char& c : text) {
      const unsigned r = random() % 100;
      c = r < 3 ? '\r' : r < 6 ? '\n' : r < 7 ? '\0' : static_cast<char>(random() % 256);
    }
    ScannerState state;
    SourceCursor cursor{text};
    std::size_t expected_start = 0;
    while (ReadLine(state, cursor, 0) != LineStatus::kEndOfSource) {
      ASSERT_EQ(cursor.line_start, expected_start);
      ASSERT_GT(cursor.read_position, cursor.line_start);
      ASSERT_LE(state.Line().size(), 512u);
      ASSERT_EQ(state.Line(), std::string_view(text).substr(cursor.line_start, state.Line().size()));
      ASSERT_EQ(state.Line().find_first_of("\r\n"), std::string_view::npos);
      expected_start = cursor.read_position;
    }
    EXPECT_EQ(expected_start, text.size());
  }
}

TEST(ReadLine, TooLongLineMessage) {
  EXPECT_EQ(FormatMessage(kLineTooLongMessage), "Line too long.");
}

}  // namespace
}  // namespace mvn
