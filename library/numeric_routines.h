// The routines of the numeric and statistical built-ins, as their
// registration hands them to the engine and the built-in table.
#pragma once

#include "core/builtins.h"
#include "core/element_engine.h"
#include "core/scanner.h"

namespace mvn {

// Element-wise functions (ids below 100).
bool MathElements(ElementRequest& request);     // ABS .. TAN: one value per element
bool ExtremeElements(ElementRequest& request);  // MAX, MIN
bool SeriesElements(ElementRequest& request);   // RunTot, ZeroFill, StatSwitch
bool RescaleElements(ElementRequest& request);  // StatNorm, StatPercent
bool RegressElements(ElementRequest& request);  // StatRegress
bool MovingElements(ElementRequest& request);   // StatMovAvg, StatMovMax, StatMovMin, StatMovTot

// The statistics module: Sum, Product, StatRank, StatSort, StatUnpack and
// the procedure StatPack.
bool StatisticsModule(const BuiltinCall& call);
bool SumOrProduct(const BuiltinCall& call);
bool StatRank(const BuiltinCall& call);
bool StatSort(const BuiltinCall& call);
bool StatPack(const BuiltinCall& call);
bool StatUnpack(const BuiltinCall& call);

// StartValid, EndValid, Index, VectSet and Rnd.
bool ArrayFunctions(const BuiltinCall& call);

// The RANDOMIZE statement, called with the scanner at its keyword.
bool RandomizeStatement(ScannerState& state);

}  // namespace mvn
