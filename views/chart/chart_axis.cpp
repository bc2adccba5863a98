/*
 * Chooses labels for a numeric axis. ChooseAxis first makes both label counts at least 2, then
 * takes one of three routes. Exact mode divides low..high evenly. The increment modes grow a step
 * from the given increment. The automatic route tries each label count with steps from the 1, 2, 5
 * series. Each candidate records the share of the axis its data fills, and the larger fill wins. A
 * two-label range that crosses zero is laid out on three ticks, with a doubled label step so that
 * the two labels sit at the ends.
 */
#include "views/chart/chart_axis.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace mvn {
namespace {

constexpr std::array<double, 6> kNiceSteps = {1, 2, 5, 10, 20, 50};

// Only a two-label axis is treated differently when the data straddles zero.
bool CrossesZero(double lo, double hi, int n) { return n == 2 && lo < 0 && hi > 0; }

// Where an axis of `ticks` ticks `step` apart starts so that lo..hi sits in
// its middle, on a multiple of the step not above lo.
double PlacedStart(double lo, double hi, double step, int ticks) {
  // The data is centred as start = step × round((lo − (span − (hi − lo)) / 2) / step). For lo 3,
  // hi 7, step 2 and 4 ticks: span 6, (3 − 1) / 2 = 1, so start 2 and end 8.
  const double span = step * (ticks - 1);
  double start = step * RoundHalfTowardZero((lo - (span - (hi - lo)) / 2) / step);
  // Rounding can land above lo; dropping one step puts lo back on the axis. Whether hi is still
  // covered is checked by the callers.
  if (start > lo) start -= step;
  return start;
}

std::vector<int> SubdivisionsForStep(double nice, bool zero_cross) {
  const bool twos = nice == 2 || nice == 20;
  if (zero_cross) return twos ? std::vector<int>{8, 4, 2} : std::vector<int>{10, 4, 2};
  // MinorTicks tries the list from first to last, so the first entry is the finest division.
  return twos ? std::vector<int>{10, 4, 2} : std::vector<int>{10, 5, 2};
}

// The list of mode 3 from the whole number k of increments per step.
std::vector<int> ExactSubdivisions(int k) {
  std::vector<int> list;
  if (k <= 0) return list;
  // k is halved or divided by five while it stays whole, up to 9 entries. k 20 gives 20, 10, 5, 1;
  // k 3 gives only 3; k 0 gives an empty list.
  while (list.size() < 9) {
    list.push_back(k);
    if (k % 2 == 0) k /= 2;
    else if (k % 5 == 0) k /= 5;
    else break;
  }
  return list;
}

AxisChoice ExactAxis(double lo, double hi, int max_labels, int min_labels, double increment) {
  int count = 2;
  int whole = 0;
  // Label counts are tried from most to fewest. The first one wins whose interval is at least the
  // increment and within 0.005 of a whole multiple of it. If none fits, count stays 2 and whole
  // stays 0. For example, 0..10 with increment 1 fits at 11 labels with k 1.
  for (int n = max_labels; n >= min_labels; --n) {
    const double interval = (hi - lo) / (n - 1);
    const double ratio = interval / increment;
    const double k = RoundHalfTowardZero(ratio);
    if (interval >= increment && std::fabs(ratio - k) <= 0.005) {
      count = n;
      whole = static_cast<int>(k);
      break;
    }
  }
  AxisChoice axis;
  axis.start = lo;
  axis.end = hi;
  axis.step = (hi - lo) / (count - 1);
  axis.label_count = count;
  axis.subdivisions = ExactSubdivisions(whole);
  // Precision is the finer of the two last digits. End 10 (exponent 1) with step 2.5 (exponent -1)
  // gives -1.
  axis.precision = std::min(LastDigitExponent(axis.end), LastDigitExponent(axis.step));
  axis.fill = 1;
  return axis;
}

AxisChoice AutomaticAxis(double lo, double hi, int max_labels, int min_labels) {
  AxisChoice best;
  bool found = false;
  for (int n = max_labels; n >= min_labels; --n) {
    const AxisChoice candidate = AutomaticCandidate(lo, hi, n);
    // Only a strictly greater fill replaces the best, so among equal fills the most labels wins.
    if (!found || candidate.fill > best.fill) best = candidate;
    found = true;
  }
  return best;
}

// Modes 0, 1 and 2: steps grown from the increment.
bool IncrementAxis(double lo, double hi, int max_labels, AxisMode mode, double increment, AxisChoice& best) {
  // A zero or negative span counts as 1, so the coverage test below has a positive width to meet.
  const double span = hi - lo > 0 ? hi - lo : 1.0;
  constexpr std::array<double, 3> kDecimalGrowth = {2, 2.5, 2};
  bool found = false;
  double step = increment;
  int tried = 0;
  for (int growth = 0; tried < 3; ++growth) {
    // For an increment below 1, no step above 0.5 is tried after the first. With increment 0.1 in
    // decimal mode, the steps are 0.1, 0.2 and 0.5, and the loop stops at 1.
    if (increment < 1.0 && step > 0.5 && growth > 0) break;
    // A step counts only if max_labels steps reach across the data, and at most three such steps
    // are tried.
    if (max_labels * step >= span) {
      ++tried;
      for (int n = max_labels; n >= 2; --n) {
        AxisChoice candidate;
        if (StepCandidate(lo, hi, n, step, candidate) && (!found || candidate.fill > best.fill)) {
          best = candidate;
          found = true;
        }
      }
    }
    if (mode == AxisMode::kIncrement) break;
    // Decimal growth cycles through ×2, ×2.5, ×2, so from 1 the steps run 1, 2, 5, 10, 20, 50.
    // Binary mode doubles each time.
    step *= mode == AxisMode::kBinary ? 2.0 : kDecimalGrowth[growth % 3];
    if (!std::isfinite(step)) break;
  }
  if (!found) return false;
  int precision = 0;
  // Precision counts how many multiplications by 10 (by 2 in binary mode) bring the increment to
  // 1. Increment 0.05 in decimal mode gives -2.
  for (double i = increment; i < 1.0; i *= mode == AxisMode::kBinary ? 2.0 : 10.0) --precision;
  best.precision = precision;
  const bool flag = mode != AxisMode::kDecimal || best.step == 2 * increment;
  // Crossing zero is read here from the signs of the chosen start and end.
  if (best.start * best.end < 0) best.subdivisions = flag ? std::vector<int>{8, 4, 2} : std::vector<int>{10, 4, 2};
  else best.subdivisions = flag ? std::vector<int>{10, 4, 2} : std::vector<int>{10, 5, 2};
  return true;
}

}  // namespace

// Halves go toward zero: 2.5 gives 2, -2.5 gives -2 and 2.6 gives 3.
double RoundHalfTowardZero(double x) { return x > 0 ? std::ceil(x - 0.5) : std::floor(x + 0.5); }

int RoundHalfAway(double x) { return static_cast<int>(std::lround(x)); }

AxisChoice AutomaticCandidate(double lo, double hi, int n) {
  // An empty or reversed range is widened to one unit above lo.
  if (hi <= lo) hi = lo + 1;
  const bool zero_cross = CrossesZero(lo, hi, n);
  const int ticks = zero_cross ? 3 : n;
  const double raw = (hi - lo) / (ticks - 1);
  // Dividing by the power of ten at or below the raw step puts the step in 1..10. For 0..37 with 5
  // ticks, raw is 9.25 and unit is 1.
  const int e = static_cast<int>(std::floor(std::log10(raw)));
  const double unit = std::pow(10.0, e);
  const double nlo = lo / unit, nhi = hi / unit, nraw = raw / unit;
  // The nice steps go on past 50 (100, 200, 500, ...) so that some step
  // always covers the data; such a wide step has a low fill ratio and loses
  // to any tick count whose own steps cover the data.
  // The normalised step lies in 1..10, so a few steps past 50 always cover
  // the data; the bound only guards the loop.
  constexpr int kMostSteps = 24;
  double nice = 0, start = 0, end = 0;
  for (int i = 0; i < kMostSteps; ++i) {
    // i walks through 1, 2, 5, 10, 20, 50, then the same series times 100 every six steps. In the
    // 0..37 example, 10 is the first step not below 9.25: it starts at 0 and ends at 40, covering
    // 37.
    nice = kNiceSteps[i % 6] * std::pow(100.0, i / 6);
    if (nice < nraw) continue;
    start = PlacedStart(nlo, nhi, nice, ticks);
    end = start + nice * (ticks - 1);
    if (end >= nhi) break;
  }
  AxisChoice axis;
  // A step of 10 or more units moves the last shown digit up one place; the 0..37 example gives
  // precision 1.
  axis.precision = e + (nice >= 10 ? 1 : 0);
  axis.subdivisions = SubdivisionsForStep(nice, zero_cross);
  axis.start = start * unit;
  axis.end = end * unit;
  // A zero-crossing axis labels only its two ends, so its label step spans both tick intervals.
  axis.step = (zero_cross ? 2 * nice : nice) * unit;
  axis.label_count = zero_cross ? 2 : n;
  // The 0..37 example fills 37 / 40 = 0.925.
  axis.fill = (nhi - nlo) / (nice * (ticks - 1));
  return axis;
}

bool StepCandidate(double lo, double hi, int n, double step, AxisChoice& out) {
  if (hi <= lo) hi = lo + 1;
  const bool zero_cross = CrossesZero(lo, hi, n);
  const int ticks = zero_cross ? 3 : n;
  const double span = step * (ticks - 1);
  const double start = PlacedStart(lo, hi, step, ticks);
  const double end = start + span;
  // The rounded start can leave hi past the end; a step like that is refused.
  if (!(start <= lo && hi <= end)) return false;
  out.start = start;
  out.end = end;
  out.step = zero_cross ? span : step;
  out.label_count = zero_cross ? 2 : n;
  out.fill = (hi - lo) / span;
  return true;
}

AxisChoice ChooseAxis(double low, double high, int max_labels, int min_labels, AxisMode mode, double increment) {
  max_labels = std::max(max_labels, 2);
  // min_labels is clamped to at most max_labels and then to at least 2.
  min_labels = std::max(std::min(min_labels, max_labels), 2);
  if (mode == AxisMode::kExact && increment > 0) return ExactAxis(low, high, max_labels, min_labels, increment);
  // When no grown step fits, the increment modes fall through to the automatic choice.
  if (mode != AxisMode::kAutomatic && mode != AxisMode::kExact && increment > 0) {
    AxisChoice chosen;
    if (IncrementAxis(low, high, max_labels, mode, increment, chosen)) return chosen;
  }
  return AutomaticAxis(low, high, max_labels, min_labels);
}

int MinorTicks(const std::vector<int>& subdivisions, int step_pixels, int min_spacing) {
  for (int s : subdivisions) {
    // With subdivisions 10, 5, 2, 40 pixels per step and a 6-pixel minimum: 40/10 = 4 is too
    // tight, while 40/5 = 8 fits, giving 4 minor ticks.
    if (s > 0 && step_pixels / s >= min_spacing) return s - 1;
  }
  return 0;
}

int LastDigitExponent(double x) {
  // 32767 is returned for zero so that taking the minimum with another exponent always picks the
  // other one.
  if (x == 0) return 32767;
  double a = std::fabs(x);
  const int floor_exponent = static_cast<int>(std::floor(std::log10(a)));
  int e = floor_exponent;
  int remembered = e;
  for (int i = 0; i < 9; ++i) {
    remembered = e;
    const double unit = std::pow(10.0, e);
    // Adding slightly more than one unit before fmod turns a remainder that floating error left
    // just under the unit into a tiny one. A remainder three or more places below the current
    // digit then counts as no further digit.
    const double f = std::fmod(a + unit * 1.000000001, unit);
    if (f == 0) break;
    const int next = static_cast<int>(std::floor(std::log10(f)));
    if (next <= e - 3) break;
    a = f;
    e = next;
  }
  // At most nine digits below the leading one are counted.
  return std::max(remembered, floor_exponent - 9);
}

std::string PrecisionFormat(int precision) {
  char text[16];
  std::snprintf(text, sizeof text, "P(%d)", precision);
  return text;
}

}  // namespace mvn
