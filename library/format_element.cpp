/*
 * Renders one element of a value through the format language into an output context.
 * FormatElement, or FormatElementInOwnFormat with a format looked up once by OwnFormatText, leads
 * into FormatIn. FormatIn fetches the element with FetchElement, picks the context's explicit
 * format or else the value's own format, and passes it to FormatWith. FormatWith writes the
 * literal text before the next field and then renders that field. context.format_position carries
 * the place in an explicit format from one call to the next, and FinishFormat writes the literal
 * text that follows the last field used. context.error keeps the first error, and once it is set
 * FormatElement, FormatIn and FinishFormat do nothing.
 */
#include "library/format_element.h"

#include <array>
#include <optional>
#include <string>

#include "core/alpha_array.h"
#include "core/arrays.h"
#include "core/strings.h"
#include "library/format_field.h"
#include "library/format_lists.h"

namespace mvn {

namespace {

// The element as the fields see it, or an error code.
int FetchElement(const Value* value, int index, bool blank, FieldElement& element) {
  // Integer form is passed on as a real, so the field code only has to handle the alpha, real and
  // date-time types.
  element.type = value->type == ElementType::kInteger ? ElementType::kReal : value->type;
  // Blank mode sets the type but leaves the FieldElement defaults in place.
  if (blank) return kFormatOk;  // the fill element: 0.0, day 0 second 0, ""
  if (!value->IsArray()) {
    switch (value->type) {
      case ElementType::kAlpha: element.text = StringText(value->string); break;
      case ElementType::kInteger: element.real = value->integer; break;
      case ElementType::kDateTime: element.date = value->date; break;
      default: element.real = value->real; break;
    }
    return kFormatOk;
  }
  // The bounds are inclusive. With first 1 and last 3, index 4 is rejected and index 1 becomes
  // offset 0.
  if (index < value->array.first || index > value->array.last) return kFormatOutsideRange;
  int offset = index - value->array.first;
  switch (value->type) {
    case ElementType::kAlpha:
      // AlphaElement takes the index itself, not the offset.
      AlphaElement(*value, index, element.text);
      break;
    case ElementType::kDateTime:
      element.date = LockedElements<DateTimePayload>(value->array)[offset];
      break;
    default:
      element.real = LockedElements<double>(value->array)[offset];
      break;
  }
  return kFormatOk;
}

// Writes the literal text up to the next field and returns where it is, or
// the format's end.
std::size_t WriteLiteral(OutputContext& context, std::string_view format, std::size_t position) {
  std::string literal;
  std::size_t field = ScanLiteral(format, position, literal);
  WriteText(context, literal);
  return field;
}

int FormatWith(std::string_view format, bool explicit_format, const FieldElement& element,
               OutputContext& context) {
  // Only an explicit format carries on from where the last element left it. A value's own format
  // starts at 0 each time, so every element uses its first field.
  std::size_t start = explicit_format ? context.format_position : 0;
  std::size_t position = WriteLiteral(context, format, start);
  // If no field remains after the current place, the format wraps to its start once. A format with
  // no field at all gives kFormatNoField.
  if (position >= format.size() && start != 0) position = WriteLiteral(context, format, 0);
  if (position >= format.size()) return kFormatNoField;
  RenderedField field = RenderField(format, position, element, explicit_format);
  WriteText(context, field.text);
  // Only an explicit format moves the shared position.
  if (explicit_format) context.format_position = field.end;
  return field.error;
}

// FormatElement with the value's own format text already looked up
// (nothing: the value has none).
bool FormatIn(const Value* value, int index, std::optional<std::string_view> own, OutputContext& context) {
  if (context.error != kFormatOk) return false;
  FieldElement element;
  int code = FetchElement(value, index, context.blank, element);
  if (code == kFormatOk) {
    if (context.explicit_format) {
      code = FormatWith(*context.explicit_format, true, element, context);
    } else {
      code = own ? FormatWith(*own, false, element, context) : kFormatNoDefault;
    }
  }
  // A later error never replaces the first one.
  if (code != kFormatOk && context.error == kFormatOk) context.error = code;
  return ResolveOutputError(context);
}

}  // namespace

bool FormatElement(const Value* value, int index, OutputContext& context) {
  if (context.error != kFormatOk) return false;
  // With an explicit format the value's own format is not looked up.
  if (context.explicit_format) return FormatIn(value, index, std::nullopt, context);
  std::array<char, kListedFormatLimit> own;
  const int length = ValueFormatText(value, own.data(), static_cast<int>(own.size()));
  // A negative length means neither the bound entry nor entry 0 fits the buffer, so FormatIn ends
  // with kFormatNoDefault.
  if (length < 0) return FormatIn(value, index, std::nullopt, context);
  return FormatIn(value, index, std::string_view(own.data(), static_cast<std::size_t>(length)), context);
}

std::optional<std::string> OwnFormatText(const Value* value) {
  std::array<char, kListedFormatLimit> own;
  const int length = ValueFormatText(value, own.data(), static_cast<int>(own.size()));
  if (length < 0) return std::nullopt;
  return std::string(own.data(), static_cast<std::size_t>(length));
}

bool FormatElementInOwnFormat(const Value* value, int index, const std::optional<std::string>& own,
                              OutputContext& context) {
  return FormatIn(value, index, own ? std::optional<std::string_view>(*own) : std::nullopt, context);
}

void FinishFormat(OutputContext& context) {
  if (context.error != kFormatOk || !context.explicit_format) return;
  // The position returned is where the next field starts, or the format's end.
  context.format_position = WriteLiteral(context, *context.explicit_format, context.format_position);
}

}  // namespace mvn
