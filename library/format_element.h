// Formatting elements of values into an output context: the core of PRINT,
// SPrint, Sheets, Boards and the exports.
#pragma once

#include <optional>
#include <string>

#include "core/value.h"
#include "library/output_context.h"

namespace mvn {

// Renders element `index` of the value (ignored for a scalar) with the next
// field of the context's explicit format, or with the value's own format
// when there is none: the literal text before the field is written first,
// and an explicit format whose end is reached starts again from its
// beginning. In blank mode the type's fill element is rendered and every
// character becomes a space. An error is reported (once) or shown as
// "?Format?", as the context says. False when the context has an error.
bool FormatElement(const Value* value, int index, OutputContext& context);

// For a caller that renders many elements of one value in its own format:
// the format looked up once (nothing when the value has none), and
// FormatElement with it.
std::optional<std::string> OwnFormatText(const Value* value);
bool FormatElementInOwnFormat(const Value* value, int index, const std::optional<std::string>& own,
                              OutputContext& context);

// Writes the literal text that follows the last field used of the explicit
// format, up to the next field or the end of the format.
void FinishFormat(OutputContext& context);

}  // namespace mvn
