#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/program_forms.h"
#include "core/source_mask.h"
#include "core/tokenizer_internal.h"
#include "resources/name_hash.h"

namespace mvn {
namespace {

using Bytes = std::vector<unsigned>;

Bytes Unsigned(const std::vector<char>& bytes, std::size_t from = 0) {
  Bytes out;
  for (std::size_t i = from; i < bytes.size(); ++i) out.push_back(static_cast<std::uint8_t>(bytes[i]));
  return out;
}

std::size_t FirstRecord(const std::vector<char>& block) {
  return static_cast<std::uint8_t>(block[2]) | static_cast<std::size_t>(static_cast<std::uint8_t>(block[3])) << 8;
}

// The token stream (all line records) of a text that must tokenize.
Bytes StreamOf(std::string_view text) {
  const TokenizeResult result = Tokenize(text, 0);
  EXPECT_EQ(result.status, 0) << text;
  if (result.block.size() < 4) return {};
  return Unsigned(result.block, FirstRecord(result.block));
}

// The token bytes of a one-line text, without the record prefix.
Bytes TokensOf(std::string_view line) {
  const Bytes stream = StreamOf(line);
  return stream.size() < 2 ? Bytes{} : Bytes(stream.begin() + 2, stream.end());
}

TEST(Tokenizer, StoresAnAssignmentAsTheShortestRecord) {
  const TokenizeResult result = Tokenize("x = 5", 0);
  ASSERT_EQ(result.status, 0);
  const unsigned private_hash = NameHash(PrivateName("x")) & 0xFF;
  const unsigned plain_hash = NameHash("x") & 0xFF;
  // Header, the name record of x at word 2, then a record of 6 bytes: the
  // prefix, the name, =, and 5.
  EXPECT_EQ(Unsigned(result.block),
            (Bytes{0, 0, 8, 0, 1, private_hash, plain_hash, 'x', 101, 6, 140, 2, 35, 166}));
}

TEST(Tokenizer, IntegersTakeTheShortestEncoding) {
  struct Case {
    std::int32_t value;
    Bytes bytes;
  };
  const std::vector<Case> cases = {
      {-16, {145}},
      {0, {161}},
      {78, {239}},
      {79, {128, 79}},
      {127, {128, 127}},
      {-17, {128, 0xEF}},
      {-128, {128, 0x80}},
      {128, {129, 128}},
      {255, {129, 255}},
      {256, {130, 0x00, 0x01}},
      {-129, {130, 0x7F, 0xFF}},
      {32767, {130, 0xFF, 0x7F}},
      {-32768, {130, 0x00, 0x80}},
      {32768, {131, 0x00, 0x80, 0x00, 0x00}},
      {-32769, {131, 0xFF, 0x7F, 0xFF, 0xFF}},
      {2147483647, {131, 0xFF, 0xFF, 0xFF, 0x7F}},
  };
  for (const Case& c : cases) {
    std::vector<char> stream;
    AppendInteger(stream, c.value);
    EXPECT_EQ(Unsigned(stream), c.bytes) << c.value;
  }
  // Named constants are integers too; _NoFiles is -32768.
  EXPECT_EQ(TokensOf("_NoFiles"), (Bytes{130, 0x00, 0x80}));
}

TEST(Tokenizer, OtherTokensAndTheirOperands) {
  Bytes real = {133};
  const double one_and_a_half = 1.5;
  std::uint64_t bits = 0;
  std::memcpy(&bits, &one_and_a_half, sizeof bits);
  for (int i = 0; i < 8; ++i) real.push_back(static_cast<unsigned>(bits >> (8 * i)) & 0xFF);

  struct Case {
    const char* line;
    Bytes tokens;
  };
  const std::vector<Case> cases = {
      {"1.5", real},
      {"_HPxlPerInch _VPxlPerInch _CCStyle", {132, 1, 132, 2, 132, 3}},  // evaluated when run
      {"ABS(1)", {241, 61, 1, 162, 2}},                                   // function of one parameter
      {"ADDTODATE", {247, 47}},                                           // any number of parameters
      {"LogSetProc", {144, 183}},
      {"PRINT a <= b", {92, 140, 2, 39, 140, 4}},
      {"IF NOT a THEN ' a comment", {65, 22, 140, 2, 125}},
  };
  for (const Case& c : cases) EXPECT_EQ(TokensOf(c.line), c.tokens) << c.line;
}

TEST(Tokenizer, LinesWithoutTokensAreOneByte) {
  EXPECT_EQ(StreamOf("\r\n' comment\r\nREM also\r\n   \r\nEND"), (Bytes{100, 100, 100, 100, 101, 3, 64}));
  // A masked text gives the same block as its plain form.
  const std::string text = "a = \"x\"\r\n\r\nPRINT a";
  std::string masked = text;
  for (char& c : masked) c = MaskByte(c);
  EXPECT_EQ(Tokenize(masked, kSourceMask).block, Tokenize(text, 0).block);
}

TEST(Tokenizer, PoolEntriesAreSharedAndPadded) {
  const TokenizeResult result = Tokenize("PRINT \"abc\", \"abc\", \"a\", \"b\", \"bc\", \"\"", 0);
  ASSERT_EQ(result.status, 0);
  // Word 2: "abc" and its filler b + c; the second "abc" and "a" are found
  // there. Word 4: "b" and its filler, b doubled. "bc" occurs nowhere at an
  // even offset and comes next; "" is found at once.
  EXPECT_EQ(Unsigned(result.block), (Bytes{0, 0, 12, 0, 'a', 'b', 'c', ('b' + 'c') & 0xFF, 'b', ('b' * 2) & 0xFF,
                                           'b', 'c',
                                           101, 26, 92, 135, 3, 2, 3, 135, 3, 2, 3, 135, 1, 2, 3, 135, 1, 4, 3,
                                           135, 2, 5, 3, 135, 0, 2}));
}

// A program whose strings (of 401 characters, each padded to 402 bytes)
// push the pool to at least `words` words, followed by one more line `last`.
std::string FillPool(std::size_t words, std::string_view last) {
  std::string text;
  for (std::size_t line = 0, pool = 8; pool < words * 2; ++line, pool += 402) {
    text += "s = \"" + std::string(400, static_cast<char>('A' + line)) + std::to_string(line) + "\"\r\n";
  }
  return text + std::string(last);
}

TEST(Tokenizer, FarPoolEntriesTakeTheLongForms) {
  struct Case {
    std::size_t pool_words;
    const char* line;
    std::size_t operand_bytes;  // after the first byte
    unsigned first;
  };
  const std::vector<Case> cases = {
      {300, "\"near\"", 2, 136},  // word 256..511
      {900, "\"near\"", 2, 138},  // word 768..1023
      {1100, "\"far\"", 3, 134},
      {300, "near_name", 1, 141},
      {1100, "far_name", 2, 139},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const Bytes stream = StreamOf(FillPool(c.pool_words, c.line));
    // The last record: its prefix, then the one token.
    ASSERT_GE(stream.size(), c.operand_bytes + 3);
    const std::size_t token = stream.size() - c.operand_bytes - 1;
    EXPECT_EQ(stream[token - 2], 101u);
    EXPECT_EQ(stream[token - 1], c.operand_bytes + 3);
    EXPECT_EQ(stream[token], c.first);
  }
  // Strings of 256 characters and more: 129, the length's two bytes, the word.
  const std::string long_text = std::string(300, 'z');
  EXPECT_EQ(TokensOf("\"" + long_text + "\""), (Bytes{129, 1, 44, 2, 0}));
}

TEST(Tokenizer, LineRecordPrefixes) {
  struct Case {
    std::size_t length;  // the record's bytes, prefix included
    bool fits;
    unsigned high;
    unsigned low;
  };
  for (const Case& c : {Case{3, true, 101, 3}, Case{255, true, 101, 255}, Case{256, true, 102, 0},
                        Case{2815, true, 111, 255}, Case{2816, false, 0, 0}}) {
    std::vector<char> stream = {'?'};
    stream.resize(1 + c.length, 35);
    EXPECT_EQ(CloseLineRecord(stream, 1), c.fits) << c.length;
    if (!c.fits) continue;
    EXPECT_EQ(static_cast<std::uint8_t>(stream[1]), c.high) << c.length;
    EXPECT_EQ(static_cast<std::uint8_t>(stream[2]), c.low) << c.length;
  }
}

TEST(Tokenizer, StatusNamesTheLineWhereItStopped) {
  std::string big_pool;
  for (int line = 1; line <= 70; ++line) {
    big_pool += "\"" + std::string(486, static_cast<char>('A' + line % 26)) + std::to_string(1000 + line) + "\"\r\n";
  }
  std::string big_stream;
  for (int line = 1; line <= 20; ++line) {
    for (int i = 0; i < 255; ++i) big_stream += ".5";
    big_stream += "\r\n";
  }
  struct Case {
    const char* what;
    std::string text;
    int status;
  };
  const std::vector<Case> cases = {
      {"invalid character", "a = 1\r\nb = 2 & 3\r\n", 2},
      {"string without its end", "\r\n\r\nPRINT \"abc\r\n", 3},
      {"line too long", "a = 1\r\n" + std::string(512, 'b'), 2},
      {"pool too large", big_pool, -67},       // 4 + 67 entries of 490 bytes > 32767
      {"stream too large", big_stream, -15},   // 14 records of 2297 bytes fit
  };
  for (const Case& c : cases) {
    const TokenizeResult result = Tokenize(c.text, 0);
    EXPECT_EQ(result.status, c.status) << c.what;
    EXPECT_TRUE(result.block.empty()) << c.what;
  }
}

}  // namespace
}  // namespace mvn
