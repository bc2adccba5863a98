// A table of objects addressed by 16-bit handles (1..65535).
//
// Handles are handed out round-robin, so a freed handle is not reused until
// the numbers wrap around; a stale handle therefore finds nothing instead of
// reaching an object that took its place.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

template <typename T>
class HandleTable {
 public:
  static constexpr std::uint32_t kMaxHandles = 65535;

  // Handles below firstHandle are never handed out, so small numbers can keep
  // other meanings where a handle is expected (a system colour index + 1).
  explicit HandleTable(std::uint32_t firstHandle = 1)
      : slots_(kMaxHandles + 1), first_(firstHandle), next_(firstHandle - 1) {}

  // Stores the object and returns its handle, or 0 when the table is full.
  std::uint16_t Add(std::unique_ptr<T> object) {
    if (count_ > kMaxHandles - first_) return 0;
    for (std::uint32_t tries = 0; tries < kMaxHandles; ++tries) {
      next_ = next_ >= kMaxHandles ? first_ : next_ + 1;
      if (!slots_[next_]) {
        slots_[next_] = std::move(object);
        ++count_;
        return static_cast<std::uint16_t>(next_);
      }
    }
    return 0;
  }

  // The object of a live handle, or nullptr for 0, a freed or a never-used handle.
  T* Get(std::uint32_t handle) const {
    if (handle == 0 || handle > kMaxHandles) return nullptr;
    return slots_[handle].get();
  }

  bool Contains(std::uint32_t handle) const { return Get(handle) != nullptr; }

  // Removes the object and hands it back (empty for a stale handle).
  std::unique_ptr<T> Remove(std::uint32_t handle) {
    if (!Contains(handle)) return nullptr;
    --count_;
    return std::move(slots_[handle]);
  }

  std::uint32_t Count() const { return count_; }

  // Visits every live object in handle order; the visitor may not add or remove.
  template <typename F>
  void ForEach(F&& visit) const {
    for (std::uint32_t h = 1; h <= kMaxHandles; ++h)
      if (slots_[h]) visit(static_cast<std::uint16_t>(h), *slots_[h]);
  }

 private:
  std::vector<std::unique_ptr<T>> slots_;
  std::uint32_t first_;
  std::uint32_t next_;
  std::uint32_t count_ = 0;
};
