// Where the numeric and statistical built-ins meet the engine, the built-in
// table and the statement table.
#include "library/numeric_register.h"

#include "core/interpreter.h"
#include "library/numeric_ids.h"
#include "library/numeric_routines.h"

namespace mvn {
namespace {

// Pairs an element-wise function id with the routine that the element engine calls for it.
struct ElementEntry {
  int id;
  ElementRoutine routine;
};

// Several ids share one routine, which tells them apart by the request's function id;
// MathElements, for one, switches on it.
constexpr ElementEntry kElementRoutines[] = {
    {kAbsId, MathElements},          {kAcosId, MathElements},          {kAsinId, MathElements},
    {kAtnId, MathElements},          {kAtan2Id, MathElements},         {kBoolId, MathElements},
    {kCeilId, MathElements},         {kCosId, MathElements},           {kExpId, MathElements},
    {kExp10Id, MathElements},        {kFloorId, MathElements},         {kLogId, MathElements},
    {kLog10Id, MathElements},        {kMaskId, MathElements},          {kMaxId, ExtremeElements},
    {kMinId, ExtremeElements},       {kRoundId, MathElements},         {kRunTotId, SeriesElements},
    {kSgnId, MathElements},          {kSinId, MathElements},           {kSqrId, MathElements},
    {kSqrtId, MathElements},         {kStatMovAvgId, MovingElements},  {kStatMovMaxId, MovingElements},
    {kStatMovMinId, MovingElements}, {kStatMovTotId, MovingElements},  {kStatNormId, RescaleElements},
    {kStatPercentId, RescaleElements}, {kStatRegressId, RegressElements}, {kStatSwitchId, SeriesElements},
    {kTanId, MathElements},          {kZeroFillId, SeriesElements},
};

// The ids of the system-value module that belong here; the others (QSys,
// StdOpen, StdSaveAs) are the system values'.
constexpr int kArrayFunctionIds[] = {kEndValidId, kStartValidId, kIndexId, kVectSetId, kRndId};

}  // namespace

void RegisterNumericLibrary() {
  for (const ElementEntry& entry : kElementRoutines) RegisterElementFunction(entry.id, entry.routine);
  // Registers the range kProductId through kSumId (110 to 114) as functions served by the one
  // module routine.
  RegisterBuiltins(kProductId, kSumId, StatisticsModule, BuiltinKind::kFunction);
  // StatPack has the same id 110 as Product. It is registered separately, as a procedure, outside
  // the function range.
  RegisterBuiltins(kStatPackId, kStatPackId, StatisticsModule, BuiltinKind::kProcedure);
  // These ids are registered one at a time because they are not contiguous. The ids left out of
  // the list belong to the system values.
  for (int id : kArrayFunctionIds) RegisterBuiltins(id, id, ArrayFunctions, BuiltinKind::kFunction);
  // RANDOMIZE is a statement, so it goes into the statement table under its token.
  RegisterStatement(Token::kRandomize, RandomizeStatement);
}

}  // namespace mvn
