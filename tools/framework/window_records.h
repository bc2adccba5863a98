// A kind's own records of its tool windows, found by window handle. A
// handle is not reused while its window lives, so a record lives from the
// window's creation to its destruction.
#pragma once

#include <map>
#include <memory>

#include "platform/win_types.h"

namespace mvn {

template <typename Record>
class WindowRecords {
 public:
  Record* Find(HWND window) const {
    const auto found = records_.find(window);
    return found == records_.end() ? nullptr : found->second.get();
  }
  Record& Add(HWND window) {
    auto& slot = records_[window];
    slot = std::make_unique<Record>();
    return *slot;
  }
  void Drop(HWND window) { records_.erase(window); }

 private:
  std::map<HWND, std::unique_ptr<Record>> records_;
};

}  // namespace mvn
