// The parts the built-in names table is assembled from, one data file each.
// Only names_table.cpp reads these; everyone else uses names_table.h.
#pragma once

#include <span>

#include "resources/names_table.h"

namespace mvn {

// Value of a built-in's entry: parameter count in bits 8..11, id in bits 0..7.
inline constexpr unsigned kAny = kAnyParameterCount;
constexpr std::int16_t Builtin(unsigned parameter_count, unsigned id) {
  return static_cast<std::int16_t>((parameter_count << 8) | id);
}

std::span<const NameEntry> SystemNames();     // "*/" and the system values
std::span<const NameEntry> KeywordNames();    // names_keywords.cpp
std::span<const NameEntry> ConstantNames();   // names_constants.cpp
std::span<const NameEntry> FunctionNames();   // names_functions.cpp
std::span<const NameEntry> ProcedureNames();  // names_procedures.cpp
std::span<const NameEntry> SetProcNames();    // names_setprocs.cpp

}  // namespace mvn
