// The century split (_CenturySplit): a two-digit year y read from text means
// 2000 + y when y is below the split, otherwise 1900 + y. The system-value
// store sets it (range 0..100) and returns it to 50 on RESET.
#pragma once

namespace mvn {

inline constexpr int kDefaultCenturySplit = 50;

int CenturySplit();
void SetCenturySplit(int split);

// The full year of a year read from text: below 100 it takes its century
// from the split, larger years stay as they are.
int YearWithCentury(int year);

}  // namespace mvn
