// Picking elements of an array, in a given order, into a new array of the
// same element type (StatSort's sorted data, StatPack's packed values).
#pragma once

#include <functional>

#include "core/value.h"

namespace mvn {

// Makes `result` an array of data's element type with the range
// first..first + count - 1 whose element k is data's element at block
// position position(k) (0 for data's first valid index). Strings are
// copied. False after reporting (memory, a stop); `result` is then
// unchanged.
bool GatherElements(const Value& data, int count, int first, const std::function<int(int)>& position,
                    Value* result);

}  // namespace mvn
