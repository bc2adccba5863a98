// Choosing an axis: its start, end, step between labels, label count,
// precision and the subdivisions that minor ticks may use. One algorithm
// serves the y-axes and the numeric x-axis; it depends only on numbers, so
// it is tested without any window.
#pragma once

#include <string>
#include <vector>

namespace mvn {

// How the labels of an axis are spaced (the pane's y-axis mode).
enum class AxisMode : int {
  kAutomatic = -1,
  kIncrement = 0,     // the increment itself
  kDecimal = 1,       // the increment times 1, 2, 5, 10, 20, 50 ...
  kBinary = 2,        // the increment times 1, 2, 4, 8 ...
  kExact = 3,         // labels exactly at low and high
};

struct AxisChoice {
  double start = 0;
  double end = 1;
  double step = 1;
  int label_count = 2;
  int precision = 0;  // exponent of the last digit the labels show
  // Divisors of a step, tried in order for minor ticks: the first whose
  // spacing is wide enough gives (divisor - 1) minor ticks per step.
  std::vector<int> subdivisions;
  double fill = 0;  // the share of the axis the data covers
};

// Candidate A(n) of the automatic choice for data lo..hi and n ticks.
AxisChoice AutomaticCandidate(double lo, double hi, int n);
// Candidate B(n, s) with a given step; nothing when it does not cover lo..hi.
bool StepCandidate(double lo, double hi, int n, double step, AxisChoice& out);

// The axis for the range low..high with max_labels down to min_labels
// labels (both at least 2), by mode and increment. low and high, and the
// span between them, must be finite numbers (the callers refuse others).
AxisChoice ChooseAxis(double low, double high, int max_labels, int min_labels, AxisMode mode, double increment);

// Minor ticks per step: the first subdivision s with step_pixels / s at
// least min_spacing pixels gives s - 1; none gives 0.
int MinorTicks(const std::vector<int>& subdivisions, int step_pixels, int min_spacing);

// The exponent of the last significant digit of x (32767 for 0).
int LastDigitExponent(double x);

// Rounding to the nearest integer with halves toward zero, and with halves
// away from zero (the language's rounding).
double RoundHalfTowardZero(double x);
int RoundHalfAway(double x);

// The format "P(%d)" that shows labels to the precision exponent.
std::string PrecisionFormat(int precision);

}  // namespace mvn
