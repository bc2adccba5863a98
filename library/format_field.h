// One field of a format applied to one element: reads the field that
// begins at a position of the format, checks that it suits the element's
// type and renders the element with it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/value.h"
#include "library/format_scan.h"

namespace mvn {

// An element as the fields see it; integer form arrives as a real.
struct FieldElement {
  ElementType type = ElementType::kReal;  // kAlpha, kReal or kDateTime
  double real = 0.0;
  DateTimePayload date{0, 0};
  std::string_view text;
};

struct RenderedField {
  std::string text;
  std::size_t end = 0;  // where the format goes on after the field
  int error = kFormatOk;
};

// `position` is where a field begins (FieldAt is not kNone there).
RenderedField RenderField(std::string_view format, std::size_t position, const FieldElement& element,
                          bool explicit_format);

// The field class an element type needs.
FieldClass ClassOfType(ElementType type);

}  // namespace mvn
