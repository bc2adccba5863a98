// What the drawing files of a Chart share: the surface and its measures,
// and the colour and pen helpers.
#pragma once

#include <string_view>

#include "platform/gdi/gdi_types.h"
#include "views/chart/chart_draw.h"

namespace mvn {

struct ChartCanvas {
  HDC dc;
  const ChartRecord& chart;
  const ChartGeometry& g;
  const ChartMetrics& m;
  const ChartFonts& fonts;
};

COLORREF ColorOf(Rgb rgb);
// A pen selected for the life of the object.
class SelectedPen {
 public:
  SelectedPen(HDC dc, int style, int width, Rgb color);
  ~SelectedPen();
  SelectedPen(const SelectedPen&) = delete;
  SelectedPen& operator=(const SelectedPen&) = delete;

 private:
  HDC dc_;
  HPEN pen_;
  HGDIOBJ old_;
};

void DrawLine(HDC dc, int x0, int y0, int x1, int y1);
void FillBox(HDC dc, const RECT& r, Rgb color);
void FrameBox(HDC dc, const RECT& r, Rgb color);
void DrawTextAt(HDC dc, HFONT font, std::string_view text, int x, int y, UINT align, Rgb color, Rgb background);
int TextWidthIn(HDC dc, HFONT font, std::string_view text);

// Parts drawn by the other files.
void DrawGrid(const ChartCanvas& c);
void DrawYAxes(const ChartCanvas& c);
void DrawXTicks(const ChartCanvas& c);
void DrawXLabels(const ChartCanvas& c);
void DrawPlots(const ChartCanvas& c);
void DrawMarker(HDC dc, int mark, int x, int y);

}  // namespace mvn
