/*
 * Holds one split per process, which YearWithCentury reads. With the default 50, 49 becomes 2049
 * and 50 becomes 1950.
 */
#include "library/date_century_split.h"

namespace mvn {
namespace {

int century_split = kDefaultCenturySplit;

}  // namespace

int CenturySplit() { return century_split; }

void SetCenturySplit(int split) { century_split = split; }

int YearWithCentury(int year) {
  if (year >= 100) return year;
  return year < century_split ? 2000 + year : 1900 + year;
}

}  // namespace mvn
