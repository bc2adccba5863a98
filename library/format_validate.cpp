/*
 * Reads the leading literal and finds the first field. It then matches the field's class to the
 * element type and reads the field to its end for an error code. ValidateFormat reports any
 * nonzero code.
 */
#include "library/format_validate.h"

#include <string>

#include "library/format_errors.h"
#include "library/format_field.h"
#include "library/format_scan.h"

namespace mvn {

int CheckFormat(std::string_view format, ElementType type) {
  std::string literal;
  std::size_t position = ScanLiteral(format, 0, literal);
  FieldKind kind = FieldAt(format, position);
  if (kind == FieldKind::kNone) return kFormatNoField;
  if (ClassOfField(kind) != ClassOfType(type)) return kFormatTypeMismatch;
  return ReadField(format, position, kind).error;
}

bool ValidateFormat(std::string_view format, ElementType type) {
  int code = CheckFormat(format, type);
  // A usable format short-circuits, so nothing is reported for it.
  return code == kFormatOk || ReportFormatError(code);
}

}  // namespace mvn
