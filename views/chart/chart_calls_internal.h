// What the files of the Chart procedures share: the message numbers, the
// current Chart and the readers of common argument shapes.
#pragma once

#include <optional>
#include <string>

#include "core/builtins.h"
#include "platform/win_types.h"
#include "views/chart/chart_window.h"

namespace mvn {

enum ChartMessage : int {
  kUnrecognizedWhich = 1562,
  kFormPanesInvalid = 1156,
  kUnknownControlCode = 1395,
  kOutOfRange = 1426,
  kCannotCreateChart = 1606,
  kNewSyntax = 1607,
  kSelectSyntax = 1608,
  kQuerySyntax = 1609,
  kSelectPaneSyntax = 1610,
  kBarSyntax = 1611,
  kLineSyntax = 1612,
  kMarkSyntax = 1613,
  kXYLineSyntax = 1614,
  kXYMarkSyntax = 1615,
  kRangesMustIntersect = 1616,
  kTooManyPlots = 1617,
  kDataOutOfRange = 1618,
  kSetColorSyntax = 1620,
  kSetLineStyleSyntax = 1621,
  kSetMarkSyntax = 1622,
  kSetTitleSyntax = 1623,
  kControlLabelsSyntax = 1624,
  kUnknownControlCodeNumber = 1625,
  kControlGridSyntax = 1626,
  kPaneModifiersOnlyForSize = 1627,
  kUnknownAxisLocation = 1628,
  kControlPaneSyntax = 1629,
  kSetYAxisSyntax = 1630,
  kHighNotAboveLow = 1631,
  kIncrementNotPositive = 1632,
  kExactModeNeedsRange = 1633,
  kSetXAxisSyntax = 1634,
  kEndNotAboveStart = 1635,
  kIntervalCount = 1636,
  kSecondRowNeedsDates = 1637,
  kSetXAxis2Syntax = 1646,
  kViewNeedsXAxis = 1647,
  kViewOfXYChart = 1648,
  kSetXViewSyntax = 1649,
  kSetKeySyntax = 1651,
  kKeyModifiersOnlyForSize = 1652,
  kControlKeySyntax = 1653,
  kTextSyntax = 1654,
  kTextRangesDiffer = 1655,
  kInvalidTextPosition = 1656,
  kQueryPointSyntax = 1658,
};

// Control actions the Chart procedures name.
enum ChartAction : int { kActionShow = 2, kActionSize = 4, kActionClear = 6, kActionHide = 9 };

// The current Chart, or nothing after "No Chart is selected.".
struct CurrentChart {
  HWND window;
  ChartState* state;
  ChartRecord& record() const { return state->record; }
};
std::optional<CurrentChart> CurrentChartOrReport();

// A format of at most 29 characters that suits the element type; nothing
// after reporting.
std::optional<std::string> GetChartFormat(const Value* value, ElementType type);
// 1 to 5 intervals from parameter `from` on, each at most the one before.
std::optional<std::vector<int>> GetIntervals(const BuiltinCall& call, int from);

// The procedures by file.
bool AddPlotCall(const BuiltinCall& call);
bool SetXAxisCall(const BuiltinCall& call);
bool SetXAxis2Call(const BuiltinCall& call);
bool SetXViewCall(const BuiltinCall& call);
bool SetYAxisCall(const BuiltinCall& call);
bool SetColorCall(const BuiltinCall& call);
bool SetLineStyleCall(const BuiltinCall& call);
bool SetMarkCall(const BuiltinCall& call);
bool SetTitleCall(const BuiltinCall& call);
bool ControlLabelsCall(const BuiltinCall& call);
bool ControlGridCall(const BuiltinCall& call);
bool ControlPaneCall(const BuiltinCall& call);
bool SetKeyCall(const BuiltinCall& call);
bool ControlKeyCall(const BuiltinCall& call);
bool ChartTextCall(const BuiltinCall& call);
bool QueryPointCall(const BuiltinCall& call);

}  // namespace mvn
