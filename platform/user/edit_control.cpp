// The messages of an edit control over its edit area: the "EDIT" class and
// the text areas of Logs.
#include <algorithm>
#include <cstring>

#include "platform/user/controls.h"
#include "platform/user/controls_qt.h"
#include "platform/user/edit_area_qt.h"
#include "platform/user/message.h"
#include "platform/user/window.h"

namespace {

// Tab stops are in dialog units, a quarter of the average character width;
// without any, a stop every 32 units (eight characters).
constexpr int kDefaultTabUnits = 32;

// Offsets and line numbers arrive as WPARAM; -1 has its own meanings.
long long Signed(WPARAM v) { return static_cast<long long>(static_cast<std::intptr_t>(v)); }

// Copies at most size - 1 bytes so that the terminator always fits, and the result counts the
// copied bytes without it. A null buffer or a size of 0 writes nothing and returns 0. Example:
// size 4 with the text "hello" copies "hel" and returns 3.
LRESULT GetText(const EditArea& e, WPARAM size, LPARAM buffer) {
  auto* out = reinterpret_cast<char*>(buffer);
  if (!out || size == 0) return 0;
  // Straight into the caller's buffer: a Log's text may be large.
  const std::size_t n = e.CopyText(out, static_cast<std::size_t>(size) - 1);
  out[n] = '\0';
  return static_cast<LRESULT>(n);
}

// Each pointer that is given gets the full offset. The packed result holds each end in 16 bits,
// capped at 0xFFFF, so a start of 70000 reads back as 0xFFFF in the low word.
LRESULT GetSelection(const EditArea& e, WPARAM startOut, LPARAM endOut) {
  std::size_t start = 0, end = 0;
  e.Selection(&start, &end);
  if (auto* p = reinterpret_cast<DWORD*>(startOut)) *p = static_cast<DWORD>(start);
  if (auto* p = reinterpret_cast<DWORD*>(endOut)) *p = static_cast<DWORD>(end);
  return MAKELONG(static_cast<WORD>(std::min<std::size_t>(start, 0xFFFF)),
                  static_cast<WORD>(std::min<std::size_t>(end, 0xFFFF)));
}

// A start of -1 collapses the selection onto the caret, and a negative end runs to the end of the
// text. The two ends go to Select as anchor and caret, so a start after the end is kept in that
// order.
void SetSelection(EditArea& e, WPARAM startIn, LPARAM endIn) {
  const long long start = Signed(startIn);
  const long long end = static_cast<long long>(endIn);
  if (start < 0) {
    e.Select(e.Caret(), e.Caret());
    return;
  }
  const std::size_t last = end < 0 ? e.Length() : static_cast<std::size_t>(end);
  e.Select(static_cast<std::size_t>(start), last);
}

// The part of the text that fits the limit is still inserted; the parent hears EN_MAXTEXT only
// when some of it was cut off.
void ReplaceSelection(EditArea& e, std::string_view text) {
  bool truncated = false;
  e.ReplaceSelection(text, &truncated);
  if (truncated) NotifyParentCommand(e.hwnd(), EN_MAXTEXT);
}

// The characters of the lines that hold the selection, less the selection.
LRESULT UnselectedOnSelectedLines(const EditArea& e) {
  std::size_t start = 0, end = 0;
  e.Selection(&start, &end);
  const int first = e.LineFromOffset(start), last = e.LineFromOffset(end);
  // Example: lines "abcd" and "efgh" with a CR LF between them start at 0 and 6. A selection of
  // 2..8 leaves (2 - 0) + (6 + 4 - 8) = 4, the "ab" and the "gh".
  return static_cast<LRESULT>((start - e.LineIndex(first)) +
                              (e.LineIndex(last) + e.LineLength(last) - end));
}

// On entry the first WORD of the buffer gives its room in bytes. The line then overwrites it, no
// terminator is written, and the result is the number of bytes copied.
LRESULT GetLine(const EditArea& e, WPARAM line, LPARAM buffer) {
  auto* out = reinterpret_cast<char*>(buffer);
  if (!out) return 0;
  WORD room = 0;
  std::memcpy(&room, out, sizeof room);
  const std::string text = e.LineText(static_cast<int>(Signed(line)));
  const std::size_t n = std::min<std::size_t>(text.size(), room);
  std::memcpy(out, text.data(), n);
  return static_cast<LRESULT>(n);
}

// The only codes inserted are CR and tab in a multiline control, and single bytes 0x20 to 0xFF
// other than 0x7F; every other code is dropped here. ES_UPPERCASE and ES_LOWERCASE fold only the
// ASCII letters.
void TypeCharacter(EditArea& e, WPARAM code) {
  if (e.IsReadOnly()) return;
  const auto style = static_cast<DWORD>(GetWindowLong(e.hwnd(), GWL_STYLE));
  const bool multi = (style & ES_MULTILINE) != 0;
  std::string text;
  if (code == '\r' && multi) {
    text = "\r\n";
  } else if (code == '\t' && multi) {
    text = "\t";
  } else if (code >= 0x20 && code <= 0xFF && code != 0x7F) {
    char c = static_cast<char>(code);
    if ((style & ES_UPPERCASE) && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if ((style & ES_LOWERCASE) && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    text = std::string(1, c);
  } else {
    return;
  }
  std::size_t start = 0, end = 0;
  e.Selection(&start, &end);
  // A character goes in whole or not at all.
  if (e.Length() - (end - start) + text.size() > e.limit()) {
    // Example: limit 10, length 10, one byte selected and a CR typed gives 10 - 1 + 2 = 11 > 10,
    // so nothing is inserted, although one byte would have fit.
    NotifyParentCommand(e.hwnd(), EN_MAXTEXT);
    return;
  }
  ReplaceSelection(e, text);
}

// Only the first stop is used, as the spacing of every stop. A count of 0 or a null array gives
// the default of 32 units.
void SetTabStops(EditArea& e, WPARAM count, LPARAM stops) {
  int units = kDefaultTabUnits;
  if (count >= 1 && stops) units = reinterpret_cast<const int*>(stops)[0];
  e.SetTabUnits(units);
}

// Both amounts are signed 16-bit halves of the LPARAM, lines in the low word and characters in the
// high word, so 0xFFFF in the low word scrolls one line back.
void ScrollLines(EditArea& e, LPARAM amounts) {
  const int lines = static_cast<std::int16_t>(LOWORD(static_cast<std::uintptr_t>(amounts)));
  const int chars = static_cast<std::int16_t>(HIWORD(static_cast<std::uintptr_t>(amounts)));
  e.ScrollBy(lines, chars);
}

LRESULT EditMessage(EditArea& e, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CREATE: {
      const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
      e.SetText(cs && cs->lpszName ? cs->lpszName : "");
      SetTabStops(e, 0, 0);
      // Turned on only after the initial text is set, so the creation text sends no EN_CHANGE.
      e.set_notifying(true);
      return 0;
    }
    case WM_SETTEXT:
      e.SetText(lParam ? reinterpret_cast<const char*>(lParam) : "");
      return TRUE;
    case WM_GETTEXT: return GetText(e, wParam, lParam);
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(e.Length());
    case EM_GETSEL: return GetSelection(e, wParam, lParam);
    case EM_SETSEL: SetSelection(e, wParam, lParam); return 0;
    case EM_REPLACESEL:
      ReplaceSelection(e, lParam ? reinterpret_cast<const char*>(lParam) : "");
      return 0;
    case EM_GETLINECOUNT: return e.LineCount();
    case EM_LINEINDEX: {
      // A negative wParam asks for the caret's line. A line past the last, or any line for which
      // LineIndex gives npos, yields -1.
      const long long line = Signed(wParam) < 0 ? e.LineFromOffset(e.Caret()) : Signed(wParam);
      const std::size_t at = line > e.LineCount() ? std::string::npos
                                                  : e.LineIndex(static_cast<int>(line));
      return at == std::string::npos ? -1 : static_cast<LRESULT>(at);
    }
    case EM_LINELENGTH:
      // Here wParam is a character offset, not a line; -1 asks for the unselected characters on
      // the selected lines.
      if (Signed(wParam) < 0) return UnselectedOnSelectedLines(e);
      return static_cast<LRESULT>(e.LineLength(e.LineFromOffset(static_cast<std::size_t>(wParam))));
    case EM_LINEFROMCHAR: {
      std::size_t at = static_cast<std::size_t>(wParam);
      if (Signed(wParam) < 0) e.Selection(&at, nullptr);
      return e.LineFromOffset(at);
    }
    case EM_GETLINE: return GetLine(e, wParam, lParam);
    case EM_LIMITTEXT:
      // A value of 0, or anything above kEditMaximumLimit, sets the largest limit.
      e.set_limit(wParam == 0 || wParam > kEditMaximumLimit ? kEditMaximumLimit
                                                            : static_cast<DWORD>(wParam));
      return 0;
    case EM_SETREADONLY: {
      // Typing and the clipboard messages check the area's flag; the style bit is updated as well,
      // so that the style read back matches.
      e.SetReadOnly(wParam != 0);
      const auto style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
      SetWindowLong(hwnd, GWL_STYLE, wParam ? (style | ES_READONLY) : (style & ~DWORD{ES_READONLY}));
      return TRUE;
    }
    case EM_GETMODIFY: return e.IsModified() ? TRUE : FALSE;
    case EM_SETMODIFY: e.SetModified(wParam != 0); return 0;
    case EM_CANUNDO: return e.CanUndo() ? TRUE : FALSE;
    case EM_UNDO:
    case WM_UNDO: {
      // The result says whether there was a step to undo before the call.
      const bool could = e.CanUndo();
      e.Undo();
      return could ? TRUE : FALSE;
    }
    case EM_EMPTYUNDOBUFFER: e.EmptyUndo(); return 0;
    case EM_GETFIRSTVISIBLELINE: return e.FirstVisibleLine();
    case EM_LINESCROLL: ScrollLines(e, lParam); return TRUE;
    case EM_SETTABSTOPS: SetTabStops(e, wParam, lParam); return TRUE;
    case WM_CUT:
      if (!e.IsReadOnly()) e.Cut();
      return 0;
    case WM_COPY:
      e.Copy();
      return 0;
    case WM_PASTE:
      if (!e.IsReadOnly()) e.Paste();
      return 0;
    case WM_CLEAR:
      if (!e.IsReadOnly()) ReplaceSelection(e, "");
      return 0;
    case WM_CHAR: TypeCharacter(e, wParam); return 0;
    case WM_SETFONT:
    case WM_GETFONT: {
      LRESULT result = 0;
      // The result comes back through the out parameter; the helper's return value is not used
      // here.
      HandleFontMessage(e.widget(), msg, wParam, lParam, &result);
      return result;
    }
    case WM_SETFOCUS: NotifyParentCommand(hwnd, EN_SETFOCUS); return 0;
    case WM_KILLFOCUS: NotifyParentCommand(hwnd, EN_KILLFOCUS); return 0;
    // Turned off so that no EN_CHANGE is sent while the window is taken down.
    case WM_DESTROY: e.set_notifying(false); return 0;
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

}  // namespace

// The room is the limit less the bytes kept outside the selection, or 0 when those already reach
// it. A CR LF pair is never split: limit 5, 3 bytes kept and "a\r\nb" give a room of 2, so "a\r",
// then just "a". The flag is set whenever fewer bytes come back than were given.
std::string_view EditArea::FittingText(std::string_view bytes, bool* truncated) const {
  std::size_t start = 0, end = 0;
  Selection(&start, &end);
  const std::size_t kept = Length() - (end - start);
  const std::size_t room = limit() > kept ? limit() - kept : 0;
  std::string_view text = bytes.substr(0, std::min(room, bytes.size()));
  if (text.size() < bytes.size() && !text.empty() && text.back() == '\r' && bytes[text.size()] == '\n')
    text.remove_suffix(1);
  if (truncated) *truncated = text.size() < bytes.size();
  return text;
}

// A window with no edit area behind it is handled by DefWindowProc alone.
LRESULT EditWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  EditArea* e = EditAreaOf(hwnd);
  if (!e) return DefWindowProc(hwnd, msg, wParam, lParam);
  return EditMessage(*e, hwnd, msg, wParam, lParam);
}
