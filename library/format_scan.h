// Reading a format text: literal text, where fields begin, and the layout
// of each kind of field. Nothing here renders a value; the renderers and
// ValidateFormat share these readers so that both see a field alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace mvn {

// Error codes of formatting (an output context's error code).
enum FormatError : int {
  kFormatOk = 0,
  kFormatNoField = -2,           // 1339
  kFormatTypeMismatch = -3,      // 1340
  kFormatNoDefault = -4,         // 1341
  kFormatParentheses = -7,       // 1342
  kFormatDenominator = -8,       // 1343
  kFormatOutsideRange = -11,     // element index outside the valid range
  kFormatDataLost = -12,         // 1345
  kFormatPrecision = -13,        // 1346
  kFormatLogFull = -14,          // 1347
  kFormatStopped = -15,          // the user stopped the program
  kFormatReported = -101,        // the error has been reported already
};

enum class FieldKind : std::uint8_t {
  kNone,
  kAlphaFirst,  // !
  kAlphaWhole,  // &
  kAlphaFixed,  // a backslash, up to the next backslash
  kPicture,     // #, $ or *
  kPower,       // P(n)
  kFraction,    // Fden(template)
  kDateTime,    // D(template)
};

// The element type a field applies to.
enum class FieldClass : std::uint8_t { kNone, kAlpha, kReal, kDateTime };
FieldClass ClassOfField(FieldKind kind);

// The kind of the field that begins at `position` (kNone when none does).
FieldKind FieldAt(std::string_view format, std::size_t position);

// Appends the literal text from `position` up to the next field or the end
// of the format to `literal` (an escape "_x" gives x, a final "_" itself)
// and returns where the field (or the end) is.
std::size_t ScanLiteral(std::string_view format, std::size_t position, std::string& literal);

// A numeric picture: its positions, characters and where it ends.
struct NumericPicture {
  int integer_positions = 0;
  int decimals = 0;
  char lead = 0;      // 0 for none
  char fill = ' ';
  char floating = 0;  // 0 for none
  int exponent_chars = 0;  // 0, or 3..5
  std::size_t end = 0;
};
NumericPicture ReadPicture(std::string_view format, std::size_t position);

// P(n): the power and the end, or an error code (-7, -13).
struct PowerField {
  int power = 0;
  std::size_t end = 0;
  int error = kFormatOk;
};
PowerField ReadPower(std::string_view format, std::size_t position);

// Fden(template) and D(template): the template between the parentheses.
struct TemplateField {
  int denominator = 0;  // fraction fields only
  std::string_view pattern;
  std::size_t end = 0;
  int error = kFormatOk;
};
TemplateField ReadFraction(std::string_view format, std::size_t position);
TemplateField ReadDateTime(std::string_view format, std::size_t position);

// \...\: the width of the field and where it ends.
struct AlphaFixedField {
  int width = 0;
  std::size_t end = 0;
};
AlphaFixedField ReadAlphaFixed(std::string_view format, std::size_t position);

// The end of the field of any kind at `position` and its error code; used
// by the checks, which do not render.
struct FieldExtent {
  std::size_t end = 0;
  int error = kFormatOk;
};
FieldExtent ReadField(std::string_view format, std::size_t position, FieldKind kind);

}  // namespace mvn
