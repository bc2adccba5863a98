// The string arguments of the DDE procedures.
#pragma once

#include <string>

#include "core/strings.h"
#include "core/value.h"

namespace mvn {

inline bool IsStringArgument(const Value* value) {
  return value != nullptr && value->type == ElementType::kAlpha && value->IsDefined() && !value->IsArray();
}

inline std::string ArgumentText(const Value* value) { return std::string(StringText(value->string)); }

}  // namespace mvn
