// The Chart's bookkeeping that needs no window: the ranges a new plot
// brings, the x-axis that the panes' plots call for, the x view, the
// position codes of chart texts and the snapping of pane edges.
#pragma once

#include <cstdint>
#include <optional>

#include "views/chart/chart_model.h"

namespace mvn {

struct DataRange {
  double low = 0;
  double high = 0;
};

enum class RangeOutcome { kOk, kNothingToPlot, kOutOfRange };

// The padded y range of a plot (and its padded x range for XY kinds).
RangeOutcome PlotRanges(const Plot& plot, DataRange& y, DataRange& x);

// Recomputes the x-axis kind and range from the panes' plots; true when the
// kind or range changed (the view was then reset to the whole range).
bool RecomputeXAxis(ChartRecord& chart);

// The x view shows elements first..last; a run that is not shorter than the
// whole range, or only one element long, shows the whole range.
void SetXViewRange(ChartRecord& chart, int first, int last);
void ResetXView(ChartRecord& chart);
// The greatest scroll position.
int MaxScroll(const ChartRecord& chart);

// The scroll bar's requests on an index or date-time x-axis.
enum class ScrollRequest { kLineLeft, kLineRight, kPageLeft, kPageRight, kThumb };
// The new scroll position for a request (clamped), thumb the thumb's place.
int ScrollTarget(const ChartRecord& chart, ScrollRequest request, int thumb);

// A text's anchor: which of its edges (or its centre) lies on the point.
enum class HAlign { kLeft, kCenter, kRight };
enum class VAlign { kTop, kCenter, kBottom };
struct TextAnchor {
  HAlign horizontal = HAlign::kLeft;
  VAlign vertical = VAlign::kBottom;
};
// The anchor of a position code (0..-32 or -64); nothing when invalid.
std::optional<TextAnchor> DecodeTextPosition(int code);
// The code ChartText derives from window-relative coordinates.
int TextPositionFromCodes(std::int16_t x_code, std::int16_t y_code);

// Snaps the edges of pane `index` (top and height fractions) to 0 %, 100 %
// and to neighbouring panes with a y-axis, as ChartControlPane _Size does.
void SnapPane(std::vector<Pane>& panes, std::size_t index);

// The element of the date-time vector at or before `when` (the element
// before the vector's first when `when` is earlier).
int ElementAtOrBefore(const std::vector<DateTimePayload>& dates, int first_element, DateTimePayload when);

}  // namespace mvn
