// StatUnpack: spreads packed values back over a range, every index that no
// value names holding the fill element. The packed form comes either as a
// family made by StatPack or as the index and data arrays themselves.
#include <cmath>
#include <cstring>
#include <string_view>
#include <vector>

#include "core/alpha_array.h"
#include "core/arguments.h"
#include "core/arrays.h"
#include "core/element_engine.h"
#include "core/symbol_table.h"
#include "library/numeric_results.h"
#include "library/numeric_routines.h"
#include "library/numeric_walk.h"
#include "runtime/reporting.h"

namespace mvn {
namespace {

constexpr int kSyntaxMessage = 1783;  // "Syntax: gv = StatUnPack(famPacked) or StatUnpack(rvIndex, ...)"
constexpr int kLastIndex = 32767;

struct PackedInput {
  const Value* index = nullptr;
  const Value* data = nullptr;
  const Value* start = nullptr;  // nullptr: from 1
  const Value* end = nullptr;    // nullptr: the last index element
};

// A family that has members, PI and PV among them.
bool ReadPackedFamily(Value* family, PackedInput& input) {
  const bool has_members = IndexOf(family) != 0 && SymbolOf(family).kind == SymbolKind::kVariable &&
                           SymbolOf(family).first_member != 0 && (!family->IsDefined() || family->IsData());
  if (has_members) {
    input.index = LookupMember(family, "PI", false);
    input.data = LookupMember(family, "PV", false);
    input.start = LookupMember(family, "PSV", false);
    input.end = LookupMember(family, "PEV", false);
  }
  if (input.index != nullptr && input.data != nullptr) return true;
  ReportError(1784);  // "StatUnpack's famPacked family must have members PI and PV."
  return ReportError(kSyntaxMessage);
}

bool ReadPackedArguments(const BuiltinCall& call, PackedInput& input) {
  if (call.parameters < 1 || call.parameters > 4) return ReportError(kSyntaxMessage);
  if (call.parameters == 1) return ReadPackedFamily(call.Parameter(0), input);
  input = {call.Parameter(0), call.Parameter(1), call.Parameter(2), call.Parameter(3)};
  return true;
}

// The index element k rounded, as a double so that any real compares safely.
double TargetIndex(const LockedElements<double>& index, int k) { return std::round(index[k]); }

// start..end of the result: PSV / rsStartValid (else 1) and PEV /
// rsEndValid (else the last index element).
bool ResultRange(const PackedInput& input, const LockedElements<double>& index, int& start, int& end) {
  start = 1;
  if (input.start != nullptr) {
    const auto value = GetRangedInt(input.start, 1, kLastIndex, "Start valid");
    if (!value) return ReportError(kSyntaxMessage);
    start = *value;
  }
  if (input.end != nullptr) {
    const auto value = GetRangedInt(input.end, start, kLastIndex, "End valid");
    if (!value) return ReportError(kSyntaxMessage);
    end = *value;
    return true;
  }
  const double last = TargetIndex(index, input.index->ElementCount() - 1);
  if (!(last >= start && last <= kLastIndex)) {  // a NaN fails too
    ReportError(1426, "End valid", RangeText(start, kLastIndex));
    return ReportError(kSyntaxMessage);
  }
  end = static_cast<int>(last);
  return true;
}

// Where each data element goes: its block position in the result, or -1
// when its index element lies outside start..end.
bool Placements(const LockedElements<double>& index, int count, int start, int end, int chunk,
                std::vector<int>& places) {
  places.assign(static_cast<std::size_t>(count), -1);
  for (int k = 0; k < count; ++k) {
    const double t = TargetIndex(index, k);
    if (t >= start && t <= end) places[static_cast<std::size_t>(k)] = static_cast<int>(t) - start;
    if (WalkStopped(k + 1, count, chunk)) return false;
  }
  return true;
}

// Strings are placed by view and packed into the result's block at once;
// a later element for the same index wins.
bool SpreadStrings(const Value& data, const std::vector<int>& places, int start, int end, Value* result) {
  std::vector<std::string_view> texts(static_cast<std::size_t>(end - start + 1));
  for (std::size_t k = 0; k < places.size(); ++k) {
    if (places[k] >= 0)
      texts[static_cast<std::size_t>(places[k])] = AlphaBlockElement(data.array.block, static_cast<int>(k));
  }
  if (!CheckElementCount(end - start + 1)) return false;
  const BlockHandle block = AlphaBlockOf(texts);
  if (block == 0) return false;
  SetArrayBlock(result, ElementType::kAlpha, block, start, end);
  return true;
}

// Reals and date-times alike are 8 bytes an element.
bool SpreadNumbers(const Value& data, const std::vector<int>& places, int start, int end, Value* result) {
  if (!MakeArrayOver(result, data.type, start, end)) return false;
  const LockedElements<double> from(data.array);
  const LockedElements<double> to(result->array);
  if (!from || !to) return ReportError(1434);
  for (std::size_t k = 0; k < places.size(); ++k) {
    if (places[k] >= 0) std::memcpy(&to[places[k]], &from[static_cast<int>(k)], sizeof(double));
  }
  return true;
}

}  // namespace

bool StatUnpack(const BuiltinCall& call) {
  PackedInput input;
  if (!ReadPackedArguments(call, input)) return false;
  if (!ExpectRealArray(input.index) || !ExpectArray(input.data)) return ReportError(kSyntaxMessage);
  const int count = input.index->ElementCount();
  if (input.index->array.first != 1 || input.data->array.first != 1 || input.data->ElementCount() != count)
    return ReportError(1781);  // "StatUnpack's index and data arrays must have the same range, starting at 1."

  const LockedElements<double> index(input.index->array);
  if (!index) return ReportError(1434);
  int start = 0;
  int end = 0;
  if (!ResultRange(input, index, start, end)) return false;
  const bool alpha = input.data->type == ElementType::kAlpha;
  std::vector<int> places;
  if (!Placements(index, count, start, end, alpha ? kStringChunk : kDateChunk, places)) return false;
  if (!(alpha ? SpreadStrings : SpreadNumbers)(*input.data, places, start, end, call.result)) return false;

  for (int place : places) {
    if (place < 0) return ReportError(1782);  // "Element of StatUnpack's index array out of range."
  }
  return true;
}

}  // namespace mvn
