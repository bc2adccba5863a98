/*
 * Keeps one FormRecord per Form window in a process-wide map keyed by handle. The map owns each
 * record, so a pointer from FormRecordOf is valid only until DropFormRecord. Item lookups are
 * linear scans in creation order.
 */
#include "tools/form/form_record.h"

#include <algorithm>
#include <map>
#include <memory>

namespace mvn {
namespace {

// Records by window handle; a handle is not reused while its window lives.
std::map<HWND, std::unique_ptr<FormRecord>>& Records() {
  static std::map<HWND, std::unique_ptr<FormRecord>> records;
  return records;
}

}  // namespace

FormRecord* FormRecordOf(HWND form) {
  const auto found = Records().find(form);
  return found == Records().end() ? nullptr : found->second.get();
}

FormRecord& AddFormRecord(HWND form) {
  // Adding for a handle already present replaces and frees the old record.
  auto& slot = Records()[form];
  slot = std::make_unique<FormRecord>();
  return *slot;
}

void DropFormRecord(HWND form) { Records().erase(form); }

FormItem* FindItem(FormRecord& form, int id) {
  // Entries without a window never match, and for a repeated ID the first one created wins.
  for (FormItem& item : form.items)
    if (item.id == id && item.window) return &item;
  return nullptr;
}

FormItem* ItemOfWindow(FormRecord& form, HWND window) {
  if (!window) return nullptr;
  for (FormItem& item : form.items)
    if (item.window == window) return &item;
  return nullptr;
}

void CompactItems(FormRecord& form) {
  std::erase_if(form.items, [](const FormItem& item) { return item.id == -1 || !item.window; });
}

}  // namespace mvn
