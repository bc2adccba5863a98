// Drawing a Chart on a device context: the screen's paint and the printed
// page go through this one path, the measures scaled by ChartMetrics.
#pragma once

#include "platform/gdi/gdi_types.h"
#include "views/chart/chart_layout.h"
#include "views/chart/chart_model.h"

namespace mvn {

struct ChartFonts {
  HFONT label = 0;        // axis labels, key entries, chart texts
  HFONT key_heading = 0;  // "Key"
  HFONT title = 0;
};

void DrawChart(HDC dc, const ChartRecord& chart, const ChartGeometry& g, const ChartMetrics& m,
               const ChartFonts& fonts);

}  // namespace mvn
