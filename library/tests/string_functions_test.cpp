// The string built-ins called as the evaluator calls them.
#include <string>
#include <vector>

#include "core/language_settings.h"
#include "library/string_functions.h"
#include "library/tests/builtin_call_fixture.h"

namespace mvn {
namespace {

// A program is run before the functions are registered, so that range failures are reported with a
// location line. TearDown makes case sensitivity true again because some tests turn it off.
class StringFunctionsTest : public BuiltinCallTest {
 protected:
  void SetUp() override {
    BuiltinCallTest::SetUp();
    RunProgram(1, "exe:main.mvn");  // range messages are reported only while a program runs
    RegisterStringFunctions();
  }
  void TearDown() override {
    SetCaseSensitive(true);
    BuiltinCallTest::TearDown();
  }
};

// These are the function ids passed to CallFunction. SPrint's id is written inline in its own
// test.
enum : int { kAsc = 120, kChr = 121, kInStr = 124, kLeft = 125, kLen = 126, kMid = 127,
             kRight = 129, kStringOf = 131, kStrToNum = 133, kSubStr = 134 };

struct TextCase {
  int id;
  std::vector<Literal> arguments;
  std::string expected;
};

// Left and Right clamp the count to the string. Mid counts from 1 and treats a start of 0 like 1.
// StringOf repeats the fill text, so five characters of "ab" give "ababa", and an empty fill gives
// NUL bytes. SubStr replaces left to right without overlap, so "aaa" becomes "ba". An empty find
// inserts once at the start. The range 1..3 of "banana" changes only its first "a".
TEST_F(StringFunctionsTest, StringResults) {
  const std::vector<TextCase> cases = {
      {kLeft, {"abc", 5.0}, "abc"},
      {kRight, {"abc", 2.0}, "bc"},
      {kLeft, {"abc", -1.0}, ""},
      {kRight, {"abc", 9.0}, "abc"},
      {kMid, {"abcdef", 3.0}, "cdef"},
      {kMid, {"abcdef", 0.0, 2.0}, "ab"},
      {kMid, {"abc", 5.0, 2.0}, ""},
      {kMid, {"abc", 2.0, -1.0}, ""},
      {kStringOf, {5.0, "ab"}, "ababa"},
      {kStringOf, {3.0, 65.0}, "AAA"},
      {kStringOf, {2.0, "x"}, "xx"},
      {kStringOf, {2.0, ""}, std::string(2, '\0')},
      {kSubStr, {"banana", "an", "AN"}, "bANANa"},
      {kSubStr, {"aaa", "aa", "b"}, "ba"},
      {kSubStr, {"banana", "an", "", 4.0}, "bana"},
      {kSubStr, {"abc", "", "X", 2.0}, "aXbc"},
      {kSubStr, {"banana", "a", "o", 1.0, 3.0}, "bonana"},
      {kSubStr, {"banana", "a", "o", 9.0}, "banana"},
      {kChr, {65.0}, "A"},
  };
  for (const TextCase& c : cases) {
    // The trace names the id and the case index, so a failed ASSERT shows which case stopped the
    // loop.
    SCOPED_TRACE(testing::Message() << "id " << c.id << " case " << (&c - cases.data()));
    ASSERT_TRUE(CallFunction(c.id, c.arguments)) << TakeErrors();
    EXPECT_EQ(ResultText(), c.expected);
  }
}

struct NumberCase {
  int id;
  std::vector<Literal> arguments;
  double expected;
  ElementType type;
};

TEST_F(StringFunctionsTest, NumberResults) {
  const std::vector<NumberCase> cases = {
      {kInStr, {"banana", "an"}, 2, ElementType::kInteger},
      {kInStr, {"banana", "an", 3.0}, 4, ElementType::kInteger},
      {kInStr, {"abc", "abcd"}, 0, ElementType::kInteger},
      {kInStr, {"ABC", "b"}, 0, ElementType::kInteger},
      {kAsc, {""}, 0, ElementType::kInteger},
      {kAsc, {"\xE9"}, 233, ElementType::kInteger},
      {kLen, {""}, 0, ElementType::kInteger},
      {kStrToNum, {" 12.5e1 "}, 125, ElementType::kReal},
      {kStrToNum, {"-.5"}, -0.5, ElementType::kReal},
      {kStrToNum, {"+7\x01"}, 7, ElementType::kReal},
      {kStrToNum, {"12abc"}, 0, ElementType::kInteger},
      {kStrToNum, {"1e"}, 0, ElementType::kInteger},
      {kStrToNum, {""}, 0, ElementType::kInteger},
  };
  // InStr counts from 1 and gives 0 when nothing is found. From 3 it finds "an" at 4, and it
  // matches case by default. StrToNum accepts surrounding spaces and the trailing byte 0x01.
  // Trailing letters, a bare "e" and an empty string give integer 0 instead of a real.
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "id " << c.id << " case " << (&c - cases.data()));
    ASSERT_TRUE(CallFunction(c.id, c.arguments)) << TakeErrors();
    // The type is asserted first because it decides whether the integer or the real field holds
    // the answer.
    ASSERT_EQ(result->type, c.type);
    EXPECT_EQ(c.type == ElementType::kInteger ? result->integer : result->real, c.expected);
  }
}

TEST_F(StringFunctionsTest, CaseRuleFollowsCaseSensitivity) {
  SetCaseSensitive(false);
  // With case ignored, "b" is found at 2 in "ABC". "AN" matches both "an" in "Banana", giving
  // "B--a".
  ASSERT_TRUE(CallFunction(kInStr, {"ABC", "b"}));
  EXPECT_EQ(result->integer, 2);
  ASSERT_TRUE(CallFunction(kSubStr, {"Banana", "AN", "-"}));
  EXPECT_EQ(ResultText(), "B--a");
}

TEST_F(StringFunctionsTest, SPrintFormatsItemsWithAnExplicitOrTheirOwnFormat) {
  // "##.##" rounds 3.14159 into five columns. "&" takes the string, and "##" right-aligns 7 in two
  // columns after the literal space. A format with no items is copied as it is, and an empty call
  // fails with the syntax message.
  ASSERT_TRUE(CallFunction(130, {"##.##", 3.14159})) << TakeErrors();
  EXPECT_EQ(ResultText(), " 3.14");
  ASSERT_TRUE(CallFunction(130, {"[&] ##", "ab", 7.0})) << TakeErrors();
  EXPECT_EQ(ResultText(), "[ab]  7");
  ASSERT_TRUE(CallFunction(130, {"x"})) << TakeErrors();
  EXPECT_EQ(ResultText(), "x");
  EXPECT_FALSE(CallFunction(130, {}));
  EXPECT_NE(TakeErrors().find("Syntax: as = SPrint(asFormat"), std::string::npos);
}

TEST_F(StringFunctionsTest, StrToNumDefaultIsCopied) {
  // When the conversion fails, the default argument comes back, here as text instead of a number.
  // When it succeeds, the real is returned as usual.
  ASSERT_TRUE(CallFunction(kStrToNum, {"12abc", "none"}));
  EXPECT_EQ(ResultText(), "none");
  ASSERT_TRUE(CallFunction(kStrToNum, {"12", "none"}));
  EXPECT_EQ(result->real, 12);
}

struct ErrorCase {
  int id;
  std::vector<Literal> arguments;
  std::string errors;  // the Error Log lines after the location line, each ending in CR LF
};

TEST_F(StringFunctionsTest, FailuresReportTheReadThenTheSyntax) {
  const std::vector<ErrorCase> cases = {
      {kStringOf, {3.0, 256.0}, "ASCII value is out of range 0..255.\r\n"},
      {kStringOf, {-1.0, "a"},
       "String size is out of range 0..32767.\r\nSyntax: as = String$(rsLen, rsAscii | asFillText)\r\n"},
      {kMid, {"abc"}, "Syntax: as = Mid$(asString, rsStart [, rsNumChars])\r\n"},
      {kInStr, {"abc", 1.0}, "Expecting a string.  Found real scalar.\r\n"
                             "Syntax: rs = InStr(asStr, asFind [, rsStart])\r\n"},
      {kSubStr, {"a", "b"}, "Syntax: as = SubStr$(asSource, asFind, asReplace [, rsStart [, rsEnd]])\r\n"},
      {kStrToNum, {1.0}, "Expecting a string.  Found real scalar.\r\n"
                         "Syntax: gs = StrToNum(asValue [, gsDefault])\r\n"},
      {kChr, {300.0}, "ASCII value is out of range 0..255.\r\n"},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "id " << c.id << " case " << (&c - cases.data()));
    // Clearing the error state first means each TakeErrors sees only this call: a blank line, the
    // location line, then its messages.
    ClearErrorState();
    EXPECT_FALSE(CallFunction(c.id, c.arguments));
    EXPECT_EQ(TakeErrors(), "\r\nAt line 1 in \"exe:main.mvn\"\r\n" + c.errors);
  }
}

TEST_F(StringFunctionsTest, ReplacingBeyondTheLongestStringFails) {
  // 20000 letters, each replaced by "bb", would need 40000 characters, which exceeds 32767, so the
  // call fails with the size message.
  const std::string big(20000, 'a');
  EXPECT_FALSE(CallFunction(kSubStr, {big, "a", "bb"}));
  EXPECT_EQ(TakeErrors(), "\r\nAt line 1 in \"exe:main.mvn\"\r\nString size is out of range 0..32767.\r\n");
}

// Every byte of the longest string replaced by the longest string would
// need a gigabyte; the building stops once the result is too long.
TEST(ReplaceTextTest, StopsOnceTheResultIsTooLong) {
  const std::string longest(32767, 'a');
  // The bounds let the result overshoot 32767 by at most one more replacement of 32767 bytes, well
  // short of the full product.
  const std::string result = ReplaceText(longest, "a", longest, 0, longest.size());
  EXPECT_GT(result.size(), 32767u);
  EXPECT_LE(result.size(), 2u * 32767u);
}

}  // namespace
}  // namespace mvn
