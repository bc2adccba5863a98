/*
 * Parses the format language. FieldAt decides from one or two characters whether a field starts at
 * a position, and ScanLiteral gathers the literal text up to it, handling "_" escapes. The Read
 * functions measure each field kind, take out its parameters and report where the format resumes,
 * along with any syntax error. ReadField returns just the extent and error for any field kind by
 * calling the same readers. ClassOfField groups the field kinds by the element type they accept.
 */
#include "library/format_scan.h"

namespace mvn {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsPictureChar(char c) { return c == '#' || c == '$' || c == '*'; }

// Larger numbers are out of range for every field that reads one; capping
// them keeps long digit runs from overflowing.
constexpr int kNumberCap = 1000000;

// Reading past the end gives NUL, so lookahead needs no separate bounds checks.
char At(std::string_view text, std::size_t i) { return i < text.size() ? text[i] : '\0'; }

// Reads unsigned digits at `i`; false when there are none.
bool ReadDigits(std::string_view text, std::size_t& i, int& number) {
  std::size_t start = i;
  number = 0;
  while (IsDigit(At(text, i))) {
    // Digits past the cap are still consumed, so i ends after the whole run, but number stops
    // growing. "P(99999999)" still ends up above 99.
    if (number < kNumberCap) number = number * 10 + (text[i] - '0');
    ++i;
  }
  return i > start;
}

// The position of the ")" that closes the "(" at `open`; nested parentheses
// count and "_" hides the character after it. npos when there is none.
std::size_t ClosingParenthesis(std::string_view format, std::size_t open) {
  // The "(" at open raises depth to 1, and the matching ")" brings it back to 0.
  int depth = 0;
  for (std::size_t i = open; i < format.size(); ++i) {
    char c = format[i];
    if (c == '_') {
      // Skipping the escaped character means "_)" does not close the template.
      ++i;
    } else if (c == '(') {
      ++depth;
    } else if (c == ')' && --depth == 0) {
      return i;
    }
  }
  return std::string_view::npos;
}

TemplateField ReadTemplate(std::string_view format, std::size_t open, TemplateField field) {
  std::size_t close = ClosingParenthesis(format, open);
  if (close == std::string_view::npos) {
    field.error = kFormatParentheses;
    // With no closing parenthesis, the rest of the format is consumed.
    field.end = format.size();
    return field;
  }
  // The pattern excludes both parentheses. In "D(M1/D1)", open is 1 and close is 7, giving
  // "M1/D1".
  field.pattern = format.substr(open + 1, close - open - 1);
  field.end = close + 1;
  return field;
}

}  // namespace

FieldClass ClassOfField(FieldKind kind) {
  switch (kind) {
    case FieldKind::kAlphaFirst:
    case FieldKind::kAlphaWhole:
    case FieldKind::kAlphaFixed:
      return FieldClass::kAlpha;
    case FieldKind::kPicture:
    case FieldKind::kPower:
    case FieldKind::kFraction:
      return FieldClass::kReal;
    case FieldKind::kDateTime:
      return FieldClass::kDateTime;
    case FieldKind::kNone:
      break;
  }
  return FieldClass::kNone;
}

FieldKind FieldAt(std::string_view format, std::size_t position) {
  // The lookahead lets "P", "F" and "D" stay literal text unless "(" or a digit follows.
  char next = At(format, position + 1);
  switch (At(format, position)) {
    case '!':
      return FieldKind::kAlphaFirst;
    case '&':
      return FieldKind::kAlphaWhole;
    case '\\':
      return FieldKind::kAlphaFixed;
    case '#':
    case '$':
    case '*':
      return FieldKind::kPicture;
    case 'P':
      return next == '(' ? FieldKind::kPower : FieldKind::kNone;
    case 'F':
      return IsDigit(next) ? FieldKind::kFraction : FieldKind::kNone;
    case 'D':
      return next == '(' ? FieldKind::kDateTime : FieldKind::kNone;
    default:
      return FieldKind::kNone;
  }
}

std::size_t ScanLiteral(std::string_view format, std::size_t position, std::string& literal) {
  std::size_t i = position;
  while (i < format.size()) {
    char c = format[i];
    if (c == '_') {
      // A final "_" stands for itself.
      literal += i + 1 < format.size() ? format[i + 1] : '_';
      i += 2;
    } else if (FieldAt(format, i) != FieldKind::kNone) {
      return i;
    } else {
      literal += c;
      ++i;
    }
  }
  return format.size();
}

// A prefix can count integer positions itself. "$$###.##" gets 1 from "$$" plus 3, so 4 integer
// positions, 2 decimals and a floating "$".
NumericPicture ReadPicture(std::string_view format, std::size_t position) {
  struct Prefix {
    std::string_view text;
    int positions;
    char lead;
    char fill;
    char floating;
  };
  // Longer prefixes first where one begins another.
  static constexpr Prefix kPrefixes[] = {
      {"$$", 1, 0, ' ', '$'},  {"$#", 1, '$', ' ', 0}, {"$**", 2, '$', '*', 0},
      {"**$", 1, '*', '*', '$'}, {"**", 1, '*', '*', 0}, {"*#", 1, '*', ' ', 0},
  };
  NumericPicture picture;
  std::size_t i = position;
  for (const Prefix& prefix : kPrefixes) {
    if (format.substr(position, prefix.text.size()) == prefix.text) {
      picture.integer_positions = prefix.positions;
      picture.lead = prefix.lead;
      picture.fill = prefix.fill;
      picture.floating = prefix.floating;
      i += prefix.text.size();
      break;
    }
  }
  // "$" and "*" after the prefix also count as digit positions.
  for (; IsPictureChar(At(format, i)); ++i) ++picture.integer_positions;
  if (At(format, i) == '.') {
    for (++i; IsPictureChar(At(format, i)); ++i) ++picture.decimals;
  }
  int carets = 0;
  while (At(format, i + carets) == '^') ++carets;
  // Fewer than three carets are left as literal text. Beyond five, only five are taken and the
  // rest stay literal.
  if (carets >= 3) {
    picture.exponent_chars = carets > 5 ? 5 : carets;
    i += picture.exponent_chars;
  }
  picture.end = i;
  return picture;
}

PowerField ReadPower(std::string_view format, std::size_t position) {
  PowerField field;
  // FieldAt has already checked that "P(" is here.
  std::size_t i = position + 2;  // past "P("
  bool negative = false;
  if (At(format, i) == '+' || At(format, i) == '-') negative = format[i++] == '-';
  int magnitude = 0;
  // Missing digits or a missing ")" give kFormatParentheses, with end at the character that
  // failed.
  if (!ReadDigits(format, i, magnitude) || At(format, i) != ')') {
    field.error = kFormatParentheses;
    field.end = i;
    return field;
  }
  field.end = i + 1;
  // A magnitude over 99 is rejected, but end is already past ")", so the caller can resume after
  // the field.
  if (magnitude > 99) {
    field.error = kFormatPrecision;
    return field;
  }
  field.power = negative ? -magnitude : magnitude;
  return field;
}

TemplateField ReadFraction(std::string_view format, std::size_t position) {
  TemplateField field;
  std::size_t i = position + 1;  // past "F"
  // A missing number leaves 0, which fails the check below along with anything above 10000.
  ReadDigits(format, i, field.denominator);
  if (field.denominator < 1 || field.denominator > 10000 || At(format, i) != '(') {
    field.error = kFormatDenominator;
    field.end = i;
    return field;
  }
  return ReadTemplate(format, i, field);
}

TemplateField ReadDateTime(std::string_view format, std::size_t position) {
  return ReadTemplate(format, position + 1, TemplateField{});
}

AlphaFixedField ReadAlphaFixed(std::string_view format, std::size_t position) {
  // The field runs from one backslash to the next one, or to the end of the format when there is
  // none.
  std::size_t close = format.find('\\', position + 1);
  std::size_t inner_end = close == std::string_view::npos ? format.size() : close;
  AlphaFixedField field;
  field.width = 2 + static_cast<int>(inner_end - position - 1);
  field.end = close == std::string_view::npos ? format.size() : close + 1;
  return field;
}

FieldExtent ReadField(std::string_view format, std::size_t position, FieldKind kind) {
  switch (kind) {
    case FieldKind::kAlphaFirst:
    case FieldKind::kAlphaWhole:
      return {position + 1, kFormatOk};
    case FieldKind::kAlphaFixed:
      return {ReadAlphaFixed(format, position).end, kFormatOk};
    case FieldKind::kPicture:
      return {ReadPicture(format, position).end, kFormatOk};
    case FieldKind::kPower: {
      PowerField field = ReadPower(format, position);
      return {field.end, field.error};
    }
    case FieldKind::kFraction: {
      TemplateField field = ReadFraction(format, position);
      return {field.end, field.error};
    }
    case FieldKind::kDateTime: {
      TemplateField field = ReadDateTime(format, position);
      return {field.end, field.error};
    }
    case FieldKind::kNone:
      break;
  }
  // kNone has no extent, so end stays at position and the error is kFormatNoField.
  return {position, kFormatNoField};
}

}  // namespace mvn
