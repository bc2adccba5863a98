// The Chart window ("MvCht", procedure CHARTSRV): a tool window in the
// workspace or a Form that keeps the chart record, lays it out when sized,
// paints it, scrolls the x view with its horizontal scroll bar and turns a
// click in the plot area into the click event.
#pragma once

#include <string_view>

#include "platform/win_types.h"
#include "views/chart/chart_draw.h"
#include "views/chart/chart_layout.h"
#include "views/chart/chart_model.h"

namespace mvn {

inline constexpr const char* kChartClass = "MvCht";
// Style of ChartNew without rsStyle: _Close + _Size + _Title + _Minimize.
inline constexpr WORD kDefaultChartStyle = 29;

struct ChartState {
  ChartRecord record;
  ChartGeometry geometry;
  // A top-level Chart takes clicks in its plot area and on its key while it
  // is the active tool (or always, with _HotClick); a press on an inactive
  // Chart only activates it. Inside a Form it follows the Form.
  bool takes_input = false;
};

LRESULT CHARTSRV(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
void RegisterChartClass(HINSTANCE instance);

// A hidden top-level Chart in the workspace; 0 when it cannot be made.
HWND CreateChartWindow(HWND client, int number, std::string_view title, WORD style);
// A Chart as an item of a Form (hidden, thin border); 0 when it cannot be made.
HWND CreateChartInForm(HWND form, int number, std::string_view title);

// The state of a Chart window, nullptr for any other window.
ChartState* ChartStateOf(HWND chart);

// The three Chart fonts on the screen ("Helv-8", "Helv-8/B", "Courier-10"),
// made by the first Chart and kept for all.
const ChartFonts& ScreenChartFonts();
// Text measures of the fonts on a device context.
ChartMetrics MeasureChart(HDC dc, const ChartFonts& fonts);

// Lays the Chart out again in its client area (the scroll bar shown for a
// view narrower than the x range, at the view's place) and repaints it.
void RelayoutChart(HWND chart);
void RepaintChart(HWND chart);

}  // namespace mvn
