/*
 * Creates and manages the child windows that make up a Form's items. CreateItem picks a window
 * class, style and flag word for each type (from InfoOf, a tool maker or a custom class name),
 * appends a FormItem to the record, puts ItemFilter in front of the window and calls PlaceItem.
 * PlaceItem resolves position codes against the Form's client area, using natural sizes measured
 * from the item's font. ItemFilter tracks the focus item and, on WM_DESTROY, restores the window's
 * own procedure and clears the entry, so DestroyItem only grays the item, moves the focus and
 * destroys the window. Colour and graying changes update both the FormItem and its window.
 */
#include "tools/form/form_items.h"

#include <algorithm>

#include "core/arguments.h"
#include "core/position_resolve.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/text.h"
#include "platform/user/controls.h"
#include "platform/user/message.h"
#include "platform/user/system_metrics.h"
#include "platform/user/window.h"
#include "platform/user/window_paint.h"
#include "runtime/reporting.h"
#include "tools/form/form_bitmap.h"
#include "tools/form/form_caption.h"
#include "tools/form/form_events.h"
#include "tools/form/form_frame.h"
#include "tools/framework/font_table.h"
#include "tools/framework/form_tools.h"
#include "tools/framework/tool_registry.h"
#include "tools/framework/tool_window.h"

namespace mvn {
namespace {

// Reported when a window reaching the item filter has no entry in its Form's record.
constexpr int kInternalFm1 = 1146;  // "Internal error F_Fm1."
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// The caption types form one range from left to centre; CreateItem's alignment table is indexed by
// type - kItemCaptionLeft and relies on the same order.
bool IsCaption(int type) { return type >= kItemCaptionLeft && type <= kItemCaptionCenter; }

// How an item type is made: its window class and style, and its flags.
struct TypeInfo {
  const char* window_class;
  DWORD style;
  WORD flags;
};

// The returned flag word becomes FormItem::flags; edit fields, check boxes, option buttons and
// combo boxes get a different word when the notify style bit is set. For edits, multi-line adds
// auto vertical scrolling, and the no-border bit drops both WS_BORDER and ES_AUTOHSCROLL.
TypeInfo InfoOf(int type, int style) {
  const bool notify = style & kStyleNotify;
  switch (type) {
    case kItemDefButton: return {"BUTTON", BS_DEFPUSHBUTTON, 0xC100};
    case kItemButton: return {"BUTTON", BS_PUSHBUTTON, 0xC100};
    case kItemEdit: {
      DWORD edit = (style & kStyleMultiLine) ? DWORD{ES_MULTILINE} | ES_AUTOVSCROLL : 0;
      edit |= (style & kStyleNoBorder) ? 0 : DWORD{WS_BORDER} | ES_AUTOHSCROLL;
      return {"EDIT", edit, static_cast<WORD>(notify ? 0xC180 : 0x4180)};
    }
    case kItemCheckBox: return {"BUTTON", BS_CHECKBOX, static_cast<WORD>(notify ? 0xC300 : 0x4300)};
    case kItemOption: return {"BUTTON", BS_RADIOBUTTON, static_cast<WORD>(notify ? 0xC300 : 0x4300)};
    case kItemListBox:
      return {"LISTBOX", DWORD{LBS_NOTIFY} | WS_VSCROLL | WS_BORDER | ((style & kStyleSorted) ? DWORD{LBS_SORT} : 0),
              0xCB00};
    case kItemComboBox:
    case kItemDropDownCombo:
    case kItemDropDownList: {
      // Indexed by type - kItemComboBox, so the three combo types are taken as consecutive in the
      // order simple, drop-down, drop-down list.
      static constexpr DWORD kKinds[] = {CBS_SIMPLE, CBS_DROPDOWN, CBS_DROPDOWNLIST};
      const DWORD sorted = (style & kStyleSorted) ? DWORD{CBS_SORT} : 0;
      return {"COMBOBOX", kKinds[type - kItemComboBox] | sorted | WS_VSCROLL,
              static_cast<WORD>(notify ? 0xC700 : 0x4700)};
    }
    case kItemBitmap:
    case kItemBitmapButton: return {kBitmapClass, 0, 0xC100};
    case kItemFrame: return {kFrameClass, 0, 0xC100};
    case kItemGroupBox: return {kCaptionClass, 0, 0};
    // CreateItem handles tool and custom types before calling here, so this branch only serves the
    // remaining types.
    default: return {kCaptionClass, 0, 0x1000};  // captions
  }
}

// The text metrics the natural sizes use: the text's width W and height H
// in the item's font, and the dialog base unit height B.
struct TextMeasure {
  int width = 0;
  int height = 0;
  int base = 0;
};

// Selects the item's font into the Form's DC, or the system font when WM_GETFONT returns 0, and
// restores the old object before releasing the DC; B is the high word of GetDialogBaseUnits.
TextMeasure Measure(HWND form, HWND item, const std::string& text) {
  HDC dc = GetDC(form);
  const auto font = static_cast<HFONT>(SendMessage(item, WM_GETFONT, 0, 0));
  const HGDIOBJ old = SelectObject(dc, font ? font : GetStockObject(SYSTEM_FONT));
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  SIZE size{};
  GetTextExtentPoint(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(form, dc);
  return {size.cx, tm.tmHeight, HIWORD(static_cast<DWORD>(GetDialogBaseUnits()))};
}

// The closed height of a drop-down combo box, from the text height and
// its padding.
int ComboClosedHeight(int h, int p) { return h + p - 1; }

// The natural size of an item as size codes (pixels, or a fraction code
// for the width of an edit field).
ItemCodes NaturalSize(HWND form, const FormItem& item) {
  const TextMeasure m = Measure(form, item.window, WindowTextOf(item.window));
  const int w = m.width, h = m.height, b = m.base;
  // Padding p. When B >= H it is twice a quarter of H plus one, otherwise twice a quarter of B:
  // H=16, B=16 gives 9; H=20, B=16 gives 8.
  const int p = b >= h ? 2 * (h / 4) + 1 : 2 * (b / 4);
  // Check and option height: text plus padding, plus a quarter of how far H exceeds B+10, and
  // never less than SM_CYSIZE. With H=30 and B=16: 26 < 30, so p + 1 is added.
  const int check_height = std::max(h + (b + 10 < h ? p + (h - b - 10) / 4 : p), GetSystemMetrics(SM_CYSIZE));
  const DWORD style = static_cast<DWORD>(GetWindowLong(item.window, GWL_STYLE));
  // Clamps every pixel size to 1..32767 so it fits the int16 code and is never zero or negative.
  auto pixels = [](int n) { return static_cast<std::int16_t>(std::clamp(n, 1, 32767)); };
  switch (item.type) {
    case kItemDefButton:
    case kItemButton:
    case kItemFrame:
    case kItemCustom: {
      // Three cases by how H compares with B. With H=B=16, p=9 and the height is 27; the width is
      // the text width plus 20, at least 70, so a 40-pixel text gives 70 and a 100-pixel text
      // gives 120.
      const int height = h == b ? h + p + 2 : h < b ? h + p + (b - h) / 4 + 3 : h + p + (h + 2) / 4;
      return {0, 0, pixels(std::max(w + 20, 70)), pixels(height)};
    }
    case kItemEdit: {
      const int lines = (style & ES_MULTILINE) ? 3 : 1;
      const int extra = (style & WS_BORDER) ? p : 1;
      // The width is not pixels but a fraction code, kFractionBase plus half of kFractionScale,
      // which PlaceItem passes to ResolveSpan. The height covers one line, or three when
      // multi-line, plus p with a border or 1 without.
      return {0, 0, static_cast<std::int16_t>(kFractionBase + kFractionScale / 2), pixels(h * lines + extra)};
    }
    case kItemCheckBox:
    case kItemOption: return {0, 0, pixels(w + 20), pixels(check_height)};
    case kItemGroupBox: return {0, 0, pixels(w + 20), pixels(4 * check_height)};
    // A fixed width and eight lines plus 2; PlaceItem later trims the height to a whole number of
    // lines.
    case kItemListBox: return {0, 0, 142, pixels(8 * h + 2)};
    case kItemBitmap:
    case kItemBitmapButton: {
      const SIZE size = ItemBitmapSize(item.window);
      return {0, 0, pixels(size.cx), pixels(size.cy)};
    }
    // A simple combo box is sized for its closed part plus eight list lines; PlaceItem cuts the
    // shown height back to the closed height.
    case kItemComboBox: return {0, 0, 140, pixels(ComboClosedHeight(h, p) + 8 * h + 1)};
    case kItemDropDownCombo:
    case kItemDropDownList: return {0, 0, 140, pixels(ComboClosedHeight(h, p))};
    default:
      // Tool items use their maker's natural_size when it has one, otherwise the whole-fraction
      // code both ways; any other type falls back to the bare text extent.
      if (item.flags & kItemIsTool) {
        if (const FormToolMaker* tool = FormToolOfType(item.type); tool && tool->natural_size) {
          const SIZE size = tool->natural_size(item.window);
          return {0, 0, pixels(size.cx), pixels(size.cy)};
        }
        constexpr auto kWhole = static_cast<std::int16_t>(kFractionBase + kFractionScale);
        return {0, 0, kWhole, kWhole};
      }
      return {0, 0, pixels(w), pixels(h)};
  }
}

// Measures empty text; only the font's line height is used.
int LineHeight(HWND form, HWND item) { return Measure(form, item, {}).height; }

// Runs in front of every item window's own procedure, finding the entry through the parent Form's
// record. Without an entry there is no saved procedure, so after the fatal report the message goes
// to the class procedure.
LRESULT ItemFilter(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  const HWND form = GetParent(hwnd);
  FormRecord* record = FormRecordOf(form);
  FormItem* item = record ? ItemOfWindow(*record, hwnd) : nullptr;
  if (!item) {
    ReportFatal(kInternalFm1);
    return CallWindowProc(reinterpret_cast<WNDPROC>(GetClassLong(hwnd, GCL_WNDPROC)), hwnd, msg, wParam, lParam);
  }
  // Copied first because WM_DESTROY resets *item, which would clear own_proc before the final
  // CallWindowProc.
  const WNDPROC own = item->own_proc;
  switch (msg) {
    case WM_SETFOCUS:
      if (item->flags & kItemNavigable) record->focus_item = hwnd;
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // A press on a navigable item makes it the focus item.
      if ((item->flags & kItemNavigable) && !(item->flags & kItemGrayed) && GetFocus() != hwnd) SetFocus(hwnd);
      break;
    case WM_DESTROY:
      // The original procedure is restored before the entry is cleared, so later messages to this
      // window bypass the filter.
      SetWindowLong(hwnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(own));
      // A pending event and the focus item that name this item are dropped so neither outlives its
      // window.
      if (record->pending && record->pending->item == item->id) record->pending.reset();
      if (record->focus_item == hwnd) record->focus_item = 0;
      ReleaseFont(item->font);
      if (item->brush) DeleteObject(item->brush);
      *item = FormItem{};
      break;
    default:
      break;
  }
  return CallWindowProc(own, hwnd, msg, wParam, lParam);
}

}  // namespace

// kStyleMultiLine and kStyleSorted share the value 1, so what that bit means depends on the type
// checked here.
int AllowedItemStyles(int type) {
  switch (type) {
    case kItemEdit: return kStyleMultiLine | kStyleNoBorder | kStyleNotify;
    case kItemCheckBox:
    case kItemOption: return kStyleNotify;
    case kItemListBox: return kStyleSorted;
    case kItemComboBox:
    case kItemDropDownCombo:
    case kItemDropDownList: return kStyleSorted | kStyleNotify;
    default: return 0;
  }
}

void RegisterItemClasses(HINSTANCE instance) {
  const struct {
    const char* name;
    WNDPROC proc;
    int bytes;
  } classes[] = {{kCaptionClass, &CaptionProc, kCaptionBytes},
                 {kBitmapClass, &BitmapProc, kBitmapBytes},
                 {kFrameClass, &FrameProc, kFrameBytes}};
  for (const auto& c : classes) {
    WNDCLASS existing;
    // A class already registered for this instance is skipped, so a second call registers nothing.
    if (GetClassInfo(instance, c.name, &existing)) continue;
    WNDCLASS wc;
    wc.lpfnWndProc = c.proc;
    wc.cbWndExtra = c.bytes;
    wc.hInstance = instance;
    wc.lpszClassName = c.name;
    RegisterClass(&wc);
  }
}

bool ItemTypeKnown(int type) {
  // Tool types are known through the tool registry and are checked before the built-in types.
  if (FormToolOfType(type) || type == kItemCustom) return true;
  switch (type) {
    case kItemDefButton: case kItemButton: case kItemFrame: case kItemEdit: case kItemCheckBox: case kItemOption:
    case kItemListBox: case kItemComboBox: case kItemDropDownCombo: case kItemDropDownList:
    case kItemGroupBox: case kItemCaptionLeft: case kItemCaptionRight: case kItemCaptionCenter:
    case kItemBitmap: case kItemBitmapButton:
      return true;
    default:
      return false;
  }
}

// Both tables are static, so the returned reference stays valid; items without the combo flag get
// the list box messages, whatever their type.
const ListMessages& ListMessagesOf(const FormItem& item) {
  static constexpr ListMessages kList{LB_ADDSTRING, LB_INSERTSTRING, LB_DELETESTRING, LB_RESETCONTENT, LB_SETCURSEL,
                                      LB_GETCURSEL, LB_GETTEXT, LB_GETTEXTLEN, LB_GETCOUNT};
  static constexpr ListMessages kCombo{CB_ADDSTRING, CB_INSERTSTRING, CB_DELETESTRING, CB_RESETCONTENT, CB_SETCURSEL,
                                       CB_GETCURSEL, CB_GETLBTEXT, CB_GETLBTEXTLEN, CB_GETCOUNT};
  return (item.flags & kItemIsCombo) ? kCombo : kList;
}

bool HasList(const FormItem& item) { return item.flags & (kItemIsList | kItemIsCombo); }

bool IsStandardControl(const FormItem& item) {
  switch (item.type) {
    case kItemDefButton: case kItemButton: case kItemEdit: case kItemCheckBox: case kItemOption:
    case kItemListBox: case kItemComboBox: case kItemDropDownCombo: case kItemDropDownList:
      return true;
    default:
      return false;
  }
}

// GetWindowRect gives screen coordinates; the top-left corner is converted into the parent's
// client coordinates and the width and height are kept.
RECT ItemRect(HWND item) {
  RECT r{};
  GetWindowRect(item, &r);
  POINT corner{r.left, r.top};
  ScreenToClient(GetParent(item), &corner);
  return {corner.x, corner.y, corner.x + (r.right - r.left), corner.y + (r.bottom - r.top)};
}

// The flags of a tool item: Logs and Sheets are navigable edit-like
// items, Charts and Boards only follow the Form.
WORD ToolItemFlags(ToolKind kind) {
  return kind == kKindLog || kind == kKindSheet ? 0x61C0 : 0x6040;
}

FormItem* CreateItem(HWND form, FormRecord& record, const ItemSpec& spec) {
  const FormToolMaker* tool = FormToolOfType(spec.type);
  const TypeInfo info = tool                          ? TypeInfo{nullptr, 0, ToolItemFlags(tool->kind)}
                        : spec.type == kItemCustom ? TypeInfo{spec.class_name.c_str(), 0, 0xC200}
                                                   : InfoOf(spec.type, spec.style);
  // Non-tool windows are made without WS_VISIBLE and at zero size, and the item id is passed as
  // the child id; ShowNewItem shows them later.
  const HWND window = tool ? tool->create(form, spec.id, spec.text)
                           : CreateWindow(info.window_class, spec.text.c_str(), WS_CHILD | WS_CLIPSIBLINGS | info.style,
                                          0, 0, 0, 0, form, static_cast<HMENU>(spec.id), 0, nullptr);
  if (!window) {
    // The spec's bitmap belongs to the item, so it is deleted when no window can take it.
    if (spec.bitmap) DeleteObject(spec.bitmap);
    return nullptr;
  }
  if (spec.bitmap) SetItemBitmap(window, spec.bitmap, spec.type == kItemBitmapButton);
  // A tool made as an item becomes the current tool of its kind.
  if (tool) SetCurrentTool(tool->kind, window);
  FormItem entry;
  entry.id = spec.id;
  entry.type = spec.type;
  entry.group = spec.type == kItemOption ? 1 : 0;
  entry.window = window;
  entry.flags = info.flags;
  record.items.push_back(entry);
  FormItem& item = record.items.back();
  // TakeFont is balanced by the ReleaseFont in ItemFilter's WM_DESTROY.
  if (spec.font) {
    TakeFont(spec.font);
    item.font = spec.font;
    SendMessage(window, WM_SETFONT, spec.font, FALSE);
  }
  // Tools keep their own colours; every other item starts with the Form's current item colours.
  if (!tool) ApplyItemColors(item, record.item_text, record.item_back);
  // The filter is installed only after the entry is in the record, since ItemFilter reports a
  // fatal error for windows without one.
  item.own_proc = reinterpret_cast<WNDPROC>(SetWindowLong(window, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&ItemFilter)));
  if (spec.type == kItemGroupBox) SetWindowWord(window, kCaptionMode, 1);
  if (IsCaption(spec.type)) {
    static constexpr WORD kAlign[] = {0, 2, 1};  // left, right, centred
    SetWindowWord(window, kCaptionAlign, kAlign[spec.type - kItemCaptionLeft]);
  }
  if (item.flags & kItemGrayed) EnableWindow(window, FALSE);
  // An edit field starts with all of its text selected.
  if (item.flags & kItemIsEdit) SendMessage(window, EM_SETSEL, 0, -1);
  PlaceItem(form, item, spec.codes, false);
  return &item;
}

void PlaceItem(HWND form, FormItem& item, ItemCodes codes, bool keep_current) {
  RECT client{};
  GetClientRect(form, &client);
  const RECT now = ItemRect(item.window);
  // With keep_current the current size stands in for the natural size, and default left and top
  // codes keep the current position, clamped to 0.
  ItemCodes natural = keep_current ? ItemCodes{0, 0, static_cast<std::int16_t>(now.right - now.left),
                                               static_cast<std::int16_t>(now.bottom - now.top)}
                                   : NaturalSize(form, item);
  if (keep_current) {
    if (codes.left == kPositionDefault) codes.left = static_cast<std::int16_t>(std::max<int>(now.left, 0));
    if (codes.top == kPositionDefault) codes.top = static_cast<std::int16_t>(std::max<int>(now.top, 0));
  }
  if (codes.width == kPositionDefault) codes.width = natural.width;
  if (codes.height == kPositionDefault) codes.height = natural.height;
  // Placement codes keep a margin from the Form's edges: half a dialog base
  // unit across, a quarter down.
  const DWORD base = static_cast<DWORD>(GetDialogBaseUnits());
  // For these position codes the span is resolved in a client area shrunk by twice the margin, and
  // the margin is added back when moving. With base units 8 across and 16 down, both margins are
  // 4, so a 400-pixel-wide client resolves against 392.
  auto placed = [](std::int16_t code) { return code == -1 || code == -2 || code == -4 || code == -8 || code == -16; };
  const int margin_x = placed(codes.left) ? LOWORD(base) / 2 : 0;
  const int margin_y = placed(codes.top) ? HIWORD(base) / 4 : 0;
  Span x = ResolveSpan(client.right - 2 * margin_x, codes.left, codes.width, Clamp::kNone);
  Span y = ResolveSpan(client.bottom - 2 * margin_y, codes.top, codes.height, Clamp::kNone);
  if (item.type == kItemListBox) {
    // A whole number of lines.
    const int line = LineHeight(form, item.window);
    // With a 16-pixel line and a resolved height of 100, (100 - 2) / 16 = 6 lines give a height of
    // 98; when no line fits, the height is kept.
    const int lines = line > 0 ? (y.size - 2) / line : 0;
    if (lines >= 1) {
      y = ResolveSpan(client.bottom - 2 * margin_y, codes.top, static_cast<std::int16_t>(lines * line + 2),
                      Clamp::kNone);
    }
  }
  if (item.flags & kItemIsCombo) {
    // The rest of the height is the dropped-down list's; what shows closed
    // is the closed height. The platform's simple combo box shows its list
    // on demand too, so it is as high as the others.
    const TextMeasure m = Measure(form, item.window, {});
    // The same padding rule as NaturalSize.
    const int p = m.base >= m.height ? 2 * (m.height / 4) + 1 : 2 * (m.base / 4);
    const int closed = ComboClosedHeight(m.height, p);
    // A drop-down kind with less than a line of room below has no list.
    if (item.type != kItemComboBox) item.drop_height = y.size - closed >= m.height ? y.size - closed : 0;
    y.size = std::min(y.size, closed);
  }
  // A default button is never smaller than 2 pixels either way, other items never smaller than 1.
  const int least = item.type == kItemDefButton ? 2 : 1;
  MoveWindow(item.window, x.position + margin_x, y.position + margin_y, std::max(x.size, least),
             std::max(y.size, least), TRUE);
}

void ShowNewItem(HWND form, const FormRecord& record, const FormItem& item) {
  // A group box goes under the other items, which it surrounds; every other
  // item comes to the top.
  SetWindowPos(item.window, item.type == kItemGroupBox ? HWND_BOTTOM : HWND_TOP, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  if (item.flags & kItemGrayed) {
    EnableWindow(item.window, FALSE);
  } else if (item.flags & kItemFollowsActivation) {
    // Items that follow activation take the Form's current enabled state; other ungrayed items are
    // left enabled.
    EnableWindow(item.window, record.items_enabled);
  }
  // SW_SHOWNA shows the item without activating it; the whole Form is then invalidated so the item
  // is drawn.
  ShowWindow(item.window, SW_SHOWNA);
  InvalidateRect(form, nullptr, TRUE);
}

void DestroyItem(HWND form, FormRecord& record, int id) {
  FormItem* item = FindItem(record, id);
  // An unknown id does nothing.
  if (!item) return;
  item->flags |= kItemGrayed;
  const HWND window = item->window;
  // The focus also moves when it sits in a child of the item window.
  if (GetFocus() == window || IsChild(window, GetFocus())) FocusItem(form, FirstNavigableItem(record));
  // The item filter's WM_DESTROY clears the entry, so the entry is not touched after this call.
  DestroyWindow(window);
}

void ApplyItemColors(FormItem& item, COLORREF text, COLORREF back) {
  // The old brush is always deleted; a new one is made only for colours other than black on white,
  // so the default pair leaves brush at 0.
  if (item.brush) DeleteObject(item.brush);
  item.brush = 0;
  item.text_color = text;
  item.back_color = back;
  if (text != kBlack || back != kWhite) item.brush = CreateSolidBrush(back);
  InvalidateRect(item.window, nullptr, TRUE);
}

void GrayItem(const FormRecord& record, FormItem& item, bool gray) {
  if (gray) {
    item.flags |= kItemGrayed;
    EnableWindow(item.window, FALSE);
    return;
  }
  item.flags &= static_cast<WORD>(~kItemGrayed);
  // Ungraying enables the window only if the item does not follow activation or the Form's items
  // are enabled.
  EnableWindow(item.window, !(item.flags & kItemFollowsActivation) || record.items_enabled);
}

}  // namespace mvn
