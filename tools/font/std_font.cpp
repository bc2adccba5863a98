/*
 * Runs the StdFont dialog and returns the chosen face, size and style as a three-element alpha
 * array. The dialog lists faces, fills the size list for the selected face, offers four style
 * boxes and shows a sample in the chosen font. Up to four texts replace the label, OK, Cancel and
 * sample texts, and a nonzero modifier lists for the printer. The dialog procedure reaches the
 * call's state through g_state, which is set only while the modal dialog runs.
 */
#include "tools/font/std_font.h"

#include <array>
#include <strings.h>
#include <string>
#include <vector>

#include "core/arguments.h"
#include "core/strings.h"
#include "library/numeric_results.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/user/controls.h"
#include "platform/user/dialog.h"
#include "platform/user/message.h"
#include "platform/user/window.h"
#include "runtime/reporting.h"
#include "runtime/runtime_state.h"
#include "tools/font/font_lists.h"
#include "tools/framework/font_table.h"
#include "tools/framework/tool_registry.h"

namespace mvn {
namespace {

enum Message : int { kSyntax = 1137 };

enum Control : int {
  kLabel = 100,
  kFaces = 101,
  kSizes = 102,
  kBold = 103,  // then Italics, Underline, Strikeout: the style bits in order
  kStrikeout = 106,
  kSample = 107,
};

constexpr const char* kSampleText = "The quick brown fox jumped over the lazy dog.";
constexpr const char* kPrinterSampleText = "The appearance of this font may be different on the printer.";

// chosen stays three empty texts when the dialog is cancelled.
struct StdFontState {
  FontDevice device = FontDevice::kScreen;
  HFONT sample_font = 0;
  std::array<std::string, 3> chosen;  // face, size, style
};

std::string ListText(HWND list, LRESULT index) {
  // LB_ERR (negative) is clamped to 0. One extra character holds the NUL the list box writes, and
  // the text is cut back at that NUL.
  std::string text(static_cast<std::size_t>(std::max<LRESULT>(SendMessage(list, LB_GETTEXTLEN, index, 0), 0)) + 1, '\0');
  SendMessage(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(text.data()));
  text.resize(text.find('\0'));
  return text;
}

std::string Selected(HWND dialog, int list) {
  const HWND box = GetDlgItem(dialog, list);
  const LRESULT index = SendMessage(box, LB_GETCURSEL, 0, 0);
  return index == LB_ERR ? std::string() : ListText(box, index);
}

int StyleOf(HWND dialog) {
  int style = 0;
  // Bold gives 1, Italics 2, Underline 4 and Strikeout 8, so Bold with Strikeout is 9.
  for (int id = kBold; id <= kStrikeout; ++id) {
    if (IsDlgButtonChecked(dialog, id)) style |= 1 << (id - kBold);
  }
  return style;
}

// The state of the dialog that is up (one at a time: it is modal).
StdFontState* g_state = nullptr;

// The sample shows the chosen face, size and style.
void UpdateSample(HWND dialog) {
  StdFontState& state = *g_state;
  const std::string face = Selected(dialog, kFaces);
  const int size = std::atoi(Selected(dialog, kSizes).c_str());
  // Without a selected face or a positive size, the sample keeps its current font.
  if (face.empty() || size <= 0) return;
  const auto made = CreateMatchingFont({face, size, StyleOf(dialog)});
  if (!made) return;
  // The new font is set before the old one is deleted, so the sample never holds a deleted font.
  // The last font is deleted after the dialog ends.
  SendDlgItemMessage(dialog, kSample, WM_SETFONT, made->font, TRUE);
  if (state.sample_font) DeleteObject(state.sample_font);
  state.sample_font = made->font;
}

// Selects the entry with that text; false when there is none.
bool SelectText(HWND dialog, int list, const std::string& text) {
  const HWND box = GetDlgItem(dialog, list);
  const LRESULT count = SendMessage(box, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    // Compared without regard to case; the first match wins.
    if (strcasecmp(ListText(box, i).c_str(), text.c_str()) == 0) {
      SendMessage(box, LB_SETCURSEL, i, 0);
      return true;
    }
  }
  return false;
}

// Choosing a face fills the size list and selects its first size.
void FillSizes(HWND dialog) {
  const HWND sizes = GetDlgItem(dialog, kSizes);
  SendMessage(sizes, LB_RESETCONTENT, 0, 0);
  for (int size : FontSizes(Selected(dialog, kFaces), g_state->device)) {
    SendMessage(sizes, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_string(size).c_str()));
  }
  // The first size is selected, for example 6 on the screen.
  SendMessage(sizes, LB_SETCURSEL, 0, 0);
}

BOOL StdFontProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG: {
      const HWND faces = GetDlgItem(dialog, kFaces);
      for (const std::string& face : FontFaceNames(g_state->device)) {
        SendMessage(faces, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(face.c_str()));
      }
      // The dialog opens on the application's default font where it can.
      const auto initial = ParseFontName(Runtime().font_spec);
      // A default font that cannot be parsed or is not listed falls back to the first face.
      if (!initial || !SelectText(dialog, kFaces, initial->face)) SendMessage(faces, LB_SETCURSEL, 0, 0);
      FillSizes(dialog);
      // If the default size is not listed, the first size stays selected.
      if (initial) SelectText(dialog, kSizes, std::to_string(initial->points));
      UpdateSample(dialog);
      // Returning TRUE lets the dialog set the initial focus.
      return TRUE;
    }
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      // The notification code is taken from the high word of lParam.
      const WORD code = HIWORD(static_cast<std::uintptr_t>(lParam));
      if (id == kFaces && code == LBN_SELCHANGE) {
        FillSizes(dialog);
        UpdateSample(dialog);
      } else if ((id == kSizes && code == LBN_SELCHANGE) || (id >= kBold && id <= kStrikeout)) {
        UpdateSample(dialog);
      } else if (id == IDOK) {
        // Only OK stores the choice, as three texts.
        g_state->chosen = {Selected(dialog, kFaces), Selected(dialog, kSizes),
                                  std::to_string(StyleOf(dialog))};
        EndDialog(dialog, IDOK);
      } else if (id == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
      } else {
        // FALSE leaves other commands to the dialog's default handling.
        return FALSE;
      }
      return TRUE;
    }
    default:
      return FALSE;
  }
}

// texts[0] labels the face list, texts[1] and texts[2] name OK and Cancel, and texts[3] is the
// sample. Coordinates are in dialog units.
DialogTemplate StdFontTemplate(const std::array<std::string, 4>& texts) {
  const DWORD check = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;
  DialogTemplate tpl;
  tpl.caption = "Font";
  tpl.cx = 236;
  tpl.cy = 150;
  tpl.items = {
      DialogItem{kLabel, "STATIC", texts[0], SS_LEFT, 6, 4, 160, 10},
      DialogItem{kFaces, "LISTBOX", "", DWORD{LBS_NOTIFY} | WS_BORDER | WS_TABSTOP, 6, 16, 110, 80},
      DialogItem{kSizes, "LISTBOX", "", DWORD{LBS_NOTIFY} | WS_BORDER | WS_TABSTOP, 122, 16, 36, 80},
      DialogItem{kBold, "BUTTON", "Bold", check, 166, 16, 64, 10},
      DialogItem{kBold + 1, "BUTTON", "Italics", check, 166, 28, 64, 10},
      DialogItem{kBold + 2, "BUTTON", "Underline", check, 166, 40, 64, 10},
      DialogItem{kStrikeout, "BUTTON", "Strikeout", check, 166, 52, 64, 10},
      DialogItem{kSample, "STATIC", texts[3], SS_LEFT | SS_NOPREFIX | WS_BORDER, 6, 102, 224, 26},
      DialogItem{IDOK, "BUTTON", texts[1], WS_TABSTOP | DWORD{BS_DEFPUSHBUTTON}, 122, 132, 50, 14},
      DialogItem{IDCANCEL, "BUTTON", texts[2], WS_TABSTOP, 180, 132, 50, 14},
  };
  return tpl;
}

}  // namespace

bool StdFontCall(const BuiltinCall& call) {
  // At most four texts and one device modifier are allowed.
  if (call.parameters > 4 || call.modifiers > 1) return ReportFailure(kSyntax);
  std::array<std::string, 4> texts = {"Select a font:", "OK", "Cancel", kSampleText};
  for (int i = 0; i < call.parameters; ++i) {
    const Value* given = call.Parameter(i);
    // Each given text must be a defined alpha scalar, and it replaces the default at its position.
    if (!given || given->type != ElementType::kAlpha || given->IsArray() || !given->IsDefined())
      return ReportFailure(kSyntax);
    texts[static_cast<std::size_t>(i)] = std::string(StringText(given->string));
  }
  StdFontState state;
  if (call.modifiers == 1) {
    const auto printer = GetShort(call.Modifier(0));
    if (!printer) return ReportFailure(kSyntax);
    if (*printer != 0) {
      state.device = FontDevice::kPrinter;
      // A fourth parameter keeps its own sample text even for the printer.
      if (call.parameters < 4) texts[3] = kPrinterSampleText;
    }
  }
  // If this check fails, the call ends before the dialog or g_state is touched.
  if (!RequireInteractive()) return false;
  // g_state is set only while DialogBox runs, which covers every message the procedure handles.
  g_state = &state;
  DialogBox(0, StdFontTemplate(texts), GetParent(ToolWorkspace()), StdFontProc);
  g_state = nullptr;
  if (state.sample_font) DeleteObject(state.sample_font);
  // These are views into state.chosen, which outlives AlphaBlockOf.
  const std::vector<std::string_view> chosen(state.chosen.begin(), state.chosen.end());
  const BlockHandle block = AlphaBlockOf(chosen);
  if (block == 0) return false;
  // A cancelled dialog gives three empty texts.
  SetArrayBlock(call.result, ElementType::kAlpha, block, 1, 3);
  return true;
}

}  // namespace mvn
