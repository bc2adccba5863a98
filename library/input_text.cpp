#include "library/input_text.h"

#include "core/scanner.h"

namespace mvn {
namespace {

// Blanks and control characters. Bytes from 128 up are letters of
// Windows-1252 ("Émile"), never blanks.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

std::size_t SkipBlanks(std::string_view text, std::size_t at) {
  while (at < text.size() && IsBlank(text[at])) ++at;
  return at;
}

// A field that is a number followed by nothing but blanks.
InputValue ReadField(std::string_view field) {
  const std::size_t end = NumberEnd(field, true);
  bool only_blanks_after = end > 0;
  for (std::size_t i = end; only_blanks_after && i < field.size(); ++i) only_blanks_after = IsBlank(field[i]);
  if (only_blanks_after) return {true, DecimalToReal(field.substr(0, end)), {}};
  return {false, 0, std::string(field)};
}

}  // namespace

InputCount SplitInputText(std::string_view text, std::size_t targets, std::vector<InputValue>& values) {
  values.clear();
  std::size_t at = 0;
  for (std::size_t n = 0; n < targets; ++n) {
    // Blanks before each field are skipped, so that "1, 2" reads as two
    // numbers.
    at = SkipBlanks(text, at);
    if (at >= text.size()) return InputCount::kTooFew;
    std::size_t comma;
    if (text[at] == '"') {
      const std::size_t close = text.find('"', at + 1);
      const std::size_t end = close == std::string_view::npos ? text.size() : close;
      values.push_back({false, 0, std::string(text.substr(at + 1, end - at - 1))});
      // Anything after the closing quote up to the comma is ignored.
      comma = end < text.size() ? text.find(',', end) : std::string_view::npos;
    } else {
      comma = text.find(',', at);
      values.push_back(ReadField(text.substr(at, comma == std::string_view::npos ? text.npos : comma - at)));
    }
    at = comma == std::string_view::npos ? text.size() : comma + 1;
  }
  return SkipBlanks(text, at) < text.size() ? InputCount::kTooMany : InputCount::kRight;
}

}  // namespace mvn
