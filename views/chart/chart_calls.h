// The Chart procedures and functions of the language: ChartNew and the
// procedures that build, style and query a Chart.
#pragma once

namespace mvn {

void RegisterChartCalls();

}  // namespace mvn
