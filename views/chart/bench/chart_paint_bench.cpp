// How long a Chart takes to draw: four panes of 8000-point lines repainted
// whole in a 1200 x 800 picture, and repainted after scrolling by a page.
// Prints CPU milliseconds per repaint; a benchmark, not a test.
#include <cmath>
#include <cstdio>
#include <ctime>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_draw.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/host/application.h"
#include "views/chart/chart_data.h"
#include "views/chart/chart_draw.h"
#include "views/chart/chart_layout.h"
#include "views/chart/chart_window.h"

namespace {

constexpr int kWidth = 1200;
constexpr int kHeight = 800;
constexpr int kPanes = 4;
constexpr int kPoints = 8000;
constexpr int kRounds = 30;

double CpuMilliseconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

mvn::ChartRecord MakeChart() {
  mvn::ChartRecord chart;
  chart.panes.resize(kPanes);
  for (int p = 0; p < kPanes; ++p) {
    mvn::Pane& pane = chart.panes[static_cast<std::size_t>(p)];
    // Pane p's top code is -31000 + p × 7500 and every height code is -31000 + 7500, so the four
    // panes step evenly.
    pane.top_code = static_cast<std::int16_t>(-31000 + p * 30000 / kPanes);
    pane.height_code = static_cast<std::int16_t>(-31000 + 30000 / kPanes);
    mvn::Plot plot;
    plot.kind = mvn::PlotKind::kLine;
    plot.first = 1;
    plot.last = kPoints;
    // Each pane gets a sine whose period grows with p, scaled by p + 1, with a slight rising
    // trend.
    for (int i = 1; i <= kPoints; ++i) plot.slots[0].push_back(std::sin(i / (50.0 + 30 * p)) * (p + 1) + i * 1e-4);
    mvn::DataRange y, x;
    // The plot's own y range serves both as the data range and as the shown range.
    mvn::PlotRanges(plot, y, x);
    pane.y.has_data = true;
    pane.y.data_min = pane.y.low = y.low;
    pane.y.data_max = pane.y.high = y.high;
    pane.first_element = 1;
    pane.last_element = kPoints;
    pane.plots.push_back(std::move(plot));
  }
  // The x axis is computed once every pane holds its plot.
  mvn::RecomputeXAxis(chart);
  return chart;
}

}  // namespace

int main(int argc, char** argv) {
  PlatformInit(argc, argv, true);
  // Drawing goes to a memory DC holding a 32-bit bitmap, so no window is needed.
  const HDC dc = CreateCompatibleDC(0);
  const HBITMAP bitmap = CreateBitmap(kWidth, kHeight, 1, 32, nullptr);
  const HGDIOBJ old = SelectObject(dc, bitmap);
  const mvn::ChartFonts& fonts = mvn::ScreenChartFonts();
  const mvn::ChartMetrics metrics = mvn::MeasureChart(dc, fonts);
  mvn::ChartRecord chart = MakeChart();
  mvn::ChartGeometry geometry;
  mvn::LayoutChart(chart, geometry, metrics, RECT{0, 0, kWidth, kHeight});

  // Runs kRounds repaints, calling before_each ahead of each one, and returns the mean CPU
  // milliseconds per repaint.
  auto time_repaints = [&](auto before_each) {
    const double start = CpuMilliseconds();
    for (int i = 0; i < kRounds; ++i) {
      before_each(i);
      mvn::DrawChart(dc, chart, geometry, metrics, fonts);
    }
    return (CpuMilliseconds() - start) / kRounds;
  };
  const double whole = time_repaints([](int) {});
  // A view of 1000 elements, scrolled by a page each time.
  mvn::SetXViewRange(chart, 1, 1000);
  // Layout is done again because the x view range has changed.
  mvn::LayoutChart(chart, geometry, metrics, RECT{0, 0, kWidth, kHeight});
  const double scrolled = time_repaints([&](int) {
    chart.scroll = mvn::ScrollTarget(chart, mvn::ScrollRequest::kPageRight, 0);
    // Once the view reaches the last page it wraps back to the start, so every round moves the
    // view.
    if (chart.scroll == mvn::MaxScroll(chart)) chart.scroll = 0;
  });
  std::printf("chart repaint, %d panes x %d points, %dx%d: %.2f ms CPU\n", kPanes, kPoints, kWidth, kHeight, whole);
  std::printf("chart repaint after a page scroll (view of 1000): %.2f ms CPU\n", scrolled);
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return 0;
}
