// Making a string constant a value.
#include "core/scanner.h"
#include "core/strings.h"
#include "core/symbol_table.h"

namespace mvn {

Value* StringConstantValue(const ScannerState& state) {
  const std::string text = StringConstantText(state);
  Value* value = NewScratch();
  if (value == nullptr) return nullptr;
  // When SetString fails, the scratch value is released before nullptr is returned.
  if (!SetString(*value, text.data(), static_cast<int>(text.size()))) {
    ReleaseValue(value);
    return nullptr;
  }
  return value;
}

}  // namespace mvn
