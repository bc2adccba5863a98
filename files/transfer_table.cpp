#include "files/transfer_table.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "library/calendar.h"

namespace mvn {
namespace {

DateTimePayload DateFromReal(double x) {
  // Whole days and the fraction in seconds, both saturated so that a huge
  // or non-finite number ends at an end of the calendar instead of an
  // undefined conversion.
  constexpr double kLimit = std::numeric_limits<std::int32_t>::max();
  const double days = std::isnan(x) ? 0.0 : std::clamp(std::trunc(x), -kLimit, kLimit);
  double seconds = std::isfinite(x) ? (x - days) * kSecondsPerDay + 0.5 : 0.0;
  seconds = std::clamp(std::floor(seconds), 0.0, static_cast<double>(kSecondsPerDay));
  DateTimePayload date{static_cast<std::int32_t>(days), static_cast<std::int32_t>(seconds)};
  ClampDateTime(date);
  return date;
}

}  // namespace

void TransferField::Store(int element, CellValue value) {
  if (type == CellType::kUnknown) type = value.type;
  if (type == CellType::kDateTime && value.type == CellType::kReal) value = CellValue::Date(DateFromReal(value.real));
  if (value.type != type) return;
  // Rows mostly come in order: a cell after the last one goes to the end
  // without a search.
  if (cells.empty() || cells.rbegin()->first < element) {
    cells.emplace_hint(cells.end(), element, std::move(value));
  } else {
    cells.insert_or_assign(element, std::move(value));
  }
}

ElementSpan ExportedElements(const std::vector<TransferField>& fields) {
  ElementSpan span{std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
  const bool all_scalars = std::all_of(fields.begin(), fields.end(), [](const auto& f) { return f.scalar; });
  for (const TransferField& field : fields) {
    if (field.cells.empty() || (field.scalar && !all_scalars)) continue;
    span.first = std::min(span.first, field.cells.begin()->first);
    span.last = std::max(span.last, field.cells.rbegin()->first);
  }
  if (span.first > span.last) return {1, 0};
  return span;
}

}  // namespace mvn
