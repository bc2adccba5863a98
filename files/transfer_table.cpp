#include "files/transfer_table.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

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

CellColumn::CellColumn(std::initializer_list<Entry> entries) {
  for (const Entry& entry : entries) Put(entry.first, entry.second);
}

CellColumn::const_iterator CellColumn::lower_bound(int element) const {
  return std::lower_bound(entries_.begin(), entries_.end(), element,
                          [](const Entry& entry, int e) { return entry.first < e; });
}

CellColumn::const_iterator CellColumn::find(int element) const {
  const auto found = lower_bound(element);
  return found != end() && found->first == element ? found : end();
}

const CellValue& CellColumn::at(int element) const {
  const auto found = find(element);
  if (found == end()) throw std::out_of_range("no cell at that element");
  return found->second;
}

void CellColumn::Put(int element, CellValue value) {
  if (entries_.empty() || entries_.back().first < element) {
    entries_.emplace_back(element, std::move(value));
    return;
  }
  const auto at = std::lower_bound(entries_.begin(), entries_.end(), element,
                                   [](const Entry& entry, int e) { return entry.first < e; });
  if (at != entries_.end() && at->first == element) {
    at->second = std::move(value);
  } else {
    entries_.emplace(at, element, std::move(value));
  }
}

void TransferField::Store(int element, CellValue value) {
  if (type == CellType::kUnknown) type = value.type;
  if (type == CellType::kDateTime && value.type == CellType::kReal) value = CellValue::Date(DateFromReal(value.real));
  if (value.type != type) return;
  cells.Put(element, std::move(value));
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
