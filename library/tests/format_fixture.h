// Formatting single values with a fresh symbol table, string heap and
// format lists; text comes back as std::string.
#pragma once

#include <array>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/tests/symbol_fixture.h"
#include "library/format_lists.h"
#include "library/format_text.h"

namespace mvn {

class FormatTest : public SymbolTest {
 protected:
  void SetUp() override {
    SymbolTest::SetUp();
    ASSERT_TRUE(ResetFormatLists(true));
  }

 public:

  static std::string Real(std::string_view format, double x) {
    std::array<char, 1024> buffer;
    int length = FormatRealText(buffer.data(), static_cast<int>(buffer.size()), x, format);
    return std::string(buffer.data(), static_cast<std::size_t>(length));
  }
  static std::string Date(std::string_view format, std::int32_t day, std::int32_t second) {
    std::array<char, 1024> buffer;
    int length = FormatDateTimeText(buffer.data(), static_cast<int>(buffer.size()), {day, second}, format);
    return std::string(buffer.data(), static_cast<std::size_t>(length));
  }
  static std::string Text(const Value* value, std::optional<std::string_view> format) {
    std::array<char, 1024> buffer;
    int length = FormatToText(buffer.data(), static_cast<int>(buffer.size()), value, format);
    return std::string(buffer.data(), static_cast<std::size_t>(length));
  }
  // A string scratch, released by the caller.
  static Value* StringValue(std::string_view text) {
    Value* v = NewScratch();
    SetString(*v, text.data(), static_cast<int>(text.size()));
    return v;
  }
  // A real in its own (default) format.
  static std::string Default(double x) {
    Value v;
    v.SetReal(x);
    return Text(&v, std::nullopt);
  }

  static constexpr double kInfinity = std::numeric_limits<double>::infinity();
  static constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
};

// A real formatted with an explicit format, and the text expected.
struct RealCase {
  std::string format;
  double x;
  std::string expected;
};

inline void ExpectReals(const std::vector<RealCase>& cases) {
  for (const RealCase& c : cases) {
    EXPECT_EQ(FormatTest::Real(c.format, c.x), c.expected) << c.format << " with " << c.x;
  }
}

}  // namespace mvn
