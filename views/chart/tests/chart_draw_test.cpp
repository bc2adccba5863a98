// What the drawing puts where, on a memory bitmap: bar widths, which line
// segments a condition array leaves out, chart texts with and without data,
// and which of two crowded labels is drawn.
#include "views/chart/chart_draw.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/tests/gdi_test_support.h"
#include "views/chart/chart_data.h"
#include "views/chart/chart_layout.h"
#include "views/chart/chart_window.h"

namespace mvn {
namespace {

constexpr Rgb kDataColor{0, 0, 255};
constexpr COLORREF kData = RGB(0, 0, 255);

// A Chart of one pane with elements 0..10 over a body of exactly 100
// pixels (10 per element) and a y-axis 0..100 over 100 pixels.
class ChartDrawTest : public ::testing::Test {
 protected:
  ChartDrawTest() : canvas_(140, 140) {
    chart_.panes.resize(1);
    chart_.label_flags = 0;
    Pane& pane = chart_.panes[0];
    pane.y_explicit = true;
    pane.y.low = 0;
    pane.y.high = 100;
    pane.y_grid = pane.x_grid = false;
    metrics_.label_width = [](std::string_view text) { return static_cast<int>(text.size()) * 6; };
  }

  void AddPlot(Plot plot) {
    plot.color = kDataColor;
    Pane& pane = chart_.panes[0];
    pane.first_element = 0;
    pane.last_element = 10;
    pane.plots.push_back(std::move(plot));
    RecomputeXAxis(chart_);
  }

  void Draw() {
    geometry_.client = {0, 0, 140, 140};
    geometry_.body = {10, 10, 111, 111};
    RescaleYAxes(chart_, geometry_, metrics_);
    SetupXAxis(chart_, geometry_, metrics_);
    DrawChart(canvas_.dc(), chart_, geometry_, metrics_, ScreenChartFonts());
  }

  int DataPixelsInRow(int y) const {
    int n = 0;
    for (int x = 11; x < 110; ++x) n += canvas_.At(x, y) == kData;
    return n;
  }
  bool DataNear(int x, int y) const {
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy)
        if (canvas_.At(x + dx, y + dy) == kData) return true;
    return false;
  }

  MemoryDc canvas_;
  ChartRecord chart_;
  ChartGeometry geometry_;
  ChartMetrics metrics_;
};

Plot Bars(int width) {
  Plot p;
  p.kind = PlotKind::kBar;
  p.first = 1;
  p.last = 9;
  p.bar_width = width;
  p.slots[0].assign(9, 50.0);
  return p;
}

TEST_F(ChartDrawTest, BarsAreOnePixelWideUnlessGivenAndNeverWiderThanAnElement) {
  struct Case {
    int width;
    int pixels_per_bar;
  };
  for (const Case c : {Case{0, 1}, Case{4, 4}, Case{20, 10}}) {
    ChartRecord fresh = chart_;
    std::swap(chart_, fresh);
    AddPlot(Bars(c.width));
    PatBlt(canvas_.dc(), 0, 0, 140, 140, WHITENESS);
    Draw();
    // Nine bars, cut to 10 pixels each when wider (then they meet).
    EXPECT_EQ(DataPixelsInRow(100), 9 * c.pixels_per_bar) << c.width;
    std::swap(chart_, fresh);
  }
}

TEST_F(ChartDrawTest, ALineSkipsTheSegmentsAfterAFalseCondition) {
  Plot line;
  line.kind = PlotKind::kLine;
  line.first = 1;
  line.last = 4;
  line.slots[0] = {50, 50, 50, 50};
  line.slots[1] = {1, 0, 1, 1};
  AddPlot(line);
  Draw();
  // Elements 1..4 at x 20, 30, 40, 50; y 50 at row 60.
  EXPECT_TRUE(DataNear(25, 60)) << "1 to 2";
  EXPECT_FALSE(DataNear(35, 60)) << "2 to 3";
  EXPECT_TRUE(DataNear(45, 60)) << "3 to 4";
}

TEST_F(ChartDrawTest, DataTextsNeedAnActivePaneWindowTextsDoNot) {
  chart_.panes.resize(2);
  chart_.panes[1] = chart_.panes[0];
  chart_.panes[1].y_explicit = false;  // no data: inactive
  chart_.panes[1].top_code = -16000;   // the lower half
  chart_.panes[1].height_code = -16000;
  chart_.panes[0].height_code = -16000;
  AddPlot(Bars(0));
  chart_.panes[0].plots.clear();
  chart_.panes[1].texts.push_back({5, 50, false, kDataColor, -32, "data"});
  chart_.panes[1].texts.push_back({-1, -8, true, {255, 0, 0}, -9, "win"});
  Draw();
  // Text is smoothed: count the pixels of each text's hue.
  int blue = 0, red = 0;
  for (int y = 0; y < 140; ++y)
    for (int x = 0; x < 140; ++x) {
      const COLORREF c = canvas_.At(x, y);
      blue += GetBValue(c) > 150 && GetRValue(c) < 100;
      red += GetRValue(c) > 150 && GetBValue(c) < 100;
    }
  EXPECT_EQ(blue, 0) << "a text at data coordinates in a pane without data";
  EXPECT_GT(red, 0) << "a window-relative text";
}

TEST(ChartLabels, TheEarlierOfTwoOverlappingLabelsIsLeftOutButNeverTheLast) {
  struct Case {
    std::vector<LabelExtent> labels;
    std::vector<bool> drawn;
  };
  const Case cases[] = {
      {{{0, 20}, {30, 20}, {60, 20}}, {true, true, true}},
      // Boxes 10+1 and 19-1 apart by one pixel: still apart.
      {{{0, 20}, {28, 16}}, {true, true}},
      {{{0, 20}, {22, 20}}, {false, true}},
      {{{0, 20}, {40, 20}, {45, 20}}, {true, false, true}},
      {{}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(LabelsToDraw(c.labels), c.drawn) << c.labels.size();
}

}  // namespace
}  // namespace mvn
