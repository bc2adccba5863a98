// Custom controls as Form items: the private messages by which the Form
// talks to a control of any window class (usually one of a library loaded
// with EXTERNAL ... CUSTOMCONTROLS).
#pragma once

#include <string>
#include <vector>

#include "core/builtins.h"
#include "platform/win_types.h"
#include "tools/form/form_items.h"
#include "tools/form/form_record.h"

namespace mvn {

enum CustomControlMessage : UINT {
  kCustomQuerySize = WM_USER + 256,
  kCustomQueryFlags = WM_USER + 257,
  kCustomQueryValue = WM_USER + 258,
  kCustomStringCount = WM_USER + 259,
  kCustomStringLength = WM_USER + 260,
  kCustomGetString = WM_USER + 261,
  kCustomFormResized = WM_USER + 262,
  kCustomSetNumbers = WM_USER + 263,
  kCustomSetString = WM_USER + 264,
  kCustomClear = WM_USER + 265,
};

// After its values: the control's flags (navigable, grayed, staying
// enabled) and its size (`codes` as the program gave them: a _Default
// width or height takes the control's own). False after reporting "Unable
// to create item." when the control refuses to be made.
bool FinishCustomControl(HWND form, FormItem& item, const ItemCodes& codes);

// The modifiers from `first` on sent to the control: runs of numbers in
// one message, strings and alpha array elements one by one. False after
// reporting the refusal and the modifier's position.
bool SendCustomValues(const FormItem& item, const BuiltinCall& call, int first);

// FormModifyObject(id, _CustomMessage; rsMsg, rsWParam, ggLParam).
bool SendCustomMessage(const FormItem& item, const BuiltinCall& call);

// The strings the control keeps, from `first` (from 0) on, at most `count`.
std::vector<std::string> CustomStrings(const FormItem& item, int first, int count);
int CustomStringCount(const FormItem& item);

}  // namespace mvn
