// The print items of PRINT, ROWPRINT, LPRINT and LROWPRINT as the
// statement hands them over.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/scanner.h"
#include "core/value.h"

namespace mvn {

inline constexpr int kMaxPrintItems = 128;

struct PrintItem {
  const Value* value = nullptr;  // nullptr: the empty item of a statement without items
  int separator = 0;             // 0 end of statement, 1 comma, 2 semicolon
};

struct PrintRequest {
  bool rowwise = false;  // ROWPRINT, LROWPRINT
  bool printer = false;  // LPRINT, LROWPRINT
  bool has_log = false;  // # rsLogNum [, rsFormNum]
  int log_number = 0;
  int form_number = 0;
  // USING: a copy, since evaluating the items may move the string heap.
  std::optional<std::string> format;
  std::vector<PrintItem> items;
};

// Scans the statement after its keyword: the # and USING clauses and the
// items, whose values stay on the evaluation stack for the caller to pop.
// A family stands for its defined members. False after reporting.
bool ScanPrintStatement(ScannerState& state, PrintRequest& request);

}  // namespace mvn
