/*
 * Implements the transfer table's columns and fields. CellColumn appends each cell as it comes and
 * tracks whether the vector is still sorted. The first const access after an out-of-order Put
 * stable-sorts the cells and compacts each element's run to the last cell stored.
 * TransferField::Store fixes a field's type from its first value and turns reals for date-time
 * fields into date-times through DateFromReal. ExportedElements reads each column's lowest and
 * highest element to give the rows an export writes.
 */
#include "files/transfer_table.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "library/calendar.h"

namespace mvn {
namespace {

// The fraction becomes seconds rounded to nearest by adding 0.5 before the floor. For example,
// 2.75 gives day 2 and second floor(0.75 * kSecondsPerDay + 0.5). NaN gives day 0 and second 0,
// and an infinity gives the clamped day with second 0.
DateTimePayload DateFromReal(double x) {
  // Whole days and the fraction in seconds, both saturated so that a huge
  // or non-finite number ends at an end of the calendar instead of an
  // undefined conversion.
  constexpr double kLimit = std::numeric_limits<std::int32_t>::max();
  const double days = std::isnan(x) ? 0.0 : std::clamp(std::trunc(x), -kLimit, kLimit);
  double seconds = std::isfinite(x) ? (x - days) * kSecondsPerDay + 0.5 : 0.0;
  seconds = std::clamp(std::floor(seconds), 0.0, static_cast<double>(kSecondsPerDay));
  DateTimePayload date{static_cast<std::int32_t>(days), static_cast<std::int32_t>(seconds)};
  // ClampDateTime then limits the pair to the calendar, as the Store contract in the header
  // requires.
  ClampDateTime(date);
  return date;
}

}  // namespace

namespace {

// Comparator for std::lower_bound that compares an entry with a bare element number, so no Entry
// has to be built for the search.
bool EarlierElement(const CellColumn::Entry& entry, int element) { return entry.first < element; }

}  // namespace

CellColumn::CellColumn(std::initializer_list<Entry> entries) {
  // Each entry goes through Put, so the list may be unsorted or repeat an element, just like
  // appended rows.
  for (const Entry& entry : entries) Put(entry.first, entry.second);
}

// Sorting is stable, so within one element the cells keep the order they were stored in and the
// last of each run is the latest Put. The loop keeps only that cell. For example, elements 3, 1, 3
// with values a, b, c sort to 1(b), 3(a), 3(c) and end as 1(b), 3(c).
void CellColumn::Order() const {
  if (ordered_) return;
  std::stable_sort(entries_.begin(), entries_.end(),
                   [](const Entry& a, const Entry& b) { return a.first < b.first; });
  // Of the cells of one element the last one stored counts.
  auto kept = entries_.begin();
  for (auto run = entries_.begin(); run != entries_.end();) {
    auto next = run + 1;
    while (next != entries_.end() && next->first == run->first) ++next;
    // The move is skipped when the kept slot already is the run's last cell, so a cell is never
    // moved onto itself.
    if (kept != next - 1) *kept = std::move(*(next - 1));
    ++kept;
    run = next;
  }
  entries_.erase(kept, entries_.end());
  // Later const calls cost one test until the next out-of-order Put.
  ordered_ = true;
}

std::size_t CellColumn::size() const {
  // Duplicates of one element count once only after compaction, so the size must come after
  // ordering. empty() needs no ordering, since compaction never empties a non-empty column.
  Order();
  return entries_.size();
}

CellColumn::const_iterator CellColumn::begin() const {
  Order();
  return entries_.begin();
}

CellColumn::const_iterator CellColumn::end() const {
  Order();
  return entries_.end();
}

std::vector<CellColumn::Entry>::const_reverse_iterator CellColumn::rbegin() const {
  Order();
  return entries_.rbegin();
}

CellColumn::const_iterator CellColumn::lower_bound(int element) const {
  Order();
  // Binary search, which is valid only because Order ran first.
  return std::lower_bound(entries_.begin(), entries_.end(), element, EarlierElement);
}

CellColumn::const_iterator CellColumn::find(int element) const {
  const auto found = lower_bound(element);
  return found != entries_.end() && found->first == element ? found : entries_.end();
}

const CellValue& CellColumn::at(int element) const {
  const auto found = find(element);
  if (found == entries_.end()) throw std::out_of_range("no cell at that element");
  return found->second;
}

void CellColumn::Put(int element, CellValue value) {
  // The order holds only while each new element is greater than the last one stored. An equal
  // element also marks the column unordered, so that Order drops the earlier cell of that element.
  if (ordered_ && !entries_.empty() && entries_.back().first >= element) ordered_ = false;
  entries_.emplace_back(element, std::move(value));
}

void TransferField::Store(int element, CellValue value) {
  // Only the first stored value decides the type of a field that is still unknown.
  if (type == CellType::kUnknown) type = value.type;
  if (type == CellType::kDateTime && value.type == CellType::kReal) value = CellValue::Date(DateFromReal(value.real));
  // A value of another type is dropped without a failure.
  if (value.type != type) return;
  cells.Put(element, std::move(value));
}

ElementSpan ExportedElements(const std::vector<TransferField>& fields) {
  // The span starts inverted so that the first counted column sets both ends. It stays inverted
  // when no column counts.
  ElementSpan span{std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
  // Scalar fields count only when every field is a scalar; otherwise the array fields alone decide
  // the rows.
  const bool all_scalars = std::all_of(fields.begin(), fields.end(), [](const auto& f) { return f.scalar; });
  for (const TransferField& field : fields) {
    if (field.cells.empty() || (field.scalar && !all_scalars)) continue;
    // begin() and rbegin() order the column first, giving its lowest and highest element.
    span.first = std::min(span.first, field.cells.begin()->first);
    span.last = std::max(span.last, field.cells.rbegin()->first);
  }
  if (span.first > span.last) return {1, 0};
  return span;
}

}  // namespace mvn
