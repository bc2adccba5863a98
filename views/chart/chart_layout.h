// Placing a Chart's parts in its client area and scaling its axes. The
// measures of text come in through ChartMetrics, so the same code lays a
// Chart out on the screen, on the printer (every pixel measure times the
// print scale) and in tests.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/win_types.h"
#include "views/chart/chart_model.h"

namespace mvn {

struct ChartMetrics {
  int label_height = 13;  // height of "|y" in the label font
  int title_height = 16;  // height of "|y" in the title font
  int title_w = 8;        // width of "W" in the title font
  double scale_x = 1;     // print scale (1 on the screen)
  double scale_y = 1;
  bool printing = false;
  // Width of a text in the label font.
  std::function<int(std::string_view)> label_width;

  int X(int pixels) const;
  int Y(int pixels) const;
};

// Where the parts lie, in the coordinates of the surface drawn on.
struct ChartGeometry {
  RECT client{};
  RECT body{};
  RECT ticks{};        // the x tick strip
  RECT labels{};       // the x label strip
  RECT left_axis{};
  RECT right_axis{};
  int left_label_width = 0;
  int right_label_width = 0;
  RECT key{};          // empty when the key is hidden
  int key_row_height = 0;
};

// Lays the Chart out in `client`: the parts, every pane's y-axis and the
// x-axis, repeated until the y label widths settle.
void LayoutChart(ChartRecord& chart, ChartGeometry& g, const ChartMetrics& m, RECT client);
// Rescales the y-axes (within the current geometry); true when the label
// widths stayed the same.
bool RescaleYAxes(ChartRecord& chart, ChartGeometry& g, const ChartMetrics& m);
// The x-axis scale and the interval ladders of the label rows.
void SetupXAxis(ChartRecord& chart, const ChartGeometry& g, const ChartMetrics& m);
// The key's rectangle and row height for its entries and place.
void LayoutKey(const ChartRecord& chart, ChartGeometry& g, const ChartMetrics& m);

// Label texts.
std::string AxisLabelText(const AxisScale& axis, double value);
std::string ElementLabelText(int element);
std::string DateLabelText(const ChartRecord& chart, int row, int element);

// Pixel positions shared by drawing and clicks.
int ElementX(const ChartRecord& chart, const ChartGeometry& g, double element);
int NumericX(const ChartRecord& chart, const ChartGeometry& g, double x);
int PaneY(const Pane& pane, double v);
// The origin of XY plots and data-coordinate texts: the numeric axis start
// or the first x element.
double XOrigin(const ChartRecord& chart);
// Which labels of a row of index or date-time labels are drawn: a label
// whose box (centre x, width, one pixel more each side) reaches the next
// label's box is left out; the last is always drawn.
struct LabelExtent {
  int x = 0;
  int width = 0;
};
std::vector<bool> LabelsToDraw(const std::vector<LabelExtent>& labels);

// The y label values of an axis, start by step.
std::vector<double> LabelValues(const AxisScale& axis);

}  // namespace mvn
