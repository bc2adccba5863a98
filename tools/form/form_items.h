// Form items: their windows (standard controls, captions and group boxes),
// their natural sizes and placing, the Form's item filter in front of every
// item window, and taking items down.
#pragma once

#include <cstdint>
#include <string>

#include "platform/win_types.h"
#include "tools/form/form_record.h"

namespace mvn {

// Style bits of the style modifier (the negated constant).
enum ItemStyle : int {
  kStyleMultiLine = 1,  // edit fields
  kStyleNoBorder = 2,   // edit fields
  kStyleSorted = 1,     // list and combo boxes
  kStyleNotify = 4,     // edit fields, check boxes, option buttons, combo boxes
};

// The style bits a type allows (0: the type takes no style modifier).
int AllowedItemStyles(int type);

// The item's rectangle as position codes (GetPosition / GetSize).
struct ItemCodes {
  std::int16_t left = 0, top = 0, width = 0, height = 0;
};

struct ItemSpec {
  int id = 0;
  int type = 0;
  std::string text;
  HFONT font = 0;  // 0: the control's own font
  int style = 0;
  ItemCodes codes;
  HBITMAP bitmap = 0;  // bitmaps and bitmap buttons: theirs from now on
  std::string class_name;  // custom controls: their window class
};

// Registers "MvFTx" (captions and group boxes).
void RegisterItemClasses(HINSTANCE instance);

// The item types whose windows this runtime makes.
bool ItemTypeKnown(int type);

// Creates the item's window (hidden), appends its entry with the Form's
// current item colours, puts the item filter in front of it and places it;
// nullptr when the window cannot be made.
FormItem* CreateItem(HWND form, FormRecord& record, const ItemSpec& spec);
// Moves and sizes an item; `_Default` sizes are its natural size
// (`keep_current`: the current size, for FormModifyObject).
void PlaceItem(HWND form, FormItem& item, ItemCodes codes, bool keep_current);
// Brings a new item to the top, enables it as its flags and the Form's
// activation say, and shows it.
void ShowNewItem(HWND form, const FormRecord& record, const FormItem& item);
// Takes an item down: grayed first, the focus moved on, its window
// destroyed (the item filter frees the entry).
void DestroyItem(HWND form, FormRecord& record, int id);
// The item's colours: the Form's current ones, with a brush unless they
// are black on white; the window is redrawn.
void ApplyItemColors(FormItem& item, COLORREF text, COLORREF back);
// Grays (or ungrays) an item.
void GrayItem(const FormRecord& record, FormItem& item, bool gray);

// The messages that work a list box's or a combo box's entries.
struct ListMessages {
  UINT add, insert, remove, reset, select, selected, text, text_length, count;
};
const ListMessages& ListMessagesOf(const FormItem& item);
bool HasList(const FormItem& item);
// Buttons, edit fields, check boxes, option buttons, list and combo boxes.
bool IsStandardControl(const FormItem& item);

// An item window's rectangle in the Form's client area.
RECT ItemRect(HWND item);

}  // namespace mvn
