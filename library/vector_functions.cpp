// StartValid, EndValid and the array generators Index, VectSet and Rnd,
// which programs reach through the module of system values.
#include "core/arguments.h"
#include "core/arrays.h"
#include "library/numeric_ids.h"
#include "library/numeric_routines.h"
#include "library/random_generator.h"
#include "runtime/reporting.h"

namespace mvn {
namespace {

constexpr double kLargestDraw = 32767.0;

// The first or last valid index of a defined array, 0 for anything else.
bool ValidIndex(const BuiltinCall& call) {
  const Value* value = call.Parameter(0);
  std::int32_t index = 0;
  if (value != nullptr && value->IsDataArray())
    index = call.id == kStartValidId ? value->array.first : value->array.last;
  call.result->SetInteger(index);
  return true;
}

// A real array 1..count whose element k comes from value(k).
template <typename ElementValue>
bool FillRealArray(Value* result, int count, ElementValue value) {
  if (!MakeRealArray(result, count)) return false;
  const LockedElements<double> elements(result->array);
  if (!elements) return ReportError(1434);
  for (int k = 1; k <= count; ++k) elements[k - 1] = value(k);
  return true;
}

bool Index(const BuiltinCall& call) {
  const auto count = GetShort(call.Parameter(0));
  return count && FillRealArray(call.result, *count, [](int k) { return static_cast<double>(k); });
}

// 1.0 at first, first + period, first + 2 period, ...: a down-counter that
// starts at `first` marks the element where it reaches 1 and starts again
// from `period`.
bool VectSet(const BuiltinCall& call) {
  int settings[3] = {};
  for (int i = 0; i < 3; ++i) {
    const auto setting = GetShort(call.Parameter(i));
    if (!setting) return false;
    settings[i] = *setting;
  }
  const auto [first, period, count] = settings;
  if (first <= 0 || period <= 0 || count <= 0) return ReportError(1776);  // "VectSet: All 3 parameters must be > 0."
  int counter = first;
  return FillRealArray(call.result, count, [&](int) {
    if (counter != 1) {
      --counter;
      return 0.0;
    }
    counter = period;
    return 1.0;
  });
}

bool Rnd(const BuiltinCall& call) {
  if (call.parameters == 0) {
    call.result->SetReal(DrawRandom() / kLargestDraw);
    return true;
  }
  if (call.parameters > 1) return ReportError(1564);  // "Syntax: rg = Rnd [(rsVecSize)]"
  const auto count = GetShort(call.Parameter(0));
  return count && FillRealArray(call.result, *count, [](int) { return DrawRandom() / kLargestDraw; });
}

}  // namespace

bool ArrayFunctions(const BuiltinCall& call) {
  if (call.modifiers != 0) return ReportError(1025);  // "Unknown modifier(s)."
  switch (call.id) {
    case kStartValidId:
    case kEndValidId:
      return ValidIndex(call);
    case kIndexId:
      return Index(call);
    case kVectSetId:
      return VectSet(call);
    case kRndId:
      return Rnd(call);
    default:
      return ReportError(1026);  // "Unknown function."
  }
}

}  // namespace mvn
