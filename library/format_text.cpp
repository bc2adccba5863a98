/*
 * Formats one value into the caller's fixed buffer. It opens an output context over the buffer
 * with error reports off, runs the element formatter, and finishes the format and the output so
 * the text ends in a NUL. The date-time and real variants first wrap the bare payload in a
 * temporary Value.
 */
#include "library/format_text.h"

#include "library/format_element.h"
#include "library/output_context.h"

namespace mvn {

int FormatToText(char* buffer, int size, const Value* value,
                 std::optional<std::string_view> explicit_format) {
  // With no room at all, nothing is written, not even a NUL.
  if (size <= 0) return 0;
  OutputContext context = NewOutputContext(0, buffer, size, explicit_format, false);
  FormatElement(value, value->IsArray() ? value->array.last : 0, context);
  FinishFormat(context);
  FinishOutput(context);
  return context.length;
}

int FormatDateTimeText(char* buffer, int size, DateTimePayload value, std::string_view format) {
  Value element;
  element.SetDateTime(value.day, value.second);
  return FormatToText(buffer, size, &element, format);
}

int FormatRealText(char* buffer, int size, double value, std::string_view format) {
  Value element;
  element.SetReal(value);
  return FormatToText(buffer, size, &element, format);
}

}  // namespace mvn
