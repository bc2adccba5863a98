// Tools that can live inside a Form (Logs; Sheets, Charts and Boards as
// they come): each kind registers how it makes its tool as a Form item, by
// the item type (gsType) that names it, and the Form creates it through
// this table without knowing the kind.
#pragma once

#include <string_view>

#include "core/builtins.h"
#include "platform/gdi/gdi_types.h"
#include "platform/win_types.h"
#include "tools/framework/tool_record.h"

namespace mvn {

struct FormToolMaker {
  ToolKind kind = kKindLog;
  // Creates the tool hidden, as a child of the Form with a thin border, the
  // item ID as its tool number and child ID and the item text as its
  // title; 0 when it cannot be made.
  HWND (*create)(HWND form, int number, std::string_view title) = nullptr;
  // Takes the item's modifiers of FormSetObject and FormModifyObject from
  // `first` on (a Chart's number of panes, a Board's template family);
  // nullptr when the kind takes none. False after reporting.
  bool (*take_modifiers)(HWND tool, const BuiltinCall& call, int first) = nullptr;
  // The size a `_Default` width or height takes, known once the modifiers
  // are taken (a Board's grid); nullptr: the whole Form.
  SIZE (*natural_size)(HWND tool) = nullptr;
};

void RegisterFormTool(int item_type, FormToolMaker maker);
// The maker of that item type, or nullptr.
const FormToolMaker* FormToolOfType(int item_type);

}  // namespace mvn
