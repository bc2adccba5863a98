/*
 * Applies one field of a format to one element. RenderField classifies the field at the given
 * position with FieldAt and rejects it when its class differs from the element type's class.
 * Otherwise it reads the field with the format_scan readers and passes the parsed pieces to the
 * matching renderer. RenderedField.end tells the caller where the format resumes; on a type
 * mismatch it stays at the field's start. Real-valued fields go through RenderReal, which puts
 * NonFiniteText in place of any layout for infinities and not-a-number.
 */
#include "library/format_field.h"

#include <cmath>

#include "library/format_digits.h"
#include "library/format_render.h"

namespace mvn {

namespace {

// NUL bytes are swapped for character 127 so that they stay visible in the output.
constexpr char kShownNul = 127;

std::string ShowNul(std::string text) {
  for (char& c : text) {
    if (c == '\0') c = kShownNul;
  }
  return text;
}

RenderedField RenderReal(std::string_view format, std::size_t position, FieldKind kind, double x,
                         bool explicit_format) {
  RenderedField field;
  switch (kind) {
    case FieldKind::kPicture: {
      NumericPicture picture = ReadPicture(format, position);
      field.end = picture.end;
      // The picture is read even when x is not finite, so that field.end is still set.
      if (std::isfinite(x)) field.text = RenderPicture(picture, x, explicit_format);
      break;
    }
    case FieldKind::kPower: {
      PowerField power = ReadPower(format, position);
      field.end = power.end;
      field.error = power.error;
      if (field.error == kFormatOk && std::isfinite(x)) field.text = RenderPower(power.power, x);
      break;
    }
    // The only real field kind left here is kFraction.
    default: {
      TemplateField fraction = ReadFraction(format, position);
      field.end = fraction.end;
      field.error = fraction.error;
      if (field.error == kFormatOk && std::isfinite(x)) {
        field.text = RenderFraction(fraction.denominator, fraction.pattern, x);
      }
      break;
    }
  }
  // Infinities and not-a-number ignore the field's layout.
  if (field.error == kFormatOk && !std::isfinite(x)) field.text = NonFiniteText(x);
  return field;
}

}  // namespace

std::string RenderAlphaWhole(std::string_view text) { return ShowNul(std::string(text)); }

std::string RenderAlphaFixed(std::string_view text, int width) {
  // The text is cut to the width and then padded with spaces. With width 4, "ab" becomes "ab  "
  // and "abcdef" becomes "abcd".
  std::string shown = ShowNul(std::string(text.substr(0, static_cast<std::size_t>(width))));
  shown.resize(static_cast<std::size_t>(width), ' ');
  return shown;
}

FieldClass ClassOfType(ElementType type) {
  switch (type) {
    case ElementType::kAlpha:
      return FieldClass::kAlpha;
    case ElementType::kReal:
    case ElementType::kInteger:
      return FieldClass::kReal;
    case ElementType::kDateTime:
      return FieldClass::kDateTime;
    default:
      return FieldClass::kNone;
  }
}

RenderedField RenderField(std::string_view format, std::size_t position, const FieldElement& element,
                          bool explicit_format) {
  FieldKind kind = FieldAt(format, position);
  RenderedField field;
  // An alpha element against a "#" picture, for example, fails here and no text is rendered.
  if (ClassOfField(kind) != ClassOfType(element.type)) {
    field.end = position;
    field.error = kFormatTypeMismatch;
    return field;
  }
  switch (kind) {
    case FieldKind::kAlphaWhole:
      field.text = RenderAlphaWhole(element.text);
      field.end = position + 1;
      return field;
    case FieldKind::kAlphaFirst:
      field.text = RenderAlphaFixed(element.text, 1);
      field.end = position + 1;
      return field;
    case FieldKind::kAlphaFixed: {
      AlphaFixedField fixed = ReadAlphaFixed(format, position);
      field.text = RenderAlphaFixed(element.text, fixed.width);
      field.end = fixed.end;
      return field;
    }
    case FieldKind::kDateTime: {
      TemplateField date = ReadDateTime(format, position);
      field.end = date.end;
      field.error = date.error;
      if (field.error == kFormatOk) field.text = RenderDateTime(date.pattern, element.date);
      return field;
    }
    default:
      return RenderReal(format, position, kind, element.real, explicit_format);
  }
}

}  // namespace mvn
