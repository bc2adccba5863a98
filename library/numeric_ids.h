// Ids of the numeric and statistical built-ins, as the names table gives
// them (the low byte of a built-in's names-table value).
#pragma once

namespace mvn {

// Element-wise functions, reached through the element-wise engine.
enum NumericFunctionId : int {
  kAbsId = 61,
  kAcosId = 62,
  kAsinId = 63,
  kAtnId = 64,
  kAtan2Id = 65,
  kBoolId = 66,
  kCeilId = 67,
  kCosId = 68,
  kExpId = 69,
  kExp10Id = 70,
  kFloorId = 71,
  kLogId = 72,
  kLog10Id = 73,
  kMaskId = 74,
  kMaxId = 75,
  kMinId = 76,
  kRoundId = 77,
  kRunTotId = 78,
  kSgnId = 79,
  kSinId = 80,
  kSqrId = 81,
  kSqrtId = 82,
  kStatMovAvgId = 83,
  kStatMovMaxId = 84,
  kStatMovMinId = 85,
  kStatMovTotId = 86,
  kStatNormId = 87,
  kStatPercentId = 88,
  kStatRegressId = 89,
  kStatSwitchId = 90,
  kTanId = 91,
  kZeroFillId = 92,
};

// The statistics module: functions 110..114 and the procedure StatPack.
enum StatisticsId : int {
  kProductId = 110,
  kStatRankId = 111,
  kStatSortId = 112,
  kStatUnpackId = 113,
  kSumId = 114,
  kStatPackId = 110,  // a procedure
};

// Functions of the system-value module that this library serves.
enum ArrayFunctionId : int {
  kEndValidId = 140,
  kStartValidId = 142,
  kIndexId = 145,
  kVectSetId = 146,
  kRndId = 147,
};

}  // namespace mvn
