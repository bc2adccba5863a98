// Reading the text typed into INPUT's field as one value for each target:
// fields separated by commas, a field in double quotes a string (commas
// inside it included), a field that is a number alone a real, any other
// field a string.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace mvn {

struct InputValue {
  bool is_number = false;
  double number = 0;
  std::string text;
};

enum class InputCount { kRight, kTooFew, kTooMany };

// The values for `targets` targets; they are only complete when the count
// is right.
InputCount SplitInputText(std::string_view text, std::size_t targets, std::vector<InputValue>& values);

}  // namespace mvn
