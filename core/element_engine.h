// The element-wise engine: every operator and every element-wise built-in
// function over scalars and arrays, and the subscript operations.
//
// Operations take their operands from the evaluation stack (the first pushed
// first), pop and release them, and push their result. On failure they
// report, push nothing and return false.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "core/heap.h"
#include "core/value.h"

namespace mvn {

// Operator codes beyond the scanner's token codes.
inline constexpr int kFunctionOperator = 19;      // an element-wise built-in function
inline constexpr int kConditionalOperator = 209;  // IF c THEN a ELSE b

// At most this many operands get an element cursor.
inline constexpr int kMaxCursors = 15;

// Function ids up to this one take alpha and date-time operands (the
// date-time functions); the engine refuses those operands for higher ids.
inline constexpr int kLastDateFunctionId = 59;
// Element-wise function ids are below this.
inline constexpr int kElementFunctionLimit = 100;

// Elements per chunk between two stop checks: simple real arithmetic and
// real comparisons; routines that call the math library, division and
// alpha comparisons; date-time arithmetic and comparisons; strings copied
// one by one.
inline constexpr int kSimpleChunk = 2000;
inline constexpr int kMathChunk = 1000;
inline constexpr int kDateChunk = 4000;
inline constexpr int kStringChunk = 150;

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
  BlockHandle result_block = 0;       // the result's block, locked by the engine while the routine runs

  bool AnyArray() const { return advance != 0 || (result != nullptr && result->IsArray()); }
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
// The store behind a[i] = v and a[lo : hi] = v, for other writers of
// variables (a Sheet's cell edits): `value` (a scalar for every element, or
// an array of high - low + 1 elements) goes into low..high of the target,
// an array growing to cover them and a scalar becoming an array. Nothing
// changes when it fails after reporting (`type_mismatch` when an array
// holds another type).
bool StoreRange(Value* target, int low, int high, const Value* value, int type_mismatch);
bool ConstructArray(int count);

// Set while an element routine runs: an overflowing math routine whose
// error is not reported then yields +infinity for that element.
bool EvaluatingElements();

// --- For element routines ---

// The elements of one operand: element k of the result lines up with
// cursor[k]. A scalar's step is 0, so every k reads its one value.
template <typename T>
struct ElementCursor {
  T* base = nullptr;
  int step = 0;
  T& operator[](int k) const { return base[k * step]; }
};

// Operand `i` (below kMaxCursors) read as elements of T: double for reals,
// DateTimePayload for date-times.
template <typename T>
ElementCursor<T> OperandElements(const ElementRequest& request, int i) {
  return {static_cast<T*>(request.cursors[i]), (request.advance >> i) & 1};
}

// The result's elements (its scalar data when the result is a scalar).
template <typename T>
T* ResultElements(const ElementRequest& request) {
  return static_cast<T*>(request.result_cursor);
}

// Calls step(k) for every result element k, in chunks of `chunk` with a
// stop check after each chunk that leaves elements to do. False after
// ReportStopped().
bool ReportElementStop();
template <typename Step>
bool ForEachElement(const ElementRequest& request, int chunk, Step step) {
  for (int done = 0; done < request.count;) {
    const int end = std::min(request.count, done + chunk);
    for (; done < end; ++done) step(done);
    if (done < request.count && ElementChunkStop()) return ReportElementStop();
  }
  return true;
}

// A routine whose result has another shape than the engine made (an alpha
// array, a fixed-size array) first drops the engine's result elements; the
// result is then an undefined value that the routine fills itself.
void DropResultElements(ElementRequest& request);

// Byte-wise alpha comparison with the case mask of _CaseSensitive: below 0,
// 0 or above 0 as `a` sorts before, equal to or after `b`.
int CompareAlpha(std::string_view a, std::string_view b);

}  // namespace mvn
