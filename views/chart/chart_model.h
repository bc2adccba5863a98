// The chart record: what a Chart holds, per Chart and per pane, and the
// settings that apply to whatever the program adds next. A plot keeps its
// own copy of its data, so later changes to the program's variables never
// change a Chart.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/colors.h"
#include "core/value.h"
#include "views/chart/chart_axis.h"
#include "views/chart/chart_ladder.h"

namespace mvn {

inline constexpr int kMaxPanes = 20;
inline constexpr int kMaxPlotsPerPane = 25;
inline constexpr int kMaxIntervals = 5;
inline constexpr int kMaxKeyColumns = 10;
inline constexpr std::size_t kMaxFormatLength = 29;

enum class XAxisKind : int { kNone = 0, kNumeric = 1, kIndex = 2, kDateTime = 3 };

enum class PlotKind : int { kBar = 1, kLine = 2, kMark = 3, kXYLine = 4, kXYMark = 5 };

enum LabelFlag : int { kLabelX = 1, kLabelY = 2, kLabelTitles = 8, kLabelAll = 11 };

enum class YAxisSide : int { kNone = 0, kLeft = 1, kRight = 2 };

enum TitleSlot : int { kTitleTop = 0, kTitleBottom = 1, kTitleLeft = 2, kTitleRight = 3 };

struct AxisScale {
  double scale = 0;  // pixels per unit
  bool has_data = false;
  double data_min = 0, data_max = 0;
  double low = 0, high = 0;  // the range the axis must show
  AxisChoice choice;
  int widest_label = 0;
  AxisMode mode = AxisMode::kAutomatic;
  double increment = 0;
  std::string format;  // empty: "P(precision)"
  int minor_ticks = 0;

  void Reset() {
    has_data = false;
    mode = AxisMode::kAutomatic;
    format.clear();
  }
};

struct Plot {
  PlotKind kind = PlotKind::kLine;
  int first = 0, last = 0;  // the element numbers the plot covers
  // Slots by kind: bar high, low, close, open; line and mark data and
  // condition; XY x, y and condition. Missing slots are empty.
  std::array<std::vector<double>, 4> slots;
  std::vector<DateTimePayload> dates;  // an index plot's own date-times
  int bar_width = 0;                   // 0: not given
  int line_style = 0;
  int line_width = 1;
  Rgb color;
  int mark = 4;
};

struct ChartText {
  double x = 0, y = 0;
  bool window_relative = false;  // x and y are position values of the body
  Rgb color;
  int position = -9;  // text position code
  std::string text;
};

enum class KeySample : int { kText = 0, kLine = 1, kMark = 2, kBar = 3 };

struct KeyEntry {
  KeySample sample = KeySample::kLine;
  int style = 0;  // line: style << 8 | width; mark: mark number
  Rgb color;
  std::string text;
};

struct Pane {
  std::int16_t height_code = -1000;  // 100 % of the body
  std::int16_t top_code = -31000;    // 0 %
  bool x_grid = true;
  bool y_grid = true;
  YAxisSide side = YAxisSide::kRight;
  bool active = false;
  bool y_explicit = false;
  AxisScale y;
  int top_px = 0, bottom_px = 0;
  bool has_numeric_x = false;
  double numeric_x_min = 0, numeric_x_max = 0;
  int first_element = 0, last_element = 0;  // last 0: no index plots
  std::vector<Plot> plots;
  std::vector<ChartText> texts;

  bool HasIndexPlots() const {
    for (const Plot& p : plots)
      if (p.kind != PlotKind::kXYLine && p.kind != PlotKind::kXYMark) return true;
    return false;
  }
};

struct XLabelRow {
  std::vector<int> user_intervals;
  IntervalLadder ladder{};
  std::string format;
};

struct ChartRecord {
  int current_pane = 0;
  XAxisKind x_kind = XAxisKind::kNone;
  bool x_explicit = false;
  std::vector<DateTimePayload> dates;  // the date-time x-axis's own copy
  Rgb background{255, 255, 255};
  Rgb foreground{0, 0, 0};
  Rgb data_color{0, 0, 255};
  int line_style = 0;
  int line_width = 1;
  int mark = 4;
  int first_x = 0, last_x = 0;
  int view_count = 0, total_count = 0;
  int scroll = 0;  // the first visible element, counted from first_x
  AxisScale x;
  std::array<XLabelRow, 2> rows;
  int label_rows = 1;
  int label_flags = kLabelAll;
  std::array<std::string, 4> titles;
  bool key_shown = false;
  std::int16_t key_left = -1, key_top = -8;
  int key_columns = 1;
  std::vector<KeyEntry> key;
  std::vector<Pane> panes;

  Pane& CurrentPane() { return panes[static_cast<std::size_t>(current_pane)]; }
};

}  // namespace mvn
