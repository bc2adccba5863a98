// The element-wise engine: every operator and every element-wise built-in
// function over scalars and arrays, and the subscript operations.
//
// Operations take their operands from the evaluation stack (the first pushed
// first), pop and release them, and push their result. On failure they
// report, push nothing and return false.
#pragma once

#include <cstdint>

#include "core/value.h"

namespace mvn {

// Operator codes beyond the scanner's token codes.
inline constexpr int kFunctionOperator = 19;      // an element-wise built-in function
inline constexpr int kConditionalOperator = 209;  // IF c THEN a ELSE b

// At most this many operands get an element cursor.
inline constexpr int kMaxCursors = 15;

// What an element routine works on. Cursors point at the first result
// element's counterpart of each array operand, or at a scalar's own data;
// a scalar's cursor never advances, so it stands for every element. Alpha
// and undefined operands have no cursor.
struct ElementRequest {
  int code = 0;         // operator code
  int function_id = 0;  // for code 19: the built-in function's id
  int operand_count = 0;
  Value* const* operands = nullptr;   // in source order
  void* cursors[kMaxCursors] = {};
  std::uint16_t advance = 0;          // bit i: operand i is an array
  int count = 1;                      // result elements
  Value* result = nullptr;            // a defined real scalar 0.0, or a real array over the intersection
  void* result_cursor = nullptr;
  std::int16_t first = 0;             // the result's valid range when any operand is an array
  std::int16_t last = 0;
};

// Returns true on success, false after reporting.
using ElementRoutine = bool (*)(ElementRequest& request);

// Registers the element routine of an element-wise function id (below 100).
void RegisterElementFunction(int id, ElementRoutine routine);

// The stop check between chunks: true when the program is to stop (the
// routine then returns ReportStopped()).
bool ElementChunkStop();

// `function_value` is a built-in function's names-table value (its low byte
// the function id) for code 19, otherwise 256, 512 or 768 for one, two or
// three operands.
bool ApplyOperator(int code, int function_value, int count);
bool ConditionalValue();
bool ShiftArray(bool negative);
bool ArrayRange();
bool ArrayElement();
bool AssignElement();
bool AssignSubrange();
bool ConstructArray(int count);

// Set while an element routine runs: an overflowing math routine whose
// error is not reported then yields +infinity for that element.
bool EvaluatingElements();

}  // namespace mvn
