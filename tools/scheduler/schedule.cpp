/*
 * Keeps the Scheduler's items in one vector sorted by next run, so the earliest is always at the
 * front and Rows can put a date heading wherever the day changes between neighbours. The free
 * functions compare and advance day/second pairs, carrying whole days through kSecondsPerDay.
 * TakeId hands out IDs from a counter; once that counter has wrapped past 32767, each candidate
 * must be looked up with Find. Clear resets the numbering.
 */
#include "tools/scheduler/schedule.h"

#include <algorithm>

namespace mvn {
namespace {

// IDs run from 1 to this value, and TakeId tries at most this many candidates, which is one full
// cycle.
constexpr int kLastId = 32767;
constexpr int kMostSkipped = 32767;

}  // namespace

bool EarlierThan(DateTimePayload a, DateTimePayload b) {
  return a.day != b.day ? a.day < b.day : a.second < b.second;
}

DateTimePayload AddSeconds(DateTimePayload next, std::int32_t seconds) {
  const std::int64_t total = static_cast<std::int64_t>(next.second) + seconds;
  // The second may pass a day's length, so the whole days in total go to day and the remainder
  // stays as the second.
  return {static_cast<std::int32_t>(next.day + total / kSecondsPerDay),
          static_cast<std::int32_t>(total % kSecondsPerDay)};
}

int MoveForward(DateTimePayload& next, std::int32_t interval, DateTimePayload now) {
  if (interval <= 0 || !EarlierThan(next, now)) return 0;
  // 64 bits hold any gap between two days of the calendar in seconds.
  const std::int64_t elapsed = (static_cast<std::int64_t>(now.day) - next.day) * kSecondsPerDay + now.second - next.second;
  // Ceiling division, so the result is never before now: elapsed 100 with interval 30 gives
  // (99/30)+1 = 4 steps (120 seconds), while elapsed exactly 90 gives 3 steps and lands on now.
  const std::int64_t steps = (elapsed - 1) / interval + 1;
  const std::int64_t total = static_cast<std::int64_t>(next.second) + steps * interval;
  next.day = static_cast<std::int32_t>(next.day + total / kSecondsPerDay);
  next.second = static_cast<std::int32_t>(total % kSecondsPerDay);
  // Only the returned count is capped; next has still moved by every step.
  return static_cast<int>(std::min<std::int64_t>(steps, kMostSkipped));
}

std::optional<int> Schedule::TakeId() {
  for (int tries = 0; tries < kLastId; ++tries) {
    const int id = counter_;
    // The ID returned is the counter's value before the increment.
    if (++counter_ > kLastId) {
      counter_ = 1;
      wrapped_ = true;
    }
    // Before the first wrap, IDs rise and none can be in use yet; after it, an ID held by a live
    // item is passed over.
    if (!wrapped_ || !Find(id)) return id;
  }
  return std::nullopt;
}

void Schedule::Insert(ScheduledItem item) {
  // upper_bound puts the item after every item with an equal next, so equal times keep their
  // insertion order.
  const auto at = std::upper_bound(items_.begin(), items_.end(), item.next,
                                   [](DateTimePayload when, const ScheduledItem& other) {
                                     return EarlierThan(when, other.next);
                                   });
  items_.insert(at, std::move(item));
}

bool Schedule::Remove(int id) {
  return std::erase_if(items_, [id](const ScheduledItem& item) { return item.id == id; }) > 0;
}

void Schedule::RemoveDay(std::int32_t day) {
  std::erase_if(items_, [day](const ScheduledItem& item) { return item.next.day == day; });
}

void Schedule::Clear() {
  items_.clear();
  counter_ = 1;
  wrapped_ = false;
}

const ScheduledItem* Schedule::Find(int id) const {
  const auto it = std::find_if(items_.begin(), items_.end(), [id](const ScheduledItem& item) { return item.id == id; });
  return it == items_.end() ? nullptr : &*it;
}

const ScheduledItem* Schedule::First() const { return items_.empty() ? nullptr : &items_.front(); }

std::vector<ScheduleRow> Schedule::Rows() const {
  std::vector<ScheduleRow> rows;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    // A heading row (id 0) goes before the first item and before each item whose day differs from
    // the previous one; this works only because items_ is sorted.
    if (i == 0 || items_[i - 1].next.day != items_[i].next.day) rows.push_back({true, items_[i].next.day, 0});
    rows.push_back({false, items_[i].next.day, items_[i].id});
  }
  return rows;
}

}  // namespace mvn
