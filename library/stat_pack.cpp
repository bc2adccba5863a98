// StatPack: the elements of gvData whose switch is ON, packed into the
// members PI (their indices), PV (their values), PSV and PEV (the range) of
// a family.
//
// The packed arrays are built completely before any member is touched, so
// that inputs that are themselves members of the family (StatPack(f, s,
// f.PV)) are read before their old values are dropped.
#include <array>
#include <string_view>
#include <vector>

#include "core/arguments.h"
#include "core/arrays.h"
#include "core/element_engine.h"
#include "core/symbol_table.h"
#include "library/numeric_results.h"
#include "library/numeric_routines.h"
#include "library/numeric_walk.h"
#include "library/stat_gather.h"
#include "runtime/reporting.h"

namespace mvn {
namespace {

// An array built outside the symbol table; dropped unless handed over.
struct PendingArray {
  Value value;
  ~PendingArray() { ClearValue(&value); }

  void HandTo(Value* member) {
    SetArrayBlock(member, value.type, value.array.block, value.array.first, value.array.last);
    value.MarkUndefined();
  }
};

enum PackedMember { kIndices, kValues, kStartValid, kEndValid, kPackedMembers };
constexpr std::array<std::string_view, kPackedMembers> kMemberNames = {"PI", "PV", "PSV", "PEV"};

// The block positions of the ON switches; false after a stop.
bool FindOnPositions(const Value& switches, std::vector<int>& positions) {
  const LockedElements<double> elements(switches.array);
  if (!elements) return ReportError(1434);
  const int count = switches.ElementCount();
  for (int k = 0; k < count; ++k) {
    if (elements[k] != 0.0) positions.push_back(k);
    if (WalkStopped(k + 1, count, kSimpleChunk)) return false;
  }
  return true;
}

bool BuildIndices(const std::vector<int>& positions, int first, Value* indices) {
  const int count = static_cast<int>(positions.size());
  if (!MakeRealArray(indices, count)) return false;
  const LockedElements<double> elements(indices->array);
  if (!elements) return ReportError(1434);
  for (int k = 0; k < count; ++k) elements[k] = first + positions[static_cast<std::size_t>(k)];
  return true;
}

// The four members, found or created; nullptr entries never come back.
bool FindMembers(Value* family, std::array<Value*, kPackedMembers>& members) {
  for (int m = 0; m < kPackedMembers; ++m) {
    Value* member = LookupMember(family, kMemberNames[m], true);
    if (member != nullptr && member->IsDefined() && !member->IsData()) {
      ReportError(1433, DescribeValue(member));  // "Unable to change non-data: %s."
      member = nullptr;
    }
    if (member == nullptr) return ReportError(1777, kMemberNames[m]);  // "Unable to create member .%s."
    members[m] = member;
  }
  return true;
}

}  // namespace

bool StatPack(const BuiltinCall& call) {
  Value* family = call.Parameter(0);
  const Value* switches = call.Parameter(1);
  const Value* data = call.Parameter(2);
  if (!ExpectRealArray(switches) || !ExpectArray(data))
    return ReportError(1780);  // "Syntax: StatPack(fResult, rvSwitch, gvData)"
  const int first = data->array.first;
  const int last = data->array.last;
  if (switches->array.first != first || switches->array.last != last)
    return ReportError(1778);  // "StatPack's rvSwitch and gvData must have the same range."

  std::vector<int> positions;
  if (!FindOnPositions(*switches, positions)) return false;
  if (positions.empty()) return ReportError(1779);  // "Unable to StatPack when rvSwitch has no ON elements."

  PendingArray indices;
  PendingArray values;
  const int count = static_cast<int>(positions.size());
  if (!BuildIndices(positions, first, &indices.value)) return false;
  if (!GatherElements(*data, count, 1, [&](int k) { return positions[static_cast<std::size_t>(k)]; },
                      &values.value))
    return false;

  std::array<Value*, kPackedMembers> members{};
  if (!FindMembers(family, members)) return false;
  indices.HandTo(members[kIndices]);
  values.HandTo(members[kValues]);
  ClearValue(members[kStartValid]);
  members[kStartValid]->SetInteger(first);
  ClearValue(members[kEndValid]);
  members[kEndValid]->SetInteger(last);
  return true;
}

}  // namespace mvn
