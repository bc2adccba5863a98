/*
 * Provides a text-only clipboard over the Qt host clipboard through one process-wide state record,
 * shared by every function, holding whether the clipboard is open and the global block it
 * currently owns. EmptyClipboard, SetClipboardData and GetClipboardData work only between
 * OpenClipboard and CloseClipboard. Text put on the host is turned from Windows-1252 with CR LF
 * into UTF-16 with LF, and text read back is turned the other way. The clipboard keeps the last
 * block handed in or out and frees it when another block replaces it or the clipboard is emptied.
 */
#include "platform/user/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QString>
#include <cstring>
#include <string>

#include "platform/host/codepage_1252.h"
#include "platform/kernel/global_memory.h"

namespace {

struct ClipboardState {
  bool open = false;
  HGLOBAL owned = 0;  // the block the clipboard holds, if any
};

ClipboardState& State() {
  static ClipboardState state;
  return state;
}

// Null when the application object is not a QGuiApplication, which makes OpenClipboard fail
// instead of touching a missing clipboard.
QClipboard* HostClipboard() {
  return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard()
                                                                      : nullptr;
}

void ReleaseOwned() {
  ClipboardState& s = State();
  if (s.owned) GlobalFree(s.owned);
  s.owned = 0;
}

QString ToHost(const std::string& text) {
  std::string lf;
  // Only a CR directly followed by LF is dropped; a lone CR stays, so "a\r\nb\r" becomes "a\nb\r".
  for (std::size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) lf += text[i];
  std::u16string u = Utf16From1252(lf);
  return QString(reinterpret_cast<const QChar*>(u.data()), static_cast<qsizetype>(u.size()));
}

std::string FromHost(const QString& text) {
  std::string bytes = Utf16To1252(
      std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                          static_cast<std::size_t>(text.size())));
  std::string crlf;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // A CR is added only before an LF that lacks one, so host text that already has CR LF does not
    // become CR CR LF.
    if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) crlf += '\r';
    crlf += bytes[i];
  }
  return crlf;
}

// The text of a block up to its first NUL or its end.
std::string BlockText(HGLOBAL block) {
  const char* p = static_cast<const char*>(GlobalLock(block));
  if (!p) return {};
  // strnlen is bounded by the block size, so a block without a NUL is read only up to its end.
  std::string text(p, strnlen(p, GlobalSize(block)));
  GlobalUnlock(block);
  return text;
}

}  // namespace

BOOL OpenClipboard(HWND /*owner*/) {
  if (State().open || !HostClipboard()) return FALSE;
  State().open = true;
  return TRUE;
}

BOOL CloseClipboard() {
  if (!State().open) return FALSE;
  State().open = false;
  return TRUE;
}

BOOL EmptyClipboard() {
  if (!State().open) return FALSE;
  ReleaseOwned();
  HostClipboard()->clear();
  return TRUE;
}

HGLOBAL SetClipboardData(UINT format, HGLOBAL data) {
  if (!State().open || format != CF_TEXT || GlobalSize(data) == 0) return 0;
  std::string text = BlockText(data);
  // Handing in the block already owned must not free it, since it stays the owned block.
  if (data != State().owned) {
    ReleaseOwned();
    State().owned = data;
  }
  HostClipboard()->setText(ToHost(text));
  return data;
}

HGLOBAL GetClipboardData(UINT format) {
  if (!State().open || format != CF_TEXT) return 0;
  QString hostText = HostClipboard()->text();
  if (hostText.isEmpty()) return 0;
  std::string text = FromHost(hostText);
  ClipboardState& s = State();
  // If the owned block already holds the same text it is returned again, so repeated calls give
  // the same handle instead of a new block each time.
  if (s.owned && BlockText(s.owned) == text) return s.owned;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, static_cast<DWORD>(text.size() + 1));
  if (!block) return 0;
  std::memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
  GlobalUnlock(block);
  // The previous block is freed only after the new one was filled, so a failed allocation leaves
  // the old block owned.
  ReleaseOwned();
  s.owned = block;
  return block;
}

BOOL IsClipboardFormatAvailable(UINT format) {
  QClipboard* clipboard = HostClipboard();
  return format == CF_TEXT && clipboard && !clipboard->text().isEmpty() ? TRUE : FALSE;
}
