/*
 * ClipGet reads CF_TEXT from the clipboard into the result string. ClipSet copies the string
 * parameter, up to its first NUL, into a movable global block and hands that block to the
 * clipboard, setting the result to 1. Both open the clipboard with the frame window as owner, or
 * with 0 when no frame hook is set.
 */
#include "library/clipboard_functions.h"

#include <cstring>
#include <string>

#include "core/arguments.h"
#include "core/strings.h"
#include "library/system_values.h"
#include "platform/kernel/global_memory.h"
#include "platform/user/clipboard.h"
#include "runtime/reporting.h"

namespace mvn {
namespace {

enum Message : int {
  kGetFailed = 1258,
  kNoMemoryToGet = 1259,
  kSetFailed = 1260,
  kNoMemoryToSet = 1261,
};

// The frame hook may be unset, and then the clipboard is opened without an owner.
HWND FrameOwner() {
  const SystemWindowHooks& windows = SystemWindows();
  return windows.frame_handle ? static_cast<HWND>(windows.frame_handle()) : 0;
}

}  // namespace

bool ClipGet(const BuiltinCall& call) {
  std::string text;
  // When the clipboard cannot be opened, the result is an empty string rather than an error.
  if (OpenClipboard(FrameOwner())) {
    const HGLOBAL block = GetClipboardData(CF_TEXT);
    const char* p = block != 0 ? static_cast<const char*>(GlobalLock(block)) : nullptr;
    // The lock failure is only noted here, so the clipboard is closed before it is reported.
    const bool copy_failed = block != 0 && p == nullptr;
    if (p != nullptr) {
      // strnlen is bounded by the block size, so a block without a NUL is not read past its end.
      text.assign(p, strnlen(p, GlobalSize(block)));  // up to the first NUL
      GlobalUnlock(block);
    }
    if (!CloseClipboard()) return ReportFailure(kGetFailed);
    if (copy_failed) return ReportFailure(kNoMemoryToGet);
  }
  if (!CheckStringSize(static_cast<long>(text.size()))) return false;
  return SetString(*call.result, text.data(), static_cast<int>(text.size()));
}

bool ClipSet(const BuiltinCall& call) {
  const Value* value = call.Parameter(0);
  if (!ExpectString(value)) return false;
  const std::string_view whole = StringText(value->string);
  // find gives npos when there is no NUL, so substr keeps the whole string.
  const std::string_view text = whole.substr(0, whole.find('\0'));
  // One byte more for the terminating NUL written below.
  const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(text.size() + 1));
  char* p = block != 0 ? static_cast<char*>(GlobalLock(block)) : nullptr;
  if (p == nullptr) {
    if (block != 0) GlobalFree(block);
    return ReportFailure(kNoMemoryToSet);
  }
  std::memcpy(p, text.data(), text.size());
  p[text.size()] = '\0';
  GlobalUnlock(block);
  if (!OpenClipboard(FrameOwner())) {
    GlobalFree(block);
    return true;  // the result stays 0
  }
  EmptyClipboard();
  SetClipboardData(CF_TEXT, block);  // the clipboard owns the block now
  // The block belongs to the clipboard by now, so a close failure reports without freeing it.
  if (!CloseClipboard()) return ReportFailure(kSetFailed);
  call.result->SetInteger(1);
  return true;
}

}  // namespace mvn
