// The Form record: what a Form keeps beside its tool record, above all the
// item table, whose order (the order of creation) is also the Tab order.
#pragma once

#include <optional>
#include <vector>

#include "platform/win_types.h"

namespace mvn {

// "Internal error F_Fm2.": a Form window without its record.
inline constexpr int kFormRecordMissing = 1147;

// gsType values of FormSetObject; a custom control is kItemCustom.
enum ItemType : int {
  kItemCustom = -1,
  kItemDefButton = 1,
  kItemFrame = 2,
  kItemEdit = 3,
  kItemCheckBox = 4,
  kItemOption = 5,
  kItemListBox = 6,
  kItemGroupBox = 8,
  kItemCaptionLeft = 9,
  kItemCaptionRight = 10,
  kItemCaptionCenter = 11,
  kItemButton = 12,
  kItemBitmap = 13,
  kItemBitmapButton = 14,
  kItemComboBox = 21,
  kItemDropDownCombo = 22,
  kItemDropDownList = 23,
};

enum ItemFlag : WORD {
  kItemIsTool = 0x0040,
  kItemIsEdit = 0x0080,
  kItemNavigable = 0x0100,
  kItemHasValue = 0x0200,
  kItemIsCombo = 0x0400,
  kItemIsList = 0x0800,
  kItemGrayed = 0x1000,
  kItemFollowsActivation = 0x4000,
  kItemNotifying = 0x8000,
};

struct FormItem {
  int id = -1;  // -1: a free entry
  int type = 0;
  int group = 0;
  HWND window = 0;
  WORD flags = 0;
  HFONT font = 0;
  COLORREF text_color = 0;
  COLORREF back_color = RGB(255, 255, 255);
  HBRUSH brush = 0;  // none while the colours are black on white
  WNDPROC own_proc = nullptr;
  // Drop-down combo boxes: the height of the dropped-down list; 0 when the
  // item was given no room for it, so that it never opens.
  int drop_height = -1;
};

// A click event not yet delivered.
struct PendingEvent {
  int item = 0;
  double datum1 = 0;
  double datum2 = 0;
};

struct FormRecord {
  bool items_enabled = false;
  int client_width = 0;
  int client_height = 0;
  HWND focus_item = 0;
  std::optional<PendingEvent> pending;
  HBRUSH background = 0;
  COLORREF item_text = 0;
  COLORREF item_back = RGB(255, 255, 255);
  // Set while the runtime itself moves the focus between items: the
  // commands this causes are not events.
  bool moving_focus = false;
  std::vector<FormItem> items;
};

// The record of a Form window, or nullptr.
FormRecord* FormRecordOf(HWND form);
// Made when the Form window is created, dropped when it is gone.
FormRecord& AddFormRecord(HWND form);
void DropFormRecord(HWND form);

// The live entry with that ID or for that window, or nullptr.
FormItem* FindItem(FormRecord& form, int id);
FormItem* ItemOfWindow(FormRecord& form, HWND window);
// Removes the free entries; the others keep their order.
void CompactItems(FormRecord& form);

}  // namespace mvn
