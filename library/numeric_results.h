// Giving a built-in's result value its data.
#pragma once

#include <string_view>
#include <vector>

#include "core/heap.h"
#include "core/value.h"

namespace mvn {

// Makes the value an array of `type` with the valid range first..last, every
// element the fill element. False after reporting (1426 "Number of
// elements", 1434); the value is then unchanged.
bool MakeArrayOver(Value* value, ElementType type, int first, int last);

// Drops the value's old data and gives it `block` (which it owns from now
// on) as an array of `type` over first..last.
void SetArrayBlock(Value* value, ElementType type, BlockHandle block, int first, int last);

// A new alpha array block holding the texts in order (the texts may point
// into other alpha blocks). 0 after reporting.
BlockHandle AlphaBlockOf(const std::vector<std::string_view>& texts);

}  // namespace mvn
