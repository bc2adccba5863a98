// The Scheduler's items: what runs when, kept in the order of their next
// runs, with the rows the window shows (a date heading before each date's
// first item), the item numbering and the moving forward of a start that
// lies in the past.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/value.h"
#include "library/calendar.h"

namespace mvn {

// 744 hours.
inline constexpr std::int32_t kMaxInterval = 2678400;
inline constexpr int kMaxCommandLength = 60;

struct ScheduledItem {
  int id = 0;
  DateTimePayload next{0, 0};
  std::int32_t interval = 0;  // seconds between runs; 0: once
  std::string command;
};

// A row of the window: a date heading or an item.
struct ScheduleRow {
  bool heading = false;
  std::int32_t day = 0;
  int id = 0;  // the item's, 0 for a heading
};

// (d, t) before (D, T).
bool EarlierThan(DateTimePayload a, DateTimePayload b);

// Moves a next run that lies before `now` forward by whole intervals to the
// first occurrence not before now; returns how many intervals were skipped
// (at most 32767; 0 when nothing was before now or the interval is 0).
int MoveForward(DateTimePayload& next, std::int32_t interval, DateTimePayload now);

// The next run after one at `next`: `interval` seconds later, days carried.
DateTimePayload AddSeconds(DateTimePayload next, std::int32_t seconds);

class Schedule {
 public:
  // The next free item ID: the counter's value, then the counter advances;
  // after 32767 it continues at 1 and skips IDs in use. Nothing when every
  // ID is taken.
  std::optional<int> TakeId();
  // Inserts by next run; among equal times after the items already there.
  void Insert(ScheduledItem item);
  // Removes an item; false when there is none with that ID.
  bool Remove(int id);
  // Removes the items of one date.
  void RemoveDay(std::int32_t day);
  // Removes everything and starts the numbering at 1 again.
  void Clear();

  const ScheduledItem* Find(int id) const;
  // The earliest item, or nullptr.
  const ScheduledItem* First() const;
  bool empty() const { return items_.empty(); }
  const std::vector<ScheduledItem>& items() const { return items_; }
  std::vector<ScheduleRow> Rows() const;

 private:
  std::vector<ScheduledItem> items_;
  int counter_ = 1;
  bool wrapped_ = false;
};

}  // namespace mvn
