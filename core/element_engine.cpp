// ApplyOperator: inspecting the operands, lining them up on the intersection
// of their valid ranges, making the result and running the element routine.
#include <array>
#include <cstring>

#include "core/arrays.h"
#include "core/element_engine.h"
#include "core/element_engine_internal.h"
#include "core/eval_stack.h"
#include "core/symbol_table.h"
#include "runtime/math_errors.h"
#include "runtime/reporting.h"
#include "runtime/run_control.h"

namespace mvn {
namespace {

// The widest valid range an array can have; the intersection starts here.
inline constexpr int kWidestFirst = -32767;
inline constexpr int kWidestLast = 32767;

std::array<ElementRoutine, kElementFunctionLimit> element_functions{};
bool evaluating_elements = false;

// What the inspection of the operands finds.
struct OperandSurvey {
  bool undefined = false;
  bool non_data = false;
  bool array = false;
  bool alpha_or_date = false;
  int first = kWidestFirst;
  int last = kWidestLast;
};

// An integer-form scalar at stack position `position` becomes a real. A
// variable's value keeps its form: a real scratch takes its place on the
// stack instead.
bool MakeReal(int position) {
  Value* value = StackAt(position).value;
  const double x = value->integer;
  if (value->IsNamed()) {
    value = NewScratch();
    if (value == nullptr) return false;
    StackAt(position).value = value;
  }
  value->SetReal(x);
  return true;
}

bool Inspect(int base, int count, OperandSurvey& survey, Value** operands) {
  for (int i = 0; i < count; ++i) {
    const StackEntry& entry = StackAt(base + i);
    Value* value = entry.kind == StackEntryKind::kValue ? entry.value : nullptr;
    if (value == nullptr || !value->IsDefined()) {
      survey.undefined = true;
    } else if (!value->IsData()) {
      survey.non_data = true;
    } else {
      if (value->IsArray()) {
        survey.array = true;
        survey.first = std::max<int>(survey.first, value->array.first);
        survey.last = std::min<int>(survey.last, value->array.last);
      }
      if (value->type == ElementType::kAlpha || value->type == ElementType::kDateTime) survey.alpha_or_date = true;
      if (value->type == ElementType::kInteger && !value->IsArray() && !MakeReal(base + i)) return false;
    }
    operands[i] = StackAt(base + i).value;
  }
  return true;
}

bool AcceptsAlphaOrDate(int code, int function_id) {
  if (code == kFunctionOperator) return function_id <= kLastDateFunctionId;
  return (code >= 32 && code <= 39) || code == kConditionalOperator;
}

// The result before the routine runs: a real scalar 0.0, or a real array over
// the intersection.
Value* MakeResult(const OperandSurvey& survey) {
  Value* result = NewScratch();
  if (result == nullptr) return nullptr;
  result->SetReal(0.0);
  if (!survey.array) return result;
  if (!MakeRealArray(result, survey.last - survey.first + 1)) {
    ReleaseValue(result);
    return nullptr;
  }
  result->array.first = static_cast<std::int16_t>(survey.first);
  result->array.last = static_cast<std::int16_t>(survey.last);
  return result;
}

// The element blocks locked for the cursors of one request.
class CursorLocks {
 public:
  ~CursorLocks() {
    for (int i = 0; i < count_; ++i) BlockUnlock(handles_[i]);
  }
  std::byte* Lock(BlockHandle block) {
    handles_[count_++] = block;
    return BlockLock(block);
  }

 private:
  std::array<BlockHandle, kMaxCursors> handles_{};
  int count_ = 0;
};

// Numeric operands get cursors; arrays start at the result's first
// index, so that arrays line up by index.
void BuildCursors(ElementRequest& request, CursorLocks& locks) {
  const int cursors = std::min(request.operand_count, kMaxCursors);
  for (int i = 0; i < cursors; ++i) {
    Value* value = request.operands[i];
    if (value == nullptr || !value->IsData() || value->type == ElementType::kAlpha) continue;
    if (!value->IsArray()) {
      request.cursors[i] = &value->real;
      continue;
    }
    std::byte* elements = locks.Lock(value->array.block);
    request.cursors[i] = elements + 8 * (request.first - value->array.first);
    request.advance = static_cast<std::uint16_t>(request.advance | (1u << i));
  }
  Value* result = request.result;
  if (result->IsArray()) {
    request.result_block = result->array.block;
    request.result_cursor = BlockLock(request.result_block);
  } else {
    request.result_cursor = &result->real;
  }
}

bool RunFunctionRoutine(ElementRequest& request) {
  const int id = request.function_id;
  const ElementRoutine routine = id < kElementFunctionLimit ? element_functions[static_cast<std::size_t>(id)] : nullptr;
  if (routine == nullptr) return ReportError(1218);
  return routine(request);
}

// The routine runs with the evaluating-elements flag and the
// overflow-to-infinity switch of the math errors set.
bool RunRoutine(ElementRequest& request) {
  const bool was_evaluating = evaluating_elements;
  const bool was_overflow_to_infinity = OverflowToInfinity();
  evaluating_elements = true;
  SetOverflowToInfinity(true);
  const bool ok = request.code == kFunctionOperator ? RunFunctionRoutine(request) : RunOperatorRoutine(request);
  evaluating_elements = was_evaluating;
  SetOverflowToInfinity(was_overflow_to_infinity);
  if (request.result_block != 0) {
    BlockUnlock(request.result_block);
    request.result_block = 0;
  }
  return ok;
}

}  // namespace

void RegisterElementFunction(int id, ElementRoutine routine) {
  if (id >= 0 && id < kElementFunctionLimit) element_functions[static_cast<std::size_t>(id)] = routine;
}

bool ElementChunkStop() { return ProgramExecuting() && Yield(); }

bool ReportElementStop() { return ReportStopped(); }

bool EvaluatingElements() { return evaluating_elements; }

void DropResultElements(ElementRequest& request) {
  if (request.result_block != 0) BlockUnlock(request.result_block);
  request.result_block = 0;
  request.result_cursor = nullptr;
  ClearValue(request.result);
}

ElementType DataType(const Value* value) {
  return value->type == ElementType::kInteger ? ElementType::kReal : value->type;
}

std::uint64_t ScalarBits(const Value* value) {
  std::uint64_t bits = 0;
  if (value->type == ElementType::kInteger) {
    const double number = value->integer;
    std::memcpy(&bits, &number, sizeof bits);
  } else {
    std::memcpy(&bits, &value->real, sizeof bits);
  }
  return bits;
}

bool ReplaceOperands(int count, Value* result) {
  PopValues(count);
  if (PushValue(result)) return true;
  ReleaseValue(result);
  return false;
}

bool ApplyOperator(int code, int function_value, int count) {
  const int base = StackHeight() - count;
  std::array<Value*, kEvalStackLimit> operands{};
  OperandSurvey survey;
  if (!Inspect(base, count, survey, operands.data())) return false;
  if (survey.undefined) return ReportError(1219);
  if (survey.non_data) return ReportError(1220);
  if (survey.array && survey.last < survey.first) return ReportError(1221);

  const int function_id = code == kFunctionOperator ? (function_value & 0xFF) : 0;
  if (survey.alpha_or_date && !AcceptsAlphaOrDate(code, function_id)) return ReportError(1222);

  Value* result = MakeResult(survey);
  if (result == nullptr) return false;

  ElementRequest request;
  request.code = code;
  request.function_id = function_id;
  request.operand_count = count;
  request.operands = operands.data();
  request.result = result;
  if (survey.array) {
    request.first = static_cast<std::int16_t>(survey.first);
    request.last = static_cast<std::int16_t>(survey.last);
    request.count = survey.last - survey.first + 1;
  }
  bool ok = false;
  {
    CursorLocks locks;
    BuildCursors(request, locks);
    ok = RunRoutine(request);
  }
  if (ok && !result->IsDefined()) ok = ReportError(1223);
  // A last stop check after a walk over arrays, so that a program doing
  // nothing but array operations can still be stopped.
  if (ok && survey.array && ElementChunkStop()) ok = ReportStopped();
  if (!ok) {
    ReleaseValue(result);
    PopValues(count);
    return false;
  }
  return ReplaceOperands(count, result);
}

}  // namespace mvn
