/*
 * Registers the hidden window class of Font tools and creates their windows. Each window stores
 * the tool's kind, number, style flags, point size and font handle in its window words.
 * CreateFontTool takes a reference on the font; the window procedure gives it back when the window
 * is destroyed and clears the handle word.
 */
#include "tools/font/font_window.h"

#include <string>

#include "platform/user/window.h"
#include "tools/framework/tool_record.h"
#include "tools/framework/tool_registry.h"
#include "tools/framework/tool_window.h"

namespace mvn {
namespace {

LRESULT FontProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_DESTROY) {
    ForgetTool(hwnd);
    // The font itself lives on while tools still use it.
    ReleaseFont(static_cast<HFONT>(GetWindowWord(hwnd, kToolKindWord2)));
    SetWindowWord(hwnd, kToolKindWord2, 0);
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

}  // namespace

void RegisterFontClass(HINSTANCE instance) {
  RegisterHiddenToolClass(instance, kFontClass, &FontProc);
}

HWND CreateFontTool(HWND workspace, int number, std::string_view face, int style, const MatchedFont& font) {
  const std::string title(face);
  const HWND tool = CreateWindow(kFontClass, title.c_str(), WS_CHILD, 0, 0, 0, 0, workspace, 0, 0, nullptr);
  if (!tool) return 0;
  SetWindowWord(tool, kToolKind, kKindFont);
  SetWindowWord(tool, kToolNumber, static_cast<WORD>(number));
  // The style bits share the flags word with kToolNoRestyle.
  SetWindowWord(tool, kToolFlags, static_cast<WORD>(style | kToolNoRestyle));
  SetWindowWord(tool, kToolKindWord1, static_cast<WORD>(font.points));
  SetWindowWord(tool, kToolKindWord2, static_cast<WORD>(font.font));
  // The reference is taken only once the window exists, so a failed creation leaves the caller
  // owning the font.
  TakeFont(font.font);
  return tool;
}

}  // namespace mvn
