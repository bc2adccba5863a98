#include "library/input_text.h"

#include <gtest/gtest.h>

namespace mvn {
namespace {

// A value as the test writes it: a number, or text in brackets.
std::string Shown(const InputValue& value) {
  return value.is_number ? std::to_string(value.number) : "[" + value.text + "]";
}

TEST(InputTextTest, FieldsBecomeNumbersOrStrings) {
  struct Case {
    const char* text;
    std::size_t targets;
    InputCount count;
    std::vector<std::string> values;
  };
  const Case cases[] = {
      {"1, \"x,y\"", 2, InputCount::kRight, {"1.000000", "[x,y]"}},
      {"1", 2, InputCount::kTooFew, {"1.000000"}},
      {"1,2,3", 2, InputCount::kTooMany, {"1.000000", "2.000000"}},
      {"1,,3", 3, InputCount::kRight, {"1.000000", "[]", "3.000000"}},
      {"  -2.5e1  ,abc  ", 2, InputCount::kRight, {"-25.000000", "[abc  ]"}},
      // A trailing comma leaves nothing over.
      {"4,", 1, InputCount::kRight, {"4.000000"}},
      // Text after a closing quote is passed over up to the comma.
      {"\"a\"junk,5", 2, InputCount::kRight, {"[a]", "5.000000"}},
      {"\"open", 1, InputCount::kRight, {"[open]"}},
      // A number followed by a letter is text, letters from 128 up too.
      {"12x", 1, InputCount::kRight, {"[12x]"}},
      {"12\xE9", 1, InputCount::kRight, {"[12\xE9]"}},
      {"\xC9mile", 1, InputCount::kRight, {"[\xC9mile]"}},
      {"", 1, InputCount::kTooFew, {}},
  };
  for (const Case& c : cases) {
    std::vector<InputValue> values;
    EXPECT_EQ(SplitInputText(c.text, c.targets, values), c.count) << c.text;
    std::vector<std::string> shown;
    for (const InputValue& value : values) shown.push_back(Shown(value));
    EXPECT_EQ(shown, c.values) << c.text;
  }
}

}  // namespace
}  // namespace mvn
